/*
 * Runs the address-book window's maintenance actions, with their dialogs clicked through by
 * WhenModal callbacks and the expected message boxes queued in boxes, and checks whether the shown
 * list is rebuilt. Records are first written to the shared table behind the window, so a rebuild
 * shows as a higher row count and the selection going back to row 0. The index repair rebuilds the
 * list only when it is run on the open book; optimize and the two conversions rebuild it after OK.
 */
#include "exchange/maintenance/convert_adrs_pos.h"
#include "exchange/maintenance/convert_kykbn.h"
#include "exchange/maintenance/optimize_data.h"
#include "exchange/maintenance/repair_index.h"

#include "tests/shell/addresslist/address_list_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/scripted_seams.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

namespace {

class AddressListMaintenanceTest : public AddressListFixture {
public:
    // Records written behind the window's back: the list shows them only once it is rebuilt.
    void addUnseenRecords(int count) {
        addNamedRecords(count);
        // The row count must not have moved, so a later rise can only come from a rebuild.
        ASSERT_EQ(window->Book.GetRowCount(), shownRows);
    }

    // The list as it stands, with one row selected that is not the first.
    TAddressList& openListOfThree() {
        TAddressList& list = openWindow();
        addNamedRecords(3);
        reload();
        // Selecting row 2 rather than 0 makes a rebuild visible, since the rebuild leaves row 0
        // selected.
        list.Book.SelectRow(2, true, false);
        shownRows = list.Book.GetRowCount();
        return list;
    }

    int shownRows = 0;
    ScriptedMessageBoxes boxes;
};

} // namespace

TEST_F(AddressListMaintenanceTest, TheRepairRefreshesTheListOnlyForTheOpenBook) {
    TAddressList& list = openListOfThree();
    // Book2 gets a table file of its own, so the repair has a second book to act on.
    ASSERT_TRUE(EnsureAdrsTableFile(programState().AdrsFolder + "Book2"));
    addUnseenRecords(2);
    // Row 1 of the dialog's list comes first and leaves the window alone. Row 0 comes next, after
    // which the list shows the two unseen records.
    for (const int row : {1, 0}) {
        const WhenModal<TRepairIndex> repair([row](TRepairIndex& dialog) {
            dialog.chkSender->click();
            dialog.lvAdrs->setCurrentRow(row);
            dialog.btnRepair->click();
        });
        boxes.expect(TRepairIndexRules::QuestionText, MessageBoxResult::Yes)
            .expect(TRepairIndexRules::CompletionText);
        list.actRepairIndex->trigger();
        if (row == 1) {
            EXPECT_EQ(list.Book.GetRowCount(), shownRows) << "another book: the list is left alone";
            EXPECT_EQ(list.Book.GetFirstSelectedRow(), 2);
        }
    }
    EXPECT_EQ(list.Book.GetRowCount(), shownRows + 2) << "the open book: the list is rebuilt";
    EXPECT_EQ(list.Book.GetFirstSelectedRow(), 0);
    EXPECT_TRUE(DMZelmot215->AdrsTable->isOpen());
}

TEST_F(AddressListMaintenanceTest, TheOtherToolsRefreshTheListAfterOk) {
    programState().ExeFolder = QString::fromStdString(programFolder());
    TAddressList& list = openListOfThree();
    // Records are added unseen before each tool; after OK the list shows them.
    {
        addUnseenRecords(2);
        const WhenModal<TOptimizeData> dialog([](TOptimizeData& d) { d.btnOptimize->click(); });
        boxes.expect(TOptimizeDataRules::QuestionText, MessageBoxResult::Yes)
            .expect(TOptimizeDataRules::CompletionText);
        list.actOptimize->trigger();
        EXPECT_EQ(list.Book.GetRowCount(), shownRows + 2);
        EXPECT_EQ(list.Book.GetFirstSelectedRow(), 0);
    }
    {
        // The count and a selection of row 1 are taken afresh, so this tool's rebuild can be told
        // apart from the last one.
        shownRows = list.Book.GetRowCount();
        list.Book.SelectRow(1, true, false);
        addUnseenRecords(1);
        const WhenModal<TConvertKykbn> dialog([](TConvertKykbn& d) { d.btnConvert->click(); });
        boxes.expect(TConvertKykbnRules::QuestionText, MessageBoxResult::Yes).expect(QString());
        list.actConvertKykbn->trigger();
        EXPECT_EQ(list.Book.GetRowCount(), shownRows + 1);
        EXPECT_EQ(list.Book.GetFirstSelectedRow(), 0);
    }
    {
        // The postal-code look-up of the phone-book search knows the large-volume office's
        // code, which therefore stays; the outdated town code is replaced.
        const auto office = addRecord([](TableCursor& c) {
            setText(c, AdrsField::Tdfkn, "東京都");
            setText(c, AdrsField::Adrs1, "千代田区");
            setText(c, AdrsField::Adrs2, "丸の内一丁目１－１");
            setText(c, AdrsField::Pos, "1008901");
        });
        const auto town = addRecord([](TableCursor& c) {
            setText(c, AdrsField::Tdfkn, "東京都");
            setText(c, AdrsField::Adrs1, "千代田区");
            setText(c, AdrsField::Adrs2, "丸の内一丁目１－１");
            setText(c, AdrsField::Pos, "1000000");
        });
        // Taken after both records are added, so the two extra rows expected below are these two
        // records, shown only after the conversion.
        shownRows = list.Book.GetRowCount();
        const WhenModal<TConvertAdrsPos> dialog([](TConvertAdrsPos& d) { d.btnConvert->click(); });
        boxes.expect(TConvertAdrsPosRules::QuestionText, MessageBoxResult::Yes).expect(QString());
        list.actConvertAdrsPos->trigger();
        EXPECT_EQ(list.Book.GetRowCount(), shownRows + 2);
        TableCursor cursor(*DMZelmot215->AdrsTable);
        // Each record is found by the RecNo that addRecord returned.
        ASSERT_TRUE(cursor.findKey({TableValue(office)}));
        EXPECT_EQ(adrsField(cursor, AdrsField::Pos).asString(), AnsiString::fromAscii("1008901"));
        ASSERT_TRUE(cursor.findKey({TableValue(town)}));
        EXPECT_EQ(adrsField(cursor, AdrsField::Pos).asString(), AnsiString::fromAscii("1000005"));
    }
}
