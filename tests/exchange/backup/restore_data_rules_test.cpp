/*
 * Tests TRestoreDataRules, which restores a backup folder made by TBackupDataRules into a target
 * data folder: address books, the sender table, print data, history lists and root files. The
 * fixture builds a data folder in a temporary directory. Most tests back it up, accept both
 * folders and list the backup's books through rulesFor, then call Restore and compare the target
 * tree, the pending-operations ini and the result lines per item. Pending renames and deletions in
 * the target's Adrs/AdrsOp.ini decide which folder a backup book lands in, so LoadPendingOps runs
 * before TargetFolderFor and SavePendingOps. A table of edge cases replaces the layout's folders
 * and files with links, pipes, folders, damaged tables or other letter cases. It checks that
 * nothing outside the two folders is read or written.
 */
#include "exchange/backup/restore_data_rules.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/data/data_module.h"
#include "exchange/backup/backup_data_rules.h"
#include "platform/ini_file.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"

#include "tests/exchange/backup/data_folder_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/message_box_recorder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class RestoreDataRulesTest : public testing::Test {
protected:
    // Every test starts from the fixture's data folder below Data, with programState filled in
    // with its books; the backup and the rules both read that state.
    void SetUp() override { makeDataFolder(dir.path() + "/Data", programState()); }

    QString path(const QString& relative) const { return dir.path() + "/" + relative; }

    // A backup of the fixture's data folder.
    QString makeBackup() {
        TBackupDataRules backup(programState());
        EXPECT_TRUE(backup.AcceptDestination(path("Backup/")));
        backup.Backup();
        return path("Backup/");
    }

    // Rules with both folders accepted: the backup into `target`.
    TRestoreDataRules rulesFor(const QString& source, const QString& target) {
        TRestoreDataRules rules(programState());
        QString message;
        // False for the second argument makes the given target count. With true and an empty
        // target, the program's data folder is used, as FoldersAreCheckedInOrder shows.
        EXPECT_EQ(rules.CheckFolders(source, false, target, message), TRestoreDataRules::Accepted)
            << message.toStdString();
        // Fills BackupBooks from the accepted source; the tests read it and restore only after
        // this call.
        rules.FindBackupBooks();
        return rules;
    }

    // The file is CP932, as the program writes it.
    void writePendingOps(const QString& target, const QString& text) {
        // toAnsi gives the CP932 bytes, so IniFile reads the text as the program's own file would
        // read.
        writeFile(target + "Adrs/AdrsOp.ini", QByteArray::fromStdString(toAnsi(text).bytes()));
    }

    QStringList renamesIn(const QString& target) {
        const IniFile ini(target + "Adrs/AdrsOp.ini");
        QStringList renames;
        // A missing section gives -1 and so an empty list. Keys run from 1 to Count, and each
        // value is an old/new pair as written, such as "A/B".
        const int count = ini.ReadInteger("RENAME", "Count", -1);
        for (int key = 1; key <= count; ++key)
            renames << toWide(ini.ReadString("RENAME", std::to_string(key), AnsiString()));
        return renames;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(RestoreDataRulesTest, FoldersAreCheckedInOrder) {
    TRestoreDataRules rules(programState());
    QString message;
    const QString data = programState().DataFolder;
    // A source that does not exist is refused first, with its own message.
    EXPECT_EQ(rules.CheckFolders(path("missing"), true, {}, message), TRestoreDataRules::BadSource);
    EXPECT_EQ(message, "復元元フォルダーが見つかりません  ");
    // Adrs/.. resolves to the data folder itself, so the check compares resolved paths, not the
    // text typed.
    EXPECT_EQ(rules.CheckFolders(data + "Adrs/..", true, {}, message),
              TRestoreDataRules::BadSource);
    EXPECT_EQ(message, "復元元に現在使用しているデータ保存フォルダーを指定しています  ");
    ASSERT_TRUE(QDir().mkpath(path("Backup")));
    // BACKUP/ and Backup differ only in letter case and are still taken as the same folder.
    EXPECT_EQ(rules.CheckFolders(path("Backup"), false, path("BACKUP/"), message),
              TRestoreDataRules::BadTarget);
    EXPECT_EQ(message, "復元元と復元先で同じフォルダーを指定しています  ");
    EXPECT_EQ(rules.CheckFolders(path("Backup"), true, {}, message), TRestoreDataRules::Accepted);
    // The accepted source gains a trailing slash, and with true the target is the program's data
    // folder.
    EXPECT_EQ(rules.SourceFolder, path("Backup/"));
    EXPECT_EQ(rules.TargetFolder, data);
}

TEST_F(RestoreDataRulesTest, ABackupRestoredIntoAnEmptyFolderGivesEveryItemBack) {
    const QString backup = makeBackup();
    TRestoreDataRules rules = rulesFor(backup, path("Restored"));
    // The backup keeps each book under its shown name, so Book2 comes back as 友人. Old, which waits
    // for deletion, is not in it.
    EXPECT_EQ(rules.BackupBooks, (QStringList{"Book1", "友人"}));
    rules.Restore();

    std::map<QString, QByteArray> restored = treeOf(path("Restored"));
    // The restore writes the target's pending operations, with no rename.
    EXPECT_EQ(renamesIn(path("Restored/")), QStringList{});
    // The ini is the one file the backup does not hold; without it, the two trees must match byte
    // for byte.
    restored.erase("Adrs/AdrsOp.ini");
    EXPECT_EQ(restored, treeOf(backup));
    for (const auto& group : rules.Results)
        for (const ResultLine& line : group)
            EXPECT_EQ(line.code, CopyResult::Copied) << line.text.toStdString();
}

namespace {

// Each line of the result lists as its text and code.
std::vector<std::pair<QString, int>> resultLines(const ResultGroups& groups) {
    std::vector<std::pair<QString, int>> lines;
    for (const auto& group : groups)
        for (const ResultLine& line : group)
            lines.emplace_back(line.text, line.code);
    return lines;
}

// create_symlink throws if the link cannot be made, which fails the test.
void link(const QString& target, const QString& at) {
    std::filesystem::create_symlink(target.toStdString(), at.toStdString());
}

} // namespace

// Pipes and links in a backup are not followed, a table file spelt in another case is still a
// book's table, and every item that could not be restored has its line.
TEST_F(RestoreDataRulesTest, PipesLinksAndLetterCaseInABackupAreReportedOrRestored) {
    const QString backup = makeBackup();
    // Whatever link points at this file, its bytes must appear nowhere in the restored tree.
    writeFile(path("secret.txt"), "outside the set");
    // A named pipe in the place of a print-data file. Opening a pipe for reading waits for a
    // writer, so the restore has to pass it by without opening it.
    ASSERT_EQ(mkfifo(path("Backup/Layout/x.gpl").toLocal8Bit().constData(), 0600), 0);
    link(path("secret.txt"), path("Backup/Layout/leak.gpl"));
    ASSERT_TRUE(QDir().mkpath(path("Backup/Adrs/Evil")));
    link(path("secret.txt"), path("Backup/Adrs/Evil/Adrs.DB"));
    // A table spelt adrs.db still makes Lower a book, and it is restored under the name Adrs.DB.
    writeFile(path("Backup/Adrs/Lower/adrs.db"), tableBytes("lower case table"));
    ASSERT_EQ(mkfifo(path("Backup/History/Post.mtd").toLocal8Bit().constData(), 0600), 0);

    TRestoreDataRules rules = rulesFor(backup, path("Restored"));
    // Evil is listed as a book although its table is a link; it gets a Failed line rather than
    // being dropped.
    EXPECT_EQ(rules.BackupBooks, (QStringList{"Book1", "Evil", "Lower", "友人"}));
    // Sizing runs over the same pipes and links; the test only goes on if that call returns.
    rules.ComputeNeededSize();
    rules.Restore();

    const std::map<QString, QByteArray> restored = treeOf(path("Restored"));
    for (const auto& [name, bytes] : restored)
        EXPECT_NE(bytes, "outside the set") << name.toStdString();
    EXPECT_EQ(restored.count("Adrs/Evil/Adrs.DB"), 0u);
    EXPECT_EQ(restored.count("Layout/leak.gpl"), 0u);
    EXPECT_EQ(restored.count("Layout/x.gpl"), 0u);
    EXPECT_EQ(restored.count("History/Post.mtd"), 0u);
    EXPECT_EQ(restored.at("Adrs/Lower/Adrs.DB"), tableBytes("lower case table"));
    EXPECT_EQ(restored.count("Adrs/Lower/adrs.db"), 0u);
    EXPECT_EQ(restored.at("Adrs/Book1/Adrs.DB"), tableBytes("book one table"));
    EXPECT_EQ(restored.at("Adrs/友人/Adrs.DB"), tableBytes("book two table"));
    EXPECT_EQ(restored.at("Layout/a.gpl"), "layout a");
    EXPECT_EQ(restored.at("Layout/B.GPL"), "layout b");
    EXPECT_EQ(restored.at("History/Honor.mtd"), "honorifics");
    // Only Book1 has a group-names line, since only it has group names in the fixture. The
    // print-data line is Partly because the pipe and the link were skipped while a.gpl and B.GPL
    // were copied. The history list that is a pipe is Failed.
    EXPECT_EQ(resultLines(rules.Results), (std::vector<std::pair<QString, int>>{
                                              {"アドレス帳： Book1", CopyResult::Copied},
                                              {"アドレス帳： Evil", CopyResult::Failed},
                                              {"アドレス帳： Lower", CopyResult::Copied},
                                              {"アドレス帳： 友人", CopyResult::Copied},
                                              {"差出人ファイル", CopyResult::Copied},
                                              {"宛名ファイル", CopyResult::Partly},
                                              {"文面ファイル", CopyResult::Copied},
                                              {"グループ名： Book1", CopyResult::Copied},
                                              {"アドレス帳管理ファイル", CopyResult::Copied},
                                              {"役職ファイル", CopyResult::Failed},
                                              {"敬称ファイル", CopyResult::Copied},
                                              {"趣味ファイル", CopyResult::Copied},
                                              {"印刷系カスタム用紙ファイル", CopyResult::Copied},
                                              {"差出人情報ファイル", CopyResult::Copied},
                                          }));
}

TEST_F(RestoreDataRulesTest, BooksFindTheirFoldersThroughThePendingRenames) {
    const QString backup = path("Backup/");
    const QString target = path("Target/");
    // Backup books A, B, C and X; the target folders A, X and C hold the target's own bytes, which
    // are not tables.
    for (const char* book : {"A", "B", "C", "X"})
        writeFile(backup + "Adrs/" + book + "/Adrs.DB", tableBytes(QByteArray("backup ") + book));
    for (const char* folder : {"A", "X", "C"})
        writeFile(target + "Adrs/" + folder + "/Adrs.DB", QByteArray("target ") + folder);
    // The book in A is to be called B, the one in C to be called X; X waits for deletion.
    writePendingOps(target, "[RENAME]\r\nCount=3\r\n1=A/B\r\n2=C/X\r\n3=Q/A（1）\r\n"
                            "[DELETE]\r\nCount=1\r\n1=X\r\n");
    TRestoreDataRules rules = rulesFor(backup, target);
    // Reads the target's AdrsOp.ini into Renames and Deletions, which TargetFolderFor consults
    // when it maps a backup book to a folder below the target's Adrs.
    rules.LoadPendingOps();
    // The book named A now lives in A but is to be B: A goes into a new folder, and A（1） is
    // already the new name of a pending rename.
    EXPECT_EQ(rules.TargetFolderFor("A", false), "A（2）");
    // B is the new name of A: the backup's B replaces the book in A.
    EXPECT_EQ(rules.TargetFolderFor("B", false), "A");
    // X is the new name of C, which is not waiting for deletion: into C.
    EXPECT_EQ(rules.TargetFolderFor("X", false), "C");
    // C is to be renamed to X, so the folder C is taken.
    EXPECT_EQ(rules.TargetFolderFor("C", false), "C（1）");
    // A name that no folder and no rename uses gets a folder of its own name.
    EXPECT_EQ(rules.TargetFolderFor("New", false), "New");
    // The old renames are kept as they were. For each book that went into a numbered folder, one
    // rename from that folder back to the book's name is appended.
    rules.SavePendingOps();
    EXPECT_EQ(renamesIn(target), (QStringList{"A/B", "C/X", "Q/A（1）", "A（2）/A", "C（1）/C"}));
    // The deletion stays as it was.
    EXPECT_EQ(IniFile(target + "Adrs/AdrsOp.ini").ReadString("DELETE", "1", {}).bytes(), "X");
}

TEST_F(RestoreDataRulesTest, ABookWhoseRenamedFolderWaitsForDeletionTakesItsOwnName) {
    const QString target = path("Target/");
    writeFile(path("Backup/Adrs/A/Adrs.DB"), tableBytes("a"));
    writeFile(target + "Adrs/X/Adrs.DB", "x");
    writePendingOps(target, "[RENAME]\r\nCount=1\r\n1=X/A\r\n[DELETE]\r\nCount=1\r\n1=X\r\n");
    TRestoreDataRules rules = rulesFor(path("Backup/"), target);
    rules.LoadPendingOps();
    // X waits for deletion, so its pending rename to A no longer holds the book A in X, and the
    // folder A is free.
    EXPECT_EQ(rules.TargetFolderFor("A", false), "A");
}

TEST_F(RestoreDataRulesTest, RestoringAPendingRenameTargetGoesIntoTheOldFolder) {
    const QString target = path("Target/");
    writeFile(path("Backup/Adrs/A/Adrs.DB"), tableBytes("backup a"));
    writeFile(target + "Adrs/X/Adrs.DB", "target x");
    writePendingOps(target, "[RENAME]\r\nCount=1\r\n1=X/A\r\n");
    TRestoreDataRules rules = rulesFor(path("Backup/"), target);
    // Restore reads the pending operations itself. The backup's A, being X's new name, overwrites
    // the table in X and adds neither a folder A nor a rename.
    rules.Restore();
    EXPECT_EQ(readFile(target + "Adrs/X/Adrs.DB"), tableBytes("backup a"));
    EXPECT_FALSE(QFile::exists(target + "Adrs/A"));
    EXPECT_EQ(renamesIn(target), QStringList{"X/A"});
}

TEST_F(RestoreDataRulesTest, PendingOperationsFromOutsideNeverNameAFolderOutsideTheBooks) {
    const QString target = path("Target/");
    writeFile(path("Backup/Adrs/A/Adrs.DB"), tableBytes("backup a"));
    writeFile(target + "Adrs/A/Adrs.DB", "target a");
    // Renames and deletions naming paths with .., absolute paths, or more than one level below
    // Adrs are all dropped when loaded.
    writePendingOps(target, "[RENAME]\r\nCount=4\r\n1=../../etc/A\r\n2=/etc/A\r\n3=../A\r\n"
                            "4=x/y/A\r\n[DELETE]\r\nCount=2\r\n1=..\r\n2=/etc\r\n");
    TRestoreDataRules rules = rulesFor(path("Backup/"), target);
    rules.LoadPendingOps();
    EXPECT_TRUE(rules.Renames.empty());
    EXPECT_TRUE(rules.Deletions.isEmpty());
    rules.Restore();
    EXPECT_EQ(readFile(target + "Adrs/A/Adrs.DB"), tableBytes("backup a"));
    // No folder appeared beside the three the test made, so no restore step followed those paths.
    EXPECT_EQ(QDir(path("")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"Backup", "Data", "Target"}));
}

