/*
 * Checks TLayoutPrintDialog, a two-page wizard for postcards, envelopes, label sheets and business
 * cards. Its first page picks the records; its second sets copies and offsets. The fixture keeps a
 * FakePrintPage for stored settings and installs FakeAddressRows as the address print source
 * through a SeamGuard for the test's life. Each test stores settings, builds the dialog and calls
 * open, and the dialog works out its records from the rows' selection and print marks.
 */
#include "printdialogs/printing/layout_print_dialog.h"

#include "common/app/help_context.h"
#include "common/app/seam_guard.h"
#include "common/controls/spin_arrows.h"
#include "common/controls/up_down_edit.h"
#include "printdialogs/printing/print_offset_core.h"
#include "tests/printdialogs/dialog_screenshot.h"
#include "tests/printdialogs/printing/fake_address_rows.h"
#include "tests/printdialogs/printing/print_dialog_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/scripted_seams.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Twenty rows; rows 2, 3 and 4 selected; 103 marked for printing, 104 excluded.
class LayoutPrintDialogTest : public ::testing::Test {
protected:
    // The member rows is declared before source, so the source guard gets a built row list and is
    // undone before the rows are destroyed.
    LayoutPrintDialogTest() : rows(20), source(&rows) {
        rows.selected = {2, 3, 4};
        rows.printTargets = {{103, 1}, {104, 2}};
    }

    void open(TLayoutPrintDialog& dialog, TPaperKind kind, int cells, bool askRange = true) {
        dialog.SetAskRange(askRange);
        dialog.SetPaperKind(kind);
        dialog.SetCellCount(cells);
        dialog.show();
    }

    // Types the text and sends a focus-out, because the edits take and check their text when they
    // lose focus. An invalid text is put back to the last value.
    static void leave(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->setText(text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &out);
    }

    FakePrintPage page;
    FakeAddressRows rows;
    SeamGuard<setAddressPrintSource> source;
};

} // namespace

TEST_F(LayoutPrintDialogTest, LabelSheetsAreCountedFromTheStartCell) {
    FakePrintPage::storeSetting("LABEL PRINT", "Range", 3);
    FakePrintPage::storeSetting("LABEL PRINT", "LabelStart", 5);
    TLayoutPrintDialog dialog;
    open(dialog, TPaperKind::LabelSheet, 12);
    EXPECT_EQ(dialog.windowTitle(), "ラベル印刷");
    EXPECT_EQ(helpContext(dialog), 83);
    EXPECT_FALSE(dialog.gbxLabel->isHidden());
    EXPECT_EQ(dialog.gbxLabel->title(), "ラベル用紙");
    EXPECT_TRUE(dialog.gbxEnvelope->isHidden());
    EXPECT_EQ(dialog.lblDataNum->text(), "20 件");
    dialog.Core->udCopy->SetPosition(2);
    dialog.Core->udCopyClick();
    // With 20 records starting at cell 5 of a 12-cell sheet, cells 5 to 24 are used, which is two
    // sheets; printed twice, that makes 4.
    EXPECT_EQ(dialog.Core->lblCopy->text(), "4 枚");
    EXPECT_EQ(printerService().copies(), 2) << "the printer takes the copies";
    // Up raises the labels per record to two. Forty labels after the 4 skipped cells make 44
    // cells, which need 4 sheets, or 8 with two copies.
    QTest::keyClick(dialog.edLabelCount, Qt::Key_Up);
    EXPECT_EQ(dialog.Core->lblCopy->text(), "8 枚") << "44 cells: 4 sheets, twice";
    // PageUp would step the start cell past 12, so it is held at the sheet's last cell.
    QTest::keyClick(dialog.edLabelStart, Qt::Key_PageUp);
    EXPECT_EQ(dialog.GetLabelStart(), 12) << "no start cell beyond the sheet";
}

TEST_F(LayoutPrintDialogTest, PostcardsCountRecordsTimesCopiesAndTheSenderOnlyCopies) {
    FakePrintPage::storeSetting("LAYOUT PRINT", "Range", 1);
    TLayoutPrintDialog dialog;
    open(dialog, TPaperKind::Postcard, 1);
    EXPECT_TRUE(dialog.gbxLabel->isHidden());
    // Single pages are previewed too, from either page of the dialog.
    EXPECT_FALSE(dialog.btnPreview1->isHidden());
    EXPECT_FALSE(dialog.btnPreview2->isHidden());
    // Range 1 takes the selected rows, which hold records 103 to 105.
    EXPECT_EQ(dialog.RecNos, (std::vector<std::int32_t>{103, 104, 105}));
    dialog.Core->edCopy->setFocus();
    QTest::keyClick(dialog.Core->edCopy, Qt::Key_Up);
    // Three records at two copies give 6.
    EXPECT_EQ(dialog.Core->lblCopy->text(), "6 枚");

    TLayoutPrintDialog sender;
    // Without the range question the dialog opens on its second page with no way back, and the
    // copies alone set the count.
    open(sender, TPaperKind::Postcard, 1, false);
    EXPECT_EQ(sender.pgcWizard->currentIndex(), 1);
    EXPECT_TRUE(sender.btnBack->isHidden());
    sender.Core->udCopy->SetPosition(3);
    sender.Core->udCopyClick();
    EXPECT_EQ(sender.Core->lblCopy->text(), "3 枚");
}

