/*
 * Drives TRecordRangeBox, a group of row-selection options with begin and end edits, through
 * clicks, keys, Enter and focus changes. It checks the edits' texts and enabled states, Rules()
 * and how often choiceChanged fires. Each test builds a RangeWindow and calls Load before
 * attaching a QSignalSpy, so the counts cover only what the test does afterwards.
 */
#include "common/controls/record_range.h"

#include "common/controls/option_captions.h"
#include "common/controls/spin_arrows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window holding the range group and a button after it.
struct RangeWindow {
    // The box and the button are children of window, which deletes them; the button gives the
    // focus somewhere to go when it leaves the edits.
    QWidget window;
    TRecordRangeBox* box = new TRecordRangeBox("出力データの選択", &window);
    QPushButton* after = new QPushButton("出力", &window);

    RangeWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(after);
        window.show();
        // Focus only reaches widgets of the active window, and the checks on leaving an edit rely
        // on real focus-out events.
        QApplication::setActiveWindow(&window);
    }
};

// Tells which option is shown as chosen: its WindowText colour equals ChosenOptionColor converted
// by colorFromColorRef.
bool isBlue(const QRadioButton* button) {
    return button->palette().color(QPalette::WindowText) == colorFromColorRef(ChosenOptionColor);
}

} // namespace

TEST(RecordRangeBox, RangeControlsAreEnabledOnlyWhileTheRangeIsChosen) {
    RangeWindow w;
    // Load(0, 2, 4, 10) leaves the list option checked and the range edits disabled, yet they
    // still show 2 and 4.
    w.box->Load(0, 2, 4, 10);
    QSignalSpy changed(w.box, &TRecordRangeBox::choiceChanged);
    EXPECT_TRUE(w.box->rbList->isChecked());
    EXPECT_TRUE(isBlue(w.box->rbList));
    EXPECT_FALSE(w.box->edtRangeBegin->isEnabled());
    EXPECT_FALSE(w.box->udRangeEnd->isEnabled());
    EXPECT_EQ(w.box->edtRangeBegin->text(), "2");
    EXPECT_EQ(w.box->edtRangeEnd->text(), "4");

    w.box->rbRange->click();
    EXPECT_EQ(w.box->Rules().DataSelect(), TDataSelect::NumericRange);
    EXPECT_TRUE(isBlue(w.box->rbRange));
    EXPECT_FALSE(isBlue(w.box->rbList));
    EXPECT_TRUE(w.box->edtRangeBegin->isEnabled());
    EXPECT_TRUE(w.box->lblRangeEnd->isEnabled());
    EXPECT_EQ(changed.count(), 1);

    // Each switch of option fires choiceChanged once, so the count reaches two.
    w.box->rbAll->click();
    EXPECT_EQ(w.box->Rules().DataSelect(), TDataSelect::AllRows);
    EXPECT_FALSE(w.box->edtRangeEnd->isEnabled());
    EXPECT_EQ(changed.count(), 2);
}

TEST(RecordRangeBox, KeysArrowsAndLeavingTheEditsMoveTheRange) {
    RangeWindow w;
    w.box->Load(1, 2, 4, 30);
    QSignalSpy changed(w.box, &TRecordRangeBox::choiceChanged);

    w.box->edtRangeBegin->setFocus();
    QTest::keyClick(w.box->edtRangeBegin, Qt::Key_PageUp); // 12 pulls the end up
    EXPECT_EQ(w.box->edtRangeBegin->text(), "12");
    EXPECT_EQ(w.box->edtRangeEnd->text(), "12");
    QTest::keyClick(w.box->edtRangeBegin, Qt::Key_Down);
    // Down lowers only the begin, 12 to 11; the end stays at 12 because it is not below the begin.
    EXPECT_EQ(w.box->Rules().RangeBegin(), 11);
    w.box->udRangeEnd->down()->click(); // 11: still not below the begin
    w.box->udRangeEnd->down()->click(); // 10 pulls the begin down
    EXPECT_EQ(w.box->Rules().RangeBegin(), 10);
    EXPECT_EQ(w.box->Rules().RangeEnd(), 10);

    // A text that cannot be taken puts back the value the edit had when it got the focus.
    w.box->edtRangeEnd->setFocus();
    // 31 lies past the 30 rows loaded and is not taken.
    w.box->edtRangeEnd->setText("31");
    w.after->setFocus();
    EXPECT_EQ(w.box->edtRangeEnd->text(), "10");
    w.box->edtRangeEnd->setFocus();
    w.box->edtRangeEnd->setText("25");
    w.after->setFocus();
    EXPECT_EQ(w.box->Rules().RangeEnd(), 25);
    // Five reports: PageUp, Down, the two arrow clicks and 25. A step that moves both ends fires
    // once, and the refused 31 fires nothing.
    EXPECT_EQ(changed.count(), 5);
}

TEST(RecordRangeBox, EnterMovesOnOnlyWhenTheValueStayed) {
    RangeWindow w;
    w.box->Load(1, 2, 4, 30);
    w.box->edtRangeEnd->setFocus();
    w.box->edtRangeEnd->setText("9");
    // Enter takes the changed text 9 and keeps the focus; a second Enter, with nothing new to
    // take, moves on.
    QTest::keyClick(w.box->edtRangeEnd, Qt::Key_Return);
    EXPECT_EQ(w.box->Rules().RangeEnd(), 9);
    EXPECT_TRUE(w.box->edtRangeEnd->hasFocus());
    QTest::keyClick(w.box->edtRangeEnd, Qt::Key_Return);
    EXPECT_TRUE(w.after->hasFocus()); // the unchosen option is no tab stop

    w.box->SetListEnterTarget(w.after);
    w.box->SetDataSelect(TDataSelect::SelectedRows);
    w.box->rbList->setFocus();
    QTest::keyClick(w.box->rbList, Qt::Key_Return);
    EXPECT_TRUE(w.after->hasFocus());
}

TEST(RecordRangeBox, ANewRowCountRefitsTheShownRange) {
    RangeWindow w;
    w.box->Load(1, 2, 4, 30);
    QSignalSpy changed(w.box, &TRecordRangeBox::choiceChanged);
    w.box->UpdateDataCount(30);
    EXPECT_EQ(w.box->edtRangeBegin->text(), "2");
    // A count other than the loaded 30 shows 1..7, the whole of the 7 rows; zero rows show 0..0.
    w.box->UpdateDataCount(7);
    EXPECT_EQ(w.box->edtRangeBegin->text(), "1");
    EXPECT_EQ(w.box->edtRangeEnd->text(), "7");
    w.box->UpdateDataCount(0);
    EXPECT_EQ(w.box->edtRangeBegin->text(), "0");
    EXPECT_EQ(w.box->edtRangeEnd->text(), "0");
    // The count may change with the selection even when the rows did not.
    EXPECT_EQ(changed.count(), 3);
}
