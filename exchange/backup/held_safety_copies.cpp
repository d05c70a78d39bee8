#include "exchange/backup/held_safety_copies.h"

#include "base/date_time.h"
#include "base/file_replace.h"
#include "common/app/folder_helpers.h"
#include "common/app/path_checks.h"
#include "exchange/backup/backup_layout.h"
#include "exchange/backup/file_set_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUuid>
#include <algorithm>

namespace {

// The files hold a run's record or a list of a few runs: far less than this, so a damaged or
// hostile file costs nothing to read.
constexpr qint64 RecordBytesMax = 4096;
constexpr qint64 HeldListBytesMax = 64 * 1024;
// Far more runs than the import's safety folders can hold at once.
constexpr qsizetype HeldRunsMax = 100;

const QString MadeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

// The text of the file, or nothing when there is no plain file that can be read.
std::optional<QString> readText(const QString& path, qint64 bytesMax) {
    if (!IsPlainFile(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > bytesMax)
        return std::nullopt;
    return QString::fromUtf8(file.read(bytesMax));
}

// "key=value" lines.
QString valueOf(const QStringList& lines, const QString& key) {
    const QString head = key + QLatin1Char('=');
    for (const QString& line : lines) {
        if (line.startsWith(head))
            return line.mid(head.size()).trimmed();
    }
    return {};
}

// A count of runs as a file spells it; nothing when it is none.
std::optional<qint64> runsOf(const QString& text) {
    bool number = false;
    const qint64 runs = text.toLongLong(&number);
    if (!number || runs < 0 || runs > BookRunsMax)
        return std::nullopt;
    return runs;
}

// A folder named by the list is one plain entry of the data folder: nothing read there may
// lead the program elsewhere.
bool isSafetyFolderName(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) && IsPlainFileName(folder.chopped(1));
}

// Where a listed run's copy stands now.
enum class CopyPlace {
    InFolder,   // its folder holds its record
    Unreadable, // its folder stands without a record that can be read: it may be the copy still
    Away,       // its folder is gone, and may be brought back
    Replaced,   // its folder holds another run's copy, or is no folder
};

struct ListedRun {
    HeldCopy Copy;
    CopyPlace Place = CopyPlace::InFolder;
};

// The list as written: each run with its folder, its book and its count, so that a run is let go
// while its folder stands elsewhere.
struct HeldList {
    std::vector<ListedRun> Entries;
    bool Damaged = false;
};

bool standsAsFolder(const QString& dataFolder, const QString& folder) {
    const QFileInfo entry(dataFolder + folder.chopped(1));
    return !entry.isSymLink() && entry.isDir();
}

// A held copy whose record cannot be read is known by what the list says of it.
void takeUnreadable(const QString& dataFolder, HeldCopy& copy) {
    const QString path = dataFolder + copy.Folder;
    const QString book = CopiedBookFolder(path);
    copy.Run.BookName = book.isEmpty() ? copy.Folder.chopped(1) : book;
    copy.Run.Made = QFileInfo(path.chopped(1)).lastModified();
}

// The run as the list names it, placed where its copy stands now, and known whole from the copy's
// own record where its folder holds it.
ListedRun placed(const QString& dataFolder, HeldCopy copy) {
    if (!EntryPresent(dataFolder + copy.Folder.chopped(1)))
        return {copy, CopyPlace::Away};
    if (!standsAsFolder(dataFolder, copy.Folder))
        return {copy, CopyPlace::Replaced};
    const std::optional<SafetyCopyRun> run = ReadSafetyCopyRun(dataFolder + copy.Folder);
    if (!run) {
        takeUnreadable(dataFolder, copy);
        return {copy, CopyPlace::Unreadable};
    }
    if (run->Run != copy.Run.Run)
        return {copy, CopyPlace::Replaced};
    copy.Run = *run;
    return {copy, CopyPlace::InFolder};
}

std::optional<ListedRun> entryOf(const QString& dataFolder, const QString& line) {
    const QStringList fields = line.split(QLatin1Char('\t'));
    if ((fields.size() != 2 && fields.size() != 4) || !IsIdText(fields[0]) ||
        !isSafetyFolderName(fields[1]))
        return std::nullopt;
    HeldCopy entry{fields[1], {fields[0], {}, {}, {}, 0}};
    if (fields.size() == 4) {
        const std::optional<qint64> runs = runsOf(fields[3]);
        if (!IsIdText(fields[2]) || !runs)
            return std::nullopt;
        entry.Run.BookId = fields[2];
        entry.Run.Runs = *runs;
    }
    return placed(dataFolder, entry);
}

// The folders of the data folder that hold a run's copy: what may be held when the list cannot
// tell.
std::vector<ListedRun> everyRunsCopy(const QString& dataFolder) {
    std::vector<ListedRun> copies;
    for (const QString& name : QDir(dataFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot |
                                                          QDir::Hidden | QDir::NoSymLinks)) {
        const QString folder = name + QLatin1Char('/');
        if (const std::optional<SafetyCopyRun> run = ReadSafetyCopyRun(dataFolder + folder))
            copies.push_back({{folder, *run}, CopyPlace::InFolder});
        if (static_cast<qsizetype>(copies.size()) >= HeldRunsMax)
            break;
    }
    return copies;
}

// Reads the list's lines; false when one cannot be read or there are more than a list holds.
bool readListLines(const QString& dataFolder, const QString& text, HeldList& list) {
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const std::optional<ListedRun> entry = entryOf(dataFolder, line.trimmed());
        if (!entry || static_cast<qsizetype>(list.Entries.size()) >= HeldRunsMax)
            return false;
        list.Entries.push_back(*entry);
    }
    return true;
}

