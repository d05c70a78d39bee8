/*
 * Writes and checks small mark files that name the folder they mark. A folder counts as the
 * program's own work or safety folder only when its mark names it under its present name, so a
 * copy under another name fails the check. RemoveWorkFolder empties a work folder, removes its
 * mark last and then the folder itself.
 */
#include "exchange/backup/safety_folder_marks.h"

#include "base/file_replace.h"
#include "common/app/folder_helpers.h"
#include "exchange/backup/file_set_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {

// A mark holds a folder's or a book's name: far less than this, so a hostile file costs nothing.
constexpr qint64 MarkBytesMax = 4096;

bool writeMark(const QString& folder, const char* mark, const QString& text) {
    // The text is stored as UTF-8 and replaces the whole file.
    return replaceFileBytes(folder + QString::fromLatin1(mark), text.toUtf8().toStdString());
}

// The mark's text, or nothing when there is no mark that is a file of its own.
std::optional<QString> readMark(const QString& folder, const char* mark) {
    const QString path = folder + QString::fromLatin1(mark);
    if (!EntryPresent(path))
        return std::nullopt;
    QFile file(path);
    // A mark that is present but is not a plain file, or cannot be opened, gives an empty text:
    // present, but naming nothing.
    if (!IsPlainFile(path) || !file.open(QIODevice::ReadOnly))
        return QString();
    // At most MarkBytesMax bytes are read, and surrounding white space is dropped.
    return QString::fromUtf8(file.read(MarkBytesMax)).trimmed();
}

QString folderName(const QString& folder) {
    return QFileInfo(withoutTrailingSlash(folder)).fileName();
}

// A copy of the folder under another name does not name itself.
bool namesItself(const QString& folder, const char* mark) {
    const QString path = withoutTrailingSlash(folder);
    const QFileInfo entry(path);
    // A link or a non-folder fails before its mark is read.
    if (entry.isSymLink() || !entry.isDir())
        return false;
    const std::optional<QString> named = readMark(path + QLatin1Char('/'), mark);
    return named && *named == entry.fileName();
}

} // namespace

bool MarkWorkFolder(const QString& folder) {
    return writeMark(withTrailingSlash(folder), WorkFolderMarkFile, folderName(folder));
}

bool IsOwnWorkFolder(const QString& folder) {
    return namesItself(folder, WorkFolderMarkFile);
}

bool MarkSafetyFolder(const QString& workFolder, const QString& safetyFolder) {
    // The mark goes into workFolder but names safetyFolder, so IsOwnSafetyFolder holds only once
    // the folder bears safetyFolder's name.
    return writeMark(withTrailingSlash(workFolder), SafetyFolderMarkFile, folderName(safetyFolder));
}

bool IsOwnSafetyFolder(const QString& folder) {
    return namesItself(folder, SafetyFolderMarkFile);
}

bool RemoveEntry(const QString& path) {
    const QFileInfo entry(withoutTrailingSlash(path));
    // An absent entry counts as removed.
    if (!EntryPresent(entry.filePath()))
        return true;
    if (entry.isDir() || entry.isSymLink())
        return DeleteFolderTree(entry.filePath(), false);
    return QFile::remove(entry.filePath());
}

bool RemoveWorkFolder(const QString& folder) {
    const QString path = withoutTrailingSlash(folder);
    const QString mark = QString::fromLatin1(WorkFolderMarkFile);
    bool removed = true;
    const QDir dir(path);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        // Everything but the mark goes first, and each entry is tried even after a failure.
        if (name != mark)
            removed = RemoveEntry(dir.filePath(name)) && removed;
    }
    // The mark goes last, so a removal that stops part way still leaves the folder known as a work
    // folder. The folder itself is removed only when everything else went.
    return removed && RemoveEntry(dir.filePath(mark)) && QDir().rmdir(path);
}
