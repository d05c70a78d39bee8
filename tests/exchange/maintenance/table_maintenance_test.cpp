#include "exchange/backup/file_set_copy.h"
#include "exchange/backup/safety_folder_marks.h"
#include "exchange/import/file_import_rules.h"
#include "exchange/maintenance/convert_adrs_pos_rules.h"
#include "exchange/maintenance/convert_kykbn_rules.h"
#include "exchange/maintenance/maintenance_steps.h"
#include "exchange/maintenance/optimize_data.h"
#include "exchange/maintenance/repair_index.h"

#include "platform/table/table_error.h"
#include "tests/exchange/backup/data_folder_fixture.h"
#include "tests/exchange/maintenance/maintenance_fixture.h"
#include "tests/support/immutable_entry.h"
#include "tests/support/keyboard_walk.h"
#include "tests/support/screenshots.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <ostream>

namespace {

const QString SubBookFailure =
    QStringLiteral("アドレス帳ファイルがオープンできませんでした（サブ）  ");
const QString SubSenderFailure =
    QStringLiteral("差出人ファイルがオープンできませんでした（サブ）  ");

class TableMaintenanceTest : public MaintenanceFixture {
public:
    // A handle that another program keeps on a table.
    std::unique_ptr<Table> held;

    // Numbers first.. in the field "Adrs1" (both tables have it), each record with a long
    // "Adrs3", so that deleted records leave room.
    static void fillBook(Table& table, int count, int first = 1) {
        addRecords(table, count, [first](TableCursor& cursor, int i) {
            cursor.field("Adrs1").setString(AnsiString::fromAscii(std::to_string(first + i)));
            cursor.field("Adrs3").setString(AnsiString::fromAscii(std::string(116, 'x')));
        });
    }

    static void deleteEverySecond(Table& table) {
        TableCursor cursor(table);
        TableBatch batch(table);
        cursor.first();
        for (int i = 0; !cursor.eof(); ++i) {
            if (i % 2 == 0)
                cursor.deleteRecord();
            else
                cursor.next();
        }
        batch.commit();
    }

    static std::vector<std::string> numbers(int first, int last, int step) {
        std::vector<std::string> list;
        for (int n = first; n <= last; n += step)
            list.push_back(std::to_string(n));
        return list;
    }

    // Both tables filled and every second record deleted, so that packing shrinks them.
    void fillBothWithGaps(int bookRecords, int senderRecords) {
        fillBook(book(), bookRecords);
        deleteEverySecond(book());
        withSenderTable([&](Table& sender) {
            fillBook(sender, senderRecords);
            deleteEverySecond(sender);
        });
    }

    // A work that fails on the table file of that name and does nothing elsewhere.
    static TableWork failingOn(const char* fileName) {
        return [fileName](Table& table) {
            if (QFileInfo(table.filePath()).fileName() == QLatin1String(fileName))
                throw ETableError(QStringLiteral("injected failure"));
        };
    }

    // What the address-book window expects after any run: its table open once, nothing else.
    void expectTablesAsBefore() {
        EXPECT_TRUE(book().isOpen());
        EXPECT_EQ(module->AdrsOpenCount, 1);
        EXPECT_EQ(module->SenderOpenCount, 0);
        EXPECT_FALSE(module->SubAdrsTable);
        EXPECT_FALSE(module->SubSenderTable);
    }
};

} // namespace

TEST_F(TableMaintenanceTest, OptimisationShrinksBothTablesAndKeepsEveryOtherRecord) {
    fillBothWithGaps(600, 200);
    const qint64 bookBefore = QFileInfo(bookPath("Book1")).size();
    const qint64 senderBefore = QFileInfo(senderPath()).size();

    TOptimizeDataRules rules(programState());
    EXPECT_EQ(rules.Optimize(), MaintenanceOutcome::Done);

    EXPECT_LT(QFileInfo(bookPath("Book1")).size(), bookBefore);
    EXPECT_LT(QFileInfo(senderPath()).size(), senderBefore);
    EXPECT_EQ(column(book(), "Adrs1"), numbers(2, 600, 2));
    withSenderTable([&](Table& sender) { EXPECT_EQ(column(sender, "Adrs1"), numbers(2, 200, 2)); });
    expectTablesAsBefore();
    // The safety copy holds the tables as they were before the pack.
    EXPECT_EQ(columnOfFile(safetyPath("backup.opt/", "Adrs/Book1/Adrs.DB"), "Adrs1"),
              numbers(2, 600, 2));
    EXPECT_EQ(columnOfFile(safetyPath("backup.opt/", "Other/Sender.DB"), "Adrs1"),
              numbers(2, 200, 2));
    EXPECT_FALSE(QFileInfo::exists(safetyPath("backup.opt/", "Adrs/Book2")))
        << "only the open book is touched";
}

