/*
 * Drives a small dialog whose check box, radio buttons and line edit are handed to
 * moveFocusOnEnter, then presses Return or keypad Enter and checks where the focus lands and that
 * the OK default button never fires. The second test asks nextTabStop directly how the tab chain
 * runs through the radio group and wraps round.
 */
#include "common/controls/enter_moves_focus.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// check | group { radioA, radioB, disabled check } | edit | OK button (default)
struct EnterDialog {
    QDialog dialog;
    QCheckBox* check = new QCheckBox("check", &dialog);
    QGroupBox* group = new QGroupBox("group", &dialog);
    QRadioButton* radioA = new QRadioButton("a", group);
    QRadioButton* radioB = new QRadioButton("b", group);
    QCheckBox* disabled = new QCheckBox("off", group);
    QLineEdit* edit = new QLineEdit("text", &dialog);
    QPushButton* ok = new QPushButton("OK", &dialog);
    // Counts accepted signals, so anything above zero would mean Enter reached the OK default
    // button.
    int accepted = 0;

    EnterDialog() {
        auto* inner = new QVBoxLayout(group);
        inner->addWidget(radioA);
        inner->addWidget(radioB);
        inner->addWidget(disabled);
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* widget : {static_cast<QWidget*>(check), static_cast<QWidget*>(group),
                                static_cast<QWidget*>(edit), static_cast<QWidget*>(ok)})
            layout->addWidget(widget);
        disabled->setEnabled(false);
        ok->setDefault(true);
        QObject::connect(&dialog, &QDialog::accepted, [this] { ++accepted; });
        // OK is left out, so only these four widgets move the focus on Enter.
        moveFocusOnEnter({check, radioA, radioB, edit});
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }
};

} // namespace

TEST(EnterMovesFocus, EnterGoesToTheNextTabStopInsteadOfTheDefaultButton) {
    EnterDialog form;
    form.radioB->setChecked(true);
    form.check->setFocus();
    QTest::keyClick(form.check, Qt::Key_Return);
    // The unchecked radio button is no tab stop: the group is entered at its chosen button.
    EXPECT_EQ(QApplication::focusWidget(), form.radioB);
    QTest::keyClick(form.radioB, Qt::Key_Enter);
    // The disabled box is skipped; the edit's caret goes after its last character.
    EXPECT_EQ(QApplication::focusWidget(), form.edit);
    // The edit holds "text", four characters, so a caret at 4 sits at its end.
    EXPECT_EQ(form.edit->cursorPosition(), 4);
    EXPECT_FALSE(form.edit->hasSelectedText());
    EXPECT_EQ(form.accepted, 0);
}

TEST(EnterMovesFocus, TabOrderWrapsAndAGroupWithoutChoiceIsEnteredAtItsFirstButton) {
    EnterDialog form;
    // From the last widget the chain wraps round to the first.
    EXPECT_EQ(nextTabStop(form.ok), form.check);
    // With neither radio button checked, the group is entered at its first button.
    EXPECT_EQ(nextTabStop(form.check), form.radioA);
    EXPECT_EQ(nextTabStop(form.radioA), form.radioB);
}
