/*
 * Carries out the restore wizard's checks and copying apart from its widgets. CheckFolders fixes
 * SourceFolder and TargetFolder, which every later step reads. FindBackupBooks then lists the
 * backup's books and reads SourceRun, ComputeNeededSize sizes them, ConfirmRestore asks the
 * questions, and Restore does the copy. Restore reads the target's AdrsOp.ini into Deletions and
 * Renames, chooses a folder for each book so that it never lands on a folder holding a different
 * book, adds a rename for each folder it has to invent, and writes the renames back at the end. A
 * source that is a safety copy of an import is matched to its book by identity, not by name
 * (runBook).
 */
#include "exchange/backup/restore_data_rules.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/book_name_length.h"
#include "common/app/path_checks.h"
#include "common/app/program_state.h"
#include "common/data/data_module.h"
#include "exchange/backup/file_set_copy.h"
#include "exchange/backup/held_safety_copies.h"
#include "exchange/import/import_held_copies_rules.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <string>

namespace {

// The target's file of operations put off to the next start: its DELETE section lists folders
// whose removal waits, and its rename entries give the name a folder's book is to take.
constexpr const char* PendingOpsFile = "AdrsOp.ini";
// Far more than any data folder holds; it only keeps a damaged folder list from looping long.
constexpr int MaxCollisionCandidates = 100000;

// Folder and book names are compared without letter case everywhere here, so "Work" and "work" are
// one name.
bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The values "1" .. "Count" of a section, never more than the section holds, so a damaged
// count cannot make the read loop for long.
std::vector<QString> countedValues(const IniFile& ini, const char* section) {
    // Example: a Count of 1000000 in a section that holds 4 keys reads only keys 1 to 4. Empty
    // values are dropped, so a gap never yields an empty folder name.
    const std::int32_t count = ini.ReadInteger(section, "Count", 0);
    const auto present = static_cast<std::int32_t>(ini.ReadSection(section).size());
    std::vector<QString> values;
    for (std::int32_t key = 1; key <= std::min(count, present); ++key) {
        const QString value = toWide(ini.ReadString(section, std::to_string(key), AnsiString()));
        if (!value.isEmpty())
            values.push_back(value);
    }
    return values;
}

// Why a deleted book cannot come back, and what frees a name for it.
QString noFreshNameText(const QString& name) {
    // This is the first candidate freshBookFolder tries: the bare name when it fits the length
    // rule, otherwise "name（1）". The message then gives the range up to FreshBookNumbersMax.
    const QString first =
        BookNameLengthOf(name) == BookNameLength::Fits ? name : NumberedBookName(name, 1);
    return QStringLiteral("復元元はテキストファイルの取り込み前のデータです  \r\n"
                          "このデータのアドレス帳「%1」は削除されています  \r\n"
                          "新しいアドレス帳として戻す名前がないため復元できません  \r\n"
                          "（「%2」から「%3」までの名前がすべて使われています）  \r\n\r\n"
                          "これらの名前のアドレス帳のどれかを削除するか名前を変更して  \r\n"
                          "%4 を起動し直してから復元してください  \r\n"
                          "何も変更していません  ")
        .arg(name, first, NumberedBookName(name, FreshBookNumbersMax),
             QString::fromUtf8(ProductTitle));
}

} // namespace

TRestoreDataRules::TRestoreDataRules(ProgramState& state) : state_(state) {}

TRestoreDataRules::FolderCheck TRestoreDataRules::CheckFolders(const QString& sourceText,
                                                               bool intoDataFolder,
                                                               const QString& targetText,
                                                               QString& message) {
    const QString source = FolderFromEdit(sourceText);
    // The source must be an existing folder, and it may not be the data folder in use, since that
    // would copy the folder onto itself.
    if (!QFileInfo(source).isDir()) {
        message = QStringLiteral("復元元フォルダーが見つかりません  ");
        return BadSource;
    }
    if (SameFolder(source, state_.DataFolder)) {
        message = QStringLiteral("復元元に現在使用しているデータ保存フォルダーを指定しています  ");
        return BadSource;
    }
    // When intoDataFolder is set, targetText is ignored.
    const QString target = intoDataFolder ? state_.DataFolder : FolderFromEdit(targetText);
    if (SameFolder(target, source)) {
        message = QStringLiteral("復元元と復元先で同じフォルダーを指定しています  ");
        return BadTarget;
    }
    // The folders are stored only on Accepted; after a rejected check the earlier values stay.
    SourceFolder = source;
    TargetFolder = target;
    return Accepted;
}