HeldList readHeldList(const QString& dataFolder) {
    const QString path = dataFolder + QString::fromLatin1(HeldCopiesFile);
    HeldList list;
    std::vector<ListedRun> copies;
    if (!EntryPresent(path)) {
        copies = everyRunsCopy(dataFolder);
        list.Damaged = !copies.empty();
    } else {
        const std::optional<QString> text = readText(path, HeldListBytesMax);
        list.Damaged = !text || !readListLines(dataFolder, *text, list);
        if (list.Damaged)
            copies = everyRunsCopy(dataFolder);
    }
    for (const ListedRun& copy : copies) {
        const bool listed =
            std::any_of(list.Entries.begin(), list.Entries.end(), [&](const ListedRun& entry) {
                return entry.Copy.Run.Run == copy.Copy.Run.Run;
            });
        if (!listed)
            list.Entries.push_back(copy);
    }
    return list;
}

bool writeHeldList(const QString& dataFolder, const std::vector<ListedRun>& entries) {
    QString text;
    for (const ListedRun& entry : entries) {
        if (entry.Place == CopyPlace::Replaced)
            continue;
        const SafetyCopyRun& run = entry.Copy.Run;
        text += run.Run + QLatin1Char('\t') + entry.Copy.Folder;
        if (!run.BookId.isEmpty())
            text += QLatin1Char('\t') + run.BookId + QLatin1Char('\t') + QString::number(run.Runs);
        text += QLatin1Char('\n');
    }
    return ReplaceOwnFile(dataFolder + QString::fromLatin1(HeldCopiesFile), text.toUtf8());
}

} // namespace

QString CopiedBookFolder(const QString& copy) {
    const QStringList books = QDir(copy + QString::fromLatin1(BackupAdrsFolder))
                                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    return books.size() == 1 ? books.front() : QString();
}

