/*
 * Tests the address-copy dialog against a book of 100 rows, an empty destination book and a book
 * pending deletion. Each test builds the dialog directly or through the window's action. It
 * scripts every message box the dialog raises before the click that raises it, then checks the
 * range fields, the settings file's "ADRS COPY" section, the destination's row count and whether
 * the modeless window is still open. The tests show that stored choices are read and corrected
 * when the dialog opens, and written back after a completed run but not after Cancel.
 */
#include "shell/maintenance/address_copy.h"

#include "common/app/modeless_windows.h"
#include "platform/ini_file.h"
#include "tests/shell/addresslist/address_list_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/keyboard_walk.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Built once from the rules' own UTF-8 constant, so each scripted expectation matches the exact
// text the dialog shows.
const QString CopyStartQuestion = QString::fromUtf8(TAddressCopyRules::StartQuestion);

// Book1 open with 100 rows, Book2 an empty destination, Book3 marked deleted.
class AddressCopyForm : public AddressListFixture {
protected:
    void SetUp() override {
        AddressListFixture::SetUp();
        // Book3 is marked DeletePending, so the destination list must leave it out; the first test
        // expects just one destination.
        programState().AddressBooks.push_back(
            {AnsiString(), AnsiString::fromAscii("Book3"), AddressBookEntry::DeletePending});
        openWindow();
        addNamedRecords(100);
        reload();
        // An empty table in Book2's folder gives each copy a destination that starts at zero rows,
        // which is what destinationCount compares against.
        Table::create(programState().AdrsFolder + "Book2/Adrs.DB", AdrsTableSchema());
    }

    // Tests write the stored choices through this before a dialog is built, and read them back
    // after it closes.
    IniFile ini() { return IniFile(programSettingsFile()); }

    // The sub table is closed again after counting, so the dialog can open Book2 itself on a later
    // run.
    std::int64_t destinationCount() {
        EXPECT_TRUE(DMZelmot215->OpenSubAdrsTable(AnsiString::fromAscii("Book2")));
        TableCursor c(*DMZelmot215->SubAdrsTable);
        const std::int64_t count = c.recordCount();
        DMZelmot215->CloseSubAdrsTable();
        return count;
    }
};

} // namespace

