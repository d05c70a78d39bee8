/*
 * Tests the batch-change dialog on a window showing ten records, with a name set for group 3 and a
 * caption for keyword 0. Each test selects rows and ticks items, then scripts the start question
 * and any warnings before pressing start, and reads the records back by their record numbers. The
 * tests cover which controls each tick enables, and the refusals that come before any record
 * changes: a character Shift-JIS lacks and an overlong keyword. They also cover a missing record,
 * the window's action, use by keyboard alone, and a registered record editor being given the new
 * values of the row it shows.
 */
#include "shell/maintenance/batch_change.h"

#include "common/app/modeless_windows.h"
#include "common/controls/unkept_characters.h"
#include "common/data/address_record.h"
#include "shell/windowlinks/window_links.h"
#include "tests/shell/addresslist/address_list_fixture.h"
#include "tests/support/input_method.h"
#include "tests/support/keyboard_walk.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Built once from the rules' constant, so scripted expectations compare against the text the
// dialog shows.
const QString BatchStartQuestion = QString::fromUtf8(TBatchChangeRules::StartQuestion);

class BatchChangeForm : public AddressListFixture {
protected:
    void SetUp() override {
        AddressListFixture::SetUp();
        openWindow();
        // Set before any dialog is built, so the group list and the first keyword tick show them.
        programState().GroupNames[3] = toAnsi("取引先");
        programState().KeywordCaptions[0] = toAnsi("地域");
        addNamedRecords(10);
        reload();
    }

    // Every row is cleared first, so exactly the listed rows end up selected.
    void select(std::initializer_list<int> rows) {
        for (int row = 0; row < window->Book.GetRowCount(); ++row)
            window->Book.SetRowSelected(row, false);
        for (int row : rows)
            window->Book.SetRowSelected(row, true);
    }

    // The row is looked up by its record number, so the value is read from the table and not from
    // what the list shows.
    std::int32_t groupOf(int row) {
        TableCursor c(*DMZelmot215->AdrsTable);
        EXPECT_TRUE(c.findKey({TableValue(window->Book.GetRowRecNo(row))}));
        return adrsField(c, AdrsField::Group).asInteger();
    }
};

// A record editor that shows one row of the list and notes what a batch change tells it.
class ShowingEditor : public QWidget, public TRecordEditorLink {
public:
    explicit ShowingEditor(std::int32_t recNo) : RecNo(recNo) {}
    int GetSource() const override { return 1; }
    int GetLoaded() const override { return 1; }
    std::int32_t GetCurrentRecNo() const override { return RecNo; }
    void SetSkipConfirm(bool) override {}
    void UpdateNavigation() override {}
    void ApplyBatchChange(const TAddressRecord& Values,
                          const std::array<bool, 16>& Changed) override {
        ++Calls;
        Group = Values.Group;
        GroupChanged = Changed[0];
    }

    std::int32_t RecNo;
    int Calls = 0;
    std::int32_t Group = -1;
    bool GroupChanged = false;
};

} // namespace

TEST_F(BatchChangeForm, TheRecordEditorShowingAChangedRowTakesTheValuesOver) {
    // The editor shows row 5, one of the two selected rows, and expects exactly one call; the
    // change to row 2 must not reach it.
    select({2, 5});
    auto* editor = new ShowingEditor(window->Book.GetRowRecNo(5));
    registerModelessWindow(RecordEditorWindowName, editor);
    TBatchChange dialog(window->Book, window.get());
    dialog.chkGroup->setChecked(true);
    dialog.cbxGroup->setCurrentIndex(3);
    ScriptedMessageBoxes boxes;
    boxes.expect(BatchStartQuestion, MessageBoxResult::Yes);
    QTest::mouseClick(dialog.btnStart, Qt::LeftButton);
    EXPECT_EQ(editor->Calls, 1);
    EXPECT_EQ(editor->Group, 3);
    EXPECT_TRUE(editor->GroupChanged);
}

