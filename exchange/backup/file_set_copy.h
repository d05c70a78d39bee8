#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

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
    CopyOptions(bool makeWritable = false, std::vector<Table*> openTables = {})
        : makeWritable(makeWritable), openTables(std::move(openTables)) {}

    // Restored files become writable for their owner, so that a backup kept on read-only media
    // restores as files the program can change.
    bool makeWritable = false;
    // The tables this program has open: a table file among them is read through the table's
    // consistent copy, never as the raw bytes of a live database, and is never overwritten.
    std::vector<Table*> openTables;
    // The folders (ending with "/") the copy reads from and writes into, such as a backup set
    // and a data folder: no link below them is followed, folder or file, so nothing comes from
    // outside the one or goes outside the other. Empty: only the file itself is checked.
    QString sourceRoot;
    QString destRoot;
    // A table file (a book's or the sender table) is taken only when SQLite finds it a sound
    // table of its kind: a restore must not put a cut-off or foreign file in the place of the
    // user's table.
    bool soundTablesOnly = false;
};

// Whether the copy takes the file from its source: a regular file, reached through no link
// below the source root, and, with soundTablesOnly, a sound table when it is one. The one rule
// the copies follow and the needed-size figures count by.
bool TakenFromSource(const QString& file, const CopyOptions& options);

// The same for a set of named files of `folder` (each found without regard to letter case),
// which is copied whole or not at all.
bool SetTakenFromSource(const QString& folder, const QStringList& names,
                        const CopyOptions& options);

// What matches the wildcard `pattern` in `folder`, of every kind (files, folders, links, pipes).
QStringList MatchingEntries(const QString& folder, const QString& pattern);

// The tables of the program's data module that are open now.
std::vector<Table*> openDataModuleTables();

// Copies the named files from `source` to `dest` (both ending with "/") as one set, each found
// in `source` without regard to letter case, only when the whole set is taken from the source
// (nothing is created otherwise): every file is first written whole beside its destination and put
// in place only when the whole set has been written, so a failure leaves the files that were in
// `dest` as they were. Copied (0), Failed (8) or FolderNotCreatable (9, nothing copied).
int CopyFilePatterns(const QString& source, const QString& dest, const QStringList& names,
                     const CopyOptions& options = {});

// The same for a restore: NothingToCopy (1) when none of the named files is in `source`.
int CopyFileList(const QString& source, const QString& dest, const QStringList& names,
                 const CopyOptions& options);

// Copies every file of `source` that matches the wildcard `pattern` to `dest`, each over an
// existing file. What matches and is no regular file (a folder, a link, a pipe) counts as a file
// not copied. NothingToCopy (1) when nothing matches, Copied (0) when every match was copied,
// Partly (2) when some were, Failed (8) when none was, FolderNotCreatable (9).
int CopyMatchingFiles(const QString& source, const QString& dest, const QString& pattern,
                      const CopyOptions& options = {});

// Copies one file to `dest`, replacing what is there only when the copy is whole. False when it
// is not taken from the source (see TakenFromSource), cannot be read or written, or `dest` is a
// table that is open, lies behind a link or is something other than a file.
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

// A regular file, not a link to one.
bool IsPlainFile(const QString& path);

// Writes one of the program's own small files anew in its place: a link standing there goes
// itself, and nothing is written where it led. False when it could not be written, or when a
// folder or anything but a file or a link stands in its place.
bool ReplaceOwnFile(const QString& path, const QByteArray& bytes);

// `path` lies below `root` and no entry from below `root` down to `path` is a link; with no root,
// `path` itself is no link.
bool ReachedWithoutLinks(const QString& root, const QString& path);

// The folder of the layout below `root` (both ending with "/"), as `root` spells it: a set made
// on a system that ignores letter case may spell "History/" as "history/".
QString LayoutFolderIn(const QString& root, const QString& folder);

// Creates the folder with its missing parents; true when it is a folder afterwards. Below
// `root`, when given, no part of the path may be a link or anything but a folder.
bool CreateFolderPath(const QString& folder, const QString& root = {});