QString SafetyCopyRunTimeText(const QDateTime& made) {
    return made.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

SafetyCopyRun NewSafetyCopyRun(const BookIdentity& book, const QString& bookName) {
    return {NewBookId(), book.Id, bookName, currentClockTime(), book.Runs};
}

bool WriteSafetyCopyRun(const QString& folder, const SafetyCopyRun& run) {
    const QString text = QStringLiteral("Run=%1\nBook=%2\nName=%3\nMade=%4\nRuns=%5\n")
                             .arg(run.Run, run.BookId, run.BookName, run.Made.toString(MadeFormat))
                             .arg(run.Runs);
    return replaceFileBytes(withTrailingSlash(folder) + QString::fromLatin1(SafetyCopyRunFile),
                            text.toUtf8().toStdString());
}

std::optional<SafetyCopyRun> ReadSafetyCopyRun(const QString& folder) {
    const std::optional<QString> text = readText(
        withTrailingSlash(folder) + QString::fromLatin1(SafetyCopyRunFile), RecordBytesMax);
    if (!text)
        return std::nullopt;
    const QStringList lines = text->split(QLatin1Char('\n'));
    const QString runs = valueOf(lines, QStringLiteral("Runs"));
    // A record from before runs were counted counts as the earliest.
    SafetyCopyRun run{valueOf(lines, QStringLiteral("Run")), valueOf(lines, QStringLiteral("Book")),
                      valueOf(lines, QStringLiteral("Name")),
                      QDateTime::fromString(valueOf(lines, QStringLiteral("Made")), MadeFormat),
                      runs.isEmpty() ? 0 : runsOf(runs).value_or(-1)};
    // A copy of a book that had no identity when it was taken over from an earlier version knows
    // no book of the data folder.
    if (!IsIdText(run.Run) || (!run.BookId.isEmpty() && !IsIdText(run.BookId)) ||
        run.BookName.isEmpty() ||
        !IsPlainFileName(run.BookName) || !run.Made.isValid() || run.Runs < 0)
        return std::nullopt;
    return run;
}

HeldCopiesNow ReadHeldCopies(const QString& dataFolder) {
    const HeldList list = readHeldList(dataFolder);
    HeldCopiesNow now{{}, list.Damaged};
    for (const ListedRun& entry : list.Entries) {
        if (entry.Place == CopyPlace::InFolder || entry.Place == CopyPlace::Unreadable)
            now.Held.push_back(entry.Copy);
    }
    std::stable_sort(now.Held.begin(), now.Held.end(),
                     [](const HeldCopy& a, const HeldCopy& b) { return a.Run.Made < b.Run.Made; });
    return now;
}

bool IsHeld(const QString& dataFolder, const QString& run) {
    const std::vector<ListedRun> listed = readHeldList(dataFolder).Entries;
    return std::any_of(listed.begin(), listed.end(),
                       [&](const ListedRun& entry) { return entry.Copy.Run.Run == run; });
}

bool KeepHeldList(const QString& dataFolder) {
    const HeldList list = readHeldList(dataFolder);
    if (!list.Damaged && IsPlainFile(dataFolder + QString::fromLatin1(HeldCopiesFile)))
        return true;
    return writeHeldList(dataFolder, list.Entries);
}

bool HoldCopy(const QString& dataFolder, const QString& folder, const SafetyCopyRun& run) {
    std::vector<ListedRun> entries = readHeldList(dataFolder).Entries;
    // A folder holds one copy: a run listed for it before is one whose copy has been replaced.
    std::erase_if(entries, [&](const ListedRun& entry) {
        return entry.Copy.Folder == folder || entry.Copy.Run.Run == run.Run;
    });
    entries.push_back({{folder, run}, CopyPlace::InFolder});
    return writeHeldList(dataFolder, entries);
}

bool ReleaseCopies(const QString& dataFolder, const std::function<bool(const HeldCopy&)>& which) {
    HeldList list = readHeldList(dataFolder);
    const auto released = std::erase_if(
        list.Entries, [&](const ListedRun& entry) { return which(entry.Copy); });
    if (released == 0 && !list.Damaged)
        return true;
    return writeHeldList(dataFolder, list.Entries);
}

bool ReleaseCopy(const QString& dataFolder, const QString& run) {
    return ReleaseCopies(dataFolder, [&](const HeldCopy& copy) { return copy.Run.Run == run; });
}

bool ReleaseCopiesUndoneBy(const QString& dataFolder, const SafetyCopyRun& run) {
    return ReleaseCopies(dataFolder, [&](const HeldCopy& copy) {
        const bool sameBook = !run.BookId.isEmpty() && copy.Run.BookId == run.BookId;
        return copy.Run.Run == run.Run || (sameBook && copy.Run.Runs >= run.Runs);
    });
}

bool ReleaseCopiesAfter(const QString& dataFolder, const BookIdentity& book) {
    return ReleaseCopies(dataFolder, [&](const HeldCopy& copy) {
        return copy.Run.BookId == book.Id && copy.Run.Runs > book.Runs;
    });
}
