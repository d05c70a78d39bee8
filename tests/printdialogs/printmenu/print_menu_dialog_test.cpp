/*
 * Drives the print menu dialog through its public widgets. The data kind sets the caption and the
 * wording of the new-file choice, and the stored choice decides whether reopening the last file is
 * offered. Enter and Cancel are then checked on a shown and then a modal dialog.
 */
#include "printdialogs/printmenu/print_menu_dialog.h"

#include "common/app/help_context.h"
#include "tests/printdialogs/dialog_screenshot.h"
#include "tests/support/modal_dialogs.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(PrintMenuDialog, TheKindNamesTheCaptionAndTheNewChoice) {
    const struct {
        TPrintDataKind kind;
        const char* caption;
        const char* newChoice;
    } cases[] = {
        {TPrintDataKind::AddressLayout, "宛名印刷　メニュー", "新規に宛名面を作成する"},
        {TPrintDataKind::LabelSheet, "ラベル印刷　メニュー", "新規にラベルを作成する"},
        {TPrintDataKind::BusinessCard, "名刺印刷　メニュー", "新規に名刺を作成する"},
        {TPrintDataKind::Design, "文面印刷　メニュー", "新規に文面を作成する"},
    };
    for (const auto& c : cases) {
        TPrintMenuDialog dialog;
        dialog.SetKind(c.kind);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(dialog.rbNew->text(), QString::fromUtf8(c.newChoice));
        // Every kind shares help context 66.
        EXPECT_EQ(helpContext(dialog), 66);
        EXPECT_TRUE(dialog.GetShowNextTime()) << "ticked when created";
    }
}

// Only choice 2 enables the continue option, and it also checks it. Other values disable it, and
// an unknown value such as 7 leaves neither new nor open checked.
TEST(PrintMenuDialog, ReopeningTheLastFileIsOfferedOnlyWhenChosen) {
    TPrintMenuDialog fresh;
    fresh.SetChoice(0);
    EXPECT_FALSE(fresh.rbContinue->isEnabled());
    EXPECT_EQ(fresh.GetChoice(), 0);

    TPrintMenuDialog offered;
    offered.SetChoice(2);
    EXPECT_TRUE(offered.rbContinue->isEnabled());
    EXPECT_TRUE(offered.rbContinue->isChecked());
    EXPECT_EQ(offered.GetChoice(), 2);
    offered.show();
    QTest::mouseClick(offered.rbOpen, Qt::LeftButton);
    EXPECT_EQ(offered.GetChoice(), 1);
    // The clicked option is drawn in pure blue, while the continue option loses that colour.
    EXPECT_EQ(offered.rbOpen->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_NE(offered.rbContinue->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    TPrintMenuDialog none;
    none.SetChoice(7);
    EXPECT_FALSE(none.rbContinue->isEnabled());
    EXPECT_FALSE(none.rbNew->isChecked() || none.rbOpen->isChecked());
}

TEST(PrintMenuDialog, EnterMovesOnAndCancelClosesWhateverIsChosen) {
    TPrintMenuDialog dialog;
    dialog.SetKind(TPrintDataKind::AddressLayout);
    dialog.SetChoice(1);
    dialog.show();
    dialog.activateWindow();
    dialog.rbOpen->setFocus();
    QTest::keyClick(dialog.rbOpen, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Enter in a choice does not close the menu";
    QTest::mouseClick(dialog.ckbShowMenu, Qt::LeftButton);
    EXPECT_FALSE(dialog.GetShowNextTime());
    saveScreenshot(dialog, QStringLiteral("TPrintMenuDialog"));
    // The guard is set up before exec because exec blocks until the dialog closes. It clicks
    // Cancel once the dialog runs modally, so exec returns Rejected with no user input.
    const WhenModal<TPrintMenuDialog> cancel(
        [](TPrintMenuDialog& shown) { shown.btnCancel->click(); });
    dialog.hide(); // exec shows it modal
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}