TEST_F(LayoutPrintDialogTest, StoredRangesAreCorrectedWhenTheDialogOpens) {
    // Each case stores the range, mark filter and row bounds, then checks the buttons and bounds
    // the dialog opens with. Bounds beyond the 20 rows are clamped, a start above the end ends up
    // at 20 to 20, and an unknown range such as 9 falls back to the record shown. The row edits
    // are enabled only for range 2.
    const struct {
        int range, limit, start, end;
        const char* chosen;
        const char* limitChosen;
        int wantStart, wantEnd;
    } cases[] = {
        {2, 1, 0, 99, "rbRange", "rbPrint", 1, 20},
        {0, 1, 3, 4, "rbViewData", "rbNone", 3, 4}, // a mark never filters the record shown
        {2, 2, 25, 2, "rbRange", "rbExcept", 20, 20},
        {9, 0, 4, 6, "rbViewData", "rbNone", 4, 6},
    };
    for (const auto& c : cases) {
        FakePrintPage::storeSetting("LAYOUT PRINT", "Range", c.range);
        FakePrintPage::storeSetting("LAYOUT PRINT", "Limit", c.limit);
        FakePrintPage::storeSetting("LAYOUT PRINT", "StartRange", c.start);
        FakePrintPage::storeSetting("LAYOUT PRINT", "EndRange", c.end);
        TLayoutPrintDialog dialog;
        open(dialog, TPaperKind::Postcard, 1);
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(c.chosen)->isChecked()) << c.chosen;
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(c.limitChosen)->isChecked()) << c.limitChosen;
        EXPECT_EQ(dialog.edStartRange->text().toInt(), c.wantStart);
        EXPECT_EQ(dialog.edEndRange->text().toInt(), c.wantEnd);
        EXPECT_EQ(dialog.edStartRange->isEnabled(), c.range == 2);
    }
}

TEST_F(LayoutPrintDialogTest, TheRowRangeIsTypedOrSteppedAndFiltered) {
    TLayoutPrintDialog dialog;
    open(dialog, TPaperKind::Postcard, 1);
    dialog.rbRange->click();
    EXPECT_TRUE(dialog.edStartRange->isEnabled());
    leave(dialog.edStartRange, QStringLiteral("5"));
    leave(dialog.edEndRange, QStringLiteral("3"));
    EXPECT_EQ(dialog.edStartRange->text(), "3") << "an end below the start pulls the start";
    EXPECT_EQ(dialog.edEndRange->text(), "3");
    // Rows count from one, so row 3 holds record 103.
    EXPECT_EQ(dialog.RecNos, std::vector<std::int32_t>{103});
    leave(dialog.edEndRange, QStringLiteral("x"));
    EXPECT_EQ(dialog.edEndRange->text(), "3") << "a non-number shows the value again";
    // Two steps raise the end to 5, taking rows 3 to 5.
    dialog.udEndRange->up()->click();
    dialog.udEndRange->up()->click();
    EXPECT_EQ(dialog.RecNos, (std::vector<std::int32_t>{103, 104, 105}));
    dialog.rbExcept->click();
    // Excluding marked records drops 104; printing only marked records then leaves 103 alone.
    EXPECT_EQ(dialog.RecNos, (std::vector<std::int32_t>{103, 105}));
    dialog.rbPrint->click();
    EXPECT_EQ(dialog.lblDataNum->text(), "1 件");
    // PageUp moves the start by ten to 13 and pulls the end up with it. Record 113 has no mark, so
    // nothing is left.
    QTest::keyClick(dialog.edStartRange, Qt::Key_PageUp);
    EXPECT_EQ(dialog.edStartRange->text(), "13");
    EXPECT_EQ(dialog.edEndRange->text(), "13");
    EXPECT_EQ(dialog.lblDataNum->text(), "0 件");
    ScriptedMessageBoxes boxes;
    boxes.expect(TLayoutPrintRules::NoDataMessage);
    // With no record to print, Next shows an information box and stays on the first page. With no
    // mark filter, Next moves on.
    dialog.btnNext->click();
    EXPECT_EQ(dialog.pgcWizard->currentIndex(), 0);
    EXPECT_EQ(boxes.requests()[0].flags, MessageBoxFlags::Information);
    dialog.rbNone->click();
    dialog.btnNext->click();
    EXPECT_EQ(dialog.pgcWizard->currentIndex(), 1);
    dialog.btnBack->click();
    EXPECT_EQ(dialog.pgcWizard->currentIndex(), 0);
}

