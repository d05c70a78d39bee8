/*
 * Holds the backup's decisions apart from its widgets: the default and accepted destination, the
 * needed and free sizes, and the copy itself. The wizard calls AcceptDestination, then
 * ComputeSizes, then ConfirmBackup and Backup. The DestFolder set by AcceptDestination is what
 * every later step reads. Backup runs the book, print-data and other-file steps in that order into
 * Results.
 */
#include "exchange/backup/backup_data_rules.h"

#include "base/cp932_codec.h"
#include "base/date_time.h"
#include "common/app/program_state.h"

TBackupDataRules::TBackupDataRules(const ProgramState& state)
    : SourceFolder(state.DataFolder), state_(state) {}

QString TBackupDataRules::DefaultDestination(const QString& dataFolder) {
    // The time is appended straight after dataFolder with no separator added: eight date digits, a
    // blank, six time digits and a final "/".
    return dataFolder + currentClockTime().toString(QStringLiteral("yyyyMMdd HHmmss")) +
           QLatin1Char('/');
}

bool TBackupDataRules::AcceptDestination(const QString& editText) {
    // FolderFromEdit trims the text and adds the final "/", so a destination typed with or without
    // one compares the same against SourceFolder.
    const QString folder = FolderFromEdit(editText);
    if (SameFolder(folder, SourceFolder))
        return false;
    DestFolder = folder;
    return true;
}

void TBackupDataRules::ComputeSizes() {
    // DiskSpaceOf walks up to the nearest existing folder, so a destination that does not exist
    // yet still gets figures.
    ComputeSizes(DiskSpaceOf(DestFolder));
}

void TBackupDataRules::ComputeSizes(const DiskSpace& space) {
    takeDiskSpace(space);
    QStringList books;
    // Books pending deletion are skipped here just as CopyBooks skips them, so the estimate covers
    // only the books that are copied.
    for (std::size_t book = 0; book < state_.AddressBooks.size(); ++book) {
        if (state_.AddressBooks[book].State != AddressBookEntry::DeletePending)
            books << bookSource(book);
    }
    NeedBytes = LayoutBytes(SourceFolder, books, copyOptions(), ClusterSize);
}

CopyStart TBackupDataRules::ConfirmBackup(QWidget* owner) const {
    return ConfirmCopyStart(owner, *this, DestFolder,
                            {"データのバックアップを行います  \r\nよろしいですか？  ",
                             "保存先フォルダーが見つかりません  \r\n作成してもよろしいですか？  ",
                             "保存先フォルダーが作成できませんでした  "});
}

void TBackupDataRules::Backup() {
    // Results is cleared so that a second run does not append to the first run's lines.
    Results = {};
    // options_ is rebuilt on each run, takes the tables that openDataModuleTables reports, and is
    // shared by all three steps.
    options_ = copyOptions();
    options_.openTables = openDataModuleTables();
    CopyBooks();
    CopyPrintData();
    CopyOtherFiles();
}

CopyOptions TBackupDataRules::copyOptions() const {
    CopyOptions options;
    options.sourceRoot = SourceFolder;
    options.destRoot = DestFolder;
    return options;
}

QString TBackupDataRules::bookSource(std::size_t book) const {
    return state_.AdrsFolder + toWide(state_.AddressBooks[book].Folder) + QLatin1Char('/');
}

void TBackupDataRules::add(std::size_t group, const QString& text, int code) {
    Results.at(group).push_back({text, code});
}

void TBackupDataRules::CopyBooks() {
    const QString adrsDest = DestFolder + BackupAdrsFolder;
    for (std::size_t book = 0; book < state_.AddressBooks.size(); ++book) {
        if (state_.AddressBooks[book].State == AddressBookEntry::DeletePending)
            continue;
        CopyBookFiles(bookSource(book),
                      adrsDest + BackupBookName(state_.AddressBooks[book]) + QLatin1Char('/'),
                      toWide(state_.AddressBooks[book].Name), options_, Results);
    }
    // When Adrs/ cannot be created, the book order line reports FolderNotCreatable whether or not
    // the file exists; otherwise it appears only when the file is present.
    if (!CreateFolderPath(adrsDest, DestFolder))
        add(OtherGroup, BookOrderLabel(), CopyResult::FolderNotCreatable);
    else if (EntryPresent(state_.AdrsFolder + BookOrderFile))
        add(OtherGroup, BookOrderLabel(),
            CopyNamedFile(state_.AdrsFolder, adrsDest, BookOrderFile, options_));
    // The sender tables are copied from the program's other folder into the backup's Other/ as one
    // set, and their line goes to the tables group.
    add(TablesGroup, SenderLabel(),
        CopyFilePatterns(state_.OtherFolder, DestFolder + BackupOtherFolder, SenderTableFileNames(),
                         options_));
}

void TBackupDataRules::CopyPrintData() {
    CopyPrintDataFiles(SourceFolder, DestFolder, options_, Results);
}

void TBackupDataRules::CopyOtherFiles() {
    CopyOtherDataFiles(SourceFolder, DestFolder, state_, options_, Results);
}
