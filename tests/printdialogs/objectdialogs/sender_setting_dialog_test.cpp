/*
 * Tests TSenderSettingDialog against a fixed sender list of two entries. LoadFrame selects the
 * sender whose title matches the block. The direction radios transpose the working copy,
 * SenderBlock, inside the preview panel. The open tab is stored in the settings file, and showing
 * the dialog reads the chosen sender's record from the data module's sender table. Before each
 * test the fixture points the settings folder at a test folder and builds a vertical block with a
 * font, a rect and a name.
 */
#include "printdialogs/objectdialogs/sender_setting_dialog.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/codecs/text_codecs.h"
#include "common/controls/paint_panel.h"
#include "common/data/data_module.h"
#include "common/data/sender_record_mapper.h"
#include "common/fonts/font_helpers.h"
#include "layoutobjects/objects/sender_rect.h"
#include "platform/ini_file.h"
#include "platform/printing/printer_service.h"
#include "tests/printdialogs/dialog_screenshot.h"
#include "tests/support/test_environment.h"

#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Titles 自宅 and 会社 sit at indexes 0 and 1, and each record number is one above its index, so 会社
// has record number 2.
class FixedSenders : public TSenderListSource {
public:
    int GetSenderCount() override { return 2; }
    QString GetSenderTitle(int Index) override {
        return Index == 0 ? QStringLiteral("自宅") : QStringLiteral("会社");
    }
    std::int32_t GetSenderRecNo(int Index) override { return Index + 1; }
};

class SenderSettingDialogTest : public testing::Test {
protected:
    // The settings folder is created here so that the settings file can be written to it by tests
    // and by the dialog.
    void SetUp() override {
        programState().SettingsFolder = QString::fromStdString(testRootFolder()) + "/home/";
        QDir().mkpath(programState().SettingsFolder);
        block.Title = QStringLiteral("会社");
        TFont font;
        SetFontAttributes(&font, FontCharset::SHIFTJIS_CHARSET, QStringLiteral("ＭＳ 明朝"), 12, 0);
        block.SetFont(font);
        block.SetRect({20, 30, 220, 330});
        block.GetPersonalName().SetName(QStringLiteral("山田 太郎"));
    }

    FixedSenders senders;
    TSenderRect block;
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
};

// LoadFrame selects the combo entry whose text equals the block's Title, with the record number as
// item data. A title that is not in the list leaves no selection, and showing the dialog then
// keeps that title on the working copy.
TEST_F(SenderSettingDialogTest, OpensWithTheBlocksSenderSelected) {
    TSenderSettingDialog dialog(senders);
    dialog.LoadFrame(block);
    EXPECT_EQ(dialog.cbxSender->currentText(), QStringLiteral("会社"));
    EXPECT_EQ(dialog.cbxSender->currentData().toInt(), 2);
    EXPECT_TRUE(dialog.rbVertical->isChecked());

    block.Title = QStringLiteral("削除された差出人");
    TSenderSettingDialog unknown(senders);
    unknown.LoadFrame(block);
    EXPECT_EQ(unknown.cbxSender->currentIndex(), -1);
    unknown.show();
    EXPECT_EQ(unknown.SenderBlock->Title, QStringLiteral("削除された差出人"));
    unknown.close();
}