TEST_F(LayoutPrintDialogTest, OffsetsAndTheFlapMoveTheWarningAgainstThePrintersMargins) {
    TLayoutPrintDialog dialog;
    open(dialog, TPaperKind::Envelope, 1);
    EXPECT_EQ(helpContext(dialog), 76);
    EXPECT_FALSE(dialog.gbxEnvelope->isHidden());
    EXPECT_FALSE(dialog.btnPreview2->isHidden());
    // With both bars at their centre, this print area lies within the margins.
    dialog.SetPrintArea(TRect{20, 20, 300, 200});
    EXPECT_TRUE(dialog.Core->lblRangeInfo->isHidden());
    // The bar moves in tenths of a millimetre around 500, so 480 is 2.0 mm up.
    dialog.Core->scbVert->setValue(480);
    EXPECT_EQ(dialog.Core->lblVert->text(), "上：");
    EXPECT_EQ(dialog.Core->lblOffsetV->text(), "2.0 mm");
    EXPECT_FALSE(dialog.Core->lblRangeInfo->isHidden()) << "2 mm up crosses 5 mm";
    // The flap is typed in millimetres and kept in tenths, so 12.3 becomes 123.
    leave(dialog.edFlap, QStringLiteral("12.3"));
    EXPECT_EQ(dialog.GetFlap(), 123);
    EXPECT_TRUE(dialog.Core->lblRangeInfo->isHidden()) << "the flap moves it down";
    // Two points, a letter or an empty text each keep the last flap and show it again.
    for (const char* kept : {"12.3.4", "1a", ""}) {
        leave(dialog.edFlap, QString::fromUtf8(kept));
        EXPECT_EQ(dialog.GetFlap(), 123) << kept;
        EXPECT_EQ(dialog.edFlap->text(), "12.3") << kept;
    }
    dialog.Core->scbHorz->setValue(523);
    EXPECT_EQ(dialog.Core->lblHorz->text(), "右：");
    EXPECT_EQ(dialog.Core->lblOffsetH->text(), "2.3 mm");
    // A value of 523 is 2.3 mm to the right, and the vertical 480 stays as -20.
    EXPECT_EQ(dialog.GetOffset(), QPoint(23, -20));
    dialog.Core->scbHorz->setValue(500);
    EXPECT_EQ(dialog.Core->lblHorz->text(), "左：");
    EXPECT_EQ(dialog.Core->lblOffsetH->text(), "0.0 mm");
}

TEST_F(LayoutPrintDialogTest, PrintingAsksAndWritesOnlyTheKindsSection) {
    // This value sits in another kind's section, to show that it survives the card dialog's write.
    FakePrintPage::storeSetting("LABEL PRINT", "OffsetX", 777);
    TLayoutPrintDialog dialog;
    open(dialog, TPaperKind::BusinessCard, 10);
    EXPECT_EQ(dialog.windowTitle(), "名刺印刷");
    EXPECT_EQ(dialog.gbxLabel->title(), "名刺用紙");
    dialog.rbAll->click();
    dialog.btnNext->click();
    dialog.Core->scbVert->setValue(510);
    ScriptedMessageBoxes boxes;
    // The same question is answered No and then Yes. After No the dialog stays open and the card
    // section is not written.
    boxes
        .expect(QStringLiteral("名刺レイアウトを印刷します  \r\nよろしいですか？"),
                MessageBoxResult::No)
        .expect(QStringLiteral("名刺レイアウトを印刷します  \r\nよろしいですか？"),
                MessageBoxResult::Yes);
    dialog.btnPrint->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(FakePrintPage::settingsText().count("CARD PRINT"), 0) << "No writes nothing";
    dialog.btnPrint->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.PreviewRequested);
    const QString text = FakePrintPage::settingsText();
    const QString card = text.mid(text.indexOf("[CARD PRINT]"));
    // Range 3 is the whole list chosen with rbAll, and the offsets keep the 500 centre across and
    // 510 down.
    for (const char* key : {"Page=1", "OffsetX=500", "OffsetY=510", "LabelStart=1", "LabelCount=1",
                            "Range=3", "Limit=0", "StartRange=1", "EndRange=20", "Copy=1"})
        EXPECT_TRUE(card.contains(QString::fromLatin1(key))) << key;
    EXPECT_FALSE(card.contains("Flap")) << "no envelope";
    EXPECT_TRUE(text.contains("OffsetX=777")) << "the label section stays";
    EXPECT_FALSE(text.contains("[LAYOUT PRINT]"));
}