TEST_F(BatchChangeForm, ControlsFollowTheirBoxesAndStartNeedsOne) {
    TBatchChange dialog(window->Book, window.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "アドレス帳の一括編集");
    // The group list has 11 entries, each built by GroupItem, so entry 3 reads " 3： 取引先".
    EXPECT_EQ(dialog.cbxGroup->count(), 11);
    EXPECT_EQ(dialog.cbxGroup->itemText(3), " 3： 取引先");
    EXPECT_EQ(dialog.cbxSymbolMark->count(), 7);
    EXPECT_EQ(dialog.cbxSender->itemText(0), "標準");
    EXPECT_EQ(dialog.chkKeyword[0]->text(), "地域");
    EXPECT_FALSE(dialog.btnStart->isEnabled());
    EXPECT_FALSE(dialog.cbxGroup->isEnabled());
    EXPECT_FALSE(dialog.rbPrintUnspec->isEnabled());
    dialog.chkGroup->setChecked(true);
    EXPECT_TRUE(dialog.cbxGroup->isEnabled());
    EXPECT_TRUE(dialog.btnStart->isEnabled());
    dialog.chkPrintTarget->setChecked(true);
    EXPECT_TRUE(dialog.rbPrintUnspec->isEnabled());
    dialog.chkKeyword[6]->setChecked(true);
    EXPECT_TRUE(dialog.cbxKeyword[1]->isEnabled());
    dialog.chkSymbolColor->setChecked(true);
    EXPECT_TRUE(dialog.bbtnSymbolColor->isEnabled());
    saveScreenshot(dialog, "TBatchChange");
    // The symbol colour tick stays set, so start stays enabled until it too is cleared.
    for (QCheckBox* box : {dialog.chkGroup, dialog.chkPrintTarget, dialog.chkKeyword[6]})
        box->setChecked(false);
    EXPECT_TRUE(dialog.btnStart->isEnabled());
    dialog.chkSymbolColor->setChecked(false);
    EXPECT_FALSE(dialog.btnStart->isEnabled()) << "the last ticked item unticked";

    const BatchChangeTarget neutral = [&] {
        // The radio button is enabled and checked directly, so BuildTargetRecord reads the
        // untouched controls as neutral values.
        dialog.rbPrintUnspec->setEnabled(true);
        dialog.rbPrintUnspec->setChecked(true);
        return dialog.BuildTargetRecord();
    }();
    EXPECT_EQ(neutral.PrintTarget, 0);
    EXPECT_EQ(neutral.Sender, 0);
    EXPECT_TRUE(neutral.SymbolMark.empty());
    EXPECT_EQ(neutral.Group, 0);
}

TEST_F(BatchChangeForm, ARunVisitsOnlyTheSelectedRows) {
    select({2, 5, 9});
    TBatchChange dialog(window->Book, window.get());
    dialog.chkGroup->setChecked(true);
    dialog.cbxGroup->setCurrentIndex(3);
    ScriptedMessageBoxes boxes;
    // The first press is declined and changes nothing; the second press, accepted, changes only
    // rows 2, 5 and 9.
    boxes.expect(BatchStartQuestion, MessageBoxResult::No)
        .expect(BatchStartQuestion, MessageBoxResult::Yes);
    QTest::mouseClick(dialog.btnStart, Qt::LeftButton);
    EXPECT_EQ(groupOf(2), 0) << "declined";
    QTest::mouseClick(dialog.btnStart, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(groupOf(row), row == 2 || row == 5 || row == 9 ? 3 : 0) << row;
}

// A keyword with a character Shift-JIS lacks is asked about before any record is changed, as
// the record editor asks: いいえ goes back to it and changes nothing.
TEST_F(BatchChangeForm, AKeywordWithACharacterShiftJisLacksIsAskedAboutFirst) {
    select({2, 5});
    TBatchChange dialog(window->Book, window.get());
    dialog.show();
    dialog.chkKeyword[0]->setChecked(true);
    // The first character of the keyword has no Shift-JIS form; the question names the caption and
    // lists that character.
    dialog.edtKeyword[0]->setText("𠮷地区");
    const QString question = UnkeptCharactersQuestion({{"地域", {"𠮷"}}});
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, MessageBoxResult::No);
        QTest::mouseClick(dialog.btnStart, Qt::LeftButton);
    }
    // Answering No selects the character in the field and leaves every record as it was.
    EXPECT_EQ(dialog.edtKeyword[0]->selectedText(), "𠮷");
    const auto keyword = [this](int row) {
        TableCursor c(*DMZelmot215->AdrsTable);
        EXPECT_TRUE(c.findKey({TableValue(window->Book.GetRowRecNo(row))}));
        return toWide(adrsField(c, AdrsField::Keyword1).asString());
    };
    EXPECT_EQ(keyword(2), "");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, MessageBoxResult::Yes)
            .expect(BatchStartQuestion, MessageBoxResult::Yes);
        QTest::mouseClick(dialog.btnStart, Qt::LeftButton);
    }
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Answering Yes stores the character as ?; row 3 was not selected and keeps its empty keyword.
    EXPECT_EQ(keyword(2), "?地区");
    EXPECT_EQ(keyword(5), "?地区");
    EXPECT_EQ(keyword(3), "");
}

