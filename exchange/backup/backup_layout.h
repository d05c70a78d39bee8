#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct AddressBookEntry;
struct CopyOptions;
struct ProgramState;

// The backup folder format: what a backup copies out of the data folder and where it puts it.
// The restore reads exactly this layout; the maintenance tools' safety copies follow it too.

// Closes the windows that use the data folder before a tool changes it (the restore, the
// maintenance tools); false when one refuses.
using CloseSubWindowsStep = std::function<bool()>;

// One line of a result list: the item and its CopyResult code.
struct ResultLine {
    QString text;
    int code = 0;
};

// The result lists of a backup or restore, shown in this order: tables, print data, the rest.
using ResultGroups = std::array<std::vector<ResultLine>, 3>;

// The "成否" mark and the "要因" text of a result code.
QString ResultMark(int code);
QString ResultReason(int code);
// Whether a line of the lists tells of an item not copied, or copied only in part.
bool AnyItemNotCopied(const ResultGroups& results);

// One kind of print-data file: its folder in the data folder and the backup, its pattern.
struct PrintDataItem {
    const char* folder; // "Layout/"
    const char* pattern;
    const char* label;
};
extern const std::array<PrintDataItem, 4> PrintDataItems;

// A file of the data folder's root or of its History/ folder, with its result label.
struct NamedFile {
    QString name;
    QString label;
};

QStringList HistoryFileNames();
// The six history lists; the keyword lists are labelled by their keyword captions.
std::vector<NamedFile> HistoryFiles(const ProgramState& state);
// The four settings files of the data folder's root.
std::vector<NamedFile> RootFiles();

inline constexpr const char* BackupAdrsFolder = "Adrs/";
inline constexpr const char* BackupOtherFolder = "Other/";
inline constexpr const char* BackupHistoryFolder = "History/";
inline constexpr const char* BookOrderFile = "AdrsMng.ini";
inline constexpr const char* GroupNamesFile = "Group.dat";

QStringList AdrsTableFileNames();
// The folder below Adrs/ that holds a book's copy: its display name, or its own folder name
// when the display name cannot be a folder name.
QString BackupBookName(const AddressBookEntry& book);
QStringList SenderTableFileNames();

// Labels of the result lines.
QString BookLabel(const QString& name);
QString GroupNamesLabel(const QString& name);
QString BookOrderLabel();
QString SenderLabel();

// A file's size as the destination's allocation units hold it (its plain size when the unit is
// not known).
std::int64_t ClusterRounded(std::int64_t size, std::int64_t clusterSize);
// What a copy with `options` takes from the layout below `root` (its source root) for the given
// book folders (absolute, ending with "/"): each book's table files and group names, the book
// order, the sender table, the print data, the history lists and the root files, cluster-rounded.
// It counts by the copies' own rule (TakenFromSource), so it holds exactly what they copy.
std::int64_t LayoutBytes(const QString& root, const QStringList& bookFolders,
                         const CopyOptions& options, std::int64_t clusterSize);

// One book's table files from `source` into `dest` as a set, then its group names, which go
// only with its tables: a book whose tables are not copied keeps the group names that belong to
// the tables it keeps. An empty `dest` is a folder that could not be found for the book. The
// lines go to the tables and the other group.
void CopyBookFiles(const QString& source, const QString& dest, const QString& bookName,
                   const CopyOptions& options, ResultGroups& results);

// The print-data and other-files steps, from the layout below `source` into `dest`, shared by
// the backup and the restore; their lines go to the print-data and the other group.
void CopyPrintDataFiles(const QString& source, const QString& dest, const CopyOptions& options,
                        ResultGroups& results);
void CopyOtherDataFiles(const QString& source, const QString& dest, const ProgramState& state,
                        const CopyOptions& options, ResultGroups& results);

// The result groups.
inline constexpr std::size_t TablesGroup = 0;
inline constexpr std::size_t PrintDataGroup = 1;
inline constexpr std::size_t OtherGroup = 2;

// Whole kilobytes, rounded up, with thousands separators and one trailing blank ("1,024 ").
QString KilobytesText(std::int64_t bytes);
// What the free-space panel shows when the free space is not known.
inline constexpr const char* UnknownSizeText = "--- ";

// The allocation unit and free bytes of the file system that holds `folder` (or would hold
// it: the nearest folder that exists counts); known is false when neither can be found.
struct DiskSpace {
    std::int64_t clusterSize = 0;
    std::int64_t freeBytes = 0;
    bool known = false;
};
DiskSpace DiskSpaceOf(const QString& folder);

// The confirmation page's figures: what a copy needs on its destination and what is free there.
struct SpaceCheck {
    std::int64_t ClusterSize = 0;
    std::int64_t NeedBytes = 0;
    std::int64_t FreeBytes = 0;
    bool FreeKnown = false;

    // Takes the destination's allocation unit and free space (none known counts as 0 free).
    void takeDiskSpace(const DiskSpace& space);
    bool EnoughSpace() const { return NeedBytes <= FreeBytes; }
    QString NeedSizeText() const { return KilobytesText(NeedBytes); }
    QString FreeSizeText() const;
};

// Two folders are the same when their absolute, normalised paths agree without regard to
// letter case, with or without a final "/".
bool SameFolder(const QString& a, const QString& b);
// The trimmed text with a final "/" ("" becomes "/").
QString FolderFromEdit(const QString& text);
