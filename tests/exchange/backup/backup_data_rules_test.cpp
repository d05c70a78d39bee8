/*
 * Tests TBackupDataRules, the non-UI side of a backup. Each test first builds a sample data folder
 * inside its own temporary directory through makeDataFolder and the shared programState(). Rules
 * are built from that state, and AcceptDestination has to succeed before Backup, CopyBooks or
 * ComputeSizes are run. The tests then check the default destination name, refusal of the data
 * folder itself, the copied tree and the three result groups, the folder used for a book whose
 * name cannot be a folder, cluster-rounded size counting, and copying a table that is currently
 * open.
 */
#include "exchange/backup/backup_data_rules.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/data/data_module.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"

#include "tests/exchange/backup/data_folder_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/message_box_recorder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::pair<QString, int>>;

// Turns one result group into text and code pairs, so that a whole group can be compared with a
// single EXPECT_EQ.
Lines linesOf(const std::vector<ResultLine>& group) {
    Lines lines;
    for (const ResultLine& line : group)
        lines.emplace_back(line.text, line.code);
    return lines;
}

class BackupDataRulesTest : public testing::Test {
protected:
    // Every test gets a fresh data folder under its own temporary directory, and the shared
    // program state is pointed at it each time.
    void SetUp() override { makeDataFolder(dir.path() + "/Data", programState()); }

    // The backup target sits beside Data, not inside it, and ends with a slash, which is the form
    // DestFolder holds once a destination is accepted.
    QString dest() const { return dir.path() + "/Backup/"; }

    QTemporaryDir dir;
};

} // namespace

TEST_F(BackupDataRulesTest, TheDefaultDestinationIsTheDataFolderAndTheTime) {
    // With the clock fixed, the expected name is the given folder, then date digits, a space, time
    // digits and a closing slash.
    const FixedClock clock(QDateTime(QDate(2027, 4, 1), QTime(9, 30, 5)));
    EXPECT_EQ(TBackupDataRules::DefaultDestination("/d/Data/"), "/d/Data/20270401 093005/");
}

TEST_F(BackupDataRulesTest, TheDataFolderInUseIsRefusedHoweverItIsWritten) {
    TBackupDataRules rules(programState());
    const QString data = programState().DataFolder;
    // Each spelling names the data folder in use: exact, without its slash, padded and
    // upper-cased, and through a child folder and back. Each one must be refused and must leave
    // DestFolder empty.
    for (const QString& text :
         {data, data.chopped(1), "  " + data.toUpper() + " ", data + "Adrs/.."}) {
        EXPECT_FALSE(rules.AcceptDestination(text)) << text.toStdString();
        EXPECT_TRUE(rules.DestFolder.isEmpty());
    }
    // The surrounding spaces are trimmed and the missing slash is added, so DestFolder ends up
    // equal to dest().
    EXPECT_TRUE(rules.AcceptDestination(" " + dest().chopped(1) + " "));
    EXPECT_EQ(rules.DestFolder, dest());
}

TEST_F(BackupDataRulesTest, ABackupCopiesTheLayoutAndReportsEachItem) {
    TBackupDataRules rules(programState());
    ASSERT_TRUE(rules.AcceptDestination(dest()));
    rules.Backup();

    const QString data = programState().DataFolder;
    // The fixture's deleted book Old, AdrsOp.ini, AdrsList.ini and notes.txt are absent from this
    // tree. Both the lower- and upper-case layout extensions are copied.
    const std::map<QString, QByteArray> expected{
        {"Adrs/Book1/Adrs.DB", tableBytes("book one table")},
        {"Adrs/Book1/Group.dat", "groups of one"},
        {"Adrs/友人/Adrs.DB", tableBytes("book two table")},
        {"Adrs/AdrsMng.ini", readFile(data + "Adrs/AdrsMng.ini")},
        {"Other/Sender.DB", tableBytes("senders", true)},
        {"Layout/a.gpl", "layout a"},
        {"Layout/B.GPL", "layout b"},
        {"Design/d.gpd", "design"},
        {"History/Honor.mtd", "honorifics"},
        {"History/Keyword1.mtd", "keywords"},
        {"Sender.ini", readFile(data + "Sender.ini")},
        {"CstmL.fmt", "formats"},
    };
    EXPECT_EQ(treeOf(dest()), expected);
    // Results come in three groups: index 0 holds the books and the sender table, 1 the layout and
    // design files, and 2 the single files. Every line in this run carries code 0.
    EXPECT_EQ(linesOf(rules.Results[0]),
              (Lines{{"アドレス帳： Book1", 0}, {"アドレス帳： 友人", 0}, {"差出人ファイル", 0}}));
    EXPECT_EQ(linesOf(rules.Results[1]), (Lines{{"宛名ファイル", 0}, {"文面ファイル", 0}}));
    EXPECT_EQ(linesOf(rules.Results[2]), (Lines{{"グループ名： Book1", 0},
                                                {"アドレス帳管理ファイル", 0},
                                                {"敬称ファイル", 0},
                                                {"趣味ファイル", 0},
                                                {"印刷系カスタム用紙ファイル", 0},
                                                {"差出人情報ファイル", 0}}));
}