TEST_F(RestoreDataRulesTest, AHugeCountInThePendingOperationsIsReadQuickly) {
    const QString target = path("Target/");
    writeFile(path("Backup/Adrs/A/Adrs.DB"), tableBytes("backup a"));
    // Count is 2147483647 with only key 1 present. Allowing one second rules out a lookup for
    // every key up to Count, yet the one rename must still be found.
    writePendingOps(target, "[RENAME]\r\nCount=2147483647\r\n1=A/B\r\n"
                            "[DELETE]\r\nCount=2147483647\r\n");
    TRestoreDataRules rules = rulesFor(path("Backup/"), target);
    QElapsedTimer timer;
    timer.start();
    rules.LoadPendingOps();
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(rules.Renames.size(), 1u);
}

TEST_F(RestoreDataRulesTest, AFailedCopyLeavesTheBookThatWasThere) {
    const QString target = path("Target/");
    writeFile(path("Backup/Adrs/A/Adrs.DB"), tableBytes("backup a"));
    writeFile(path("Backup/Adrs/A/Group.dat"), "groups");
    writeFile(target + "Adrs/A/Adrs.DB", "target a");
    TRestoreDataRules rules = rulesFor(path("Backup/"), target);
    {
        // A full disc: the table's copy cannot be written whole.
        const FileSizeLimit full(1000);
        rules.Restore();
    }
    // The book's old table survives the failed write, and its line, the first of the first group,
    // is marked ×.
    EXPECT_EQ(readFile(target + "Adrs/A/Adrs.DB"), "target a");
    ASSERT_FALSE(rules.Results[0].empty());
    EXPECT_EQ(rules.Results[0][0].text, "アドレス帳： A");
    EXPECT_EQ(ResultMark(rules.Results[0][0].code), "×");
}

