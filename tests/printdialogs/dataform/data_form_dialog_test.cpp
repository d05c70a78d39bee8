/*
 * Tests TDataFormDialog with its real widgets. SetDataForm loads a record into the named controls
 * and paints the caption of each chosen option blue. GetDataForm writes back only the formatting
 * fields, and takeBackDataForm keeps the sender mark of a label layout. The tests also cover the
 * 10-byte limit of the honorific edits, the controls that paper kind and design mode disable, OK
 * and Cancel, and Enter moving the focus. A character Shift-JIS lacks is answered through scripted
 * message boxes.
 */
#include "printdialogs/dataform/data_form_dialog.h"

#include "base/cp932_codec.h"
#include "common/app/help_context.h"
#include "common/controls/unkept_characters.h"
#include "tests/printdialogs/dialog_screenshot.h"
#include "tests/support/input_method.h"
#include "tests/support/scripted_seams.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Looks the child up by object name. A miss fails the test but still returns null.
template <typename Widget> Widget* find(const QWidget& form, const char* name) {
    auto* widget = form.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// The caption colour is read from the Active WindowText role of the control's own palette.
QColor captionColour(const QWidget* option) {
    return option->palette().color(QPalette::Active, QPalette::WindowText);
}

const QColor Blue(0, 0, 255);

} // namespace

TEST(DataFormDialog, LoadsTheRecordIntoTheControlsAndColoursTheChosenOptions) {
    TDataFormDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "書式の設定");
    TDataFormRec record = TDataFormRec::forAddressLayout(true);
    record.Connect = true;
    // 7 is outside the buttons, so it selects the third one: rbFull for CorpOmit and
    // rbSendPosHyphen for SendPosMark.
    record.CorpOmit = 7;
    record.PosMark = 1;
    record.SendPosMark = 7;
    dialog.SetDataForm(record);

    EXPECT_TRUE(find<QCheckBox>(dialog, "ckbConnect")->isChecked());
    EXPECT_EQ(captionColour(dialog.ckbConnect), Blue);
    EXPECT_NE(captionColour(dialog.ckbTdfkn), Blue);
    EXPECT_TRUE(find<QRadioButton>(dialog, "rbFull")->isChecked());
    EXPECT_EQ(captionColour(dialog.rbFull), Blue);
    EXPECT_NE(captionColour(dialog.rbNone), Blue);
    EXPECT_TRUE(find<QRadioButton>(dialog, "rbPosMark")->isChecked());
    EXPECT_TRUE(find<QRadioButton>(dialog, "rbSendPosHyphen")->isChecked());
    EXPECT_EQ(find<QLineEdit>(dialog, "edCorpHonor")->text(), "御中");
    EXPECT_EQ(dialog.edDefHonor->maxLength(), 10);

    // A click moves the colour within the clicked button's group only.
    QTest::mouseClick(dialog.rbOmittion, Qt::LeftButton);
    EXPECT_EQ(captionColour(dialog.rbOmittion), Blue);
    EXPECT_NE(captionColour(dialog.rbFull), Blue);
    EXPECT_EQ(captionColour(dialog.rbPosMark), Blue);

    TDataFormRec answered = record;
    // The unused bytes and NameSize are not formatting fields, so GetDataForm must leave them as
    // they are.
    answered.Unused.fill(3);
    answered.NameSize = 5;
    dialog.GetDataForm(answered);
    EXPECT_EQ(answered.CorpOmit, 1);
    EXPECT_EQ(answered.PosMark, 1);
    // The out-of-range 7 comes back as 2.
    EXPECT_EQ(answered.SendPosMark, 2);
    EXPECT_TRUE(answered.Connect);
    EXPECT_EQ(answered.NameSize, 5); // bytes 60-107 stay as they were
    EXPECT_EQ(answered.Unused[6], 3);
}

// The record holds 10 bytes per honorific: the edits take no more as the user types, so what
// they show is what is stored, never a text cut short behind the user's back.
TEST(DataFormDialog, HonorificEditsRefuseTextBeyondTheirTenBytes) {
    TDataFormDialog dialog;
    dialog.SetDataForm(TDataFormRec());
    dialog.show();
    // Committed through the input method: the 12 bytes of "ご担当者様へ" are refused beyond 10, and
    // "aあいうえお" stops at 9 bytes, since "お" would make 11.
    commitText(dialog.edDefHonor, QStringLiteral("ご担当者様へ"));
    QTest::keyClicks(dialog.edSenderHonor, "a");
    commitText(dialog.edSenderHonor, QStringLiteral("あいうえお"));
    QTest::keyClicks(dialog.edPostHonor, QStringLiteral("abcdefghijk"));
    EXPECT_EQ(dialog.edDefHonor->text(), QStringLiteral("ご担当者様"));
    EXPECT_EQ(dialog.edSenderHonor->text(), QStringLiteral("aあいうえ"));
    EXPECT_EQ(dialog.edPostHonor->text(), QStringLiteral("abcdefghij"));
    TDataFormRec record;
    dialog.GetDataForm(record);
    EXPECT_EQ(record.DefHonor.text(), ansiFromUtf8("ご担当者様"));
    EXPECT_EQ(record.SenderHonor.text(), ansiFromUtf8("aあいうえ"));
    EXPECT_EQ(record.PostHonor.text(), ansiFromUtf8("abcdefghij"));
    // Never typed into and loaded from a default record, so it stays empty.
    EXPECT_TRUE(record.CorpHonor.empty());
}

