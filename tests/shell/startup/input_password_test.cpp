/*
 * Exercises the start-up password dialog as a user would: it is built with a known plain password,
 * and its controls are found by object name. Clicks and keys go through QTest, and message boxes
 * are scripted with the answers they return, with each request recorded with its owner, caption
 * and flags. Every way of closing other than a right OK is expected to ask the close question
 * first. The last test checks that a modal run ends with Accepted.
 */
#include "shell/startup/input_password.h"

#include "tests/support/modal_dialogs.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Expected verbatim, including the trailing blanks and the CR-LF between the two sentences.
const QString CloseQuestion =
    QStringLiteral("Moxtiel2017 Ver.21.5 の起動を中止します  \r\nよろしいですか？  ");

// The dialog as the start shows it, its components found by name as a user sees them.
class InputPasswordForm : public testing::Test {
protected:
    // findChild returns null for an unknown name, so the first test asserts all three pointers
    // before using them.
    InputPasswordForm() : dialog(StartupPassword::text(AnsiString::fromAscii("Secret12"))) {
        dialog.show();
        edit = dialog.findChild<QLineEdit*>("medtPassword");
        ok = dialog.findChild<QPushButton*>("btnOk");
        cancel = dialog.findChild<QPushButton*>("btnCancel");
    }

    // Clears the field first, so each call replaces the entry instead of appending to it.
    void type(const QString& text) {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    TInputPassword dialog;
    QLineEdit* edit = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

} // namespace

TEST_F(InputPasswordForm, ShowsTheTextsAndLimitsTheEntry) {
    ASSERT_TRUE(edit && ok && cancel);
    EXPECT_EQ(dialog.windowTitle(), "起動時パスワードの入力");
    EXPECT_EQ(dialog.findChild<QLabel*>("lblMsg1")->text(), "Moxtiel2017 Ver.21.5");
    EXPECT_EQ(dialog.findChild<QLabel*>("lblMsg2")->text(),
              "を起動するためのパスワードを入力してください");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(cancel->text(), "キャンセル");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(edit->testAttribute(Qt::WA_InputMethodEnabled));

    // Only 16 of the 20 typed digits remain, which shows the entry is capped at 16 characters.
    type("12345678901234567890");
    EXPECT_EQ(edit->text(), "1234567890123456");
    saveScreenshot(dialog, "TInputPassword");
}

// Empty and wrong entries only show their messages; the right one closes with OK.
TEST_F(InputPasswordForm, OkChecksTheEntryAndClosesOnTheRightPassword) {
    // The boxes come in order. An empty entry asks for input, and a leading blank counts as wrong
    // and clears the field. The exact text then closes the dialog, with Return pressing the
    // default OK.
    ScriptedMessageBoxes boxes;
    boxes.expect("パスワードを入力してください  ")
        .expect("パスワードが違います  \r\n正しいパスワードを入力してください  ");

    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());

    type(" Secret12");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(edit->text().isEmpty());

    type("Secret12");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(boxes.requests()[0].owner, &dialog);
    EXPECT_EQ(boxes.requests()[0].caption, "Moxtiel2017 Ver.21.5");
    EXPECT_EQ(boxes.requests()[0].flags, MessageBoxFlags::Information);
}

// Escape answered No keeps the dialog and the entry; Cancel answered Yes and the close box
// answered Yes end it without OK.
TEST_F(InputPasswordForm, EveryOtherWayOfClosingAsksFirst) {
    // Escape answered No keeps both the dialog and the typed text, and Cancel answered Yes ends
    // the dialog with Rejected.
    ScriptedMessageBoxes boxes;
    boxes.expect(CloseQuestion, MessageBoxResult::No).expect(CloseQuestion, MessageBoxResult::Yes);
    type("abc");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(edit->text(), "abc");

    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(boxes.requests()[0].flags, MessageBoxFlags::YesNo);

    // The dialog is shown again with a fresh script. close() returns false when the question is
    // answered No and true on Yes, and the result stays Rejected.
    dialog.show();
    ScriptedMessageBoxes closeBox;
    closeBox.expect(CloseQuestion, MessageBoxResult::No)
        .expect(CloseQuestion, MessageBoxResult::Yes);
    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(dialog.close());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// Shown modally as the start shows it, the right password ends exec with OK.
TEST_F(InputPasswordForm, ModalRunEndsWithOk) {
    // Hidden first because exec shows the dialog itself. WhenModal then types the password and
    // clicks OK inside the modal loop.
    dialog.hide();
    const WhenModal<TInputPassword> answer([](TInputPassword& shown) {
        QTest::keyClicks(shown.medtPassword, "Secret12");
        QTest::mouseClick(shown.btnOk, Qt::LeftButton);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}
