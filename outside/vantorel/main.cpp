// Stand-in of the maker's updater, started by the update check as "Vantorel.exe -auto" from
// its update folder. It reads "updateinfo.dat" there, checks every listed name, path and
// downloaded file first, then replaces the listed files of the program folder (each at its
// path followed by its name, where the update check looks for it), each through a temporary
// file renamed into place and given the listed time, records the listed versions in the
// program folder's "versions.ini", and, when Run is 1, starts the program again once the
// running copy has ended.
#include "base/cp932_codec.h"
#include "base/file_replace.h"
#include "platform/ini_file.h"
#include "platform/instance_lock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr int MaxFiles = 1000;
// The running program's single-instance lock; it must be free before the program starts again.
constexpr const char* ProgramInstance = "Zelmot215.Instance";
constexpr int WaitForProgramMs = 30000;
constexpr int WaitStepMs = 100;
constexpr const char* DateTimeFormat = "yyyy/MM/dd hh:mm:ss";

struct FileToInstall {
    QString source;
    QString relative;  // below the program folder, with "/"
    QString version;   // empty: none recorded
    QDateTime written; // the time the manifest gives the file, local time
};

QString text(const IniFile& ini, std::string_view section, std::string_view key) {
    return toWide(ini.ReadString(section, key, {}));
}

bool isPlainName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           std::none_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20; });
}

// The file's place below the program folder: its path (empty or "sub\"), joined to its name
// without a separator of its own as the update check joins them; nothing unless every part of
// it is a plain name.
std::optional<QString> relativePlace(const QString& path, const QString& name) {
    if (!isPlainName(name))
        return std::nullopt;
    const QString relative = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')) + name;
    const QStringList parts = relative.split(QLatin1Char('/'));
    if (!std::all_of(parts.begin(), parts.end(), isPlainName))
        return std::nullopt;
    return relative;
}

// Every listed file, checked: plain names and paths, a downloaded file of the listed size.
// Nothing when any of them fails.
std::optional<std::vector<FileToInstall>> filesToInstall(const IniFile& ini,
                                                         const QString& updateFolder) {
    std::vector<FileToInstall> files;
    for (int number = 1; number <= MaxFiles; ++number) {
        const std::string section = "FILE" + std::to_string(number);
        if (!ini.SectionExists(section))
            return files;
        const auto relative = relativePlace(text(ini, section, "Path"), text(ini, section, "Name"));
        const QString downloaded = text(ini, section, "DLFile");
        const std::int32_t size = ini.ReadInteger(section, "Size", -1);
        const QDateTime written = QDateTime::fromString(text(ini, section, "DateTime"),
                                                        QString::fromLatin1(DateTimeFormat));
        if (!relative || !isPlainName(downloaded) || !written.isValid() ||
            QFileInfo(updateFolder + downloaded).size() != size)
            return std::nullopt;
        files.push_back(
            {updateFolder + downloaded, *relative, text(ini, section, "Version"), written});
    }
    return std::nullopt;
}

bool install(const FileToInstall& file, const QString& programFolder) {
    const QString targetName = programFolder + file.relative;
    if (!QDir().mkpath(QFileInfo(targetName).absolutePath()))
        return false;
    QFile source(file.source);
    if (!source.open(QIODevice::ReadOnly) ||
        !replaceFileWith(targetName, [&source](QIODevice& target) {
            return copyDeviceContents(source, target);
        }))
        return false;
    // The file carries the manifest's time, which the update check compares with its own.
    QFile installed(targetName);
    return installed.open(QIODevice::ReadWrite) &&
           installed.setFileTime(file.written, QFileDevice::FileModificationTime);
}

// The versions the update check compares, as the installed files now have them.
bool recordVersions(const std::vector<FileToInstall>& files, const QString& programFolder) {
    IniFile versions(programFolder + QStringLiteral("versions.ini"));
    try {
        for (const FileToInstall& file : files)
            if (!file.version.isEmpty())
                versions.WriteString("VERSION", toAnsi(file.relative).view(), toAnsi(file.version));
    } catch (const EIniFileError&) {
        return false; // a name the file cannot hold as a key
    }
    return versions.UpdateFile();
}

void waitForProgramEnd() {
    for (int waited = 0; waited < WaitForProgramMs; waited += WaitStepMs) {
        InstanceLock lock(QString::fromLatin1(ProgramInstance));
        if (lock.tryLock() != InstanceLock::Result::HeldByOther)
            return;
        QThread::msleep(WaitStepMs);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QTextStream errors(stderr);
    if (!application.arguments().contains(QStringLiteral("-auto"))) {
        errors << "usage: Vantorel.exe -auto\n";
        return 2;
    }
    const QString updateFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const IniFile ini(updateFolder + QStringLiteral("updateinfo.dat"));
    const QString program = text(ini, "APP", "Exe");
    if (!QFileInfo(program).isAbsolute()) {
        errors << "Vantorel: no program named in updateinfo.dat\n";
        return 1;
    }
    const QString programFolder = QFileInfo(program).absolutePath() + QLatin1Char('/');
    const auto files = filesToInstall(ini, updateFolder);
    if (!files) {
        errors << "Vantorel: updateinfo.dat lists a name or file that does not check\n";
        return 1;
    }
    for (const FileToInstall& file : *files)
        if (!install(file, programFolder)) {
            errors << "Vantorel: cannot replace " << programFolder + file.relative << '\n';
            return 1;
        }
    if (!recordVersions(*files, programFolder)) {
        errors << "Vantorel: cannot record the versions in versions.ini\n";
        return 1;
    }
    if (ini.ReadInteger("APP", "Run", 0) == 1) {
        waitForProgramEnd();
        if (!QProcess::startDetached(program, {}, programFolder))
            return 1;
    }
    return 0;
}