void TRestoreDataRules::FindBackupBooks() {
    BackupBooks.clear();
    const QString adrs = sourceAdrsFolder();
    // Only the first table file name decides whether a subfolder is a book.
    const QString table = AdrsTableFileNames().constFirst();
    // A book whose table is no file (a pipe, a folder) or lies behind a link is listed all the
    // same, so that its line in the report says it was not restored.
    for (const QString& folder :
         QDir(adrs).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString bookFolder = adrs + folder + QLatin1Char('/');
        // A subfolder counts as a book only when its name is a code-page file name and its table
        // entry is present.
        if (IsCodePageFileName(folder) &&
            EntryPresent(bookFolder + NameInFolder(bookFolder, table)))
            BackupBooks << folder;
    }
    // The sort ignores letter case and follows the locale, so the report's order does not depend
    // on how the names are capitalised.
    std::sort(BackupBooks.begin(), BackupBooks.end(), [](const QString& a, const QString& b) {
        return a.toLower().localeAwareCompare(b.toLower()) < 0;
    });
    // A copy an earlier version left to be restored is taken over first, so that restoring it
    // lets it go.
    if (TargetIsDataFolder())
        AdoptLegacyHolds(state_);
    // SourceRun stays empty when the source carries no run record, and every run-related step then
    // does nothing.
    SourceRun = ReadSafetyCopyRun(SourceFolder);
}

void TRestoreDataRules::ComputeNeededSize() {
    ComputeNeededSize(DiskSpaceOf(TargetFolder));
}

void TRestoreDataRules::ComputeNeededSize(const DiskSpace& space) {
    // The target's space is stored first, because LayoutBytes rounds each file to the ClusterSize
    // it sets.
    takeDiskSpace(space);
    QStringList books;
    for (const QString& book : BackupBooks)
        books << sourceAdrsFolder() + book + QLatin1Char('/');
    // Only the book folders found by FindBackupBooks are counted, each given as a full path below
    // the source's Adrs folder.
    NeedBytes = LayoutBytes(SourceFolder, books, copyOptions({}), ClusterSize);
}

CopyStart TRestoreDataRules::ConfirmRestore(QWidget* owner,
                                            const CloseSubWindowsStep& closeSubWindows) const {
    // A deleted run book with an empty Folder means freshBookFolder found no free name. The
    // restore stops before any question is asked.
    if (const std::optional<RunBook> book = runBook();
        book && book->Deleted && book->Folder.isEmpty()) {
        AppMessageBox(owner, noFreshNameText(SourceRun->BookName), QString::fromUtf8(ProductTitle),
                      MessageBoxFlags::Stop);
        return CopyStart::Impossible;
    }
    // The question is empty for an ordinary backup, so only the copy confirmation runs then. When
    // it is asked, No is the default.
    const QString runCopy = RunCopyQuestion();
    if (!runCopy.isEmpty() &&
        AppMessageBox(owner, runCopy, QString::fromUtf8(ProductTitle),
                      MessageBoxFlags::YesNoDefaultNo) != MessageBoxResult::Yes)
        return CopyStart::Declined;
    const CopyStart start =
        ConfirmCopyStart(owner, *this, TargetFolder,
                         {"バックアップデータの復元を行います  \r\nよろしいですか？  ",
                          "復元先フォルダーが見つかりません  \r\n作成してもよろしいですか？  ",
                          "復元先フォルダーが作成できませんでした  "});
    // Sub-windows are closed only after the user chose Go. A window that refuses to close turns
    // the answer into Refused.
    if (start == CopyStart::Go && closeSubWindows && !closeSubWindows())
        return CopyStart::Refused;
    return start;
}

bool TRestoreDataRules::TargetIsDataFolder() const {
    return SameFolder(TargetFolder, state_.DataFolder);
}

