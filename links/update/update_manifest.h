#pragma once

#include "base/date_time.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// The answer codes of the update check. The manifest codes come from the update server's
// protocol; the codes from 2108 on are the program's own safety checks, which stop the check
// instead of being counted as "nothing to update".
namespace UpdateCode {
constexpr int Ok = 0;
constexpr int NothingToUpdate = 1000;
constexpr int TimedOut = 1501;
constexpr int HostNotFound = 1502;
constexpr int ConnectionFailed = 1503;
constexpr int NoXmlDeclaration = 2000;
constexpr int NoUpdateRoot = 2001;
constexpr int AppMissing = 2002;
constexpr int AppDifferent = 2003;
constexpr int CountNotANumber = 2005;
constexpr int FileCountDiffers = 2006;
constexpr int DlpathMissing = 2007;
constexpr int DlpathEmpty = 2008;
constexpr int NameMissing = 2101;
constexpr int SizeMissing = 2102;
constexpr int SizeNotANumber = 2103;
constexpr int DateTimeMissing = 2104;
constexpr int DateTimeInvalid = 2105;
constexpr int DlfileMissing = 2106;
constexpr int DlparamMissing = 2107;
// A name, dlfile or part of a path that does not name one file inside its folder as the
// updater's instruction file holds it (IsWindowsFileName).
constexpr int NameNotPlain = 2108;
// A listed size above what any download may be (MaxDownloadSize).
constexpr int SizeAboveLimit = 2109;
// The server answered with a status other than 200.
constexpr int StatusNotOk = 3001;
// An answer longer or shorter than the manifest lists, or longer than any answer may be.
constexpr int SizeDiffers = 3002;
// A downloaded file could not be written, renamed into place or made runnable.
constexpr int FileNotWritten = 3003;
constexpr int Unparsable = 9999;

// Whether a code is one of the program's own safety checks (a failure, never "up to date").
constexpr bool isSafetyCheck(int code) {
    return code == NameNotPlain || code == SizeAboveLimit || code == StatusNotOk ||
           code == SizeDiffers || code == FileNotWritten;
}
} // namespace UpdateCode

// The program's name in the update server's paths and in the manifest's application entry.
inline constexpr const char* UpdateAppName = "Zelmot215";

// No download is written beyond this, whatever size a manifest lists.
constexpr qint64 MaxDownloadSize = qint64(256) << 20;

// One file of the manifest.
struct TUpdateFileEntry {
    QString name;
    QString jpname;
    QString path; // empty or ending with a backslash
    QString version;
    std::int32_t size = 0;
    TDateTime dateTime = 0;
    bool restart = false;
    QString dlfile;
    QString dlparam;
    bool needed = false;
    bool downloaded = false;
};

// What a manifest says; entries and dlpath are valid only when code is UpdateCode::Ok.
struct TUpdateManifest {
    int code = UpdateCode::Unparsable;
    QString noticeDate; // update/info/date, empty when absent
    QString dlpath;
    std::vector<TUpdateFileEntry> entries;
};

// Reads the manifest text the server sent. A document type declaration (and so every entity of
// it) is refused as unparsable; nesting, element count and text lengths are bounded.
TUpdateManifest ParseManifest(const QByteArray& answer);

// "yyyy/mm/dd hh:nn:ss" read by character positions; nothing for a part that is not a number
// or a combination that is no valid date and time.
std::optional<TDateTime> ParseDateTime(const QString& text);

// Whether the manifest's version is above the local one, each split at "." into up to four
// numbers (missing or non-numeric parts count as 0), compared from the first part.
bool IsNewerVersion(const QString& manifestVersion, const QString& localVersion);

// The version as IsNewerVersion reads it, "%d.%d.%d.%d"; empty for an empty version.
QString NormalizedVersion(const QString& version);

// The folders of a manifest path ("sub\" or "a\b\"): each must be a plain name.
QStringList manifestPathParts(const QString& path);
