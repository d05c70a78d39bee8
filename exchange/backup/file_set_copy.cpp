/*
 * Copies the files of a data folder from a source root to a destination root without going through
 * links, and reports for each item how it went. A file is taken only when it is a regular file
 * reached without links and, if asked, a table that passes its own check. It is written in full
 * beside its destination and put in place only by a commit. Tables the program holds open are
 * matched by canonical path and copied through their own copy, and a destination one of them holds
 * is never written. Set copies write every file before they commit any.
 */
#include "exchange/backup/file_set_copy.h"

#include "base/file_replace.h"
#include "common/data/data_module.h"
#include "common/data/table_definitions.h"
#include "platform/table/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

// Comparing canonical paths finds an open table even when it is reached through another spelling
// of the same file. A path that does not exist has an empty canonical path, so it yields null at
// once.
Table* openTableAt(const QString& path, const CopyOptions& options) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return nullptr;
    const auto found =
        std::find_if(options.openTables.begin(), options.openTables.end(), [&](const Table* table) {
            return QFileInfo(table->filePath()).canonicalFilePath() == canonical;
        });
    return found == options.openTables.end() ? nullptr : *found;
}

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// symlink_status looks at the entry itself, not at the target of a link. When the status cannot be
// read the type is none, and callers take that as neither present nor regular.
std::filesystem::file_type entryType(const QString& path) {
    std::error_code error;
    return std::filesystem::symlink_status(fsPath(path), error).type();
}

bool isLink(const QString& path) {
    return entryType(path) == std::filesystem::file_type::symlink;
}

QString latin1Name(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The schema a file of that name must hold when it is one of the program's tables.
const TableSchema* tableSchemaNamed(const QString& fileName) {
    // The comparison ignores case, so a table file whose name differs only in case is still
    // checked against its schema.
    if (fileName.compare(latin1Name(AdrsTableFileName), Qt::CaseInsensitive) == 0)
        return &AdrsTableSchema();
    if (fileName.compare(latin1Name(SenderTableFileName), Qt::CaseInsensitive) == 0)
        return &SenderTableSchema();
    return nullptr;
}

bool soundWhenATable(const QString& file) {
    const TableSchema* schema = tableSchemaNamed(QFileInfo(file).fileName());
    // A file that is not one of the tables always passes. A table file must pass
    // Table::isSoundFile with the schema its name selects.
    return !schema || Table::isSoundFile(file, *schema);
}

// A destination is written only where a file of that name may stand: nothing is there yet, or
// a regular file that no open table holds.
bool writableDestination(const QString& dest, const CopyOptions& options) {
    // A link, a folder or any other kind of entry at the destination is refused.
    // ReachedWithoutLinks also refuses a destination whose folders below destRoot go through a
    // link.
    const std::filesystem::file_type type = entryType(dest);
    return (type == std::filesystem::file_type::not_found ||
            type == std::filesystem::file_type::regular) &&
           ReachedWithoutLinks(options.destRoot, dest) && !openTableAt(dest, options);
}

FileReplaceOptions copiedFileOptions(const QString& source, const CopyOptions& options) {
    FileReplaceOptions replace;
    // Restored files become writable for their owner; otherwise a copy keeps its source's.
    replace.permissions =
        options.makeWritable ? QFile::ReadOwner | QFile::WriteOwner : QFile::permissions(source);
    return replace;
}

bool writeFileCopy(const QString& source, FileReplacement& replacement) {
    QFile from(source);
    return from.open(QIODevice::ReadOnly) &&
           replacement.write([&from](QIODevice& to) { return copyDeviceContents(from, to); });
}

// An open table is copied through its consistent copy, never as the raw bytes of a live
// database.
bool writeTableCopy(Table& table, FileReplacement& replacement) {
    // The scratch folder is removed with its contents when `scratch` leaves scope, which happens
    // after its copy has been read into `replacement`.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    const QString copy = scratch.filePath(QStringLiteral("table"));
    // A table copy that throws becomes a failed item instead of ending the whole copy.
    try {
        table.copyTo(copy);
    } catch (const std::exception&) {
        return false;
    }
    return writeFileCopy(copy, replacement);
}

// The whole copy of `source`, which the copy takes, written beside `dest`, not yet in its place.
std::unique_ptr<FileReplacement> writtenCopy(const QString& source, const QString& dest,
                                             const CopyOptions& options) {
    // The destination is checked before anything is written, so a refused one gets no replacement
    // at all.
    if (!writableDestination(dest, options))
        return nullptr;
    auto replacement = std::make_unique<FileReplacement>(dest, copiedFileOptions(source, options));
    // When the source is an open table, its own copy is used instead of the file's bytes.
    Table* table = openTableAt(source, options);
    const bool written =
        table ? writeTableCopy(*table, *replacement) : writeFileCopy(source, *replacement);
    return written ? std::move(replacement) : nullptr;
}

bool anyExists(const QString& folder, const QStringList& names) {
    return std::any_of(names.begin(), names.end(), [&](const QString& name) {
        // An entry of any kind counts here. A folder with a listed name therefore leads on to the
        // copy, where it is reported as failed, instead of as nothing to copy.
        return EntryPresent(folder + NameInFolder(folder, name));
    });
}

} // namespace