// A keyword field holds 100 bytes. What is typed or pasted stays whole in the dialog, and a longer
// keyword is refused with its limit before any record changes, with the part that does not fit
// selected; once shortened it is stored as the dialog shows it.
TEST_F(BatchChangeForm, AKeywordOverItsFieldIsRefusedWholeAndStoredOnceItFits) {
    select({2});
    programState().KeywordCaptions[6] = toAnsi("趣味");
    TBatchChange dialog(window->Book, window.get());
    dialog.show();
    dialog.chkKeyword[0]->setChecked(true);
    dialog.chkKeyword[6]->setChecked(true);
    QLineEdit* const edits[] = {dialog.edtKeyword[0], dialog.cbxKeyword[1]->lineEdit()};
    for (QLineEdit* edit : edits) {
        edit->setFocus();
        // Sixty 区 are 120 bytes, and the field keeps them whole without cutting at 100.
        commitText(edit, QString(60, u'区'));
        EXPECT_EQ(edit->text(), QString(60, u'区')) << edit->objectName().toStdString();
    }
    const auto keyword = [this](AdrsField field) {
        TableCursor c(*DMZelmot215->AdrsTable);
        EXPECT_TRUE(c.findKey({TableValue(window->Book.GetRowRecNo(2))}));
        return toWide(adrsField(c, field).asString());
    };
    const QString limit = "の長さは全角で５０文字分（半角で１００文字）までです  ";
    for (const char* caption : {"地域", "趣味"}) {
        SCOPED_TRACE(caption);
        ScriptedMessageBoxes boxes;
        boxes.expect(caption + limit, MessageBoxResult::Ok);
        // The keyword 0 field is checked first; once it is shortened, the next press refuses the
        // keyword 7 combo box. Focus goes to the edit or to its combo box, with the last 10
        // characters, the 20 bytes past 100, selected.
        QTest::mouseClick(dialog.btnStart, Qt::LeftButton);
        QLineEdit* refused = QString(caption) == "地域" ? edits[0] : edits[1];
        EXPECT_EQ(dialog.focusWidget(),
                  refused == edits[0] ? static_cast<QWidget*>(refused) : dialog.cbxKeyword[1]);
        EXPECT_EQ(refused->text(), QString(60, u'区'));
        EXPECT_EQ(refused->selectedText(), QString(10, u'区'));
        EXPECT_EQ(keyword(AdrsField::Keyword1), "");
        // Forty-nine 区 plus "ab" make 98 + 2 = 100 bytes once the trailing blank is dropped, so
        // this now fits.
        refused->setText(QString(49, u'区') + "ab ");
    }
    ScriptedMessageBoxes boxes;
    boxes.expect(BatchStartQuestion, MessageBoxResult::Yes);
    QTest::mouseClick(dialog.btnStart, Qt::LeftButton);
    EXPECT_EQ(keyword(AdrsField::Keyword1), QString(49, u'区') + "ab");
    EXPECT_EQ(keyword(AdrsField::Keyword7), QString(49, u'区') + "ab");
}

TEST_F(BatchChangeForm, AMissingRecordIsSaidAndTheDialogStays) {
    select({1, 4});
    const std::int32_t gone = window->Book.GetRowRecNo(4);
    {
        TableCursor c(*DMZelmot215->AdrsTable);
        ASSERT_TRUE(c.findKey({TableValue(gone)}));
        // Row 4's record is deleted, so the run changes row 1 and then finds nothing to read for
        // row 4.
        c.deleteRecord();
    }
    TBatchChange dialog(window->Book, window.get());
    dialog.show();
    dialog.chkGroup->setChecked(true);
    dialog.cbxGroup->setCurrentIndex(2);
    ScriptedMessageBoxes boxes;
    boxes.expect(BatchStartQuestion, MessageBoxResult::Yes)
        .expect(QString::fromUtf8(TBatchChangeRules::ReadFailedMessage));
    dialog.btnStartClick();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(groupOf(1), 2) << "the earlier record stays changed";
}

TEST_F(BatchChangeForm, TheWindowsActionRefreshesTheListAfterARun) {
    select({0});
    // WhenModal drives the dialog once the action shows it modally; afterwards the group is stored
    // and the list, refreshed, still selects row 0.
    const WhenModal<TBatchChange> change([](TBatchChange& dialog) {
        dialog.chkGroup->setChecked(true);
        dialog.cbxGroup->setCurrentIndex(4);
        ScriptedMessageBoxes boxes;
        boxes.expect(BatchStartQuestion, MessageBoxResult::Yes);
        dialog.btnStart->click();
    });
    window->actBatchChange->trigger();
    EXPECT_EQ(groupOf(0), 4);
    EXPECT_EQ(window->Book.GetFirstSelectedRow(), 0);
}

// By the keyboard alone: Enter moves on from the last item to 開始, one more Enter runs the
// change once; Escape closes the dialog.
TEST_F(BatchChangeForm, EnterReachesStartAndOneMoreEnterRunsTheChangeOnce) {
    select({2});
    TBatchChange dialog(window->Book, window.get());
    dialog.chkGroup->setChecked(true);
    dialog.cbxGroup->setCurrentIndex(3);
    ScriptedMessageBoxes boxes;
    boxes.expect(BatchStartQuestion, MessageBoxResult::Yes);
    // The walk starts at the last tick; a single Enter reaches start, and one press asks the start
    // question once and changes row 2.
    const EnterWalk walk = walkByEnterToButton(dialog, *dialog.chkSymbolColor, *dialog.btnStart);
    EXPECT_EQ(walk.entersToButton, 1) << walk.path;
    EXPECT_EQ(walk.presses, 1) << walk.path;
    EXPECT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(groupOf(2), 3);

    TBatchChange again(window->Book, window.get());
    EXPECT_TRUE(escapeRejects(again));
}
