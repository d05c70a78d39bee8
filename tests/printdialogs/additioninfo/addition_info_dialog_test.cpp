/*
 * Tests the addition-info dialog in two layers. TAdditionInfoDialogRules::Choices turns a paper
 * kind, a print target and eight keyword captions into coded choices. The dialog itself is driven
 * through its setters and checked through its combo boxes, check boxes and group boxes. The
 * barcode size list can only shrink as a maximum is set, each item is either a coded choice or a
 * trimmed free text, and an envelope shows only the barcode group. Two tests also save screenshots
 * of the shown dialog.
 */
#include "printdialogs/additioninfo/addition_info_dialog.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "tests/printdialogs/dialog_screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(AdditionInfoDialogRules, ChoicesFollowThePaperKindAndThePrintTarget) {
    // Captions KW1 to KW8, so the keyword choices at the end of the list can be told apart by
    // caption.
    std::array<AnsiString, 8> keywords;
    for (std::size_t i = 0; i < keywords.size(); ++i)
        keywords[i] = toAnsi(QStringLiteral("KW%1").arg(i + 1));
    const auto labelRecipients = TAdditionInfoDialogRules::Choices(
        TPaperKind::LabelSheet, TPrintTarget::RecipientOnly, keywords);
    // 17 entries: the checks show codes 1, 3 and 9 at indexes 0, 2 and 7, so code 8 is skipped,
    // and the list ends with the eighth keyword as code 18.
    ASSERT_EQ(labelRecipients.size(), 2u + 7u + 8u);
    EXPECT_EQ(labelRecipients[0], (TAdditionChoice{1, "逆順電話番号"}));
    EXPECT_EQ(labelRecipients[2], (TAdditionChoice{3, "TEL"}));
    EXPECT_EQ(labelRecipients[7], (TAdditionChoice{9, "E-Mail1"})) << "code 8 is not offered";
    EXPECT_EQ(labelRecipients.back(), (TAdditionChoice{18, "KW8"}));
    // A business card printed for senders only offers the four contact entries, codes 19 to 22.
    // Recipients and senders together offer none.
    const auto cardSenders = TAdditionInfoDialogRules::Choices(TPaperKind::BusinessCard,
                                                               TPrintTarget::SenderOnly, keywords);
    const std::vector<TAdditionChoice> senders = {
        {19, "連絡先１"}, {20, "連絡先２"}, {21, "連絡先３"}, {22, "連絡先４"}};
    EXPECT_EQ(cardSenders, senders);
    EXPECT_TRUE(TAdditionInfoDialogRules::Choices(TPaperKind::BusinessCard,
                                                  TPrintTarget::RecipientAndSender, keywords)
                    .empty());
}

TEST(AdditionInfoDialog, TheSizeListIsCutByTheLargestSizeThatFits) {
    TAdditionInfoDialog dialog;
    dialog.SetPaperKind(TPaperKind::LabelSheet);
    dialog.SetBarcodeSize(3);
    // In the full list, size index 3 shows "11".
    EXPECT_EQ(dialog.cbxBarSize->currentText(), "11");
    // A maximum of 1 keeps only indexes 0 and 1, and the selection of 3 falls back to the largest
    // one left, "9".
    dialog.SetMaxBarcodeSize(1);
    EXPECT_EQ(dialog.cbxBarSize->count(), 2);
    EXPECT_EQ(dialog.cbxBarSize->currentText(), "9");
    EXPECT_EQ(dialog.GetBarcodeSize(), 1);
    dialog.SetMaxBarcodeSize(3);
    EXPECT_EQ(dialog.cbxBarSize->count(), 2) << "removed sizes do not come back";

    TAdditionInfoDialog other;
    // Here the maximum comes first, so the later request for size 3 is clamped to 2.
    other.SetMaxBarcodeSize(2);
    other.SetBarcodeSize(3);
    EXPECT_EQ(other.GetBarcodeSize(), 2);
    // Disabling empties the list, so the size reads 0, and it also unchecks and disables the
    // barcode check box.
    other.DisableBarcode(true);
    EXPECT_EQ(other.GetBarcodeSize(), 0);
    EXPECT_FALSE(other.GetBarcode());
    EXPECT_FALSE(other.ckbBarcode->isEnabled());
    EXPECT_EQ(other.cbxBarSize->count(), 0);
}

TEST(AdditionInfoDialog, ItemsAreCodedChoicesOrTrimmedFreeTexts) {
    // Set in the shared program state before the dialog is built, so that keyword code 11 shows
    // this caption.
    programState().KeywordCaptions[0] = toAnsi(QStringLiteral("趣味"));
    TAdditionInfoDialog dialog;
    dialog.SetPaperKind(TPaperKind::LabelSheet);
    dialog.FillItemChoices(TPrintTarget::RecipientOnly);
    // Filling the choices leaves items 0 and 9 checked.
    EXPECT_TRUE(dialog.GetItemChecked(0) && dialog.GetItemChecked(9));
    // Text typed into an item gives it id 0, and it comes back without the surrounding spaces.
    dialog.SetItemText(0, QStringLiteral("  ご案内  "));
    EXPECT_EQ(dialog.GetItemId(0), 0);
    EXPECT_EQ(dialog.GetItemText(0), "ご案内");
    dialog.SetItemId(1, 3);
    EXPECT_EQ(dialog.cbxAddition[1]->currentText(), "TEL");
    EXPECT_EQ(dialog.GetItemId(1), 3);
    EXPECT_EQ(dialog.GetItemText(1), "");
    dialog.SetItemId(2, 11);
    EXPECT_EQ(dialog.cbxAddition[2]->currentText(), "趣味");
    // Code 8 is not among the choices, so setting it leaves id 0. Item 7 was never set and also
    // reads 0.
    dialog.SetItemId(3, 8);
    EXPECT_EQ(dialog.GetItemId(3), 0);
    EXPECT_EQ(dialog.GetItemId(7), 0);
    // Unchecking item 9 is expected to disable the choice box of item 3.
    dialog.SetItemChecked(9, false);
    EXPECT_FALSE(dialog.cbxAddition[3]->isEnabled());
    dialog.show();
    saveScreenshot(dialog, QStringLiteral("TAdditionInfoDialog"));
}

TEST(AdditionInfoDialog, PostcardsAndEnvelopesGetTheBarcodeOnlyForm) {
    TAdditionInfoDialog dialog;
    dialog.SetPaperKind(TPaperKind::Envelope);
    // Visibility is checked only after show(), since isVisible is false for any widget whose
    // window is hidden.
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "バーコードの設定");
    EXPECT_FALSE(dialog.gbxAddition->isVisible());
    EXPECT_TRUE(dialog.gbxBarcode->isVisible());
    saveScreenshot(dialog, QStringLiteral("TAdditionInfoDialog_barcode"));
}
