/*
 * Checks TDesignPrintDialog against a FakePrintPage that each test creates first. The dialog reads
 * its stored settings when constructed and writes its "DESIGN PRINT" section into it. Printer
 * setup and message boxes are answered by scripted seams, so clicking the printer button, Print or
 * Cancel runs without real dialogs.
 */
#include "printdialogs/printing/design_print_dialog.h"

#include "common/app/help_context.h"
#include "common/app/seam_guard.h"
#include "common/controls/up_down_edit.h"
#include "printdialogs/printing/print_offset_core.h"
#include "tests/printdialogs/dialog_screenshot.h"
#include "tests/printdialogs/printing/print_dialog_fixture.h"
#include "tests/support/scripted_seams.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

TEST(DesignPrintDialog, StoredCopiesOutsideTheRangeOpenAsOne) {
    FakePrintPage page;
    // The values 0, 5000 and -3 all lie outside the accepted copy range, and each opens as one
    // copy.
    for (const int stored : {0, 5000, -3}) {
        FakePrintPage::storeSetting("DESIGN PRINT", "Copy", stored);
        TDesignPrintDialog dialog;
        EXPECT_EQ(dialog.Core->edCopy->text(), "1") << stored;
        EXPECT_EQ(dialog.Core->lblCopy->text(), "1 枚") << stored;
    }
    FakePrintPage::storeSetting("DESIGN PRINT", "Copy", 7);
    FakePrintPage::storeSetting("DESIGN PRINT", "OffsetX", 480);
    TDesignPrintDialog dialog;
    EXPECT_EQ(dialog.Core->edCopy->text(), "7");
    EXPECT_EQ(printerService().copies(), 7) << "the printer takes the stored copies";
    // Offsets are stored around 500, so 480 becomes -20 across, and a negative horizontal offset
    // is labelled as to the left.
    EXPECT_EQ(dialog.GetOffset(), QPoint(-20, 0));
    EXPECT_EQ(dialog.Core->lblHorz->text(), "左：");
    EXPECT_EQ(helpContext(dialog), 98);
    EXPECT_EQ(dialog.windowTitle(), "文面印刷");
}

namespace {

// What the dialog shows the user by name: its labels, buttons and group titles.
QStringList shownCaptions(const QWidget& dialog) {
    // Gathers every label text, button text and group title under the dialog, whether shown or
    // not.
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts << button->text();
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>())
        texts << group->title();
    return texts;
}

} // namespace

// The printer is "プリンター" in every print dialog, as in the address print dialog.
TEST(DesignPrintDialog, NamesThePrinterAsTheOtherPrintDialogsDo) {
    FakePrintPage page;
    TDesignPrintDialog dialog;
    const QStringList texts = shownCaptions(dialog);
    EXPECT_TRUE(texts.contains(QStringLiteral("プリンター："))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(
        QStringLiteral("イラストの型抜き・透明化が正しく印刷できないプリンターを使う")));
    for (const QString& text : texts)
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("プリンタ(?!ー)"))))
            << text.toStdString();
}

// The operation guide's page on the dialog sends the user to labels the dialog has.
TEST(DesignPrintDialog, TheGuidePageNamesTheDialogsOwnLabels) {
    // Every phrase the guide quotes in 「」 must be a caption of the dialog. At least four must be
    // found, so a guide with no quotes does not pass.
    QFile guide(QStringLiteral(ZELMOT_GUIDE_DIR "/098.txt"));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(guide.readAll());
    FakePrintPage page;
    TDesignPrintDialog dialog;
    const QStringList captions = shownCaptions(dialog);
    static const QRegularExpression quoted(QStringLiteral("「([^」]*)」"));
    int named = 0;
    for (const QRegularExpressionMatch& match : quoted.globalMatch(text)) {
        ++named;
        EXPECT_TRUE(captions.contains(match.captured(1))) << match.captured(1).toStdString();
    }
    EXPECT_GE(named, 4);
}

TEST(DesignPrintDialog, WithoutObjectsThereIsNoWarning) {
    FakePrintPage page;
    TDesignPrintDialog dialog;
    dialog.show();
    // Scroll positions of 0 lie far from the 500 centre, yet the warning stays hidden until a
    // print area is set. Back at 500 the area fits and the warning hides again.
    dialog.Core->scbVert->setValue(0);
    dialog.Core->scbHorz->setValue(0);
    EXPECT_FALSE(dialog.Core->lblRangeInfo->isVisibleTo(&dialog));
    dialog.SetPrintArea(TRect{20, 20, 300, 200});
    EXPECT_TRUE(dialog.Core->lblRangeInfo->isVisibleTo(&dialog));
    dialog.Core->scbVert->setValue(500);
    dialog.Core->scbHorz->setValue(500);
    EXPECT_FALSE(dialog.Core->lblRangeInfo->isVisibleTo(&dialog));
    saveScreenshot(dialog, QStringLiteral("TDesignPrintDialog"));
}

TEST(DesignPrintDialog, CancelAfterAConfirmedSetUpKeepsThePrinterChangeAndWritesNothing) {
    FakePrintPage page;
    TDesignPrintDialog dialog;
    dialog.show();
    ConfirmingSetup setup(3);
    {
        // The guard installs the scripted setup only for this block, and the setup's three copies
        // reach both the copy edit and its label.
        const SeamGuard<setPrinterSetupResponder> guard(&setup);
        dialog.Core->bbtnPrinters->click();
    }
    EXPECT_TRUE(dialog.PrinterChanged());
    EXPECT_EQ(dialog.Core->edCopy->text(), "3");
    EXPECT_EQ(dialog.Core->lblCopy->text(), "3 枚");
    dialog.btnCancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Cancelling keeps the printer change reported and writes no settings at all.
    EXPECT_TRUE(dialog.PrinterChanged());
    EXPECT_EQ(FakePrintPage::settingsText(), "");
}

TEST(DesignPrintDialog, PrintingAsksThroughTheApplicationBoxAndSavesTheFourValues) {
    FakePrintPage page;
    TDesignPrintDialog dialog;
    dialog.show();
    dialog.Core->edCopy->setFocus();
    // PageUp steps the copies by ten, from 1 to 11, and the printer takes the new count at once.
    QTest::keyClick(dialog.Core->edCopy, Qt::Key_PageUp);
    EXPECT_EQ(dialog.Core->lblCopy->text(), "11 枚");
    EXPECT_EQ(printerService().copies(), 11);
    dialog.Core->ckbLimitedPrinter->setChecked(true);
    dialog.Core->scbVert->setValue(523);
    ScriptedMessageBoxes boxes;
    boxes.expect(TDesignPrintDialog::PrintQuestion, MessageBoxResult::Yes);
    dialog.btnPrint->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(boxes.requests()[0].applicationBox);
    EXPECT_EQ(boxes.requests()[0].flags, MessageBoxFlags::YesNo);
    EXPECT_TRUE(dialog.GetLimitedPrinter());
    const QString text = FakePrintPage::settingsText();
    // OffsetX stays at its centre of 500 because only the vertical bar moved.
    for (const char* key :
         {"[DESIGN PRINT]", "OffsetX=500", "OffsetY=523", "Copy=11", "LimitedPrinter=1"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(key))) << key;
}