TEST_F(TableMaintenanceTest, EveryRunReplacesTheSafetyCopyAndCreatesAMissingSenderTable) {
    ASSERT_FALSE(QFileInfo::exists(senderPath()));
    fillBook(book(), 3);
    TOptimizeDataRules rules(programState());
    EXPECT_EQ(rules.Optimize(), MaintenanceOutcome::Done);
    EXPECT_TRUE(QFileInfo::exists(senderPath()));
    fillBook(book(), 2, 4);
    EXPECT_EQ(rules.Optimize(), MaintenanceOutcome::Done);
    EXPECT_EQ(columnOfFile(safetyPath("backup.opt/", "Adrs/Book1/Adrs.DB"), "Adrs1"),
              numbers(1, 5, 1));

    TRepairIndexRules repair(programState());
    EXPECT_EQ(repair.Repair(QStringLiteral("Book1"), false), MaintenanceOutcome::Done);
    fillBook(book(), 1, 6);
    EXPECT_EQ(repair.Repair(QStringLiteral("Book1"), false), MaintenanceOutcome::Done);
    EXPECT_EQ(columnOfFile(safetyPath("backup.rep/", "Adrs/Book1/Adrs.DB"), "Adrs1"),
              numbers(1, 6, 1));
    expectTablesAsBefore();
}

