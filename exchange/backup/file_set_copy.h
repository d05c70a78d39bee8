#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Table;

// The result of copying one item of the backup layout, as the result lists show it.
namespace CopyResult {
constexpr int Copied = 0;
constexpr int NothingToCopy = 1;
constexpr int Partly = 2;
constexpr int Failed = 8;
constexpr int FolderNotCreatable = 9;
} // namespace CopyResult

// How the files of one copy are written.
struct CopyOptions {
    // Restored files become writable for their owner, so that a backup kept on read-only media
    // restores as files the program can change.
    bool makeWritable = false;
    // The tables this program has open: a table file among them is read through the table's
    // consistent copy, never as the raw bytes of a live database, and is never overwritten.
    std::vector<Table*> openTables;
};

// The tables of the program's data module that are open now.
std::vector<Table*> openDataModuleTables();

// Copies the named files from `source` to `dest` (both ending with "/") as one set, each found
// in `source` without regard to letter case and copied only when it is a regular file: every file
// is first written under a temporary name beside its destination and renamed into place only
// when the whole set has been copied, so a failure leaves the files that were in `dest` as they
// were. Copied (0), Failed (8) or FolderNotCreatable (9, nothing copied).
int CopyFilePatterns(const QString& source, const QString& dest, const QStringList& names,
                     const CopyOptions& options = {});

// The same for a restore: NothingToCopy (1) when none of the named files is in `source`.
int CopyFileList(const QString& source, const QString& dest, const QStringList& names,
                 const CopyOptions& options);

// Copies every file of `source` that matches the wildcard `pattern` to `dest`, each over an
// existing file. NothingToCopy (1) when nothing matches, Copied (0) when every match was copied,
// Partly (2) when some were, Failed (8) when none was, FolderNotCreatable (9).
int CopyMatchingFiles(const QString& source, const QString& dest, const QString& pattern,
                      const CopyOptions& options = {});

// Copies one file to `dest` through a temporary name, replacing what is there only when the
// copy is whole. False when it is not a regular file (a link, a pipe), cannot be read, written
// or renamed, or `dest` is a table that is open.
bool CopyOneFile(const QString& source, const QString& dest, const CopyOptions& options = {});

// CopyOneFile of `name` from one folder to another as a result code: Copied or Failed.
int CopyNamedFile(const QString& sourceFolder, const QString& destFolder, const QString& name,
                  const CopyOptions& options = {});

// Something of that name is there: a file, or what a damaged backup may hold in its place (a
// link, a pipe, a folder), which a copy then reports as failed instead of passing over.
bool EntryPresent(const QString& path);

// The name under which the folder holds `name`: the name itself when it is there, else an
// entry that differs from it only in letter case, else `name`. A set copied from another
// system may spell a file in another case; the copy keeps the name the program looks for.
QString NameInFolder(const QString& folder, const QString& name);

// Creates the folder with its missing parents; true when it exists afterwards.
bool CreateFolderPath(const QString& folder);
