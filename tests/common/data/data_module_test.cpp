#include "common/app/application.h"
#include "common/app/program_state.h"
#include "common/data/data_module.h"
#include "common/data/table_definitions.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"

#include "tests/support/message_box_recorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Expected failure texts, compared exactly, trailing blanks included.
const QString AdrsOpenFailure = QString::fromUtf8("アドレス帳ファイルがオープンできませんでした  ");
const QString SubAdrsOpenFailure =
    QString::fromUtf8("アドレス帳ファイルがオープンできませんでした（サブ）  ");
const QString SubSenderOpenFailure =
    QString::fromUtf8("差出人ファイルがオープンできませんでした（サブ）  ");

AnsiString book(const char* folder) {
    return AnsiString::fromAscii(folder);
}

class DataModuleTest : public testing::Test {
protected:
    // The trailing slash matters because the derived folders (AdrsFolder, OtherFolder,
    // HistoryFolder) are joined to file names by plain concatenation. Book1 must exist beforehand:
    // a missing book folder makes the shared open fail.
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        programState().setDataFolder(data.path() + "/");
        ASSERT_TRUE(QDir().mkpath(programState().AdrsFolder + "Book1"));
    }

    QString adrsFile(const char* folder) const {
        return programState().AdrsFolder + folder + "/Adrs.DB";
    }

    // The texts of the message boxes shown so far.
    QStringList shownTexts() const {
        QStringList texts;
        for (const MessageBoxRequest& request : recorder.requests)
            texts << request.text;
        return texts;
    }

    // Posts the record and then hands the cursor to FlushAfterPost, so the record is in the file
    // before a test closes, copies or reopens it.
    void appendRecord(Table& table, const char* customCode) {
        TableCursor cursor(table);
        cursor.append();
        cursor.field("CustomCode").setString(AnsiString::fromAscii(customCode));
        cursor.post();
        TDMZelmot215::FlushAfterPost(cursor);
    }

    // Members are destroyed in reverse order, so the module closes its tables while the recorder
    // and the temporary folder still exist.
    QTemporaryDir data;
    MessageBoxRecorder recorder;
    TDMZelmot215 module;
};

} // namespace

TEST_F(DataModuleTest, CountedOpensKeepTheTableOpenUntilTheLastClose) {
    // Creating the table object opens nothing. The close before any open leaves the count at 0
    // instead of making it negative.
    module.CreateAdrsTable(book("Book1"));
    module.CloseAdrsTable(); // before any open: nothing happens
    EXPECT_EQ(module.AdrsOpenCount, 0);

    // The first open creates Adrs.DB inside the existing book folder.
    EXPECT_TRUE(module.OpenAdrsTable());
    EXPECT_TRUE(QFile::exists(adrsFile("Book1")));
    EXPECT_TRUE(module.OpenAdrsTable());
    EXPECT_EQ(module.AdrsOpenCount, 2);

    // Trace: the count goes from 2 to 1 with the table still open, then to 0 with the table
    // closed, and an extra close keeps it at 0.
    module.CloseAdrsTable();
    EXPECT_EQ(module.AdrsOpenCount, 1);
    EXPECT_TRUE(module.AdrsTable->isOpen());
    module.CloseAdrsTable();
    EXPECT_EQ(module.AdrsOpenCount, 0);
    EXPECT_FALSE(module.AdrsTable->isOpen());
    module.CloseAdrsTable();
    EXPECT_EQ(module.AdrsOpenCount, 0);
    ASSERT_NE(module.AdrsTable, nullptr); // the object stays until it is freed
    EXPECT_TRUE(recorder.requests.empty());

    module.FreeAdrsTable();
    EXPECT_EQ(module.AdrsTable, nullptr);
}

