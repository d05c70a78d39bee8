/*
 * Writes and reads the small files shared by the update check and the updater. In the update
 * folder these are the INI-style instruction file, the error file and the start log; in the
 * program folder it reads versions.ini. Texts are converted to and from the code page (toAnsi,
 * toWide) on the way in and out.
 */
#include "links/update/update_files.h"

#include "base/binary_document.h"
#include "base/cp932_codec.h"
#include "common/app/application.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QFile>

namespace {

constexpr const char* UpdateInfoFileName = "updateinfo.dat";
constexpr const char* UpdateErrorFileName = "upderr.dat";
constexpr const char* RunAppLogFileName = "runapp.log";
constexpr const char* VersionsFileName = "versions.ini";
constexpr const char* Ident = "zelmot215";

AnsiString ansi(const QString& text) {
    return toAnsi(text);
}

QString formatDateTime(TDateTime value) {
    const DateTimeParts parts = decodeDateTime(value);
    // The fixed, zero-padded layout does not depend on the locale.
    return QString::asprintf("%04d/%02d/%02d %02d:%02d:%02d", parts.year, parts.month, parts.day,
                             parts.hour, parts.minute, parts.second);
}

} // namespace

bool writeUpdateInfo(const QString& updateFolder, const std::vector<TUpdateFileEntry>& entries,
                     bool restart, const QString& programPath) {
    const QString fileName = updateFolder + QLatin1String(UpdateInfoFileName);
    // The old file is removed first, so no section from an earlier run survives next to the new
    // ones. A file that cannot be removed makes the call fail.
    if (QFile::exists(fileName) && !QFile::remove(fileName))
        return false;
    IniFile ini(fileName);
    ini.WriteString("APP", "Name", ansiFromUtf8(ProductTitle));
    ini.WriteString("APP", "Exe", ansi(programPath));
    ini.WriteString("APP", "Ident", AnsiString::fromAscii(Ident));
    ini.WriteInteger("APP", "Run", restart ? 1 : 0);
    // Sections are numbered from 1 over downloaded entries only, so there are no gaps. Three
    // entries with the second not downloaded give FILE1 and FILE2.
    int section = 0;
    for (const TUpdateFileEntry& entry : entries) {
        if (!entry.downloaded)
            continue;
        const std::string name = "FILE" + std::to_string(++section);
        ini.WriteString(name, "Name", ansi(entry.name));
        ini.WriteInteger(name, "Size", entry.size);
        ini.WriteString(name, "DateTime", ansi(formatDateTime(entry.dateTime)));
        ini.WriteString(name, "DLFile", ansi(entry.dlfile));
        // Where the check looks for the file, and the version it compares, so that the updater
        // installs the file there and records its version: the next check finds it current.
        ini.WriteString(name, "Path", ansi(entry.path));
        ini.WriteString(name, "Version", ansi(NormalizedVersion(entry.version)));
    }
    return ini.UpdateFile();
}

bool writeUpdateError(const QString& updateFolder, int code, const QByteArray& received) {
    const QByteArray rule("----------\r\n");
    // The layout for code 5 is the rule, "5", the rule, an empty line, then the received bytes
    // unchanged.
    return writeWholeFile(
        updateFolder + QLatin1String(UpdateErrorFileName),
        (rule + QByteArray::number(code) + "\r\n" + rule + "\r\n" + received).toStdString());
}

void writeRunAppLog(const QString& updateFolder, int error) {
    // The result of the write is ignored, so a log that cannot be written goes unreported.
    writeWholeFile(updateFolder + QLatin1String(RunAppLogFileName),
                   (QByteArray::number(error) + "\r\n").toStdString());
}

QString localFileVersion(const QString& exeFolder, const QString& relativePath) {
    const IniFile versions(exeFolder + QLatin1String(VersionsFileName));
    // The key is the relative path converted to the code page, read under [VERSION]. A missing key
    // gives an empty string.
    const AnsiString version = versions.ReadString("VERSION", ansi(relativePath).view(), {});
    return toWide(version);
}
