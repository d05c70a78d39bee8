/*
 * Defines the backup layout and the steps that copy along it: the fixed lists of print-data kinds,
 * history lists, root files and table files, the marks and labels of result lines, the size
 * estimate and the shared copy steps. LayoutBytes walks the same items the copy steps copy. It
 * counts a file only when TakenFromSource says a copy with the same options would take it, so the
 * estimate follows the copy. The copy steps append lines to a ResultGroups by group index, and
 * most report an item only when its source is present. DiskSpaceOf and SpaceCheck turn a
 * destination folder into the confirmation page's figures.
 */
#include "exchange/backup/backup_layout.h"

#include "base/cp932_codec.h"
#include "common/app/folder_helpers.h"
#include "common/app/path_checks.h"
#include "common/app/program_state.h"
#include "common/data/table_definitions.h"
#include "common/text/text_helpers.h"
#include "exchange/backup/book_identity.h"
#include "exchange/backup/file_set_copy.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <algorithm>

// Each folder is both the kind's folder below the source root and its folder below the
// destination.
const std::array<PrintDataItem, 4> PrintDataItems{{
    {"Layout/", "*.gpl", "宛名ファイル"},
    {"Label/", "*.gpa", "ラベルファイル"},
    {"Card/", "*.gpc", "名刺ファイル"},
    {"Design/", "*.gpd", "文面ファイル"},
}};