// The block swaps left and top as it swaps width and height, so a tall block turned wide stays
// wholly inside the preview, both ways.
TEST_F(SenderSettingDialogTest, DirectionChangeTransposesTheBlockInsideThePreview) {
    TSenderSettingDialog dialog(senders);
    dialog.LoadFrame(block);
    dialog.show();
    // Preview bounds are taken in the panel's own coordinates, so they can be compared with the
    // block's screen rect.
    const QRect preview(QPoint(0, 0), dialog.pnlPreview->size());
    const TRect before = dialog.SenderBlock->GetBlockRect();
    dialog.rbHorizontal->setChecked(true);
    const TRect after = dialog.SenderBlock->GetBlockRect();
    EXPECT_EQ(after.Left, before.Top);
    EXPECT_EQ(after.Top, before.Left);
    EXPECT_EQ(after.Width(), before.Height());
    EXPECT_EQ(after.Height(), before.Width());
    EXPECT_EQ(dialog.SenderBlock->GetHorizontal(), 1);
    // Once horizontal, the first relative rect comes from the horizontal column of
    // SenderBlockLayout.
    EXPECT_EQ(dialog.SenderBlock->GetRelRects()[0], SenderBlockLayout[0][1]);
    const auto onScreen = [&] {
        const TRect shown = dialog.SenderBlock->GetBlockScreenRect();
        return QRect(shown.Left, shown.Top, shown.Width(), shown.Height());
    };
    EXPECT_TRUE(preview.contains(onScreen())) << onScreen().x() << "," << onScreen().y();
    saveScreenshot(dialog, QStringLiteral("sender_setting_dialog"));
    dialog.rbVertical->setChecked(true);
    // Turning back restores the original rect exactly, not just its size.
    EXPECT_EQ(dialog.SenderBlock->GetBlockRect(), before);
    EXPECT_TRUE(preview.contains(onScreen()));
    dialog.close();
}

TEST_F(SenderSettingDialogTest, AStoredPageOutsideThePagesOpensTheFirst) {
    // Stored page 5 is outside the tabs and opens tab 0, and that 0 is written back when the
    // dialog is destroyed at the end of the inner scope. Stored page 1 is kept.
    for (const auto& [stored, shown] : {std::pair{5, 0}, std::pair{1, 1}}) {
        IniFile(programSettingsFile()).WriteInteger("DESIGN", "SenderSet", stored);
        {
            TSenderSettingDialog dialog(senders);
            EXPECT_EQ(dialog.pgcSetting->currentIndex(), shown);
        }
        EXPECT_EQ(IniFile(programSettingsFile()).ReadInteger("DESIGN", "SenderSet", -1), shown);
    }
}

// Builds a sender table in a test data folder holding one record, number 2, which the sender list
// gives for 会社. Showing the dialog fills the preview from that record using the dialog's DataForm,
// so SendPosMark 1 gives the postal mark.
TEST_F(SenderSettingDialogTest, ShowingFillsThePreviewFromTheChosenSendersRecord) {
    const QString root = QString::fromStdString(testRootFolder());
    programState().setDataFolder(root + "/data/");
    QDir().mkpath(root + "/data/");
    TDMZelmot215 module;
    DMZelmot215 = &module;
    module.CreateSenderTable();
    ASSERT_TRUE(module.OpenSenderTable());
    {
        TableCursor cursor(*module.SenderTable);
        TSenderRecord record;
        record.RecNo = 2;
        record.Title = toAnsi(QStringLiteral("会社"));
        record.Name = EncodeWideText(QStringLiteral("山田 花子"));
        record.Pos = toAnsi(QStringLiteral("1000001"));
        cursor.append();
        WriteSenderRecord(record, cursor);
        cursor.post();
        TDMZelmot215::FlushAfterPost(cursor);
    }
    // The table is closed before the dialog is created, so the dialog reaches the record only by
    // what it reads back from the table.
    module.CloseSenderTable();
    TSenderSettingDialog dialog(senders);
    dialog.DataForm.SendPosMark = 1;
    dialog.LoadFrame(block);
    dialog.show();
    EXPECT_EQ(dialog.SenderBlock->GetPersonalName().Name, QStringLiteral("山田 花子"));
    EXPECT_EQ(dialog.SenderBlock->GetPersonalPos().GetPostalCode(),
              QStringLiteral("〒１００-０００１"));
    dialog.close();
    // Clears the global pointer, which would otherwise point at the local module after it is
    // destroyed.
    DMZelmot215 = nullptr;
}

} // namespace