namespace {

// A tool that makes a safety copy, with its folder and whether the copy holds the sender table;
// makeCopy runs the tool on the open book and answers whether it made its copy.
struct SafetyCopyTool {
    const char* folder;
    bool withSender;
    std::function<bool()> makeCopy;
};

std::vector<SafetyCopyTool> safetyCopyTools() {
    return {
        {"backup.opt/", true,
         [] { return TOptimizeDataRules(programState()).Optimize() == MaintenanceOutcome::Done; }},
        {"backup.rep/", false,
         [] {
             return TRepairIndexRules(programState()).Repair(QStringLiteral("Book1"), false) ==
                    MaintenanceOutcome::Done;
         }},
        {"backup.kyk/", true, [] { return TConvertKykbnRules(programState()).MakeSafetyCopy(); }},
        {"backup.cap/", false,
         [] { return TConvertAdrsPosRules(programState(), {}).MakeSafetyCopy(); }},
        {"backup.imp/", false, [] { return MakeImportSafetyCopy(programState()); }},
    };
}

// The names of the entries beside a safety folder ("backup.imp/"): those that begin with its
// name and a dot.
QStringList entriesBeside(const char* safetyFolder) {
    const QString name = QString::fromLatin1(safetyFolder).chopped(1);
    return QDir(programState().DataFolder)
        .entryList({name + ".*"}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

} // namespace

// A safety folder holds the copy of its tool's last run alone: a book an earlier run copied, the
// sender table a run that did not copy it left, go with the copy they were part of, so that a
// restore from it brings back what the last run changed and nothing else.
TEST_F(TableMaintenanceTest, ASafetyFolderHoldsTheLastRunsCopyAlone) {
    ASSERT_TRUE(EnsureSenderTableFile(programState().OtherFolder));
    for (const SafetyCopyTool& tool : safetyCopyTools()) {
        SCOPED_TRACE(tool.folder);
        const ProgramState& state = programState();
        ASSERT_TRUE(
            MakeSafetyCopy(state, QString::fromLatin1(tool.folder), &state.AddressBooks[2], true));
        ASSERT_TRUE(tool.makeCopy());
        const QString copy = safetyPath(tool.folder, "");
        EXPECT_EQ(QDir(copy + "Adrs").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{"Book1"});
        EXPECT_EQ(QFileInfo::exists(copy + "Other"), tool.withSender);
        EXPECT_EQ(QDir(state.DataFolder).entryList({"backup.*"}, QDir::AllEntries),
                  QDir(state.DataFolder).entryList({"backup.???"}, QDir::AllEntries))
            << "nothing is left beside the safety folders";
    }
}

// A safety copy removes only the folders it made itself. What the user keeps beside the safety
// folder stays as it was through runs that each replace the copy before them: an older copy kept
// as ".old", a folder at ".new", entries under the names the program works under, a file among
// them, and a folder holding a copy of the program's mark made under another name.
TEST_F(TableMaintenanceTest, EveryToolLeavesTheUsersEntriesBesideItsSafetyFolder) {
    ASSERT_TRUE(EnsureSenderTableFile(programState().OtherFolder));
    fillBook(book(), 40);
    for (const SafetyCopyTool& tool : safetyCopyTools()) {
        SCOPED_TRACE(tool.folder);
        const QString name = QString::fromLatin1(tool.folder).chopped(1);
        const QString beside = programState().DataFolder + name;
        const std::map<QString, QByteArray> users{
            {".old/README.txt", "the copy of the book before the spring's changes"},
            {".old/Adrs/Book1/Adrs.DB", readFile(bookPath("Book1"))},
            {".new/README.txt", "a folder of mine"},
            {".work1/notes.txt", "mine too"},
            {".work2", "a file of mine"},
            {".work3/Zelmot215.work", (name + ".work7").toUtf8()},
        };
        for (const auto& [entry, bytes] : users)
            writeFile(beside + entry, bytes);
        const QStringList entriesBefore = entriesBeside(tool.folder);
        for (int run = 1; run <= 2; ++run)
            ASSERT_TRUE(tool.makeCopy()) << run;

        for (const auto& [entry, bytes] : users)
            EXPECT_EQ(readFile(beside + entry), bytes) << entry.toStdString();
        EXPECT_EQ(entriesBeside(tool.folder), entriesBefore) << "no work folder is left";
        EXPECT_EQ(QDir(beside + "/Adrs").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{"Book1"});
        EXPECT_EQ(columnOfFile(beside + "/Adrs/Book1/Adrs.DB", "Adrs1"), numbers(1, 40, 1));
    }
}

// A copy before the import's that cannot be removed stays beside the safety folder, known as
// the program's own, and keeps no later import from its copy: two imports into another book each
// make theirs.
TEST_F(TableMaintenanceTest, AnEarlierCopyThatCannotBeRemovedKeepsNoImportFromItsCopy) {
    fillBook(book(), 2);
    ASSERT_TRUE(MakeImportSafetyCopy(programState()));
    const ImmutableEntry stuck(safetyPath("backup.imp/", "Adrs/Book1/Adrs.DB"));
    if (!stuck.held())
        GTEST_SKIP() << "this file system cannot keep a file from being removed";
    ASSERT_NO_FATAL_FAILURE(openBook(2));
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        fillBook(book(), 1, run);
        QString failure;
        EXPECT_TRUE(MakeImportSafetyCopy(programState(), &failure)) << failure.toStdString();
        EXPECT_EQ(QDir(safetyPath("backup.imp/", "Adrs"))
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{"Book2"});
        EXPECT_EQ(columnOfFile(safetyPath("backup.imp/", "Adrs/Book2/Adrs.DB"), "Adrs1"),
                  numbers(1, run, 1));
    }
    const QStringList left = entriesBeside("backup.imp/");
    ASSERT_EQ(left.size(), 1) << left.join(' ').toStdString();
    const QString earlier = programState().DataFolder + left.front();
    EXPECT_TRUE(IsOwnWorkFolder(earlier)) << "a later run removes it once it can go";
    EXPECT_EQ(columnOfFile(earlier + "/Adrs/Book1/Adrs.DB", "Adrs1"), numbers(1, 2, 1));
}

// Each step that can fail ends the run as a failure, never as done; after it the window's
// table is open as before and no second handle is left.
TEST_F(TableMaintenanceTest, OptimisationFailuresAreReportedAtEveryStep) {
    struct Case {
        const char* what;
        std::function<void(TableMaintenanceTest&, TOptimizeDataRules&)> inject;
        MaintenanceOutcome outcome;
        QString dataModuleMessage;
    };
    const Case cases[] = {
        {"safety copy",
         [](TableMaintenanceTest& t, TOptimizeDataRules&) {
             QFile blocker(t.safetyPath("backup.opt", ""));
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
         },
         MaintenanceOutcome::SafetyCopyFailed,
         {}},
        {"book held elsewhere",
         [](TableMaintenanceTest& t, TOptimizeDataRules&) {
             t.held = std::make_unique<Table>(t.bookPath("Book1"));
             t.held->open();
         },
         MaintenanceOutcome::Failed, SubBookFailure},
        {"sender held elsewhere",
         [](TableMaintenanceTest& t, TOptimizeDataRules&) {
             ASSERT_TRUE(EnsureSenderTableFile(programState().OtherFolder));
             t.held = std::make_unique<Table>(t.senderPath());
             t.held->open();
         },
         MaintenanceOutcome::Failed, SubSenderFailure},
        {"book pack",
         [](TableMaintenanceTest&, TOptimizeDataRules& r) { r.PackTable = failingOn("Adrs.DB"); },
         MaintenanceOutcome::Failed,
         {}},
        {"sender pack",
         [](TableMaintenanceTest&, TOptimizeDataRules& r) { r.PackTable = failingOn("Sender.DB"); },
         MaintenanceOutcome::Failed,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(programState().DataFolder + "backup.opt").removeRecursively();
        QFile::remove(programState().DataFolder + "backup.opt");
        TOptimizeDataRules rules(programState());
        c.inject(*this, rules);
        if (!c.dataModuleMessage.isEmpty())
            boxes.expect(c.dataModuleMessage);
        EXPECT_EQ(rules.Optimize(), c.outcome);
        held.reset();
        expectTablesAsBefore();
    }
}

TEST_F(TableMaintenanceTest, RepairListsTheBooksAndRebuildsOnlyWhatIsChecked) {
    TRepairIndexRules rules(programState());
    EXPECT_EQ(rules.BookNames(), QStringList({"Book1", "Book2"}));
    EXPECT_EQ(rules.OpenBookRow(), 0) << "the book waiting for deletion has no row";

    fillBook(book(), 3);
    ASSERT_TRUE(EnsureSenderTableFile(programState().OtherFolder));
    std::vector<QString> rebuilt;
    rules.RebuildIndexes = [&](Table& table) {
        rebuilt.push_back(table.filePath());
        table.repairIndexes();
    };

    EXPECT_EQ(rules.Repair(QStringLiteral("Book2"), false), MaintenanceOutcome::Done);
    EXPECT_FALSE(rules.RepairedOpenBook());
    EXPECT_EQ(rebuilt, std::vector<QString>{bookPath("Book2")});
    EXPECT_TRUE(QFileInfo::exists(safetyPath("backup.rep/", "Adrs/Book2/Adrs.DB")));
    EXPECT_FALSE(QFileInfo::exists(safetyPath("backup.rep/", "Other")));

    rebuilt.clear();
    EXPECT_EQ(rules.Repair(std::nullopt, true), MaintenanceOutcome::Done);
    EXPECT_FALSE(rules.RepairedOpenBook());
    EXPECT_EQ(rebuilt, std::vector<QString>{senderPath()});
    EXPECT_TRUE(QFileInfo::exists(safetyPath("backup.rep/", "Other/Sender.DB")));

    rebuilt.clear();
    EXPECT_EQ(rules.Repair(QStringLiteral("Book1"), true), MaintenanceOutcome::Done);
    EXPECT_TRUE(rules.RepairedOpenBook());
    EXPECT_EQ(rebuilt, (std::vector<QString>{bookPath("Book1"), senderPath()}));
    EXPECT_EQ(column(book(), "Adrs1"), numbers(1, 3, 1));
    expectTablesAsBefore();
}

TEST_F(TableMaintenanceTest, RepairFailuresAreReportedAtEveryStep) {
    ASSERT_TRUE(EnsureSenderTableFile(programState().OtherFolder));
    struct Case {
        const char* what;
        const char* book;
        std::function<void(TableMaintenanceTest&, TRepairIndexRules&)> inject;
        MaintenanceOutcome outcome;
        QString dataModuleMessage;
    };
    const Case cases[] = {
        {"safety copy",
         "Book2",
         [](TableMaintenanceTest& t, TRepairIndexRules&) {
             QFile blocker(t.safetyPath("backup.rep", ""));
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
         },
         MaintenanceOutcome::SafetyCopyFailed,
         {}},
        {"open book held elsewhere", "Book1",
         [](TableMaintenanceTest& t, TRepairIndexRules&) {
             t.held = std::make_unique<Table>(t.bookPath("Book1"));
             t.held->open();
         },
         MaintenanceOutcome::Failed, SubBookFailure},
        {"other book held elsewhere", "Book2",
         [](TableMaintenanceTest& t, TRepairIndexRules&) {
             t.held = std::make_unique<Table>(t.bookPath("Book2"));
             t.held->open();
         },
         MaintenanceOutcome::Failed, SubBookFailure},
        {"open book rebuild",
         "Book1",
         [](TableMaintenanceTest&, TRepairIndexRules& r) {
             r.RebuildIndexes = failingOn("Adrs.DB");
         },
         MaintenanceOutcome::Failed,
         {}},
        {"sender rebuild",
         "Book2",
         [](TableMaintenanceTest&, TRepairIndexRules& r) {
             r.RebuildIndexes = failingOn("Sender.DB");
         },
         MaintenanceOutcome::Failed,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(programState().DataFolder + "backup.rep").removeRecursively();
        QFile::remove(programState().DataFolder + "backup.rep");
        TRepairIndexRules rules(programState());
        c.inject(*this, rules);
        if (!c.dataModuleMessage.isEmpty())
            boxes.expect(c.dataModuleMessage);
        EXPECT_EQ(rules.Repair(QString::fromLatin1(c.book), true), c.outcome);
        held.reset();
        expectTablesAsBefore();
    }
}

TEST_F(TableMaintenanceTest, TheOptimisationDialogAsksClosesTheWindowsAndTellsTheEnd) {
    int closeRequests = 0;
    bool windowsClose = false;
    TOptimizeData dialog(nullptr, [&] {
        ++closeRequests;
        return windowsClose;
    });
    saveScreenshot(dialog, "TOptimizeData");
    EXPECT_EQ(dialog.windowTitle(), "データの最適化");

    boxes.expect(TOptimizeDataRules::QuestionText, MessageBoxResult::No);
    dialog.btnOptimize->click();
    EXPECT_EQ(closeRequests, 0);

    boxes.expect(TOptimizeDataRules::QuestionText, MessageBoxResult::Yes);
    dialog.btnOptimize->click();
    EXPECT_EQ(closeRequests, 1) << "a window that stays open stops the run silently";
    EXPECT_FALSE(QFileInfo::exists(safetyPath("backup.opt", "")));

    windowsClose = true;
    dialog.Rules.PackTable = failingOn("Sender.DB");
    boxes.expect(TOptimizeDataRules::QuestionText, MessageBoxResult::Yes)
        .expect(TOptimizeDataRules::FailureText);
    dialog.btnOptimize->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "the dialog stays open";

    QFile::remove(safetyPath("backup.opt", ""));
    QDir(safetyPath("backup.opt", "")).removeRecursively();
    QFile blocker(safetyPath("backup.opt", ""));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    boxes.expect(TOptimizeDataRules::QuestionText, MessageBoxResult::Yes)
        .expect(SafetyCopyFailedText);
    dialog.btnOptimize->click();
    blocker.remove();

    dialog.Rules.PackTable = [](Table& table) { table.pack(); };
    boxes.expect(TOptimizeDataRules::QuestionText, MessageBoxResult::Yes)
        .expect(TOptimizeDataRules::CompletionText);
    dialog.btnOptimize->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const auto completions = std::count_if(
        boxes.requests().begin(), boxes.requests().end(), [](const MessageBoxRequest& request) {
            return request.text == QString::fromUtf8(TOptimizeDataRules::CompletionText);
        });
    EXPECT_EQ(completions, 1) << "only the run that succeeded tells of its completion";
}

TEST_F(TableMaintenanceTest, TheRepairDialogNeedsABoxAndABook) {
    ASSERT_TRUE(EnsureSenderTableFile(programState().OtherFolder));
    TRepairIndex dialog(nullptr, [] { return true; });
    ASSERT_EQ(dialog.lvAdrs->count(), 2);
    EXPECT_EQ(dialog.lvAdrs->currentRow(), 0);
    EXPECT_TRUE(dialog.lvAdrs->selectedItems().isEmpty()) << "the open book has the focus only";
    EXPECT_TRUE(dialog.chkAdrs->isChecked());
    EXPECT_TRUE(dialog.chkSender->isChecked());
    saveScreenshot(dialog, "TRepairIndex");

    struct BoxCase {
        bool adrs;
        bool sender;
        bool buttonEnabled;
    };
    for (const BoxCase& c : {BoxCase{false, false, false}, BoxCase{false, true, true},
                             BoxCase{true, false, true}, BoxCase{true, true, true}}) {
        if (dialog.chkAdrs->isChecked() != c.adrs)
            dialog.chkAdrs->click();
        if (dialog.chkSender->isChecked() != c.sender)
            dialog.chkSender->click();
        EXPECT_EQ(dialog.btnRepair->isEnabled(), c.buttonEnabled) << c.adrs << c.sender;
        EXPECT_EQ(dialog.lvAdrs->isEnabled(), c.adrs);
    }

    boxes.expect(TRepairIndexRules::NoBookText);
    dialog.btnRepair->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    dialog.lvAdrs->setCurrentRow(1);
    dialog.Rules.RebuildIndexes = failingOn("Adrs.DB");
    boxes.expect(TRepairIndexRules::QuestionText, MessageBoxResult::Yes)
        .expect(TRepairIndexRules::FailureText);
    dialog.btnRepair->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    dialog.Rules.RebuildIndexes = [](Table& table) { table.repairIndexes(); };
    boxes.expect(TRepairIndexRules::QuestionText, MessageBoxResult::Yes)
        .expect(TRepairIndexRules::CompletionText);
    dialog.btnRepair->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.RepairedOpenBook());
}

namespace {

// A link on the way of a safety copy, put in place in the data folder `data` (ending with "/")
// with `outside` (ending with "/"), a folder beside it.
struct SafetyLinkCase {
    const char* what;
    std::function<void(const QString& data, const QString& outside)> setUp;
};

void linkEntry(const QString& target, const QString& at) {
    std::filesystem::create_symlink(target.toStdString(), at.toStdString());
}

// The folder of the data folder moved outside, a link left in its place.
std::function<void(const QString&, const QString&)> movedOutside(const QString& folder) {
    return [folder](const QString& data, const QString& outside) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(outside + folder).path()));
        ASSERT_TRUE(QDir().rename(data + folder, outside + folder)) << folder.toStdString();
        linkEntry(outside + folder, data + folder);
    };
}

