/*
 * Drives TUpDownEdit, an edit with arrow buttons, through keys, an arrow click, focus leaving and
 * Enter. It checks the position, the shown text and the positionChanged and enterPressed signals.
 */
#include "common/controls/up_down_edit.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(UpDownEdit, KeysArrowsAndLeavingMoveThePositionAndReportIt) {
    QWidget form;
    // Tenths shows the position divided by ten, so 100 reads 10.0.
    TUpDownEdit upDown(&form, UpDownValue::Display::Tenths);
    QLineEdit other(&form);
    upDown.SetRange(0, 500);
    upDown.SetPosition(100);
    EXPECT_EQ(upDown.edit()->text(), "10.0");
    EXPECT_FALSE(upDown.edit()->testAttribute(Qt::WA_InputMethodEnabled));
    QSignalSpy reported(&upDown, &TUpDownEdit::positionChanged);

    // PageUp adds 10 and Down takes 1: 100 to 110 to 109.
    QTest::keyClick(upDown.edit(), Qt::Key_PageUp);
    QTest::keyClick(upDown.edit(), Qt::Key_Down);
    EXPECT_EQ(upDown.Position(), 109);
    EXPECT_EQ(upDown.edit()->text(), "10.9");
    // The first tool button child steps up by one; each of the three moves is reported once.
    upDown.findChildren<QToolButton*>().at(0)->click();
    EXPECT_EQ(upDown.Position(), 110);
    ASSERT_EQ(reported.count(), 3);
    EXPECT_EQ(reported.last().at(0).toInt(), 110);

    form.show();
    QApplication::setActiveWindow(&form);
    upDown.edit()->setFocus();
    // x cannot be read, so leaving puts back 11.0 and reports nothing.
    upDown.edit()->setText("x");
    other.setFocus();
    EXPECT_EQ(upDown.edit()->text(), "11.0");
    upDown.edit()->setFocus();
    // 2.25 is 22.5 tenths, taken as 23 and shown as 2.3.
    upDown.edit()->setText("2.25");
    other.setFocus();
    EXPECT_EQ(upDown.Position(), 23);
    EXPECT_EQ(upDown.edit()->text(), "2.3");
    EXPECT_EQ(reported.count(), 4);
}

TEST(UpDownEdit, EnterTakesTheTextAndTellsAConnectedFormWhetherItMoved) {
    QWidget form;
    TUpDownEdit upDown(&form);
    upDown.SetRange(1, 100);
    upDown.SetPosition(5);
    upDown.SetOutOfRange(UpDownValue::OutOfRange::Refuse);
    QSignalSpy entered(&upDown, &TUpDownEdit::enterPressed);
    struct Case {
        const char* text;
        bool moved;
        int position;
    };
    // Enter reports whether the position moved: a repeated 7 does not, while 150 beyond 100 and an
    // empty text are refused and the text goes back to 7.
    for (const Case& c : {Case{"7", true, 7}, Case{"7", false, 7}, Case{"150", false, 7},
                          Case{"", false, 7}, Case{"100", true, 100}}) {
        upDown.edit()->setText(c.text);
        QTest::keyClick(upDown.edit(), Qt::Key_Return);
        ASSERT_FALSE(entered.isEmpty()) << c.text;
        EXPECT_EQ(entered.takeFirst().at(0).toBool(), c.moved) << c.text;
        EXPECT_EQ(upDown.Position(), c.position) << c.text;
        EXPECT_EQ(upDown.edit()->text(), QString::number(c.position)) << c.text;
    }
}