// There are two cases. The run book, matched by identity, may have a backup name that differs from
// the open book's name, so it is compared by folder. Every other backup book is compared by name.
// The index checks keep a CurrentBook of -1, or one past the list, from being read.
bool TRestoreDataRules::OpenBookAffected() const {
    const QString openBook = toWide(state_.AdrsName);
    if (!TargetIsDataFolder() || openBook.isEmpty())
        return false;
    const auto open = static_cast<std::size_t>(state_.CurrentBook);
    const std::optional<RunBook> run = runBook();
    if (run && !run->Deleted && state_.CurrentBook >= 0 && open < state_.AddressBooks.size() &&
        sameName(toWide(state_.AddressBooks[open].Folder), run->Folder))
        return true;
    return std::any_of(BackupBooks.begin(), BackupBooks.end(), [&](const QString& book) {
        return !isRunBook(book) && sameName(book, openBook);
    });
}

// The run book is known by SourceRun's BookName, the name it had when the safety copy was made.
bool TRestoreDataRules::isRunBook(const QString& backupName) const {
    return SourceRun && sameName(backupName, SourceRun->BookName);
}

// The target's AdrsOp.ini is read on every call, so the answer follows the file as it is now.
// Folders whose deletion waits are skipped, and an empty BookId never matches. When no folder
// matches, the book counts as deleted and gets a fresh folder, which is empty when no number is
// free.
std::optional<TRestoreDataRules::RunBook> TRestoreDataRules::runBook() const {
    if (!SourceRun)
        return std::nullopt;
    const IniFile pending(targetAdrsFolder() + PendingOpsFile);
    const PendingRenames renames = targetRenames(pending);
    for (const auto& [folder, identity] : targetIdentities(pending)) {
        if (SourceRun->BookId.isEmpty() || identity.Id != SourceRun->BookId)
            continue;
        // A rename that waits for the next start gives the book its name now.
        const auto renamed =
            std::find_if(renames.begin(), renames.end(),
                         [&](const PendingRename& rename) { return toWide(rename.folder) == folder; });
        // Example: a match in folder "Work" with a waiting rename of "Work" to "Clients" gives
        // RunBook{"Work", "Clients", false}.
        return RunBook{folder, renamed == renames.end() ? folder : toWide(renamed->name), false};
    }
    const QString fresh = freshBookFolder(SourceRun->BookName, renames);
    return RunBook{fresh, fresh, true};
}

PendingRenames TRestoreDataRules::targetRenames(const IniFile& pending) const {
    const std::vector<QString> deletions = countedValues(pending, "DELETE");
    // A book whose deletion waits has nothing left to rename.
    PendingRenames renames = ComposeRenames(ReadRenameEntries(pending));
    // Folder names here are compared exactly as written, not without letter case.
    std::erase_if(renames, [&](const PendingRename& rename) {
        return std::find(deletions.begin(), deletions.end(), toWide(rename.folder)) !=
               deletions.end();
    });
    return renames;
}

