/*
 * Checks the dialog that switches on administrator mode, and the address-book window action that
 * opens it, against a password stored by an external helper. SetUp installs the machine settings,
 * passes the password to the helper on standard input and reads the stored result back into
 * programState. Every test therefore starts from a real stored password. Typing goes through QTest
 * key clicks, and message boxes are scripted, so a test can check which message appeared and with
 * which caption and flags.
 */
#include "shell/settings/switch_admin_mode.h"

#include "common/app/program_state.h"
#include "common/data/open_book.h"
#include "shell/addresslist/address_list.h"
#include "tests/support/machine_settings.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The administrator password stored as the maker's tool stores it.
void storeAdminPassword(const QByteArray& password) {
    QProcess tool;
    // The helper's folder comes from the environment variable, and the helper reads the password
    // as one line from standard input.
    tool.start(qEnvironmentVariable("ZELMOT_BIN_DIR") + "/zelmot215-admin", {"set-admin-password"});
    tool.write(password + "\n");
    // Closing the write channel ends the helper's input; the test then allows it 10 seconds to
    // finish with exit code 0.
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(10000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    // The stored form is read back into programState because the dialog compares against that
    // copy, as the damaged-password test shows by setting it directly.
    readMachinePasswords(programState());
    ASSERT_FALSE(programState().AdminPassword.empty());
}

const QString WrongPassword = QString::fromUtf8("パスワードが違います  ");

class SwitchAdminModeForm : public testing::Test {
protected:
    void SetUp() override {
        installShippedMachineSettings();
        storeAdminPassword("Adm in7");
    }

    // Clears the field first, so each call replaces the previous entry instead of appending to it.
    void type(TSwitchAdminMode& dialog, const QString& text) {
        dialog.edtPassword->clear();
        QTest::keyClicks(dialog.edtPassword, text);
    }
};

} // namespace

// Letter case counts, so "adm in7" is refused with the wrong-password box, and the dialog, the
// entry and the focus all stay. Outer blanks are ignored, so "  Adm in7 " is accepted and closes
// the dialog, while the inner blank must match.
TEST_F(SwitchAdminModeForm, OuterBlanksMatchAndAWrongPasswordIsSaidAndKept) {
    TSwitchAdminMode dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "管理者モードへの移行");
    EXPECT_EQ(dialog.edtPassword->maxLength(), 16);
    type(dialog, "adm in7");
    ScriptedMessageBoxes boxes;
    boxes.expect(WrongPassword);
    QTest::mouseClick(dialog.btnSwitch, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.edtPassword->text(), "adm in7");
    EXPECT_EQ(dialog.focusWidget(), dialog.edtPassword);
    EXPECT_EQ(boxes.requests().at(0).caption, "Moxtiel2017 Ver.21.5");
    EXPECT_EQ(boxes.requests().at(0).flags, MessageBoxFlags::Exclamation);

    type(dialog, "  Adm in7 ");
    QTest::mouseClick(dialog.btnSwitch, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SwitchAdminModeForm, EnterMovesToTheSwitchButtonWithoutClosing) {
    TSwitchAdminMode dialog;
    dialog.show();
    // Focus moves between widgets only in the active window, so the dialog is made active before
    // the Return key tests.
    QApplication::setActiveWindow(&dialog);
    dialog.edtPassword->setFocus();
    type(dialog, "Adm in7");
    // Return in the field moves focus to the switch button instead of closing the dialog; a second
    // Return on the button accepts.
    QTest::keyClick(dialog.edtPassword, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog.btnSwitch);
    QTest::keyClick(dialog.btnSwitch, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    saveScreenshot(dialog, "TSwitchAdminMode");
}

TEST_F(SwitchAdminModeForm, ADamagedStoredPasswordShowsNothingAndTheDialogStays) {
    // A stored value the dialog cannot match refuses even the right entry. No box appears, because
    // the scripted boxes expect none, and no override cursor is left behind.
    programState().AdminPassword = AnsiString::fromAscii("00112233445566778899AABBCCDDEEFF00");
    TSwitchAdminMode dialog;
    dialog.show();
    type(dialog, "Adm in7");
    ScriptedMessageBoxes none;
    QTest::mouseClick(dialog.btnSwitch, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// With the mode off, the action opens the dialog, and the right password sets AdminMode, relabels
// the action and fills the second status pane. Triggering again turns the mode off without a
// dialog, and Cancel leaves it off.
TEST_F(SwitchAdminModeForm, TheWindowsActionSwitchesTheModeOnAndOff) {
    ProgramState& state = programState();
    // The address-book window gets its settings and data folders under the test root, and the data
    // folder is created before the window is built.
    state.SettingsFolder = QString::fromStdString(testRootFolder()) + "/settings/";
    state.setDataFolder(QString::fromStdString(testRootFolder()) + "/data/");
    QDir().mkpath(state.DataFolder);
    TOpenBook book;
    TAddressList window(book);
    ASSERT_TRUE(window.actSwitchAdminMode->isEnabled());
    {
        // The action blocks while the dialog runs modally, so WhenModal answers it from inside
        // that run. The enclosing block limits the answer to this one trigger.
        const WhenModal<TSwitchAdminMode> enter([](TSwitchAdminMode& dialog) {
            QTest::keyClicks(dialog.edtPassword, "Adm in7");
            dialog.btnSwitch->click();
        });
        window.actSwitchAdminMode->trigger();
    }
    EXPECT_TRUE(state.AdminMode);
    EXPECT_EQ(window.actSwitchAdminMode->text(), "管理者モードを終了(&A)");
    EXPECT_EQ(window.stbarInfo[1]->text(), "管理者モード");

    window.actSwitchAdminMode->trigger();
    EXPECT_FALSE(state.AdminMode);
    EXPECT_EQ(window.actSwitchAdminMode->text(), "管理者モードへの移行(&A)...");
    EXPECT_EQ(window.stbarInfo[1]->text(), "");

    {
        const WhenModal<TSwitchAdminMode> cancel(
            [](TSwitchAdminMode& dialog) { dialog.btnCancel->click(); });
        window.actSwitchAdminMode->trigger();
    }
    EXPECT_FALSE(state.AdminMode);
}