// The safety folder's entry `entry` a link to a folder outside.
std::function<void(const QString&, const QString&)> safetyEntryLinked(const QString& entry) {
    return [entry](const QString& data, const QString& outside) {
        const QString at = QDir::cleanPath(data + "backup.opt/" + entry);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(at).path()));
        ASSERT_TRUE(QDir().mkpath(outside + "linked"));
        linkEntry(outside + "linked", at);
    };
}

void PrintTo(const SafetyLinkCase& c, std::ostream* os) {
    *os << c.what;
}

class SafetyCopyLinkTest : public TableMaintenanceTest,
                           public testing::WithParamInterface<SafetyLinkCase> {};

const SafetyLinkCase SafetyLinkCases[] = {
    {"the safety folder a link", safetyEntryLinked("")},
    {"the data folder's Adrs/ a link", movedOutside("Adrs")},
    {"the book's folder a link", movedOutside("Adrs/Book1")},
    {"the data folder's Other/ a link", movedOutside("Other")},
};

// Links that an earlier copy holds: the copy goes whole, its links with it, none followed.
const SafetyLinkCase EarlierCopyLinkCases[] = {
    {"its Adrs/ a link", safetyEntryLinked("Adrs")},
    {"its book folder a link", safetyEntryLinked("Adrs/Book1")},
    {"its Other/ a link", safetyEntryLinked("Other")},
    {"the book's earlier copy a link to a file outside",
     [](const QString& data, const QString& outside) {
         writeFile(outside + "Adrs.DB", "outside");
         ASSERT_TRUE(QDir().mkpath(data + "backup.opt/Adrs/Book1"));
         linkEntry(outside + "Adrs.DB", data + "backup.opt/Adrs/Book1/Adrs.DB");
     }},
    {"a link of the user's under the name of a work folder",
     [](const QString& data, const QString& outside) {
         ASSERT_TRUE(QDir().mkpath(outside + "linked"));
         linkEntry(outside + "linked", data + "backup.opt.work1");
     }},
};

} // namespace

