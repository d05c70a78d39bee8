/*
 * Runs the update check against the update server without a window. CanConnect rules out a network
 * known to be offline, and CheckUpdate opens an UpdateHttp connection and reads the manifest into
 * Entries. FindUpdates marks entries whose program-folder files are older, DownloadUpdates fetches
 * those files and the updater into the update folder and writes the instruction file, and
 * RunUpdater starts the updater. The connection in http_ is shared by the downloads and
 * FetchNotice until CloseConnection. A failure leaves its code in ErrorCode; connection failures
 * also set MessageText, and some failures leave an error file in the update folder.
 */
#include "links/update/update_dialog.h"

#include "base/cp932_codec.h"
#include "common/app/process_helpers.h"
#include "common/app/program_state.h"
#include "links/update/update_files.h"
#include "links/update/update_http.h"
#include "links/update/update_manifest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInformation>
#include <QRegularExpression>

namespace {

constexpr const char* NoInternetText = "インターネットに接続できない環境です  ";
constexpr const char* NotConnectedText = "接続できませんでした  ";
constexpr const char* NoticePath = "/info/";
constexpr const char* AutoParameter = "-auto";

// Manifests and notices are a few kilobytes.
constexpr qint64 MaxTextAnswer = 1 << 20;

QString lowerAppName() {
    return QString::fromLatin1(UpdateAppName).toLower();
}

QString settingText(const AnsiString& value) {
    return toWide(value);
}

// The program file the updater starts again: the running program's name in the program folder.
QString programPath() {
    return programState().ExeFolder + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QString localFileOf(const TUpdateFileEntry& entry) {
    QString relative = entry.path;
    // Manifest paths use backslashes, which become "/". The name is appended directly, so path
    // "data\" and name "a.dat" give "data/a.dat".
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return relative + entry.name;
}

bool makeRunnable(const QString& fileName) {
    // Adds the owner and user execute bits to the existing permissions so the downloaded updater
    // can be started. It returns false when they cannot be set.
    return QFile::setPermissions(fileName, QFile::permissions(fileName) | QFileDevice::ExeOwner |
                                               QFileDevice::ExeUser);
}

} // namespace

TUpdateDialog::TUpdateDialog(QObject* owner) : QObject(owner) {}

TUpdateDialog::~TUpdateDialog() {
    // Destroying the engine drops any open connection.
    CloseConnection();
}

QString TUpdateDialog::UpdateFolder() {
    return programState().SettingsFolder + QStringLiteral("update/");
}

bool TUpdateDialog::CanConnect() {
    // Without a network-information backend nothing says the network is down, so we try.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* information = QNetworkInformation::instance();
    // Only a definite Disconnected stops the check. Unknown reachability, or having no backend at
    // all, lets the check go ahead.
    if (information &&
        information->reachability() == QNetworkInformation::Reachability::Disconnected) {
        MessageText = QString::fromUtf8(NoInternetText);
        return false;
    }
    return true;
}

bool TUpdateDialog::CheckUpdate() {
    // Each check starts from nothing: the old connection, entries and notice date are dropped
    // before a new connection to UpdateHost is made.
    CloseConnection();
    Entries.clear();
    NoticeDate.clear();
    http_ = std::make_unique<UpdateHttp>(settingText(programState().UpdateHost));
    if (!RequestManifest())
        return false;
    // connected_ is set only after the manifest has been answered, including the "nothing to
    // update" answer. FetchNotice requires it.
    connected_ = true;
    return true;
}

bool TUpdateDialog::RequestManifest() {
    // The manifest path is UpdateCheckPath, then the lower-case app name, then "/". For example, a
    // check path "/c/" gives "/c/<name>/".
    const QString path =
        settingText(programState().UpdateCheckPath) + lowerAppName() + QLatin1Char('/');
    const HttpAnswer answer = http_->get(path, MaxTextAnswer);
    if (answer.code) {
        // Any transport or HTTP failure closes the connection. Safety-check codes also record the
        // requested path in the error file.
        if (UpdateCode::isSafetyCheck(answer.code))
            writeUpdateError(UpdateFolder(), answer.code, path.toUtf8());
        return failConnection(answer.code);
    }
    // An empty answer with status 200 means nothing to update. The connection stays open so the
    // notice can still be fetched.
    if (answer.body.isEmpty()) {
        ErrorCode = UpdateCode::NothingToUpdate;
        return true;
    }
    TUpdateManifest manifest = ParseManifest(answer.body);
    NoticeDate = manifest.noticeDate;
    ErrorCode = manifest.code;
    // Only Ok moves the entries and the download path in. With any other code, Entries stays empty
    // from CheckUpdate's clear.
    if (ErrorCode == UpdateCode::Ok) {
        Entries = std::move(manifest.entries);
        dlpath_ = manifest.dlpath;
        return true;
    }
    if (ErrorCode == UpdateCode::NothingToUpdate)
        return true;
    // For any other manifest failure, the received body goes to the error file, and failing to
    // write that file ends the check with FileNotWritten. Safety-check codes end the check with
    // their own code. Every remaining code is downgraded to NothingToUpdate and answers true, so
    // the notice can still be fetched.
    if (!writeUpdateError(UpdateFolder(), ErrorCode, answer.body))
        return failConnection(UpdateCode::FileNotWritten);
    if (UpdateCode::isSafetyCheck(ErrorCode))
        return failConnection(ErrorCode);
    ErrorCode = UpdateCode::NothingToUpdate;
    return true;
}

bool TUpdateDialog::failConnection(int code) {
    // Closing first leaves connected_ false, so FetchNotice refuses after a failed check.
    CloseConnection();
    ErrorCode = code;
    MessageText = QString::fromUtf8(NotConnectedText);
    return false;
}

bool TUpdateDialog::entryNeeded(const TUpdateFileEntry& entry) const {
    const QString exeFolder = programState().ExeFolder;
    const QString relative = localFileOf(entry);
    if (!entry.version.isEmpty() &&
        IsNewerVersion(entry.version, localFileVersion(exeFolder, relative)))
        return true;
    const QFileInfo local(exeFolder + relative);
    const TDateTime localTime = local.exists() ? dateTimeFromQDateTime(local.lastModified()) : 0;
    return entry.dateTime > localTime;
}

bool TUpdateDialog::FindUpdates() {
    NeedsRestart = false;
    // After NothingToUpdate, Entries is empty, and no file is needed.
    if (ErrorCode == UpdateCode::NothingToUpdate)
        return false;
    bool any = false;
    for (TUpdateFileEntry& entry : Entries) {
        entry.needed = entryNeeded(entry);
        any = any || entry.needed;
        // The updater is asked to restart the program if any needed entry asks for it.
        NeedsRestart = NeedsRestart || (entry.needed && entry.restart);
    }
    return any;
}

bool TUpdateDialog::downloadInto(const QString& object, const QString& fileName,
                                 std::optional<qint64> size) {
    // Without a connection the download fails with ConnectionFailed; no new connection is opened.
    const int code = http_
                         ? http_->download(object, UpdateFolder() + fileName, size, MaxDownloadSize)
                         : UpdateCode::ConnectionFailed;
    if (code == 0)
        return true;
    ErrorCode = code;
    if (UpdateCode::isSafetyCheck(code))
        writeUpdateError(UpdateFolder(), code, object.toUtf8());
    return false;
}

bool TUpdateDialog::DownloadUpdates() {
    const QString folder = UpdateFolder();
    // If the update folder cannot be made, the function returns false with ErrorCode left as it
    // was.
    if (!QDir().mkpath(folder))
        return false;
    for (TUpdateFileEntry& entry : Entries) {
        if (!entry.needed)
            continue;
        // Each file is fetched from dlpath + dlparam + "/" and stored under its dlfile name. The
        // manifest size must match exactly.
        if (!downloadInto(dlpath_ + entry.dlparam + QLatin1Char('/'), entry.dlfile, entry.size))
            return false;
        // Only needed entries that arrived are flagged, and writeUpdateInfo lists only those.
        // After a failure part-way through, the earlier entries stay flagged.
        entry.downloaded = true;
    }
    const QString updater = QString::fromLatin1(UpdaterFileName);
    // The updater comes from UpdateDownloadPath with no expected size, bounded only by
    // MaxDownloadSize.
    if (!downloadInto(settingText(programState().UpdateDownloadPath), updater, std::nullopt))
        return false;
    if (!makeRunnable(folder + updater)) {
        ErrorCode = UpdateCode::FileNotWritten;
        return false;
    }
    // The instruction file is written last, after every file and the updater are in the folder.
    return writeUpdateInfo(folder, Entries, NeedsRestart, programPath());
}

int TUpdateDialog::RunUpdater() {
    const QString folder = UpdateFolder();
    const int error =
        ShellOpenAndWait(folder + QLatin1String(UpdaterFileName),
                         {QString::fromLatin1(AutoParameter)}, QStringLiteral("@"), NeedsRestart);
    // Error 0 gives UpdaterStarted. Any other number is logged in runapp.log and gives
    // UpdaterFailed, so this method never returns UpdaterCancelled.
    if (error == 0)
        return UpdaterStarted;
    writeRunAppLog(folder, error);
    return UpdaterFailed;
}

bool TUpdateDialog::FetchNotice() {
    // A notice is fetched only over the connection of a successful CheckUpdate.
    if (!connected_ || !http_)
        return false;
    const HttpAnswer answer =
        http_->get(QLatin1String(NoticePath) + lowerAppName() + QLatin1Char('/'), MaxTextAnswer);
    if (answer.code) {
        // A failed notice keeps the connection open and leaves MessageText unchanged.
        ErrorCode = answer.code;
        return false;
    }
    // The notice is kept in the code page's characters, as it is stored.
    const QString text = toWide(toAnsi(QString::fromUtf8(answer.body)));
    // The text is split on CRLF, LF or CR. A final line end leaves one empty last part, which is
    // dropped, so "a\r\nb\r\n" gives "a" and "b".
    NoticeLines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!NoticeLines.isEmpty() && NoticeLines.back().isEmpty())
        NoticeLines.pop_back();
    return true;
}

void TUpdateDialog::CloseConnection() {
    http_.reset();
    connected_ = false;
}