// The failure is reported once; the opens that share the failed one answer false, and the
// balancing closes bring the count back so that a later first open tries again.
TEST_F(DataModuleTest, AFailedFirstOpenIsReportedOnceAndNeverPassesForOpen) {
    // The Missing folder does not exist. Both opens fail, yet each one still raises the count.
    module.CreateAdrsTable(book("Missing"));
    EXPECT_FALSE(module.OpenAdrsTable());
    EXPECT_FALSE(module.OpenAdrsTable());
    EXPECT_EQ(module.AdrsOpenCount, 2);
    ASSERT_EQ(recorder.requests.size(), 1u);
    const MessageBoxRequest& request = recorder.requests[0];
    EXPECT_EQ(request.text, AdrsOpenFailure);
    // Checks the caption, flags and application-level setting of the single report.
    EXPECT_EQ(request.caption, "Moxtiel2017 Ver.21.5");
    EXPECT_EQ(request.flags, MessageBoxFlags::Stop);
    EXPECT_TRUE(request.applicationBox);
    EXPECT_FALSE(QDir(programState().AdrsFolder + "Missing").exists());

    module.CloseAdrsTable();
    module.CloseAdrsTable();
    EXPECT_EQ(module.AdrsOpenCount, 0);
    // Once the folder exists, the next first open succeeds and shows no new box.
    ASSERT_TRUE(QDir().mkpath(programState().AdrsFolder + "Missing"));
    EXPECT_TRUE(module.OpenAdrsTable());
    EXPECT_EQ(recorder.requests.size(), 1u);
}

TEST_F(DataModuleTest, MaintenanceClosesTheTableWorksOnTheFileAndReopensIt) {
    module.CreateAdrsTable(book("Book1"));
    ASSERT_TRUE(module.OpenAdrsTable()); // the address-book window's open
    appendRecord(*module.AdrsTable, "C1");

    // Dropping the count to zero is what releases the file for the copy, remove and copy-back
    // below.
    module.CloseAdrsTable();
    EXPECT_FALSE(module.AdrsTable->isOpen());
    // The file is free: it can be copied and replaced while the table is closed.
    const QString backup = programState().DataFolder + "Adrs.bak";
    ASSERT_TRUE(QFile::copy(adrsFile("Book1"), backup));
    ASSERT_TRUE(QFile::remove(adrsFile("Book1")));
    ASSERT_TRUE(QFile::copy(backup, adrsFile("Book1")));

    EXPECT_TRUE(module.OpenAdrsTable());
    EXPECT_EQ(module.AdrsOpenCount, 1);
    EXPECT_TRUE(module.AdrsTable->isOpen());
    // The reopened table still holds the record appended before the file was replaced.
    EXPECT_EQ(module.AdrsTable->recordCount(), 1);
    EXPECT_TRUE(recorder.requests.empty());
}

// The shared open blocks the exclusive sub-handle. After a failed sub open the SubAdrsTable object
// remains until CloseSubAdrsTable frees it and sets it to null.
TEST_F(DataModuleTest, AnExclusiveSecondHandleFailsWhileTheSharedTableIsInUse) {
    module.CreateAdrsTable(book("Book1"));
    ASSERT_TRUE(module.OpenAdrsTable());
    appendRecord(*module.AdrsTable, "C1");

    EXPECT_FALSE(module.OpenSubAdrsTable(book("Book1")));
    EXPECT_EQ(shownTexts(), QStringList{SubAdrsOpenFailure});
    ASSERT_NE(module.SubAdrsTable, nullptr);
    EXPECT_FALSE(module.SubAdrsTable->isOpen());
    module.CloseSubAdrsTable();
    EXPECT_EQ(module.SubAdrsTable, nullptr);

    module.CloseAdrsTable();
    ASSERT_TRUE(module.OpenSubAdrsTable(book("Book1")));
    // The exclusive handle sees the record that was appended through the shared table.
    EXPECT_EQ(module.SubAdrsTable->access(), TableAccess::Exclusive);
    EXPECT_EQ(module.SubAdrsTable->recordCount(), 1);
    // While the exclusive handle works, the shared table cannot open.
    EXPECT_FALSE(module.OpenAdrsTable());
    // This close balances the failed open above, so the open after the sub-handle closes is a real
    // first open.
    module.CloseAdrsTable();
    module.CloseSubAdrsTable();
    EXPECT_TRUE(module.OpenAdrsTable());
}

// The Empty folder has no Adrs.DB and OtherFolder was never made. Both sub opens fail, each
// reports once, and neither leaves a file behind.
TEST_F(DataModuleTest, ExclusiveHandlesNeverCreateATableFile) {
    ASSERT_TRUE(QDir().mkpath(programState().AdrsFolder + "Empty"));
    EXPECT_FALSE(module.OpenSubAdrsTable(book("Empty")));
    EXPECT_FALSE(module.OpenSubSenderTable());
    EXPECT_EQ(shownTexts(), (QStringList{SubAdrsOpenFailure, SubSenderOpenFailure}));
    EXPECT_FALSE(QFile::exists(adrsFile("Empty")));
    EXPECT_FALSE(QFile::exists(programState().OtherFolder + "Sender.DB"));
}