TEST_F(RestoreDataRulesTest, RestoringOverTheOpenBookKeepsItOpen) {
    MessageBoxRecorder boxes;
    const QString backup = makeBackup();
    TDMZelmot215 module;
    // The rules see the open book through the global DMZelmot215. It points at this module for the
    // test and is reset to nullptr at the end.
    DMZelmot215 = &module;
    ProgramState& state = programState();
    state.AdrsName = AnsiString::fromAscii("Book1");
    // Book1's table is recreated through the module, so the record appended below is in the very
    // table the module holds open.
    QFile::remove(state.AdrsFolder + "Book1/Adrs.DB");
    module.CreateAdrsTable(AnsiString::fromAscii("Book1"));
    ASSERT_TRUE(module.OpenAdrsTable());
    {
        TableCursor cursor(*module.AdrsTable);
        cursor.append();
        cursor.field("CustomCode").setString(AnsiString::fromAscii("kept"));
        cursor.post();
    }
    // The backup's Book1 is a table of its own with no record.
    QFile::remove(backup + "Adrs/Book1/Adrs.DB");
    // The backup's table is a copy of that one, then emptied of its single record, so the record
    // count afterwards tells which table the book holds.
    module.AdrsTable->copyTo(backup + "Adrs/Book1/Adrs.DB");
    {
        Table emptied(backup + "Adrs/Book1/Adrs.DB");
        emptied.open();
        TableCursor cursor(emptied);
        cursor.first();
        cursor.deleteRecord();
    }

    TRestoreDataRules rules(state);
    QString message;
    ASSERT_EQ(rules.CheckFolders(backup, true, {}, message), TRestoreDataRules::Accepted);
    rules.FindBackupBooks();
    // Book1 is the open book and the backup has a Book1, so the restore concerns the open book.
    EXPECT_TRUE(rules.OpenBookAffected());

    // Held twice, one release does not close it: the book stays as it was and is marked ×.
    ASSERT_TRUE(module.OpenAdrsTable());
    rules.Restore();
    EXPECT_EQ(ResultMark(rules.Results[0][0].code), "×");
    // The kept record is still there, so the open book was not replaced.
    EXPECT_EQ(module.AdrsTable->recordCount(), 1);
    module.CloseAdrsTable();

    // With a single holder, the book is replaced. The module ends with one holder and an open
    // table carrying the backup's contents, with no record.
    rules.Restore();
    EXPECT_EQ(ResultMark(rules.Results[0][0].code), "○");
    EXPECT_EQ(module.AdrsOpenCount, 1);
    EXPECT_TRUE(module.AdrsTable->isOpen());
    EXPECT_EQ(module.AdrsTable->recordCount(), 0);
    module.CloseAdrsTable();
    // Reset so that no later test reaches a module that no longer exists.
    DMZelmot215 = nullptr;
}

