/*
 * Checks TNumEdit in digits-only mode: it refuses any character the user types or commits through
 * an input method that is not a half-width digit, but leaves text set by the program, editing keys
 * and shortcuts alone. It also checks that Alignment maps to Qt's text alignment. The helpers
 * deliver key presses and input-method commits straight to the widget with sendEvent, so no window
 * or focus is needed.
 */
#include "common/controls/num_edit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Maps each character to a Qt key and carries the character as the event's text. It is only used
// with ASCII digits and letters: '3' gives Key_0 + 3 and 'b' gives Key_A + 1, which is Key_B.
void typeText(QWidget& target, const QString& text) {
    for (QChar character : text) {
        const int key = character.isDigit() ? Qt::Key_0 + character.digitValue()
                                            : Qt::Key_A + (character.toUpper().unicode() - 'A');
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&target, &press);
    }
}

// A commit with no preedit, as an input method sends when it finishes a composition.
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
    // The same keys are typed with the filter on and off, so any difference in the result comes
    // from the filter alone.
    for (const auto& [numOnly, expected] : {Case{true, "1234"}, Case{false, "12ab34"}}) {
        TNumEdit edit;
        edit.SetNumOnly(numOnly);
        typeText(edit, "12ab34");
        EXPECT_EQ(edit.text(), expected) << numOnly;
    }
}

// Whatever kind of character a key types, digits only refuses it: a private-use character, an
// emoji's surrogate pair, a format character even with Ctrl+Shift. Shortcuts still work.
TEST(NumEdit, DigitsOnlyRefusesTypedCharactersOfEveryKind) {
    const struct {
        const char* what;
        QString typed;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"a private-use character", QString(QChar(0xE000)), Qt::NoModifier},
        {"an emoji", QString::fromUtf8("😀"), Qt::NoModifier},
        {"a zero-width joiner", QString(QChar(0x200D)), Qt::NoModifier},
        {"a joiner typed with Ctrl+Shift", QString(QChar(0x200D)),
         Qt::ControlModifier | Qt::ShiftModifier},
        {"a byte order mark", QString(QChar(0xFEFF)), Qt::NoModifier},
    };
    for (const auto& c : cases) {
        TNumEdit edit;
        edit.SetNumOnly(true);
        typeText(edit, "12");
        // Key_unknown with the character only in the event's text shows that the refusal goes by
        // the text and not by the key code.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, c.modifiers, c.typed);
        QApplication::sendEvent(&edit, &press);
        EXPECT_EQ(edit.text().toStdString(), "12") << c.what;
    }
    TNumEdit edit;
    edit.SetNumOnly(true);
    typeText(edit, "12");
    // Ctrl+A carries the text "a", yet it still selects all: a shortcut is not refused as a typed
    // letter.
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    QApplication::sendEvent(&edit, &selectAll);
    EXPECT_EQ(edit.selectedText(), "12");
}

TEST(NumEdit, DigitsOnlyKeepsTextSetByTheProgram) {
    TNumEdit edit;
    edit.SetNumOnly(true);
    // setText goes around the filter, and the typed '3' is appended to the end, where the caret
    // stands after setText.
    edit.setText("No.12");
    EXPECT_EQ(edit.text(), "No.12");
    typeText(edit, "3x");
    EXPECT_EQ(edit.text(), "No.123");
}

TEST(NumEdit, DigitsOnlyRefusesInputMethodLetters) {
    TNumEdit edit;
    edit.SetNumOnly(true);
    // The full-width ４ is refused like あ: only half-width digits pass, even though ４ counts as a
    // digit in Unicode.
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
    // Backspace carries no text, so the filter lets it through and it deletes as usual.
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(&edit, &backspace);
    EXPECT_EQ(edit.text(), "12");
}

TEST(NumEdit, AlignmentSetsTheTextAlignment) {
    TNumEdit edit;
    // A new edit starts left-justified.
    EXPECT_EQ(edit.Alignment(), TAlignment::taLeftJustify);
    EXPECT_TRUE(edit.alignment() & Qt::AlignLeft);
    edit.SetAlignment(TAlignment::taRightJustify);
    EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
    edit.SetAlignment(TAlignment::taCenter);
    EXPECT_TRUE(edit.alignment() & Qt::AlignHCenter);
}