std::map<QString, BookIdentity> TRestoreDataRules::targetIdentities(const IniFile& pending) const {
    const std::vector<QString> deletions = countedValues(pending, "DELETE");
    QStringList folders;
    for (const QString& folder :
         QDir(targetAdrsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // A book whose deletion waits counts as gone, so a run on it is brought back as a new
        // book.
        if (std::find(deletions.begin(), deletions.end(), folder) == deletions.end())
            folders << folder;
    }
    return BookIdentitiesIn(targetAdrsFolder(), folders);
}

// The book's name, or the first "name（k）", where no entry stands and no book is to be called
// so; a name the create dialog would refuse as too long is cut to bear its number, so that the
// book comes back under a name every part of the program takes. Empty when every number is
// taken.
QString TRestoreDataRules::freshBookFolder(const QString& name,
                                           const PendingRenames& renames) const {
    // Read once; letter case tells no two books apart, and a file in the place stops a folder.
    QSet<QString> taken;
    // Files as well as folders block a name, as do the names that waiting renames will give.
    for (const QString& entry :
         QDir(targetAdrsFolder())
             .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        taken.insert(entry.toCaseFolded());
    for (const PendingRename& rename : renames)
        taken.insert(toWide(rename.name).toCaseFolded());
    const auto untaken = [&](const QString& candidate) {
        // An empty candidate never counts as free.
        return !candidate.isEmpty() && !taken.contains(candidate.toCaseFolded());
    };
    // Example: the target has "Work", and a rename waits to give "Work（1）". "Work" and "Work（1）"
    // are both taken, so "Work（2）" is returned.
    if (BookNameLengthOf(name) == BookNameLength::Fits && untaken(name))
        return name;
    for (int k = 1; k <= FreshBookNumbersMax; ++k) {
        const QString candidate = NumberedBookName(name, k);
        if (untaken(candidate))
            return candidate;
    }
    // Empty means every number up to FreshBookNumbersMax is taken; ConfirmRestore stops on this.
    return {};
}

QString TRestoreDataRules::RunCopyQuestion() const {
    const std::optional<RunBook> book = runBook();
    if (!book)
        return {};
    QString text = QStringLiteral("復元元はテキストファイルの取り込み前のデータです  \r\n");
    if (book->Deleted) {
        text += QStringLiteral("このデータのアドレス帳「%1」は削除されています  \r\n"
                               "復元すると新しいアドレス帳「%2」として戻します  \r\n")
                    .arg(SourceRun->BookName, book->Name);
        // A fresh name that does not begin with the old name means NumberedBookName shortened it
        // to fit the number.
        if (!book->Name.startsWith(SourceRun->BookName))
            text += QStringLiteral("（アドレス帳の名前の長さに収まるように"
                                   "名前の終わりを短くしています）  \r\n");
        return text + QStringLiteral("\r\nよろしいですか？  ");
    }
    text += QStringLiteral("アドレス帳「%1」を %2 の取り込みの前の状態に戻します  \r\n"
                           "その後にこのアドレス帳に加えた変更は  \r\n"
                           "ほかの取り込みも含めてすべて元に戻ります  \r\n")
                .arg(book->Name, SafetyCopyRunTimeText(SourceRun->Made));
    // The run's copy is no longer held in the target, so the user is warned that this data was not
    // kept for a restore.
    if (!IsHeld(TargetFolder, SourceRun->Run))
        text += QStringLiteral("\r\nこのデータは復元が必要なデータとして残されているものでは"
                               "ありません  \r\n"
                               "（取り込みが完了したか、解放または復元が済んでいます）  \r\n");
    return text + QStringLiteral("\r\nよろしいですか？  ");
}

void TRestoreDataRules::Restore() {
    // Results is cleared, so the report holds only this run's lines.
    Results = {};
    const bool affected = OpenBookAffected();
    // The table is closed only when it is open, and `released` records that it must be opened
    // again.
    const bool released = affected && DMZelmot215 && DMZelmot215->AdrsOpenCount > 0;
    if (released)
        DMZelmot215->CloseAdrsTable();
    // Finish's destructor runs on every way out of Restore, an exception included. It saves the
    // renames and then reopens the table.
    struct Finish {
        TRestoreDataRules& rules;
        bool reopen;
        ~Finish() {
            rules.SavePendingOps();
            if (reopen && DMZelmot215)
                DMZelmot215->OpenAdrsTable();
        }
    };
    LoadPendingOps();
    // Finish is built only after LoadPendingOps, so SavePendingOps only writes back renames that
    // were read first.
    const Finish finish{*this, released};
    RestoreBooks(affected);
    RestorePrintData();
    RestoreOtherFiles();
}

bool TRestoreDataRules::bookRestored(const QString& name) const {
    const std::vector<ResultLine>& books = Results[TablesGroup];
    // A book counts as restored only when its report line says Copied. A partial or failed copy
    // does not count.
    return std::any_of(books.begin(), books.end(), [&](const ResultLine& line) {
        return line.text == BookLabel(name) && line.code == CopyResult::Copied;
    });
}

void TRestoreDataRules::releaseSafetyCopy(const RunBook& book) const {
    if (!bookRestored(book.Name))
        return;
    // The book is as it was before the run, and is the book it was to its other copies; one that
    // an earlier version copied without an identity becomes a book of its own.
    const BookIdentity before{SourceRun->BookId.isEmpty() ? NewBookId() : SourceRun->BookId,
                              std::max<qint64>(SourceRun->Runs - 1, 0)};
    WriteBookIdentity(targetAdrsFolder() + book.Folder + QLatin1Char('/'), before);
    // This happens after the identity is written, so the target's held copies of this run and of
    // later runs are let go.
    ReleaseCopiesUndoneBy(TargetFolder, *SourceRun);
}

std::optional<BookIdentity> TRestoreDataRules::identityBefore(const QString& backupName,
                                                              const QString& folder) const {
    // The backup's own identity comes first. Failing that, the target book's identity is used with
    // Runs set to 0. The result is empty when neither exists.
    if (const std::optional<BookIdentity> kept =
            ReadBookIdentity(sourceAdrsFolder() + backupName + QLatin1Char('/')))
        return kept;
    // A backup made before the book's first import knows no run on it.
    std::optional<BookIdentity> target =
        ReadBookIdentity(targetAdrsFolder() + folder + QLatin1Char('/'));
    if (target)
        target->Runs = 0;
    return target;
}

QString TRestoreDataRules::targetAdrsFolder() const {
    return TargetFolder + BackupAdrsFolder;
}

QString TRestoreDataRules::sourceAdrsFolder() const {
    return LayoutFolderIn(SourceFolder, BackupAdrsFolder);
}

// Only RestoreBooks passes the tables the data module holds open; the other copy steps pass none.
CopyOptions TRestoreDataRules::copyOptions(std::vector<Table*> openTables) const {
    CopyOptions options(true, std::move(openTables));
    options.sourceRoot = SourceFolder;
    options.destRoot = TargetFolder;
    options.soundTablesOnly = true;
    return options;
}

void TRestoreDataRules::LoadPendingOps() {
    Deletions.clear();
    const IniFile ini(targetAdrsFolder() + PendingOpsFile);
    // Only names that are code-page file names and exist as target folders are kept, so a stale
    // entry cannot turn a book aside.
    for (const QString& value : countedValues(ini, "DELETE")) {
        if (IsCodePageFileName(value) && targetFolderExists(value))
            Deletions << value;
    }
    Renames = targetRenames(ini);
    // RenamesRead marks where the file's entries end; the renames after it are this restore's.
    RenamesRead = Renames.size();
}

void TRestoreDataRules::SavePendingOps() {
    // Written only inside the target: a link in its place would take the file elsewhere.
    const QString file = targetAdrsFolder() + PendingOpsFile;
    // Nothing is written when the Adrs folder cannot be made.
    if (!CreateFolderPath(targetAdrsFolder(), TargetFolder) ||
        !ReachedWithoutLinks(TargetFolder, file))
        return;
    IniFile ini(file);
    // A rename is written only if its folder exists, so a folder whose book copy failed leaves no
    // rename behind.
    WriteRenameEntries(ini, Renames, [this](const AnsiString& folder) {
        return targetFolderExists(toWide(folder));
    });
}

bool TRestoreDataRules::targetFolderExists(const QString& name) const {
    // The folder is listed on every call, so folders made earlier in this same restore count.
    const QStringList folders =
        QDir(targetAdrsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    return std::any_of(folders.begin(), folders.end(),
                       [&](const QString& folder) { return sameName(folder, name); });
}

bool TRestoreDataRules::deletionPending(const QString& name) const {
    return Deletions.contains(name, Qt::CaseInsensitive);
}

bool TRestoreDataRules::pendingNewName(const QString& name) const {
    return std::any_of(Renames.begin(), Renames.end(), [&](const PendingRename& rename) {
        return sameName(toWide(rename.name), name);
    });
}

// Example: "Work" and "Work（1）" exist, so the book goes into "Work（2）" with a rename of "Work（2）"
// to "Work". The result is empty after MaxCollisionCandidates.
QString TRestoreDataRules::collisionFolder(const QString& name) {
    for (int k = 1; k <= MaxCollisionCandidates; ++k) {
        // The folder waits for the book's name: only a folder's length limit holds for it.
        const QString candidate = NumberedBookName(name, k);
        if (targetFolderExists(candidate) || pendingNewName(candidate))
            continue;
        Renames.push_back({toAnsi(candidate), toAnsi(name)});
        return candidate;
    }
    return {};
}

QString TRestoreDataRules::folderFromBookList(const QString& name) {
    // This path is taken when the open book is affected, and it goes by the program's book list. A
    // book of that name keeps its own folder. A folder of that name that belongs to a differently
    // named book forces a collision folder.
    for (const AddressBookEntry& book : state_.AddressBooks) {
        if (sameName(toWide(book.Name), name))
            return toWide(book.Folder);
    }
    for (const AddressBookEntry& book : state_.AddressBooks) {
        if (sameName(toWide(book.Folder), name))
            return collisionFolder(name);
    }
    return name;
}

QString TRestoreDataRules::folderFromPendingOps(const QString& name) {
    QString folder = name;
    bool renamed = false;
    // Renames are walked from the last back to the first, following each name to the folder it
    // comes from. Example: with the rename "A" to "B", the name "B" leads to folder "A".
    for (auto rename = Renames.rbegin(); rename != Renames.rend(); ++rename) {
        if (sameName(toWide(rename->name), folder)) {
            folder = toWide(rename->folder);
            renamed = true;
        }
    }
    if (renamed) {
        // A folder found this way that is to be deleted is not reused.
        if (!deletionPending(folder))
            return folder;
        return targetFolderExists(name) ? collisionFolder(name) : name;
    }
    if (!targetFolderExists(name))
        return name;
    // A folder of that name that waits for deletion is not reused either, so a collision folder is
    // made.
    if (deletionPending(name))
        return collisionFolder(name);
    QString finalName = name;
    // Example: folder "A" waits to be renamed to "C", so it holds another book, and backup book
    // "A" goes into "A（1）".
    for (const PendingRename& rename : Renames) {
        if (sameName(toWide(rename.folder), finalName))
            finalName = toWide(rename.name);
    }
    return sameName(finalName, name) ? name : collisionFolder(name);
}

QString TRestoreDataRules::TargetFolderFor(const QString& name, bool openBookAffected) {
    return openBookAffected ? folderFromBookList(name) : folderFromPendingOps(name);
}

void TRestoreDataRules::RestoreBooks(bool openBookAffected) {
    const CopyOptions options = copyOptions(openDataModuleTables());
    // Found once: the folder a deleted book comes back into is one no book has before the copy.
    const std::optional<RunBook> run = runBook();
    for (const QString& name : BackupBooks) {
        const bool runsBook = run && isRunBook(name);
        // The run book goes into its matched folder and is reported under its present name.
        const QString folder = runsBook ? run->Folder : TargetFolderFor(name, openBookAffected);
        // The identity is read before the copy overwrites the target book. The run book is skipped
        // here because releaseSafetyCopy writes its identity. An empty folder yields no identity.
        const std::optional<BookIdentity> restored =
            runsBook || folder.isEmpty() ? std::nullopt : identityBefore(name, folder);
        // The book was listed because its table is there: one that has gone since is a book
        // not restored, which the user must be told of, as the set copy does.
        CopyBookFiles(sourceAdrsFolder() + name + QLatin1Char('/'),
                      folder.isEmpty() ? QString() : targetAdrsFolder() + folder + QLatin1Char('/'),
                      runsBook ? run->Name : name, options, Results);
        // A book brought back whole undoes the runs on it since the backup: their copies go.
        if (restored && bookRestored(name))
            ReleaseCopiesAfter(TargetFolder, *restored);
    }
    // This runs after the loop, so bookRestored can see the run book's report line.
    if (run)
        releaseSafetyCopy(*run);
    restoreBookOrder(options);
    const int sender =
        CopyFileList(LayoutFolderIn(SourceFolder, BackupOtherFolder),
                     TargetFolder + BackupOtherFolder, SenderTableFileNames(), options);
    // When there is nothing to copy, no report line is added.
    if (sender != CopyResult::NothingToCopy)
        Results[TablesGroup].push_back({SenderLabel(), sender});
}

void TRestoreDataRules::restoreBookOrder(const CopyOptions& options) {
    const QString source = sourceAdrsFolder();
    // The Adrs folder is made before the book order file is copied, and a failure is reported. A
    // source without the file adds no line.
    if (!CreateFolderPath(targetAdrsFolder(), TargetFolder))
        Results[OtherGroup].push_back({BookOrderLabel(), CopyResult::FolderNotCreatable});
    else if (EntryPresent(source + NameInFolder(source, BookOrderFile)))
        Results[OtherGroup].push_back(
            {BookOrderLabel(), CopyNamedFile(source, targetAdrsFolder(), BookOrderFile, options)});
}

void TRestoreDataRules::RestorePrintData() {
    CopyPrintDataFiles(SourceFolder, TargetFolder, copyOptions({}), Results);
}

void TRestoreDataRules::RestoreOtherFiles() {
    CopyOtherDataFiles(SourceFolder, TargetFolder, state_, copyOptions({}), Results);
}

void TRestoreDataRules::SaveDataPath() {
    // The state's folder is set first, because the free function ::SaveDataPath stores the folder
    // held in the state. The qualified call reaches that function, not this member.
    state_.setDataFolder(TargetFolder);
    ::SaveDataPath(state_);
}