namespace {

// The folders of one restore: the backup set, the target and a folder outside both.
struct RestoreFolders {
    QString backup;
    QString target;
    QString outside;
};

// Removes the set's folder and puts a link to `to` in its place; the trailing slash is dropped so
// that the path names the entry itself.
void replaceByLink(const QString& folder, const QString& to) {
    ASSERT_TRUE(QDir(folder).removeRecursively() || !QFileInfo::exists(folder));
    link(to, folder.endsWith('/') ? folder.chopped(1) : folder);
}

void renameEntry(const QString& from, const QString& to) {
    ASSERT_TRUE(QDir().rename(from, to)) << from.toStdString();
}

// The bytes of the files the restore wrote: those that are new in the target or changed.
std::int64_t bytesWritten(const std::map<QString, QByteArray>& before,
                          const std::map<QString, QByteArray>& after) {
    std::int64_t sum = 0;
    for (const auto& [name, bytes] : after) {
        const auto old = before.find(name);
        // The ini is left out, since the restore writes it whatever the items did. A file counts
        // with its whole size if it is new or its bytes changed: a new 4096-byte table beside an
        // unchanged Group.dat adds 4096.
        if (name != "Adrs/AdrsOp.ini" && (old == before.end() || old->second != bytes))
            sum += bytes.size();
    }
    return sum;
}

// The target's folder of that name a link to an empty folder outside.
std::function<void(const RestoreFolders&)> linksTheTargetsFolder(const QString& name) {
    // Both the outside folder and the target are created first, so the link has a place and points
    // at something that exists.
    return [name](const RestoreFolders& f) {
        ASSERT_TRUE(QDir().mkpath(f.outside + name));
        ASSERT_TRUE(QDir().mkpath(f.target));
        link(f.outside + name, f.target + name);
    };
}

// The user's book with its group names in the target and, in the backup, a table of the given
// bytes for it.
std::function<void(const RestoreFolders&)>
replacesTheBooksTable(const std::function<QByteArray()>& backupTable) {
    // The target gets its own Book1 with group names, so a refused table can be seen to have kept
    // both files.
    return [backupTable](const RestoreFolders& f) {
        writeFile(f.target + "Adrs/Book1/Adrs.DB", tableBytes("the user's book"));
        writeFile(f.target + "Adrs/Book1/Group.dat", "the user's groups");
        writeFile(f.backup + "Adrs/Book1/Adrs.DB", backupTable());
    };
}

struct RestoreEdgeCase {
    const char* what;
    // Runs after the made backup is copied into the set; it may change the set, the target or the
    // outside folder.
    std::function<void(const RestoreFolders&)> setUp;
    // Only these lines are checked, each found by its text; every other line may have any code.
    std::vector<std::pair<QString, int>> lines;
    // The needed-size figure is what the restore writes. It does not foresee what the target
    // refuses (a link in the target), only what the restore takes from the set.
    bool needIsWhatIsWritten;
};

const RestoreEdgeCase RestoreEdgeCases[] = {
    {"Layout/ a link to a folder outside",
     [](const RestoreFolders& f) {
         writeFile(f.outside + "Layout/evil.gpl", "outside");
         // The whole Layout folder of the set is a link to a folder holding one file; nothing from
         // it may reach the target, and the print-data line is Failed.
         replaceByLink(f.backup + "Layout/", f.outside + "Layout");
     },
     {{"宛名ファイル", CopyResult::Failed}},
     true},
    {"History/ a link",
     [](const RestoreFolders& f) {
         writeFile(f.outside + "History/Honor.mtd", "outside");
         replaceByLink(f.backup + "History/", f.outside + "History");
     },
     {{"敬称ファイル", CopyResult::Failed}},
     true},
    {"Other/ a link",
     [](const RestoreFolders& f) {
         writeFile(f.outside + "Other/Sender.DB", tableBytes("outside", true));
         replaceByLink(f.backup + "Other/", f.outside + "Other");
     },
     {{"差出人ファイル", CopyResult::Failed}},
     true},
    {"Adrs/ a link",
     [](const RestoreFolders& f) {
         writeFile(f.outside + "Adrs/Book1/Adrs.DB", tableBytes("outside"));
         writeFile(f.outside + "Adrs/AdrsMng.ini", "outside");
         // The set's Adrs is a link, so neither the book nor the management file may come from it.
         replaceByLink(f.backup + "Adrs/", f.outside + "Adrs");
     },
     {{"アドレス帳： Book1", CopyResult::Failed}, {"アドレス帳管理ファイル", CopyResult::Failed}},
     true},
    {"a book folder a link",
     [](const RestoreFolders& f) {
         writeFile(f.outside + "Evil/Adrs.DB", tableBytes("outside"));
         // A book folder that is a link is still listed as a book, and gets a Failed line.
         link(f.outside + "Evil", f.backup + "Adrs/Evil");
     },
     {{"アドレス帳： Evil", CopyResult::Failed}},
     true},
    {"the target's Label/ a link",
     [](const RestoreFolders& f) {
         writeFile(f.backup + "Label/x.gpa", "label");
         // Label exists only in the set here, so the restore would have to create the target's
         // Label, which is a link.
         linksTheTargetsFolder("Label")(f);
     },
     {{"ラベルファイル", CopyResult::FolderNotCreatable}},
     false},
    {"the target's History/ a link",
     linksTheTargetsFolder("History"),
     {{"敬称ファイル", CopyResult::FolderNotCreatable}},
     false},
    {"the target's Adrs/ a link",
     linksTheTargetsFolder("Adrs"),
     {{"アドレス帳： Book1", CopyResult::FolderNotCreatable},
      {"アドレス帳管理ファイル", CopyResult::FolderNotCreatable}},
     false},
    {"the target's history list a link",
     [](const RestoreFolders& f) {
         writeFile(f.outside + "Honor.mtd", "outside");
         ASSERT_TRUE(QDir().mkpath(f.target + "History"));
         // The target's history list is a link to a file outside. Writing through it would change
         // that file, so the item fails and the outside folder stays as it was.
         link(f.outside + "Honor.mtd", f.target + "History/Honor.mtd");
     },
     {{"敬称ファイル", CopyResult::Failed}},
     false},
    {"a print-data file a link to a file outside",
     [](const RestoreFolders& f) {
         writeFile(f.outside + "leak.gpl", "outside");
         link(f.outside + "leak.gpl", f.backup + "Layout/leak.gpl");
     },
     {{"宛名ファイル", CopyResult::Partly}},
     true},
    {"a history list a pipe",
     [](const RestoreFolders& f) {
         // A pipe in the place of a history list: its item fails without the restore waiting on
         // it.
         ASSERT_EQ(mkfifo((f.backup + "History/Post.mtd").toLocal8Bit().constData(), 0600), 0);
     },
     {{"役職ファイル", CopyResult::Failed}},
     true},
    {"a folder named like print data",
     [](const RestoreFolders& f) { ASSERT_TRUE(QDir().mkpath(f.backup + "Layout/dir.gpl")); },
     {{"宛名ファイル", CopyResult::Partly}},
     true},
    {"a folder in the place of a history list",
     [](const RestoreFolders& f) { ASSERT_TRUE(QDir().mkpath(f.backup + "History/Post.mtd")); },
     {{"役職ファイル", CopyResult::Failed}},
     true},
    {"a book's table a pipe",
     [](const RestoreFolders& f) {
         ASSERT_TRUE(QDir().mkpath(f.backup + "Adrs/Piped"));
         // A pipe as a book's table gives that book a Failed line.
         ASSERT_EQ(mkfifo((f.backup + "Adrs/Piped/Adrs.DB").toLocal8Bit().constData(), 0600), 0);
     },
     {{"アドレス帳： Piped", CopyResult::Failed}},
     true},
    {"a book's table a folder",
     [](const RestoreFolders& f) { ASSERT_TRUE(QDir().mkpath(f.backup + "Adrs/Boxed/Adrs.DB")); },
     {{"アドレス帳： Boxed", CopyResult::Failed}},
     true},
    {"a book's table of 0 bytes",
     replacesTheBooksTable([] { return QByteArray(); }),
     {{"アドレス帳： Book1", CopyResult::Failed}, {"グループ名： Book1", CopyResult::Failed}},
     true},
    {"a book's table cut after 100 bytes",
     replacesTheBooksTable([] { return tableBytes("book one table").left(100); }),
     {{"アドレス帳： Book1", CopyResult::Failed}, {"グループ名： Book1", CopyResult::Failed}},
     true},
    {"a book's table cut after its first page",
     replacesTheBooksTable([] { return tableBytes("book one table").left(4096); }),
     {{"アドレス帳： Book1", CopyResult::Failed}, {"グループ名： Book1", CopyResult::Failed}},
     true},
    {"the sender table's file as a book's table",
     replacesTheBooksTable([] { return tableBytes("senders", true); }),
     {{"アドレス帳： Book1", CopyResult::Failed}, {"グループ名： Book1", CopyResult::Failed}},
     true},
    {"a sender table cut short",
     [](const RestoreFolders& f) {
         writeFile(f.target + "Other/Sender.DB", tableBytes("the user's senders", true));
         // A sender table cut short in the set leaves the target's own sender table in place.
         writeFile(f.backup + "Other/Sender.DB", tableBytes("senders", true).left(100));
     },
     {{"差出人ファイル", CopyResult::Failed}},
     true},
    {"history/ in small letters",
     [](const RestoreFolders& f) { renameEntry(f.backup + "History", f.backup + "history"); },
     {{"敬称ファイル", CopyResult::Copied}},
     true},
    {"adrs/ in small letters",
     [](const RestoreFolders& f) { renameEntry(f.backup + "Adrs", f.backup + "adrs"); },
     {{"アドレス帳： Book1", CopyResult::Copied}, {"アドレス帳管理ファイル", CopyResult::Copied}},
     true},
    {"a history list in capitals",
     [](const RestoreFolders& f) { writeFile(f.backup + "History/POST.MTD", "posts"); },
     {{"役職ファイル", CopyResult::Copied}},
     true},
    {"a root file in small letters",
     [](const RestoreFolders& f) { writeFile(f.backup + "search.ptn", "patterns"); },
     {{"絞り込み条件パターンファイル", CopyResult::Copied}},
     true},
};

} // namespace