TEST(DataFormDialog, PaperKindAndDesignModeDisableTheirControls) {
    TDataFormDialog label;
    label.SetDataForm(TDataFormRec::forLabelSheet());
    label.SetPaperKind(TPaperKind::LabelSheet);
    // isVisibleTo is used because the dialog is never shown.
    EXPECT_TRUE(label.lblJointNote->isVisibleTo(&label));
    EXPECT_FALSE(label.lblSendPosMark->isEnabled());
    EXPECT_FALSE(label.rbSendPosHyphen->isEnabled());
    EXPECT_TRUE(label.rbPosHyphen->isEnabled());
    EXPECT_TRUE(label.edDefHonor->isEnabled());
    EXPECT_EQ(helpContext(label), 105);

    // The sender mark of a label layout stays whatever the disabled buttons show.
    TDataFormRec document = TDataFormRec::forLabelSheet();
    document.SendPosMark = 1;
    // A disabled button is checked directly. takeBackDataForm must still keep the document's
    // sender mark of 1.
    label.rbSendPosHyphen->setChecked(true);
    TDataFormRec answered;
    label.GetDataForm(answered);
    takeBackDataForm(DataFormEditor::LabelAndCard, answered, document);
    EXPECT_EQ(document.SendPosMark, 1);

    TDataFormDialog card;
    card.SetPaperKind(TPaperKind::BusinessCard);
    EXPECT_FALSE(card.lblJointNote->isVisibleTo(&card));
    EXPECT_FALSE(card.gbxHonor->isEnabled());
    EXPECT_FALSE(card.edSenderHonor->isEnabled());
    // The disabled sender edit takes the application's Button colour as its base.
    EXPECT_EQ(card.edSenderHonor->palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Button));
    EXPECT_FALSE(card.rbSendPosNone->isEnabled());

    TDataFormDialog design;
    // Before a mode or paper kind is set, the help context is 0.
    EXPECT_EQ(helpContext(design), 0);
    design.SetDesignMode(true);
    EXPECT_FALSE(design.lblPosMark->isEnabled());
    EXPECT_FALSE(design.rbPosNone->isEnabled());
    EXPECT_TRUE(design.rbSendPosNone->isEnabled());
    EXPECT_FALSE(design.gbxHonor->isEnabled());
    EXPECT_EQ(helpContext(design), 105);
}

TEST(DataFormDialog, OkAndCancelCloseWithTheirResults) {
    // Each button is clicked on its own dialog, and each must close it with its result.
    for (const auto& [button, result] :
         {std::pair{"btnOK", QDialog::Accepted}, std::pair{"btnCancel", QDialog::Rejected}}) {
        TDataFormDialog dialog;
        dialog.SetDataForm(TDataFormRec::forAddressLayout(false));
        dialog.open();
        saveScreenshot(dialog, "data_form_dialog");
        QTest::mouseClick(find<QPushButton>(dialog, button), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), result);
    }
    TDataFormDialog dialog;
    EXPECT_EQ(dialog.btnCancel->text(), "キャンセル");
}

// The layout keeps the honorifics in CP932: a character Shift-JIS lacks is asked about first.
TEST(DataFormDialog, AnHonorificWithACharacterShiftJisLacksIsAskedAboutOnOk) {
    TDataFormDialog dialog;
    dialog.SetDataForm(TDataFormRec::forAddressLayout(false));
    dialog.open();
    // "𠮷" has no Shift-JIS code.
    dialog.edCorpHonor->setText("御𠮷中");
    // The expected question is built by the same helper, from the field caption, the character and
    // the word for the layout.
    const QString question = UnkeptCharactersQuestion({{"敬称（会社）", {"𠮷"}}}, "レイアウト");
    {
        ScriptedMessageBoxes boxes;
        // No keeps the dialog open and selects the character that cannot be kept.
        boxes.expect(question, MessageBoxResult::No);
        dialog.btnOK->click();
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.edCorpHonor->selectedText(), "𠮷");
    {
        ScriptedMessageBoxes boxes;
        // Yes accepts, and the character is then stored as "?".
        boxes.expect(question, MessageBoxResult::Yes);
        dialog.btnOK->click();
    }
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    TDataFormRec record = TDataFormRec::forAddressLayout(false);
    dialog.GetDataForm(record);
    EXPECT_EQ(toWide(record.CorpHonor.text()), "御?中");
}

TEST(DataFormDialog, EnterMovesToTheNextControlInsteadOfClosing) {
    TDataFormDialog dialog;
    dialog.SetDataForm(TDataFormRec::forAddressLayout(true));
    dialog.open();
    // The dialog is made active so that key clicks reach it and the focus can move.
    QApplication::setActiveWindow(&dialog);
    dialog.ckbVertNumeral->setFocus();
    // Return on a check box moves on to the next control, rbNone, instead of pressing the default
    // button.
    QTest::keyClick(dialog.ckbVertNumeral, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog.rbNone);
    dialog.rbSendPosNone->setFocus();
    QTest::keyClick(dialog.rbSendPosNone, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog.edDefHonor);
    // The test expects the cursor at position 1 once the focus lands in the edit.
    EXPECT_EQ(dialog.edDefHonor->cursorPosition(), 1);
    // Enter in the last edit moves the focus to OK without clicking it, so the dialog stays open.
    QTest::keyClick(dialog.edSenderHonor, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), dialog.btnOK);
    EXPECT_TRUE(dialog.isVisible());
    dialog.reject();
}