bool EntryPresent(const QString& path) {
    return entryType(path) != std::filesystem::file_type::not_found &&
           entryType(path) != std::filesystem::file_type::none;
}

bool IsPlainFile(const QString& path) {
    return entryType(path) == std::filesystem::file_type::regular;
}

bool TakenFromSource(const QString& file, const CopyOptions& options) {
    // The soundness of a table is checked only when soundTablesOnly asks for it, and only after
    // the file has passed as a regular file with no link on its way.
    return IsPlainFile(file) && ReachedWithoutLinks(options.sourceRoot, file) &&
           (!options.soundTablesOnly || soundWhenATable(file));
}

bool SetTakenFromSource(const QString& folder, const QStringList& names,
                        const CopyOptions& options) {
    // An empty name list counts as all taken.
    return std::all_of(names.begin(), names.end(), [&](const QString& name) {
        return TakenFromSource(folder + NameInFolder(folder, name), options);
    });
}

QStringList MatchingEntries(const QString& folder, const QString& pattern) {
    // Every kind of entry is listed, so that a folder, link or pipe of a matching name is
    // reported as a file not copied instead of being passed over.
    return QDir(folder).entryList(
        {pattern}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::Name);
}

bool ReachedWithoutLinks(const QString& root, const QString& path) {
    // With no root, only the path itself is checked, not the folders above it.
    if (root.isEmpty())
        return !isLink(path);
    // A path outside the root gives a relative path that starts with ".." or stays absolute, and
    // it is refused. For root /a and path /a/b/c, the relative path is b/c, so /a/b and then
    // /a/b/c are checked; the root itself is not.
    const QString relative = QDir(root).relativeFilePath(path);
    if (relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")) ||
        QDir::isAbsolutePath(relative))
        return false;
    QString walked = QDir::cleanPath(root);
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        walked += QLatin1Char('/') + part;
        if (isLink(walked))
            return false;
    }
    return true;
}

QString NameInFolder(const QString& folder, const QString& name) {
    // An exact name wins. Otherwise the first entry matching without regard to case is used:
    // "ADRS.DB" stored as "adrs.db" gives "adrs.db". With no match, the name comes back unchanged.
    if (EntryPresent(folder + name))
        return name;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const QString& entry) {
        return entry.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == entries.end() ? name : *found;
}

QString LayoutFolderIn(const QString& root, const QString& folder) {
    // A trailing "/" is dropped before matching the name and added again, so the result always
    // ends with "/".
    const QString name = folder.endsWith(QLatin1Char('/')) ? folder.chopped(1) : folder;
    return root + NameInFolder(root, name) + QLatin1Char('/');
}