// Whatever a backup set or the target holds in the place of the layout's folders and files, the
// restore copies nothing from outside the set and writes nothing outside the target, gives every
// item it does not restore a line, finds the layout's names in any letter case, keeps the user's
// book with its group names when the backup's table is no sound one, and counts only what it
// restores.
TEST_F(RestoreDataRulesTest, EveryItemNotRestoredHasItsLineAndNothingCrossesTheFolders) {
    const QString made = makeBackup();
    // Each case runs against fresh Set, Restored and Outside folders, so no case sees another's
    // links or pipes.
    for (const RestoreEdgeCase& c : RestoreEdgeCases) {
        SCOPED_TRACE(c.what);
        const RestoreFolders f{path("Set/"), path("Restored/"), path("Outside/")};
        for (const QString& folder : {f.backup, f.target, f.outside})
            ASSERT_TRUE(QDir(folder).removeRecursively());
        // The set is rebuilt from the made backup file by file, so its bytes are plain copies with
        // no link or pipe.
        for (const auto& [name, bytes] : treeOf(made))
            writeFile(f.backup + name, bytes);
        c.setUp(f);
        // The snapshots are taken after setUp, so only what the restore itself changes is
        // compared.
        const std::map<QString, QByteArray> outsideBefore = treeOf(f.outside);
        const std::map<QString, QByteArray> targetBefore = treeOf(f.target);

        TRestoreDataRules rules = rulesFor(f.backup, f.target);
        // Fills NeedBytes before Restore; it is compared with bytesWritten at the end.
        rules.ComputeNeededSize(DiskSpace{0, std::int64_t(1) << 40, true});
        rules.Restore();

        const std::vector<std::pair<QString, int>> lines = resultLines(rules.Results);
        for (const auto& expected : c.lines) {
            const auto line = std::find_if(lines.begin(), lines.end(), [&](const auto& line) {
                return line.first == expected.first;
            });
            // A missing line fails the case and names its text.
            ASSERT_NE(line, lines.end()) << expected.first.toStdString();
            EXPECT_EQ(line->second, expected.second) << expected.first.toStdString();
        }
        // The outside folder is byte for byte as before, so nothing was written through a link.
        EXPECT_EQ(treeOf(f.outside), outsideBefore);
        const std::map<QString, QByteArray> restored = treeOf(f.target);
        for (const auto& [name, bytes] : restored) {
            // A file new in the target must not carry the outside bytes, whether plain or as
            // either kind of table.
            if (!targetBefore.count(name)) {
                EXPECT_NE(bytes, "outside") << name.toStdString();
                EXPECT_NE(bytes, tableBytes("outside")) << name.toStdString();
                EXPECT_NE(bytes, tableBytes("outside", true)) << name.toStdString();
            } else if (name != "Adrs/AdrsOp.ini") {
                // Files already in the target keep their bytes; only the ini is rewritten.
                EXPECT_EQ(bytes, targetBefore.at(name)) << name.toStdString();
            }
        }
        // Only the cases where the set alone decides what is written compare the figure.
        if (c.needIsWhatIsWritten)
            EXPECT_EQ(rules.NeedBytes, bytesWritten(targetBefore, restored));
    }
}