TEST_F(DataModuleTest, TheFirstSenderOpenCreatesTheOtherFolderAndTheTable) {
    // The first shared sender open creates OtherFolder and a Sender.DB with 42 fields.
    module.CreateSenderTable();
    EXPECT_TRUE(module.OpenSenderTable());
    EXPECT_TRUE(QFile::exists(programState().OtherFolder + "Sender.DB"));
    EXPECT_EQ(module.SenderTable->schema().fields.size(), 42u);
    module.CloseSenderTable();
    EXPECT_FALSE(module.SenderTable->isOpen());

    // The exclusive sender handle can use the file once the shared table is closed.
    EXPECT_TRUE(module.OpenSubSenderTable());
    module.CloseSubSenderTable();
    EXPECT_TRUE(recorder.requests.empty());
}

TEST_F(DataModuleTest, ASenderTableUseHoldsOneCountedOpenForItsScope) {
    // With no global module the guard holds a null table and opens nothing.
    EXPECT_EQ(SenderTableUse().table(), nullptr); // no program data module
    module.CreateSenderTable();
    // Must be reset before the test ends, because the pointer refers to a member of this fixture.
    DMZelmot215 = &module;
    {
        // Construction takes one counted open, and leaving the scope gives it back.
        const SenderTableUse use;
        ASSERT_NE(use.table(), nullptr);
        EXPECT_EQ(module.SenderOpenCount, 1);
    }
    EXPECT_EQ(module.SenderOpenCount, 0);
    EXPECT_FALSE(module.SenderTable->isOpen());
    DMZelmot215 = nullptr;
}

// A book folder name from the book list is a plain name below the address-book folder.
TEST_F(DataModuleTest, ABookFolderLeadingOutOfTheAddressBookFolderIsNotOpened) {
    // Outside really exists next to the book folder, so the failure comes from rejecting the name,
    // not from a missing folder. The rejected name leaves AdrsTable null, which the later open and
    // close must handle.
    ASSERT_TRUE(QDir().mkpath(programState().DataFolder + "Outside"));
    module.CreateAdrsTable(book("../Outside"));
    EXPECT_EQ(module.AdrsTable, nullptr);
    EXPECT_FALSE(module.OpenAdrsTable());
    EXPECT_FALSE(module.OpenSubAdrsTable(book("..")));
    EXPECT_EQ(shownTexts(), (QStringList{AdrsOpenFailure, SubAdrsOpenFailure}));
    EXPECT_FALSE(QFile::exists(programState().DataFolder + "Outside/Adrs.DB"));
    module.CloseAdrsTable();
    EXPECT_EQ(module.AdrsOpenCount, 0);
}

TEST_F(DataModuleTest, ConnectLoadsTheSixHistoryListsAndDisconnectUnloadsThem) {
    // CreateStores builds the database, named by the data folder, and the six history lists. Each
    // list gets a file in HistoryFolder and its own item size.
    module.CreateStores();
    ASSERT_NE(module.Database, nullptr);
    EXPECT_EQ(module.Database->DatabaseName(), programState().DataFolder);
    const std::pair<THistoryData*, const char*> lists[] = {
        {module.DptmntHistory.get(), "Dptmnt.mtd"},
        {module.PostHistory.get(), "Post.mtd"},
        {module.HonorHistory.get(), "Honor.mtd"},
        {module.KeywordHistory[0].get(), "Keyword1.mtd"},
        {module.KeywordHistory[1].get(), "Keyword2.mtd"},
        {module.KeywordHistory[2].get(), "Keyword3.mtd"},
    };
    // Item sizes in the same order as the lists above.
    const std::int32_t itemSizes[] = {100, 50, 10, 100, 100, 100};
    for (std::size_t i = 0; i < std::size(lists); ++i) {
        ASSERT_NE(lists[i].first, nullptr) << lists[i].second;
        EXPECT_EQ(lists[i].first->FileName(), programState().HistoryFolder + lists[i].second);
        EXPECT_EQ(lists[i].first->ItemSize(), itemSizes[i]) << lists[i].second;
    }

    // Connect connects the database and loads every list. Disconnect undoes both.
    ASSERT_TRUE(module.Connect());
    EXPECT_TRUE(module.Database->Connected());
    for (const auto& [list, name] : lists)
        EXPECT_TRUE(list->IsLoaded()) << name;

    module.Disconnect();
    EXPECT_FALSE(module.Database->Connected());
    for (const auto& [list, name] : lists)
        EXPECT_FALSE(list->IsLoaded()) << name;

    // FreeStores sets every store pointer back to null.
    module.FreeStores();
    EXPECT_EQ(module.Database, nullptr);
    EXPECT_EQ(module.DptmntHistory, nullptr);
    EXPECT_EQ(module.KeywordHistory[2], nullptr);
}