namespace {

// The keyword history lists belong to keyword fields 6 to 8.
constexpr int FirstHistoryKeyword = 5;

// The names are read as Latin-1, so each listed name must be plain single-byte text.
template <std::size_t N> QStringList fileNames(const std::array<std::string_view, N>& names) {
    QStringList list;
    for (const std::string_view name : names)
        list << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    return list;
}

// The path is made absolute, so a relative one resolves against the current directory, and
// cleaned, so "a/./b/" and "a/b" come out the same.
QString normalisedFolder(const QString& folder) {
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

} // namespace

// Any code other than Copied or Partly gets the cross, NothingToCopy and FolderNotCreatable
// included.
QString ResultMark(int code) {
    if (code == CopyResult::Copied)
        return QStringLiteral("○");
    return code == CopyResult::Partly ? QStringLiteral("△") : QStringLiteral("×");
}

// Copied, NothingToCopy and any other code without a case get an empty reason.
QString ResultReason(int code) {
    switch (code) {
    case CopyResult::Partly:
        return QStringLiteral("一部失敗");
    case CopyResult::Failed:
        return QStringLiteral("コピー失敗");
    case CopyResult::FolderNotCreatable:
        return QStringLiteral("フォルダーの作成に失敗");
    default:
        return {};
    }
}

// NothingToCopy counts as success here, so a step with no source files does not mark the run as
// failed.
bool AnyItemNotCopied(const ResultGroups& results) {
    return std::any_of(results.begin(), results.end(), [](const std::vector<ResultLine>& group) {
        return std::any_of(group.begin(), group.end(), [](const ResultLine& line) {
            return line.code != CopyResult::Copied && line.code != CopyResult::NothingToCopy;
        });
    });
}

// HistoryFiles relies on this order: the first three are the fixed lists, and the last three are
// the keyword lists.
QStringList HistoryFileNames() {
    return {"Dptmnt.mtd", "Post.mtd", "Honor.mtd", "Keyword1.mtd", "Keyword2.mtd", "Keyword3.mtd"};
}

std::vector<NamedFile> HistoryFiles(const ProgramState& state) {
    const QStringList names = HistoryFileNames();
    std::vector<NamedFile> files{
        {names[0], "部署ファイル"}, {names[1], "役職ファイル"}, {names[2], "敬称ファイル"}};
    // The captions at indices 5 to 7 label Keyword1 to Keyword3; at throws when KeywordCaptions
    // holds fewer than eight entries.
    for (int i = 0; i < 3; ++i)
        files.push_back({names[3 + i], toWide(state.KeywordCaptions.at(FirstHistoryKeyword + i)) +
                                           QStringLiteral("ファイル")});
    return files;
}

std::vector<NamedFile> RootFiles() {
    return {{"Search.ptn", "絞り込み条件パターンファイル"},
            {"LPCustom.tpl", "一覧表カスタムテンプレートファイル"},
            {"CstmL.fmt", "印刷系カスタム用紙ファイル"},
            {"Sender.ini", "差出人情報ファイル"}};
}

QStringList AdrsTableFileNames() {
    return fileNames(AdrsTableFiles);
}

QString BackupBookName(const AddressBookEntry& book) {
    const QString name = toWide(book.Name);
    // The book's folder name is used whenever its display name fails IsPlainFileName.
    return IsPlainFileName(name) ? name : toWide(book.Folder);
}

QStringList SenderTableFileNames() {
    return fileNames(SenderTableFiles);
}

QString BookLabel(const QString& name) {
    return QStringLiteral("アドレス帳： ") + name;
}

QString GroupNamesLabel(const QString& name) {
    return QStringLiteral("グループ名： ") + name;
}

QString BookOrderLabel() {
    return QStringLiteral("アドレス帳管理ファイル");
}

QString SenderLabel() {
    return QStringLiteral("差出人ファイル");
}

// Example: size 5000 with a 4096-byte unit gives (5000 + 4095) / 4096 = 2 units, so 8192; size 0
// stays 0. A unit of zero or below returns the size unchanged.
std::int64_t ClusterRounded(std::int64_t size, std::int64_t clusterSize) {
    if (clusterSize <= 0)
        return size;
    return (size + clusterSize - 1) / clusterSize * clusterSize;
}

QString KilobytesText(std::int64_t bytes) {
    QLocale locale(QLocale::C);
    // The C locale omits group separators by default, and DefaultNumberOptions turns them back on.
    // Example: 1048576 bytes gives 1024 KB, so "1,024 ", while 1 byte gives "1 ".
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(static_cast<qlonglong>((bytes + 1023) / 1024)) + QLatin1Char(' ');
}

DiskSpace DiskSpaceOf(const QString& folder) {
    QFileInfo existing(normalisedFolder(folder));
    // The loop climbs parents until one exists, stopping at the root so that it ends even on a
    // missing drive.
    while (!existing.exists() && !existing.isRoot())
        existing.setFile(existing.absolutePath());
    const QStorageInfo storage(existing.absoluteFilePath());
    // A file system that is invalid or not ready gives zeros with known false.
    if (!storage.isValid() || !storage.isReady())
        return {};
    return {storage.blockSize(), storage.bytesAvailable(), true};
}

// When the space is not known, FreeBytes becomes 0, so EnoughSpace holds only when NeedBytes is 0
// or less.
void SpaceCheck::takeDiskSpace(const DiskSpace& space) {
    ClusterSize = space.clusterSize;
    FreeKnown = space.known;
    FreeBytes = space.known ? space.freeBytes : 0;
}

QString SpaceCheck::FreeSizeText() const {
    return FreeKnown ? KilobytesText(FreeBytes) : QString::fromUtf8(UnknownSizeText);
}

bool SameFolder(const QString& a, const QString& b) {
    // The comparison ignores letter case on every platform, not only where the file system does.
    return normalisedFolder(a).compare(normalisedFolder(b), Qt::CaseInsensitive) == 0;
}

QString FolderFromEdit(const QString& text) {
    const QString trimmed = TrimBlanks(text);
    return trimmed.endsWith(QLatin1Char('/')) ? trimmed : trimmed + QLatin1Char('/');
}

std::int64_t LayoutBytes(const QString& root, const QStringList& bookFolders,
                         const CopyOptions& options, std::int64_t clusterSize) {
    const auto fileBytes = [&](const QString& file) -> std::int64_t {
        // A file that the copy's rule would not take counts 0 bytes.
        return TakenFromSource(file, options) ? ClusterRounded(QFileInfo(file).size(), clusterSize)
                                              : 0;
    };
    const auto namedBytes = [&](const QString& folder, const QStringList& names) {
        std::int64_t sum = 0;
        for (const QString& name : names)
            sum += fileBytes(folder + NameInFolder(folder, name));
        return sum;
    };
    const auto setBytes = [&](const QString& folder, const QStringList& names) -> std::int64_t {
        // A set counts all or nothing: its files count only when the whole set would be taken.
        return SetTakenFromSource(folder, names, options) ? namedBytes(folder, names) : 0;
    };
    std::int64_t sum = 0;
    // A book's group names and identity file are counted only with its tables, matching
    // CopyBookFiles, which copies them only after the tables.
    for (const QString& book : bookFolders) {
        if (SetTakenFromSource(book, AdrsTableFileNames(), options))
            sum += namedBytes(book, AdrsTableFileNames() << GroupNamesFile
                                                         << QString::fromLatin1(BookIdentityFile));
    }
    sum += namedBytes(LayoutFolderIn(root, BackupAdrsFolder), {BookOrderFile});
    sum += setBytes(LayoutFolderIn(root, BackupOtherFolder), SenderTableFileNames());
    // Print data counts every file matching the kind's pattern, with no set rule.
    for (const PrintDataItem& item : PrintDataItems) {
        const QString folder = LayoutFolderIn(root, item.folder);
        for (const QString& match : MatchingEntries(folder, item.pattern))
            sum += fileBytes(folder + match);
    }
    sum += namedBytes(LayoutFolderIn(root, BackupHistoryFolder), HistoryFileNames());
    QStringList rootNames;
    for (const NamedFile& file : RootFiles())
        rootNames << file.name;
    return sum + namedBytes(root, rootNames);
}

void CopyBookFiles(const QString& source, const QString& dest, const QString& bookName,
                   const CopyOptions& options, ResultGroups& results) {
    // An empty dest reports FolderNotCreatable for the tables without trying to copy.
    const int tables = dest.isEmpty()
                           ? CopyResult::FolderNotCreatable
                           : CopyFilePatterns(source, dest, AdrsTableFileNames(), options);
    results[TablesGroup].push_back({BookLabel(bookName), tables});
    // The book's identity goes with its tables, so that a book brought back is the book it was
    // to the import's copies of it.
    const QString identity = QString::fromLatin1(BookIdentityFile);
    // The identity file follows only fully copied tables, and no result line is added for it.
    if (tables == CopyResult::Copied && EntryPresent(source + NameInFolder(source, identity)))
        CopyNamedFile(source, dest, identity, options);
    const QString groups = GroupNamesLabel(bookName);
    // When the folder could not be made, the group names line reports that even if the file is
    // absent. Otherwise a line appears only when the file exists, and it reports Failed without
    // copying unless the tables were copied.
    if (tables == CopyResult::FolderNotCreatable)
        results[OtherGroup].push_back({groups, tables});
    else if (EntryPresent(source + NameInFolder(source, GroupNamesFile)))
        results[OtherGroup].push_back(
            {groups, tables == CopyResult::Copied
                         ? CopyNamedFile(source, dest, GroupNamesFile, options)
                         : CopyResult::Failed});
}

void CopyPrintDataFiles(const QString& source, const QString& dest, const CopyOptions& options,
                        ResultGroups& results) {
    for (const PrintDataItem& item : PrintDataItems) {
        const int result = CopyMatchingFiles(LayoutFolderIn(source, item.folder),
                                             dest + item.folder, item.pattern, options);
        // Kinds with nothing to copy leave no line.
        if (result != CopyResult::NothingToCopy)
            results[PrintDataGroup].push_back({QString::fromUtf8(item.label), result});
    }
}

void CopyOtherDataFiles(const QString& source, const QString& dest, const ProgramState& state,
                        const CopyOptions& options, ResultGroups& results) {
    const QString historySource = LayoutFolderIn(source, BackupHistoryFolder);
    const QString historyDest = dest + BackupHistoryFolder;
    // History/ is created once; when that fails, every present history file is reported
    // FolderNotCreatable without trying to copy.
    const bool historyFolder = CreateFolderPath(historyDest, options.destRoot);
    for (const NamedFile& file : HistoryFiles(state)) {
        if (!EntryPresent(historySource + NameInFolder(historySource, file.name)))
            continue;
        results[OtherGroup].push_back(
            {file.label, historyFolder
                             ? CopyNamedFile(historySource, historyDest, file.name, options)
                             : CopyResult::FolderNotCreatable});
    }
    // Root files go straight into dest, and only those present in the source get a line.
    for (const NamedFile& file : RootFiles()) {
        if (EntryPresent(source + NameInFolder(source, file.name)))
            results[OtherGroup].push_back(
                {file.label, CopyNamedFile(source, dest, file.name, options)});
    }
}