TEST_F(AddressCopyForm, StoredChoicesOpenCorrectedAndCancelKeepsThem) {
    IniFile stored = ini();
    // DataSelect 5 and SameCustomCheck 7 fall outside the dialog's choices; the checks below show
    // they open as rbList and rbNotUpdate, and BeginPos 0 and EndPos 250 are pulled into 1..100.
    stored.WriteInteger("ADRS COPY", "DataSelect", 5);
    stored.WriteInteger("ADRS COPY", "SameCustomCheck", 7);
    stored.WriteInteger("ADRS COPY", "BeginPos", 0);
    stored.WriteInteger("ADRS COPY", "EndPos", 250);
    TAddressCopy dialog(window->Book);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "他のアドレス帳にコピー");
    EXPECT_TRUE(dialog.rbList->isChecked());
    EXPECT_TRUE(dialog.rbNotUpdate->isChecked());
    EXPECT_EQ(dialog.edtRangeBegin->text(), "1");
    EXPECT_EQ(dialog.edtRangeEnd->text(), "100");
    EXPECT_FALSE(dialog.edtRangeBegin->isEnabled());
    EXPECT_EQ(dialog.lvAdrs->topLevelItemCount(), 1) << "neither the open nor a deleted book";
    // rbNewAdd stays disabled until a telephone or fax tick, as the checks further down show.
    EXPECT_FALSE(dialog.rbNewAdd->isEnabled());
    saveScreenshot(dialog, "TAddressCopy");

    dialog.rbRange->click();
    EXPECT_EQ(dialog.TargetCount, 100);
    EXPECT_EQ(dialog.lblDataCount->text(), "100 件");
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Only "12 " is taken, as 12 once the trailing blank is trimmed; full-width digits, an empty
    // field, 0 and 101 (past the 100 rows) each put back the last accepted 12.
    for (const Case c : {Case{"12 ", "12"}, Case{"１３", "12"}, Case{"", "12"}, Case{"0", "12"},
                         Case{"101", "12"}}) {
        dialog.edtRangeBegin->setText(QString::fromUtf8(c.typed));
        dialog.RangeExit(true);
        EXPECT_EQ(dialog.edtRangeBegin->text(), c.shown) << c.typed;
    }
    // With the range 12..100, the count is 100 - 12 + 1 = 89.
    EXPECT_EQ(dialog.TargetCount, 89);
    dialog.edtRangeEnd->setText("95");
    dialog.RangeExit(false);
    // PageUp in the end field jumps to the last row, 100; PageDown in the start field below jumps
    // to 1.
    QTest::keyClick(dialog.edtRangeEnd, Qt::Key_PageUp);
    EXPECT_EQ(dialog.edtRangeEnd->text(), "100");
    dialog.edtRangeBegin->setText("3");
    dialog.RangeExit(true);
    QTest::keyClick(dialog.edtRangeBegin, Qt::Key_PageDown);
    EXPECT_EQ(dialog.edtRangeBegin->text(), "1");
    dialog.edtRangeBegin->setText("60");
    dialog.RangeExit(true);
    // An end of 40 below a start of 60 drags the start down to 40, so the range never runs
    // backwards.
    dialog.edtRangeEnd->setText("40");
    dialog.RangeExit(false);
    EXPECT_EQ(dialog.edtRangeBegin->text(), "40") << "the start follows a lower end";

    dialog.chkTel->setChecked(true);
    EXPECT_TRUE(dialog.rbNewAdd->isEnabled());
    // rbAnd needs both telephone and fax ticked, while rbNewAdd needs only one of them.
    EXPECT_FALSE(dialog.rbAnd->isEnabled());
    dialog.chkFax->setChecked(true);
    EXPECT_TRUE(dialog.rbAnd->isEnabled());
    QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    const IniFile after = ini();
    EXPECT_EQ(after.ReadInteger("ADRS COPY", "DataSelect", -1), 5);
    // Cancel writes nothing, so the ticks made above leave no Tel key behind.
    EXPECT_FALSE(after.ValueExists("ADRS COPY", "Tel"));
}

TEST_F(AddressCopyForm, ACopyRunFromTheWindowsActionClosesWithItsCounts) {
    ini().WriteInteger("ADRS COPY", "DataSelect", 1);
    ini().WriteInteger("ADRS COPY", "BeginPos", 3);
    // A stored range of 3..7 gives 7 - 3 + 1 = 5 target rows.
    ini().WriteInteger("ADRS COPY", "EndPos", 7);
    window->actAdrsCopy->trigger();
    auto* copy = findModelessWindow<TAddressCopy>(AddressCopyWindow);
    ASSERT_NE(copy, nullptr);
    // A second trigger brings back the open window rather than building another.
    window->actAdrsCopy->trigger();
    EXPECT_EQ(findModelessWindow<TAddressCopy>(AddressCopyWindow), copy) << "one instance";
    EXPECT_EQ(copy->TargetCount, 5);
    ScriptedMessageBoxes boxes;
    boxes.expect(CopyStartQuestion, MessageBoxResult::Yes)
        .expect(
            "アドレス帳のコピーが完了しました  \r\n\r\n対象件数 : \t5 件  \r\n登録件数 : \t5 件  ");
    copy->btnCopyClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(findModelessWindow<TAddressCopy>(AddressCopyWindow), nullptr);
    EXPECT_EQ(destinationCount(), 5);
    // A completed run writes its choices back, together with the window's Left position.
    EXPECT_EQ(ini().ReadInteger("ADRS COPY", "BeginPos", -1), 3);
    EXPECT_TRUE(ini().ValueExists("ADRS COPY", "Left"));
}

