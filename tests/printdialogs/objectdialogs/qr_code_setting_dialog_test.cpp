/*
 * Tests the QR code setting dialog with a test-only settings folder and no printer. It covers the
 * stored size, how OK hands the controls over to WorkObject, the question about characters CP932
 * cannot hold, emptied contact fields, header insertion, Tab in the text, and filling the card
 * from the sender table. Each test loads a TQRCodeRect through AssignQRCode, sets controls
 * directly or by clicks, and checks WorkObject or the controls afterwards. The sender test
 * installs a local data module as the DMZelmot215 global and clears it at the end.
 */
#include "printdialogs/objectdialogs/qr_code_setting_dialog.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/controls/paint_panel.h"
#include "common/controls/tnt_nmd_edit.h"
#include "common/controls/unkept_characters.h"
#include "common/controls/up_down_edit.h"
#include "common/data/data_module.h"
#include "common/data/sender_record_mapper.h"
#include "layoutobjects/objects/qr_code_rect.h"
#include "platform/ini_file.h"
#include "platform/printing/printer_service.h"
#include "printdialogs/objectdialogs/qr_code_setting_dialog_rules.h"
#include "tests/printdialogs/dialog_screenshot.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class QRCodeSettingDialogTest : public testing::Test {
protected:
    void SetUp() override {
        programState().ExeFolder = QString::fromStdString(programFolder());
        programState().SettingsFolder = QString::fromStdString(testRootFolder()) + "/home/";
        QDir().mkpath(programState().SettingsFolder);
    }

    // An empty backend list leaves the dialog with no printer for as long as the fixture lives.
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
};

TEST_F(QRCodeSettingDialogTest, TheStoredSizeNeedsBothKeysAndKeepsTheSmallest) {
    using namespace TQRCodeSettingDialogRules;
    {
        TQRCodeSettingDialog dialog;
        // With no stored size, the dialog opens at its designed size.
        EXPECT_EQ(dialog.size(), DesignedClientSize);
    }
    IniFile(programSettingsFile()).WriteInteger("DESIGN", "QRWidth", 300);
    {
        TQRCodeSettingDialog onlyOneKey;
        // One stored key on its own is ignored.
        EXPECT_EQ(onlyOneKey.size(), DesignedClientSize);
    }
    IniFile ini(programSettingsFile());
    ini.WriteInteger("DESIGN", "QRWidth", 300);
    ini.WriteInteger("DESIGN", "QRHeight", 600);
    TQRCodeSettingDialog dialog;
    // 580 wide as a window, the dialog border included.
    EXPECT_EQ(dialog.width() + BorderSize.width(), 580);
    EXPECT_EQ(dialog.height() + BorderSize.height(), 600);
}

TEST_F(QRCodeSettingDialogTest, OKHandsOverTheControlsWithoutARefresh) {
    TQRCodeRect source;
    source.SetKind(TQRCodeRect::MeCard);
    TQRCodeSettingDialog dialog;
    dialog.AssignQRCode(source);
    dialog.show();
    // A MeCard opens on the address page with the docomo carrier enabled, since the kind is not
    // text.
    EXPECT_TRUE(dialog.rbAddress->isChecked());
    EXPECT_TRUE(dialog.rbDocomo->isChecked());
    EXPECT_TRUE(dialog.rbDocomo->isEnabled());
    dialog.rbSoftBank->setChecked(true);
    dialog.edName->setText("山田 太郎");
    dialog.edTel2->setText("03-1234-5678");
    dialog.udSize->SetPosition(5);
    // OK is clicked with no Refresh first, so it must read the controls itself.
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const TQRCodeRect& work = *dialog.WorkObject;
    // Address with SoftBank is the carrier card. The telephone, alone in field 2, loses its
    // hyphens and goes to slot 0.
    EXPECT_EQ(work.GetPayloadKind(), TQRCodeRect::CarrierCard);
    EXPECT_EQ(toWide(work.Name), "山田 太郎");
    EXPECT_EQ(work.GetTel(0).bytes(), "0312345678");
    EXPECT_EQ(work.GetModuleSize(), 5);
    EXPECT_TRUE(work.IsValid());
}

// The code keeps its texts in CP932: a character Shift-JIS lacks is asked about, as in the record
// editor, before the code takes "?" in its place; いいえ goes back to it, on its kind's page.
TEST_F(QRCodeSettingDialogTest, ACharacterShiftJisLacksIsAskedAboutBeforeTheCodeTakesIt) {
    TQRCodeRect source;
    source.SetKind(TQRCodeRect::FreeText);
    TQRCodeSettingDialog dialog;
    dialog.AssignQRCode(source);
    dialog.show();
    dialog.memText->setPlainText("吉野");
    dialog.edName->setText("𠮷田");
    // Only the name holds a character Shift-JIS lacks; the text 吉野 converts, so it stays out of
    // the question.
    const QString question = UnkeptCharactersQuestion({{"名前", {"𠮷"}}}, "QRコード");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, MessageBoxResult::No);
        dialog.btnOK->click();
    }
    // Answering No leaves the dialog open with result 0, on the address page, with the offending
    // character selected.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.rbAddress->isChecked());
    EXPECT_EQ(dialog.edName->selectedText(), "𠮷");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, MessageBoxResult::Yes);
        dialog.btnOK->click();
    }
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Answering Yes accepts, with ? in the character's place.
    EXPECT_EQ(toWide(dialog.WorkObject->Name), "?田");
}