TEST_F(BackupDataRulesTest, ABookNameThatCannotNameAFolderIsStoredUnderItsFolder) {
    // The second book's name holds a slash, so its table goes under its folder name Book2, while
    // the report line still shows the name.
    programState().AddressBooks[1].Name = AnsiString::fromAscii("a/b");
    TBackupDataRules rules(programState());
    ASSERT_TRUE(rules.AcceptDestination(dest()));
    rules.CopyBooks();
    EXPECT_EQ(readFile(dest() + "Adrs/Book2/Adrs.DB"), tableBytes("book two table"));
    EXPECT_EQ(rules.Results[0][1].text, "アドレス帳： a/b");
}

TEST_F(BackupDataRulesTest, SizesAreCountedInWholeClusters) {
    // ClusterRounded rounds a byte count up to whole clusters: 1 and 4096 take one 4096-byte
    // cluster, 4097 takes two (8192), and a cluster size of 0 leaves the count unchanged.
    EXPECT_EQ(ClusterRounded(1, 4096), 4096);
    EXPECT_EQ(ClusterRounded(4096, 4096), 4096);
    EXPECT_EQ(ClusterRounded(4097, 4096), 8192);
    EXPECT_EQ(ClusterRounded(5, 0), 5);
    // KilobytesText rounds up to kilobytes, adds thousands separators and a trailing space:
    // 1,048,577 bytes is just over 1024 KB, so it shows "1,025 ".
    EXPECT_EQ(KilobytesText(1), "1 ");
    EXPECT_EQ(KilobytesText(1024 * 1024 + 1), "1,025 ");

    TBackupDataRules rules(programState());
    ASSERT_TRUE(rules.AcceptDestination(dest()));
    // Nine small files and three tables, the deleted book's not among them.
    std::int64_t need = 9 * 4096;
    for (const QByteArray& table :
         {tableBytes("book one table"), tableBytes("book two table"), tableBytes("senders", true)})
        need += ClusterRounded(table.size(), 4096);
    // Free space exactly equal to the need counts as enough. Because need is a multiple of 4096,
    // dividing it by 1024 gives the shown kilobytes exactly.
    rules.ComputeSizes(DiskSpace{4096, need, true});
    EXPECT_EQ(rules.NeedBytes, need);
    EXPECT_EQ(rules.NeedSizeText(), QString::number(need / 1024) + " ");
    EXPECT_TRUE(rules.EnoughSpace());

    // A default DiskSpace shows the free size as "--- " and never counts as enough.
    rules.ComputeSizes(DiskSpace{});
    EXPECT_EQ(rules.FreeSizeText(), "--- ");
    EXPECT_FALSE(rules.EnoughSpace());
}

TEST_F(BackupDataRulesTest, TheOpenBookIsCopiedAsAConsistentTable) {
    MessageBoxRecorder boxes;
    TDMZelmot215 module;
    // The data module is published through the global pointer so that the backup sees the open
    // address table; the pointer is cleared at the end.
    DMZelmot215 = &module;
    // Book1's fixture table is replaced by a fresh one holding three records, and it stays open
    // while the backup runs.
    QFile::remove(programState().AdrsFolder + "Book1/Adrs.DB");
    module.CreateAdrsTable(AnsiString::fromAscii("Book1"));
    ASSERT_TRUE(module.OpenAdrsTable());
    for (const char* code : {"A1", "A2", "A3"}) {
        TableCursor cursor(*module.AdrsTable);
        cursor.append();
        cursor.field("CustomCode").setString(AnsiString::fromAscii(code));
        cursor.post();
    }
    TBackupDataRules rules(programState());
    ASSERT_TRUE(rules.AcceptDestination(dest()));
    rules.Backup();
    // The open book still copies as Copied and its table stays open; the copy opens on its own
    // with all three records.
    EXPECT_EQ(rules.Results[0][0].code, CopyResult::Copied);
    EXPECT_TRUE(module.AdrsTable->isOpen());

    Table copy(dest() + "Adrs/Book1/Adrs.DB");
    copy.open();
    EXPECT_EQ(copy.recordCount(), 3);
    copy.close();
    module.CloseAdrsTable();
    DMZelmot215 = nullptr;
}