// The destination's disc fills part-way: the run stops with what the destination keeps and why,
// and the dialog stays with its choices for a run once there is room.
TEST_F(AddressCopyForm, ADiscFillingPartWayStopsTheCopyAndTheDialogStays) {
    window->actAdrsCopy->trigger();
    auto* copy = findModelessWindow<TAddressCopy>(AddressCopyWindow);
    ASSERT_NE(copy, nullptr);
    copy->rbAll->click();
    ScriptedMessageBoxes boxes;
    // The second box's text depends on how far the copy got, so its prefix is checked below
    // instead.
    boxes.expect(CopyStartQuestion, MessageBoxResult::Yes).expect(QString());
    {
        // The limit is the destination file's present size, so the first write that grows it
        // fails; the limit ends with this block, before events are processed.
        const FileSizeLimit full(
            static_cast<rlim_t>(QFileInfo(programState().AdrsFolder + "Book2/Adrs.DB").size()));
        copy->btnCopyClick();
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.requests().size(), 2u);
    const MessageBoxRequest& stop = boxes.requests()[1];
    EXPECT_TRUE(stop.text.startsWith("アドレス帳のコピー中にエラーが発生したため  \r\n"
                                     "コピーを中止しました  \r\n\r\n対象件数 : \t100 件  "))
        << stop.text.toStdString();
    EXPECT_EQ(stop.flags, MessageBoxFlags::Stop);
    EXPECT_EQ(findModelessWindow<TAddressCopy>(AddressCopyWindow), copy);
    // Some rows may have been kept before the failure, but never all 100.
    EXPECT_LT(destinationCount(), 100);
}

TEST_F(AddressCopyForm, WithoutADestinationOrWithTheOverwriteQuestionDeclinedNothingHappens) {
    TAddressCopy dialog(window->Book);
    dialog.rbAll->click();
    // Updating the destination asks the overwrite question after the start question; answering No
    // ends the click there.
    dialog.rbDestUpdate->click();
    ScriptedMessageBoxes boxes;
    boxes.expect(CopyStartQuestion, MessageBoxResult::Yes)
        .expect(QString::fromUtf8(TAddressCopyRules::OverwriteQuestion), MessageBoxResult::No);
    dialog.btnCopyClick();
    EXPECT_EQ(boxes.requests().at(1).flags, 0x134u);
    dialog.lvAdrs->clear();
    // With the destination list empty, only the no-book message is scripted, so the start question
    // is not asked at all.
    boxes.expect(QString::fromUtf8(TAddressCopyRules::NoBookMessage));
    dialog.btnCopyClick();
    EXPECT_EQ(destinationCount(), 0);
}

TEST_F(AddressCopyForm, TheRangeFollowsTheList) {
    TAddressCopy dialog(window->Book);
    dialog.rbRange->click();
    {
        TableCursor c(*DMZelmot215->AdrsTable);
        c.first();
        c.deleteRecord();
    }
    reload();
    // After one row is deleted and the list reloaded, UpdateDataCount pulls the range end down
    // from 100 to 99.
    dialog.UpdateDataCount();
    EXPECT_EQ(dialog.edtRangeEnd->text(), "99");
    EXPECT_EQ(dialog.TargetCount, 99);
}

// By the keyboard alone: Enter moves on from the date choices to コピー, one more Enter runs the
// copy once; Escape closes the window.
TEST_F(AddressCopyForm, EnterReachesCopyAndOneMoreEnterRunsTheCopyOnce) {
    TAddressCopy dialog(window->Book);
    dialog.rbAll->click();
    ScriptedMessageBoxes boxes;
    boxes.expect(CopyStartQuestion, MessageBoxResult::Yes).expect(QString());
    // The walk starts at the date tick; two Enters reach the copy button, and the single press
    // gives the start question and completion boxes and copies all 100 rows because rbAll is set.
    const EnterWalk walk = walkByEnterToButton(dialog, *dialog.chkSameAddDateTime, *dialog.btnCopy);
    EXPECT_EQ(walk.entersToButton, 2) << walk.path;
    EXPECT_EQ(walk.presses, 1) << walk.path;
    EXPECT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(destinationCount(), 100);

    TAddressCopy again(window->Book);
    EXPECT_TRUE(escapeCloses(again));
}