// A number the user deleted from the card is gone from the object and from the code it prints.
TEST_F(QRCodeSettingDialogTest, AnEmptiedTelephoneFieldLeavesNoNumberInTheCode) {
    TQRCodeRect source;
    source.SetKind(TQRCodeRect::MeCard);
    source.Name = toAnsi(QStringLiteral("山田 太郎"));
    source.SetTel(0, toAnsi("0312345678"));
    source.SetTel(1, toAnsi("09011112222"));
    source.SetMail(1, toAnsi("b@example.jp"));
    TQRCodeSettingDialog dialog;
    dialog.AssignQRCode(source);
    dialog.show();
    ASSERT_EQ(dialog.edTel1->text(), "0312345678");
    // With both telephones cleared, both slots empty and mail 2 moves up to slot 0.
    dialog.edTel1->clear();
    dialog.edTel2->clear();
    dialog.btnOK->click();
    const TQRCodeRect& work = *dialog.WorkObject;
    EXPECT_EQ(work.GetTel(0).bytes(), "");
    EXPECT_EQ(work.GetTel(1).bytes(), "");
    EXPECT_EQ(work.GetMail(0).bytes(), "b@example.jp");
    EXPECT_EQ(work.GetMail(1).bytes(), "");
    const std::string payload = work.Payload().bytes();
    // Neither old number may remain in the encoded payload.
    for (const char* number : {"0312345678", "09011112222"})
        EXPECT_EQ(payload.find(number), std::string::npos) << payload;
}

TEST_F(QRCodeSettingDialogTest, AHeaderGoesInAtTheCaretAfterDoubleByteCharacters) {
    TQRCodeSettingDialog dialog;
    TQRCodeRect source;
    source.SetText(toAnsi("日本語です"));
    dialog.AssignQRCode(source);
    dialog.show();
    QTextCursor caret = dialog.memText->textCursor();
    // Position 3 counts characters, landing after the three kanji rather than after CP932 bytes.
    caret.setPosition(3);
    dialog.memText->setTextCursor(caret);
    dialog.bbtnTelHeader->click();
    EXPECT_EQ(dialog.memText->toPlainText(), "日本語TEL:です");
    // The four characters of TEL: go in at the caret, which ends after them at 7.
    EXPECT_EQ(dialog.memText->textCursor().position(), 7);
    // The text kind leaves the carrier choice disabled.
    EXPECT_FALSE(dialog.rbDocomo->isEnabled());
}

// Tab in the text moves on to the next control and Shift+Tab back, leaving the code as typed.
TEST_F(QRCodeSettingDialogTest, TabInTheTextMovesOnInsteadOfTypingATab) {
    TQRCodeSettingDialog dialog;
    TQRCodeRect source;
    source.SetText(toAnsi("0312345678"));
    dialog.AssignQRCode(source);
    dialog.show();
    // Focus changes are tracked only in the active window, so the dialog is made active first.
    QApplication::setActiveWindow(&dialog);
    dialog.memText->setFocus();
    QTest::keyClick(dialog.memText, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), dialog.memText);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog.memText);
    EXPECT_EQ(dialog.memText->toPlainText(), "0312345678");
}

TEST_F(QRCodeSettingDialogTest, SendersFillTheCardAndNoneDisablesTheButton) {
    {
        TQRCodeSettingDialog withoutSenders;
        // With no sender table, the list shows only なし and the button is disabled.
        EXPECT_EQ(withoutSenders.cbxSender->currentText(), "なし");
        EXPECT_FALSE(withoutSenders.btnSender->isEnabled());
    }
    const QString root = QString::fromStdString(testRootFolder());
    programState().setDataFolder(root + "/data/");
    QDir().mkpath(programState().DataFolder);
    TDMZelmot215 module;
    // The global data module points at this local one until the end of the test.
    DMZelmot215 = &module;
    module.CreateSenderTable();
    ASSERT_TRUE(module.OpenSenderTable());
    for (int recNo : {1, 2}) {
        TableCursor cursor(*module.SenderTable);
        TSenderRecord record;
        record.RecNo = recNo;
        record.Title = toAnsi(recNo == 1 ? "自宅" : "会社");
        // Record 2 has no telephone, only the mobile.
        record.Tel = toAnsi(recNo == 1 ? "0312345678" : "");
        record.Head[0] = toAnsi("携帯");
        record.Addition[0] = toAnsi("090-1111-2222");
        cursor.append();
        WriteSenderRecord(record, cursor);
        cursor.post();
    }
    {
        TQRCodeSettingDialog dialog;
        dialog.show();
        ASSERT_EQ(dialog.cbxSender->count(), 2);
        dialog.cbxSender->setCurrentIndex(1);
        dialog.btnSender->click();
        // The second entry has no telephone, so its mobile fills Tel1.
        EXPECT_EQ(dialog.edTel1->text(), "09011112222");
        // TakeFromSender(1) yields the record that has a telephone: the telephone goes first and
        // the mobile moves to Tel2.
        dialog.TakeFromSender(1);
        EXPECT_EQ(dialog.edTel1->text(), "0312345678");
        EXPECT_EQ(dialog.edTel2->text(), "09011112222");
        dialog.rbAddress->setChecked(true);
        dialog.edName->setText("山田 太郎");
        // Refresh rebuilds the code from the card, which is then valid and drawn in the preview.
        dialog.btnRefresh->click();
        EXPECT_TRUE(dialog.WorkObject->IsValid());
        EXPECT_GT(dialog.pbxPreview->width(), 50);
        saveScreenshot(dialog, "qr_code_setting_dialog");
        dialog.close();
    }
    module.CloseSenderTable();
    // The open count is back to 0 once the dialog is gone and the table is closed.
    EXPECT_EQ(module.SenderOpenCount, 0);
    DMZelmot215 = nullptr;
}

} // namespace