// A safety copy reads its tables and writes its copies only inside the data folder: a link on
// the way of either refuses it, and the tool then stops before it changes a table.
TEST_P(SafetyCopyLinkTest, ALinkOnTheWayStopsTheToolBeforeItChangesATable) {
    fillBothWithGaps(20, 20);
    const QString data = programState().DataFolder;
    const QString outside = root + "/outside/";
    ASSERT_TRUE(QDir().mkpath(outside));
    const QByteArray bookBefore = readFile(bookPath("Book1"));
    const QByteArray senderBefore = readFile(senderPath());
    GetParam().setUp(data, outside);
    const std::map<QString, QByteArray> outsideBefore = treeOf(outside);

    TOptimizeDataRules rules(programState());
    EXPECT_EQ(rules.Optimize(), MaintenanceOutcome::SafetyCopyFailed);

    EXPECT_EQ(treeOf(outside), outsideBefore) << "nothing is written outside the data folder";
    EXPECT_EQ(readFile(bookPath("Book1")), bookBefore);
    EXPECT_EQ(readFile(senderPath()), senderBefore);
    expectTablesAsBefore();
}

INSTANTIATE_TEST_SUITE_P(Links, SafetyCopyLinkTest, testing::ValuesIn(SafetyLinkCases),
                         [](const testing::TestParamInfo<SafetyLinkCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

class EarlierCopyLinkTest : public SafetyCopyLinkTest {};

// The copy that a run replaces goes whole: a link it holds is removed as a link, nothing outside
// the data folder is read, written or removed, a link beside the safety folder stays the user's,
// and the new copy holds the tables as they were.
TEST_P(EarlierCopyLinkTest, TheEarlierCopyGoesWithItsLinksAndNothingOutsideIsTouched) {
    fillBothWithGaps(20, 20);
    const QString data = programState().DataFolder;
    const QString outside = root + "/outside/";
    ASSERT_TRUE(QDir().mkpath(outside));
    const std::vector<std::string> bookBefore = column(book(), "Adrs1");
    GetParam().setUp(data, outside);
    const std::map<QString, QByteArray> outsideBefore = treeOf(outside);
    const QStringList besideBefore = entriesBeside("backup.opt/");

    TOptimizeDataRules rules(programState());
    EXPECT_EQ(rules.Optimize(), MaintenanceOutcome::Done);

    EXPECT_EQ(treeOf(outside), outsideBefore);
    EXPECT_EQ(columnOfFile(safetyPath("backup.opt/", "Adrs/Book1/Adrs.DB"), "Adrs1"), bookBefore);
    EXPECT_TRUE(IsPlainFile(safetyPath("backup.opt/", "Other/Sender.DB")));
    EXPECT_EQ(entriesBeside("backup.opt/"), besideBefore);
}

INSTANTIATE_TEST_SUITE_P(Links, EarlierCopyLinkTest, testing::ValuesIn(EarlierCopyLinkCases),
                         [](const testing::TestParamInfo<SafetyLinkCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// Every tool that changes a table makes its safety copy by the same rule: its safety folder a
// link to a folder outside refuses the copy, and nothing arrives in that folder.
TEST_F(TableMaintenanceTest, EveryToolRefusesASafetyFolderThatIsALink) {
    ASSERT_TRUE(EnsureSenderTableFile(programState().OtherFolder));
    struct Tool {
        const char* folder;
        std::function<bool()> makeCopy;
    };
    const Tool tools[] = {
        {"backup.opt",
         [] {
             return TOptimizeDataRules(programState()).Optimize() !=
                    MaintenanceOutcome::SafetyCopyFailed;
         }},
        {"backup.rep",
         [] {
             return TRepairIndexRules(programState()).Repair(QStringLiteral("Book2"), true) !=
                    MaintenanceOutcome::SafetyCopyFailed;
         }},
        {"backup.kyk", [] { return TConvertKykbnRules(programState()).MakeSafetyCopy(); }},
        {"backup.cap", [] { return TConvertAdrsPosRules(programState(), {}).MakeSafetyCopy(); }},
        {"backup.imp", [] { return MakeImportSafetyCopy(programState()); }},
    };
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.folder);
        const QString outside = root + "/outside/" + tool.folder;
        ASSERT_TRUE(QDir().mkpath(outside));
        linkEntry(outside, programState().DataFolder + tool.folder);
        EXPECT_FALSE(tool.makeCopy());
        EXPECT_TRUE(QDir(outside).isEmpty());
        expectTablesAsBefore();
    }
}

// The safety copy of a read-only book is the program's own file, writable for its owner, so
// that the next copy replaces it; a copy left read-only by an earlier run is replaced all the
// same. A copy that cannot be made names what it could not make and why.
TEST_F(TableMaintenanceTest, TheSafetyCopyIsReplacedWhateverModeTheLastOneHad) {
    const QString copy = safetyPath("backup.imp/", "Adrs/Book1/Adrs.DB");
    const QFileDevice::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(bookPath("Book1"), readOnly));
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        addRecords(book(), 1, [](TableCursor& cursor, int) {
            cursor.field("NameKanji").setString(AnsiString::fromAscii("copied"));
        });
        QString failure;
        EXPECT_TRUE(MakeImportSafetyCopy(programState(), &failure)) << failure.toStdString();
        EXPECT_TRUE(QFile::permissions(copy).testFlag(QFile::WriteOwner));
        Table copied(copy);
        copied.open();
        EXPECT_EQ(copied.recordCount(), book().recordCount());
        copied.close();
        // As a copy of an earlier version left it.
        ASSERT_TRUE(QFile::setPermissions(copy, readOnly));
    }
    ASSERT_TRUE(QFile::setPermissions(bookPath("Book1"), readOnly | QFile::WriteOwner));

    const QString folder = safetyPath("backup.imp/", "");
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder.chopped(1));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString failure;
    EXPECT_FALSE(MakeImportSafetyCopy(programState(), &failure));
    EXPECT_EQ(failure, QStringLiteral("フォルダー %1 を作成できません  ").arg(folder));
    EXPECT_EQ(SafetyCopyFailedMessage(failure),
              QStringLiteral("作業前のバックアップを作成できませんでした  \r\n"
                             "処理を中止します  \r\n\r\n") +
                  failure);
}

// By the keyboard alone: Enter in the last box moves on to 修復, one more Enter runs the repair
// once; Escape closes the dialog.
TEST_F(TableMaintenanceTest, TheRepairDialogIsReachedAndRunByEnter) {
    ASSERT_TRUE(EnsureSenderTableFile(programState().OtherFolder));
    TRepairIndex dialog(nullptr, [] { return true; });
    dialog.lvAdrs->setCurrentRow(1);
    boxes.expect(TRepairIndexRules::QuestionText, MessageBoxResult::Yes)
        .expect(TRepairIndexRules::CompletionText);
    const EnterWalk walk = walkByEnterToButton(dialog, *dialog.chkSender, *dialog.btnRepair);
    EXPECT_EQ(walk.entersToButton, 1) << walk.path;
    EXPECT_EQ(walk.presses, 1) << walk.path;
    EXPECT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    TRepairIndex again(nullptr, [] { return true; });
    EXPECT_TRUE(escapeRejects(again));
}