TEST_F(LayoutPrintDialogTest, APreviewResumesOnItsPageWithItsCopies) {
    FakePrintPage::storeSetting("LAYOUT PRINT", "Range", 1);
    {
        TLayoutPrintDialog dialog;
        open(dialog, TPaperKind::Postcard, 4);
        EXPECT_EQ(dialog.gbxLabel->title(), "面付用紙");
        dialog.btnNext->click();
        // Three copies are set on the second page, which the resumed dialog must show again.
        dialog.Core->udCopy->SetPosition(3);
        dialog.Core->udCopyClick();
        rows.recNos.clear(); // the list empties: a preview from page 1 does not check it
        dialog.btnPreview2->click();
        EXPECT_TRUE(dialog.PreviewRequested);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    printerService().setCopies(1);
    TLayoutPrintDialog resumed;
    // ResumeFromPreview is set before open, and the dialog returns to the second page with the
    // previewed copies. The printer's copies stay at the 1 set above because each sheet holds 4
    // cells.
    resumed.ResumeFromPreview = true;
    open(resumed, TPaperKind::Postcard, 4);
    EXPECT_EQ(resumed.pgcWizard->currentIndex(), 1);
    EXPECT_EQ(resumed.Core->edCopy->text(), "3");
    EXPECT_EQ(printerService().copies(), 1) << "sheets of several cells leave the printer's copies";
}

TEST_F(LayoutPrintDialogTest, TheRecordShownWithoutASelectionIsMinusOne) {
    rows.selected.clear();
    TLayoutPrintDialog dialog;
    open(dialog, TPaperKind::Postcard, 1);
    EXPECT_TRUE(dialog.rbViewData->isChecked());
    // FakeAddressRows answers -1 both for the first selected row and for a row outside the list.
    EXPECT_EQ(dialog.RecNos, std::vector<std::int32_t>{-1});
}

TEST_F(LayoutPrintDialogTest, ConfirmedPrinterSetUpTakesItsCopies) {
    TLayoutPrintDialog dialog;
    open(dialog, TPaperKind::Postcard, 1);
    dialog.rbSelect->click();
    // The rbSelect button takes the three selected records, so the four copies from the confirmed
    // setup give 12 sheets. The guard stays in place until the test ends.
    ConfirmingSetup setup(4);
    const SeamGuard<setPrinterSetupResponder> guard(&setup);
    dialog.Core->bbtnPrinters->click();
    EXPECT_TRUE(dialog.PrinterChanged());
    EXPECT_EQ(dialog.Core->edCopy->text(), "4");
    EXPECT_EQ(dialog.Core->lblCopy->text(), "12 枚");
    EXPECT_EQ(dialog.Core->pnlPrinter->text(), "テストプリンター");
    EXPECT_EQ(dialog.Core->pnlOrientation->text(), "縦");
}

TEST_F(LayoutPrintDialogTest, BothPagesAsAUserSeesThem) {
    FakePrintPage::storeSetting("LAYOUT PRINT", "Range", 2);
    FakePrintPage::storeSetting("LAYOUT PRINT", "StartRange", 3);
    FakePrintPage::storeSetting("LAYOUT PRINT", "EndRange", 12);
    TLayoutPrintDialog dialog;
    open(dialog, TPaperKind::Envelope, 1);
    dialog.SetPrintArea(TRect{10, 10, 300, 500});
    QCoreApplication::processEvents(); // the labels take their new widths
    saveScreenshot(dialog, QStringLiteral("TLayoutPrintDialog-page0"));
    dialog.btnNext->click();
    dialog.Core->scbVert->setValue(470);
    QCoreApplication::processEvents();
    saveScreenshot(dialog, QStringLiteral("TLayoutPrintDialog-page1"));
    // WhenModal clicks Cancel on the second page once the dialog runs modal, so exec returns
    // Rejected with no user involved.
    const WhenModal<TLayoutPrintDialog> cancel(
        [](TLayoutPrintDialog& shown) { shown.btnCancel2->click(); });
    dialog.hide(); // exec shows it modal
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}