// One unreadable history makes Connect fail with the database disconnected and no list loaded.
// This includes the lists read before the bad one, since Keyword3 is last. No message box is
// shown.
TEST_F(DataModuleTest, ConnectFailsAndLeavesEverythingUnloadedWhenAHistoryCannotBeRead) {
    struct Case {
        const char* what;
        void (*damage)(const QString& historyFolder);
    } const cases[] = {
        {"a folder in place of a file",
         [](const QString& folder) { QDir().mkpath(folder + "Post.mtd"); }},
        {"a damaged file",
         [](const QString& folder) {
             // Writes five bytes that the history loader cannot read as a list.
             QDir().mkpath(folder);
             QFile file(folder + "Keyword3.mtd");
             file.open(QIODevice::WriteOnly);
             file.write("\x05\x00\x00\x00\x0B", 5);
         }},
    };
    for (const auto& [what, damage] : cases) {
        // Each case gets its own folder and module so the damage of one case cannot reach the
        // next.
        QTemporaryDir folder;
        programState().setDataFolder(folder.path() + "/");
        damage(programState().HistoryFolder);
        TDMZelmot215 fresh;
        fresh.CreateStores();
        EXPECT_FALSE(fresh.Connect()) << what;
        EXPECT_FALSE(fresh.Database->Connected()) << what;
        for (THistoryData* list : {fresh.DptmntHistory.get(), fresh.PostHistory.get(),
                                   fresh.HonorHistory.get(), fresh.KeywordHistory[0].get(),
                                   fresh.KeywordHistory[1].get(), fresh.KeywordHistory[2].get()})
            EXPECT_FALSE(list->IsLoaded()) << what;
    }
    EXPECT_TRUE(recorder.requests.empty());
}

TEST_F(DataModuleTest, ConnectFailsWithoutStoresOrDataFolder) {
    // Without CreateStores there is nothing to connect.
    EXPECT_FALSE(module.Connect());
    // Points the data folder at a path that was never created.
    programState().setDataFolder(data.path() + "/Gone/");
    module.CreateStores();
    EXPECT_FALSE(module.Connect());
    EXPECT_FALSE(module.Database->Connected());
}

// Puts the cursor in edit mode with its fields cleared. FlushAfterPost must return it to Browse
// without storing those cleared fields.
TEST_F(DataModuleTest, FlushAfterPostLeavesEditModeWithoutChangingTheRecord) {
    module.CreateAdrsTable(book("Book1"));
    ASSERT_TRUE(module.OpenAdrsTable());
    appendRecord(*module.AdrsTable, "C1");
    TableCursor cursor(*module.AdrsTable);
    cursor.first();
    cursor.edit();
    cursor.clearFields();
    TDMZelmot215::FlushAfterPost(cursor);
    EXPECT_EQ(cursor.state(), TableState::Browse);
    cursor.first();
    EXPECT_EQ(cursor.field("CustomCode").asString(), AnsiString::fromAscii("C1"));
}

// Destroying a module with both tables open must close them. Otherwise the exclusive open
// afterwards would throw.
TEST_F(DataModuleTest, DestructionClosesEveryTable) {
    {
        TDMZelmot215 owned;
        owned.CreateAdrsTable(book("Book1"));
        ASSERT_TRUE(owned.OpenAdrsTable());
        owned.CreateSenderTable();
        ASSERT_TRUE(owned.OpenSenderTable());
    }
    Table table(adrsFile("Book1"));
    EXPECT_NO_THROW(table.open(TableAccess::Exclusive));
}
