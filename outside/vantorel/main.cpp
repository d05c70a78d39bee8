// Stand-in of the maker's updater, started by the update check as "Vantorel.exe -auto" from
// its update folder. It reads "updateinfo.dat" there, checks every listed name and downloaded
// file first, then replaces the listed files of the program folder, each through a temporary
// file renamed into place, and, when Run is 1, starts the program again once the running copy
// has ended.
#include "base/cp932_codec.h"
#include "platform/ini_file.h"
#include "platform/instance_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr int MaxFiles = 1000;
constexpr qint64 CopyPiece = 1 << 16;
// The running program's single-instance lock; it must be free before the program starts again.
constexpr const char* ProgramInstance = "Zelmot215.Instance";
constexpr int WaitForProgramMs = 30000;
constexpr int WaitStepMs = 100;

struct FileToInstall {
    QString source;
    QString target;
};

QString text(const IniFile& ini, std::string_view section, std::string_view key) {
    return toWide(ini.ReadString(section, key, {}));
}

bool isPlainName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           std::none_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20; });
}

// Every listed file, checked: plain names, a downloaded file of the listed size. Nothing when
// any of them fails.
std::optional<std::vector<FileToInstall>>
filesToInstall(const IniFile& ini, const QString& updateFolder, const QString& programFolder) {
    std::vector<FileToInstall> files;
    for (int number = 1; number <= MaxFiles; ++number) {
        const std::string section = "FILE" + std::to_string(number);
        if (!ini.SectionExists(section))
            return files;
        const QString name = text(ini, section, "Name");
        const QString downloaded = text(ini, section, "DLFile");
        const std::int32_t size = ini.ReadInteger(section, "Size", -1);
        if (!isPlainName(name) || !isPlainName(downloaded) ||
            QFileInfo(updateFolder + downloaded).size() != size)
            return std::nullopt;
        files.push_back({updateFolder + downloaded, programFolder + name});
    }
    return std::nullopt;
}

bool install(const FileToInstall& file) {
    QFile source(file.source);
    QSaveFile target(file.target);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return false;
    while (!source.atEnd()) {
        const QByteArray piece = source.read(CopyPiece);
        if (piece.isEmpty() || target.write(piece) != piece.size())
            return false;
    }
    return target.commit();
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
    const auto files = filesToInstall(ini, updateFolder, programFolder);
    if (!files) {
        errors << "Vantorel: updateinfo.dat lists a name or file that does not check\n";
        return 1;
    }
    for (const FileToInstall& file : *files)
        if (!install(file)) {
            errors << "Vantorel: cannot replace " << file.target << '\n';
            return 1;
        }
    if (ini.ReadInteger("APP", "Run", 0) == 1) {
        waitForProgramEnd();
        if (!QProcess::startDetached(program, {}, programFolder))
            return 1;
    }
    return 0;
}
