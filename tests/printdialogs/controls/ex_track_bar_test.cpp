/*
 * Tests TExTrackBar on a bar ranged 1 to 5 and started at 3. Each key press must move the thumb
 * one step in the direction that SetDownIsLeft selects and emit OnChanged exactly once. A press
 * beside the thumb must not page the value; instead it is reported through OnMouseDown with its
 * modifiers and position.
 */
#include "printdialogs/controls/ex_track_bar.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(ExTrackBar, DownMovesRightUnlessDownIsLeftAndEveryKeyMoveEndsWithOnChanged) {
    struct Case {
        bool downIsLeft;
        Qt::Key key;
        int position; // from 3 in 1..5
    };
    // Down and PageDown raise the value unless down is left, and Up does the reverse. Right and
    // Left keep their usual meaning in both modes.
    const Case cases[] = {
        {false, Qt::Key_Down, 4},  {false, Qt::Key_Up, 2},  {false, Qt::Key_PageDown, 4},
        {true, Qt::Key_Down, 2},   {true, Qt::Key_Up, 4},   {true, Qt::Key_PageUp, 4},
        {false, Qt::Key_Right, 4}, {true, Qt::Key_Left, 2},
    };
    for (const Case& c : cases) {
        TExTrackBar bar;
        bar.setRange(1, 5);
        bar.setValue(3);
        bar.SetDownIsLeft(c.downIsLeft);
        // The spy is made after setRange and setValue, so only the key press is counted.
        QSignalSpy changed(&bar, &TExTrackBar::OnChanged);
        QTest::keyClick(&bar, c.key);
        EXPECT_EQ(bar.value(), c.position) << c.downIsLeft << " " << c.key;
        EXPECT_EQ(changed.count(), 1) << c.key;
    }
}

TEST(ExTrackBar, APressBesideTheThumbIsLeftToTheOwner) {
    TExTrackBar bar;
    bar.setRange(1, 5);
    bar.resize(200, 40);
    bar.setValue(1);
    QSignalSpy pressed(&bar, &TExTrackBar::OnMouseDown);
    // Two pixels inside the right end of the channel, far from the thumb, which sits at 1.
    const QPoint beside(bar.channelRect().right() - 2, bar.channelRect().center().y());
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::ShiftModifier, beside);
    EXPECT_EQ(bar.value(), 1); // no paging towards the press
    ASSERT_EQ(pressed.count(), 1);
    // Argument 1 of OnMouseDown carries the modifiers and argument 2 the position.
    EXPECT_EQ(pressed.at(0).at(1).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    EXPECT_EQ(pressed.at(0).at(2).toPoint(), beside);
}
