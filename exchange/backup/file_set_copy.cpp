#include "exchange/backup/file_set_copy.h"

#include "common/data/data_module.h"
#include "platform/table/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

namespace {

// Beside its destination, so the final rename stays on one file system.
QString temporaryName(const QString& dest) {
    return dest + QStringLiteral(".copying");
}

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
    return std::filesystem::path(path.toStdString());
}

// Only a regular file is copied, and never through a link: a pipe would block the copy for
// ever, and a link would bring a file from outside the set into the data folder.
bool isPlainFile(const QString& path) {
    std::error_code error;
    return std::filesystem::symlink_status(fsPath(path), error).type() ==
           std::filesystem::file_type::regular;
}

bool copyToTemporary(const QString& source, const QString& temporary, const CopyOptions& options) {
    QFile::remove(temporary);
    if (!isPlainFile(source))
        return false;
    bool copied = false;
    if (Table* table = openTableAt(source, options)) {
        try {
            table->copyTo(temporary);
            copied = true;
        } catch (const std::exception&) {
            copied = false;
        }
    } else {
        copied = QFile::copy(source, temporary);
    }
    if (copied && options.makeWritable)
        copied = QFile::setPermissions(temporary, QFile::ReadOwner | QFile::WriteOwner);
    if (!copied)
        QFile::remove(temporary);
    return copied;
}

// Replaces `dest` in one step, so a reader sees the old file or the new one, never neither.
bool moveIntoPlace(const QString& temporary, const QString& dest) {
    std::error_code error;
    std::filesystem::rename(fsPath(temporary), fsPath(dest), error);
    if (error)
        QFile::remove(temporary);
    return !error;
}

bool anyExists(const QString& folder, const QStringList& names) {
    return std::any_of(names.begin(), names.end(), [&](const QString& name) {
        return EntryPresent(folder + NameInFolder(folder, name));
    });
}

} // namespace

bool EntryPresent(const QString& path) {
    std::error_code error;
    return std::filesystem::symlink_status(fsPath(path), error).type() !=
               std::filesystem::file_type::not_found &&
           !error;
}

QString NameInFolder(const QString& folder, const QString& name) {
    if (EntryPresent(folder + name))
        return name;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const QString& entry) {
        return entry.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == entries.end() ? name : *found;
}

std::vector<Table*> openDataModuleTables() {
    std::vector<Table*> tables;
    if (!DMZelmot215)
        return tables;
    for (const auto* slot : {&DMZelmot215->AdrsTable, &DMZelmot215->SenderTable,
                             &DMZelmot215->SubAdrsTable, &DMZelmot215->SubSenderTable}) {
        if (*slot && (*slot)->isOpen())
            tables.push_back(slot->get());
    }
    return tables;
}

bool CreateFolderPath(const QString& folder) {
    return QDir().mkpath(folder) && QFileInfo(folder).isDir();
}

bool CopyOneFile(const QString& source, const QString& dest, const CopyOptions& options) {
    if (openTableAt(dest, options))
        return false;
    const QString temporary = temporaryName(dest);
    return copyToTemporary(source, temporary, options) && moveIntoPlace(temporary, dest);
}

int CopyNamedFile(const QString& sourceFolder, const QString& destFolder, const QString& name,
                  const CopyOptions& options) {
    return CopyOneFile(sourceFolder + name, destFolder + name, options) ? CopyResult::Copied
                                                                        : CopyResult::Failed;
}

int CopyFilePatterns(const QString& source, const QString& dest, const QStringList& names,
                     const CopyOptions& options) {
    if (!CreateFolderPath(dest))
        return CopyResult::FolderNotCreatable;
    QStringList written;
    const auto dropWritten = [&] {
        for (const QString& name : written)
            QFile::remove(temporaryName(dest + name));
    };
    for (const QString& name : names) {
        if (openTableAt(dest + name, options) ||
            !copyToTemporary(source + NameInFolder(source, name), temporaryName(dest + name),
                             options)) {
            dropWritten();
            return CopyResult::Failed;
        }
        written << name;
    }
    while (!written.isEmpty()) {
        const QString name = written.takeFirst();
        if (!moveIntoPlace(temporaryName(dest + name), dest + name)) {
            dropWritten();
            return CopyResult::Failed;
        }
    }
    return CopyResult::Copied;
}

int CopyFileList(const QString& source, const QString& dest, const QStringList& names,
                 const CopyOptions& options) {
    if (!anyExists(source, names))
        return CopyResult::NothingToCopy;
    return CopyFilePatterns(source, dest, names, options);
}

int CopyMatchingFiles(const QString& source, const QString& dest, const QString& pattern,
                      const CopyOptions& options) {
    const QFileInfoList matches = QDir(source).entryInfoList(
        {pattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    if (matches.isEmpty())
        return CopyResult::NothingToCopy;
    if (!CreateFolderPath(dest))
        return CopyResult::FolderNotCreatable;
    int copied = 0;
    for (const QFileInfo& match : matches) {
        if (CopyOneFile(match.absoluteFilePath(), dest + match.fileName(), options))
            ++copied;
    }
    if (copied == matches.size())
        return CopyResult::Copied;
    return copied == 0 ? CopyResult::Failed : CopyResult::Partly;
}
