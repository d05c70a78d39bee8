#include "exchange/backup/held_safety_copies.h"

#include "base/date_time.h"
#include "base/file_replace.h"
#include "common/app/folder_helpers.h"
#include "common/app/path_checks.h"
#include "exchange/backup/file_set_copy.h"

#include <QFile>
#include <QStringList>
#include <QUuid>
#include <algorithm>

namespace {

// The files hold an identity, a run's record or a list of a few runs: far less than this, so a
// damaged or hostile file costs nothing to read.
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
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.read(bytesMax));
}

bool writeText(const QString& path, const QString& text) {
    return replaceFileBytes(path, text.toUtf8().toStdString());
}

QString newIdentity() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool isIdentity(const QString& text) {
    return !QUuid::fromString(text).isNull();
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

struct HeldEntry {
    QString Run;
    QString Folder;
};

// A folder named by the list is one plain entry of the data folder: nothing read there may
// lead the program elsewhere.
bool isSafetyFolderName(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) && IsPlainFileName(folder.chopped(1));
}

std::vector<HeldEntry> readHeldList(const QString& dataFolder) {
    const std::optional<QString> text =
        readText(dataFolder + QString::fromLatin1(HeldCopiesFile), HeldListBytesMax);
    std::vector<HeldEntry> entries;
    if (!text)
        return entries;
    for (const QString& line : text->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.trimmed().split(QLatin1Char('\t'));
        if (fields.size() == 2 && isIdentity(fields[0]) && isSafetyFolderName(fields[1]))
            entries.push_back({fields[0], fields[1]});
        if (static_cast<qsizetype>(entries.size()) >= HeldRunsMax)
            break;
    }
    return entries;
}

// A listed run is held while its folder holds its copy; one whose folder holds another's, or
// nothing, is dropped.
std::vector<HeldCopy> heldOf(const QString& dataFolder, const std::vector<HeldEntry>& entries) {
    std::vector<HeldCopy> held;
    for (const HeldEntry& entry : entries) {
        const std::optional<SafetyCopyRun> run = ReadSafetyCopyRun(dataFolder + entry.Folder);
        if (run && run->Run == entry.Run)
            held.push_back({entry.Folder, *run});
    }
    std::stable_sort(held.begin(), held.end(),
                     [](const HeldCopy& a, const HeldCopy& b) { return a.Run.Made < b.Run.Made; });
    return held;
}

bool writeHeldList(const QString& dataFolder, const std::vector<HeldCopy>& held) {
    const QString path = dataFolder + QString::fromLatin1(HeldCopiesFile);
    if (held.empty())
        return !EntryPresent(path) || QFile::remove(path);
    QString text;
    for (const HeldCopy& copy : held)
        text += copy.Run.Run + QLatin1Char('\t') + copy.Folder + QLatin1Char('\n');
    return writeText(path, text);
}

} // namespace

QString BookIdentity(const QString& bookFolder) {
    const std::optional<QString> text = readText(
        withTrailingSlash(bookFolder) + QString::fromLatin1(BookIdentityFile), RecordBytesMax);
    return text && isIdentity(text->trimmed()) ? text->trimmed() : QString();
}

QString EnsureBookIdentity(const QString& bookFolder) {
    const QString identity = BookIdentity(bookFolder);
    if (!identity.isEmpty())
        return identity;
    const QString made = newIdentity();
    return SetBookIdentity(bookFolder, made) ? made : QString();
}

bool SetBookIdentity(const QString& bookFolder, const QString& identity) {
    return writeText(withTrailingSlash(bookFolder) + QString::fromLatin1(BookIdentityFile),
                     identity + QLatin1Char('\n'));
}

QString SafetyCopyRunTimeText(const QDateTime& made) {
    return made.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

SafetyCopyRun NewSafetyCopyRun(const QString& bookId, const QString& bookName) {
    return {newIdentity(), bookId, bookName, currentClockTime()};
}

bool WriteSafetyCopyRun(const QString& folder, const SafetyCopyRun& run) {
    const QString text = QStringLiteral("Run=%1\nBook=%2\nName=%3\nMade=%4\n")
                             .arg(run.Run, run.BookId, run.BookName, run.Made.toString(MadeFormat));
    return writeText(withTrailingSlash(folder) + QString::fromLatin1(SafetyCopyRunFile), text);
}

std::optional<SafetyCopyRun> ReadSafetyCopyRun(const QString& folder) {
    const std::optional<QString> text = readText(
        withTrailingSlash(folder) + QString::fromLatin1(SafetyCopyRunFile), RecordBytesMax);
    if (!text)
        return std::nullopt;
    const QStringList lines = text->split(QLatin1Char('\n'));
    SafetyCopyRun run{valueOf(lines, QStringLiteral("Run")), valueOf(lines, QStringLiteral("Book")),
                      valueOf(lines, QStringLiteral("Name")),
                      QDateTime::fromString(valueOf(lines, QStringLiteral("Made")), MadeFormat)};
    // A book of no known identity (a copy from before identities) is matched by its name alone.
    if (!isIdentity(run.Run) || (!run.BookId.isEmpty() && !isIdentity(run.BookId)) ||
        run.BookName.isEmpty() || !IsPlainFileName(run.BookName) || !run.Made.isValid())
        return std::nullopt;
    return run;
}

std::vector<HeldCopy> HeldCopies(const QString& dataFolder) {
    return heldOf(dataFolder, readHeldList(dataFolder));
}

bool IsHeld(const QString& dataFolder, const QString& run) {
    const std::vector<HeldCopy> held = HeldCopies(dataFolder);
    return std::any_of(held.begin(), held.end(),
                       [&](const HeldCopy& copy) { return copy.Run.Run == run; });
}

bool HoldCopy(const QString& dataFolder, const QString& folder, const SafetyCopyRun& run) {
    std::vector<HeldCopy> held = HeldCopies(dataFolder);
    // A folder holds one copy: a run listed for it before is one whose copy has been replaced.
    std::erase_if(held, [&](const HeldCopy& copy) { return copy.Folder == folder; });
    held.push_back({folder, run});
    return writeHeldList(dataFolder, held);
}

bool ReleaseCopies(const QString& dataFolder, const std::function<bool(const HeldCopy&)>& which) {
    std::vector<HeldCopy> held = HeldCopies(dataFolder);
    if (std::erase_if(held, which) == 0)
        return true;
    return writeHeldList(dataFolder, held);
}

bool ReleaseCopy(const QString& dataFolder, const QString& run) {
    return ReleaseCopies(dataFolder, [&](const HeldCopy& copy) { return copy.Run.Run == run; });
}

bool ReleaseCopiesUndoneBy(const QString& dataFolder, const SafetyCopyRun& run) {
    return ReleaseCopies(dataFolder, [&](const HeldCopy& copy) {
        const bool sameBook = !run.BookId.isEmpty() && copy.Run.BookId == run.BookId;
        return copy.Run.Run == run.Run || (sameBook && copy.Run.Made >= run.Made);
    });
}
