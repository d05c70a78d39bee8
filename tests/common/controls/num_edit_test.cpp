#include "common/controls/num_edit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

void typeText(QWidget& target, const QString& text) {
    for (QChar character : text) {
        const int key = character.isDigit() ? Qt::Key_0 + character.digitValue()
                                            : Qt::Key_A + (character.toUpper().unicode() - 'A');
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&target, &press);
    }
}

void commitFromInputMethod(QWidget& target, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&target, &event);
}

} // namespace

TEST(NumEdit, DigitsOnlyRefusesTypedLetters) {
    struct Case {
        bool numOnly;
        const char* expected;
    };
    for (const auto& [numOnly, expected] : {Case{true, "1234"}, Case{false, "12ab34"}}) {
        TNumEdit edit;
        edit.SetNumOnly(numOnly);
        typeText(edit, "12ab34");
        EXPECT_EQ(edit.text(), expected) << numOnly;
    }
}

TEST(NumEdit, DigitsOnlyKeepsTextSetByTheProgram) {
    TNumEdit edit;
    edit.SetNumOnly(true);
    edit.setText("No.12");
    EXPECT_EQ(edit.text(), "No.12");
    typeText(edit, "3x");
    EXPECT_EQ(edit.text(), "No.123");
}

TEST(NumEdit, DigitsOnlyRefusesInputMethodLetters) {
    TNumEdit edit;
    edit.SetNumOnly(true);
    commitFromInputMethod(edit, "４");
    commitFromInputMethod(edit, "あ");
    commitFromInputMethod(edit, "42");
    EXPECT_EQ(edit.text(), "42");
    // A commit of several characters is filtered one by one, as typed characters are.
    commitFromInputMethod(edit, "1a2");
    EXPECT_EQ(edit.text(), "4212");
}

TEST(NumEdit, EditingKeysStillWork) {
    TNumEdit edit;
    edit.SetNumOnly(true);
    typeText(edit, "123");
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(&edit, &backspace);
    EXPECT_EQ(edit.text(), "12");
}

TEST(NumEdit, AlignmentSetsTheTextAlignment) {
    TNumEdit edit;
    EXPECT_EQ(edit.Alignment(), TAlignment::taLeftJustify);
    EXPECT_TRUE(edit.alignment() & Qt::AlignLeft);
    edit.SetAlignment(TAlignment::taRightJustify);
    EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
    edit.SetAlignment(TAlignment::taCenter);
    EXPECT_TRUE(edit.alignment() & Qt::AlignHCenter);
}