std::vector<Table*> openDataModuleTables() {
    std::vector<Table*> tables;
    // Without the data module no table is open, so every file is copied as a plain file.
    if (!DMZelmot215)
        return tables;
    for (const auto* slot : {&DMZelmot215->AdrsTable, &DMZelmot215->SenderTable,
                             &DMZelmot215->SubAdrsTable, &DMZelmot215->SubSenderTable}) {
        if (*slot && (*slot)->isOpen())
            tables.push_back(slot->get());
    }
    return tables;
}

bool CreateFolderPath(const QString& folder, const QString& root) {
    // The root is checked before mkpath so that no folder is created through a link, and again
    // afterwards to confirm the created path still has none. isDir rejects a file that stands
    // under the folder's name.
    if (!root.isEmpty() && !ReachedWithoutLinks(root, folder))
        return false;
    return QDir().mkpath(folder) && QFileInfo(folder).isDir() &&
           (root.isEmpty() || ReachedWithoutLinks(root, folder));
}

bool CopyOneFile(const QString& source, const QString& dest, const CopyOptions& options) {
    if (!TakenFromSource(source, options))
        return false;
    const std::unique_ptr<FileReplacement> copy = writtenCopy(source, dest, options);
    // The file is put in place only when its copy was written in full.
    return copy && copy->commit();
}

int CopyNamedFile(const QString& sourceFolder, const QString& destFolder, const QString& name,
                  const CopyOptions& options) {
    // The source uses the name as it stands in its folder; the destination uses the name as given.
    return CopyOneFile(sourceFolder + NameInFolder(sourceFolder, name), destFolder + name, options)
               ? CopyResult::Copied
               : CopyResult::Failed;
}

int CopyFilePatterns(const QString& source, const QString& dest, const QStringList& names,
                     const CopyOptions& options) {
    // The whole set is checked first, so one unfit source fails the set before any folder is made.
    if (!SetTakenFromSource(source, names, options))
        return CopyResult::Failed;
    if (!CreateFolderPath(dest, options.destRoot))
        return CopyResult::FolderNotCreatable;
    // Every copy is written before any is committed, so a write failure leaves every destination
    // as it was.
    std::vector<std::unique_ptr<FileReplacement>> written;
    for (const QString& name : names) {
        written.push_back(writtenCopy(source + NameInFolder(source, name), dest + name, options));
        if (!written.back())
            return CopyResult::Failed;
    }
    for (const std::unique_ptr<FileReplacement>& copy : written) {
        if (!copy->commit())
            return CopyResult::Failed;
    }
    return CopyResult::Copied;
}

int CopyFileList(const QString& source, const QString& dest, const QStringList& names,
                 const CopyOptions& options) {
    // NothingToCopy is returned only when none of the names is present. When some are present, a
    // missing one fails the whole set in SetTakenFromSource.
    if (!anyExists(source, names))
        return CopyResult::NothingToCopy;
    return CopyFilePatterns(source, dest, names, options);
}

int CopyMatchingFiles(const QString& source, const QString& dest, const QString& pattern,
                      const CopyOptions& options) {
    const QStringList matches = MatchingEntries(source, pattern);
    if (matches.isEmpty())
        return CopyResult::NothingToCopy;
    if (!CreateFolderPath(dest, options.destRoot))
        return CopyResult::FolderNotCreatable;
    // Each match is copied on its own. Of 3 matches, 2 copied gives Partly, 3 gives Copied and 0
    // gives Failed.
    const auto copied = std::count_if(matches.begin(), matches.end(), [&](const QString& match) {
        return CopyOneFile(source + match, dest + match, options);
    });
    if (copied == matches.size())
        return CopyResult::Copied;
    return copied == 0 ? CopyResult::Failed : CopyResult::Partly;
}

bool ReplaceOwnFile(const QString& path, const QByteArray& bytes) {
    // A link standing in the path's place is removed first, so the bytes land in a new file and
    // not in the link's target. Any other entry that is not a regular file refuses the write.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return false;
    if (EntryPresent(path) && !IsPlainFile(path))
        return false;
    return replaceFileBytes(path, bytes.toStdString());
}
