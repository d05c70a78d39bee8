/*
 * Exercises the sender form against a real sender table opened through a test data module, with
 * message boxes, input-method commits, the clipboard and look-ups scripted by helpers. The fixture
 * points the settings and data folders at the test root and installs its module as the global
 * DMZelmot215 for the form. It removes the module again afterwards. Each test seeds senders with
 * addSender, drives the form's widgets, and reads the table back through stored(). The checks run
 * on leaving a record or closing are covered in turn, as are failing saves and records deleted
 * behind the form's back.
 */
#include "printdialogs/senders/sender_form.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/app/seam_guard.h"
#include "common/codecs/text_codecs.h"
#include "common/controls/resource_glyphs.h"
#include "common/controls/tnt_nmd_edit.h"
#include "common/controls/unkept_characters.h"
#include "common/data/data_module.h"
#include "common/data/sender_record_mapper.h"
#include "platform/ini_file.h"
#include "platform/table/table.h"
#include "printdialogs/senders/sender_form_rules.h"
#include "printdialogs/senders/sender_lookups.h"
#include "tests/printdialogs/dialog_screenshot.h"
#include "tests/support/fake_name_dic_popup.h"
#include "tests/support/input_method.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// Each test starts with an empty, open sender table and no default sender.
class SenderFormTest : public testing::Test {
protected:
    void SetUp() override {
        const QString root = QString::fromStdString(testRootFolder());
        programState().SettingsFolder = root + "/home/";
        // The folders are created up front so the files written on closing, such as Sender.ini in
        // the data folder, have somewhere to go.
        QDir().mkpath(programState().SettingsFolder);
        programState().setDataFolder(root + "/data/");
        QDir().mkpath(programState().DataFolder);
        // Program state outlives each test, and several tests assert how the form changes the
        // default, so it is reset here.
        programState().DefaultSender = 0;
        // The module is installed globally before its table is created, so the form reaches this
        // test's table. TearDown clears the pointer so no later test reaches a destroyed module.
        DMZelmot215 = &module;
        module.CreateSenderTable();
        ASSERT_TRUE(module.OpenSenderTable());
    }
    void TearDown() override {
        module.CloseSenderTable();
        DMZelmot215 = nullptr;
    }

    // Appends a sender straight into the table, bypassing the form. The default postal code is a
    // valid seven-digit one, so only tests passing their own code meet the number checks.
    void addSender(std::int32_t recNo, const QString& title, const QString& tel = {},
                   const QString& pos = QStringLiteral("1000001")) {
        TableCursor cursor(*module.SenderTable);
        TSenderRecord record;
        record.RecNo = recNo;
        record.Title = toAnsi(title);
        record.Tel = toAnsi(tel);
        record.Pos = toAnsi(pos);
        cursor.append();
        WriteSenderRecord(record, cursor);
        cursor.post();
        TDMZelmot215::FlushAfterPost(cursor);
    }

    // Every sender as stored, by RecNo.
    std::map<std::int32_t, TSenderRecord> stored() {
        // Keyed by RecNo so tests can look a sender up by its number.
        std::map<std::int32_t, TSenderRecord> records;
        TableCursor cursor(*module.SenderTable);
        for (cursor.first(); !cursor.eof(); cursor.next()) {
            const TSenderRecord record = ReadSenderRecord(cursor);
            records[record.RecNo] = record;
        }
        return records;
    }

    static QString title(const TSenderRecord& record) { return toWide(record.Title.text()); }

    TDMZelmot215 module;
};

// Showing the form on an empty table creates sender 1, titled 差出人1 with its name printed, and
// makes it the default. Its postal code is empty, so the edit shows nothing. Closing writes both
// the default and the last number given to Sender.ini.
TEST_F(SenderFormTest, AnEmptyTableGetsTheFirstSenderAsTheDefault) {
    TSenderForm form;
    form.show();
    const auto records = stored();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(title(records.at(1)), "差出人1");
    EXPECT_TRUE(records.at(1).NamePrint);
    EXPECT_EQ(programState().DefaultSender, 1);
    EXPECT_EQ(form.CurrentRecNo, 1);
    EXPECT_TRUE(form.ckbDefault->isChecked());
    EXPECT_EQ(form.edPos->text(), "");
    form.close();
    const IniFile ini(programState().DataFolder + "Sender.ini");
    EXPECT_EQ(ini.ReadInteger("SENDER", "Default", -1), 1);
    EXPECT_EQ(ini.ReadInteger("SENDER", "LastNo", -1), 1);
}

// New numbers continue from LastNo in Sender.ini, 7 here, so the new sender is 8 although only two
// exist. Its title comes from the existing titles: 差出人3. The stored 1000001 shows as 100-0001, and
// Next is disabled on the last record.
TEST_F(SenderFormTest, NewSendersAreNamedAndNumberedAfterTheLastEverGiven) {
    addSender(1, "差出人1");
    addSender(2, "差出人2");
    IniFile(programState().DataFolder + "Sender.ini").WriteInteger("SENDER", "LastNo", 7);
    TSenderForm form;
    form.CurrentRecNo = 2;
    form.show();
    EXPECT_EQ(form.edPos->text(), "100-0001");
    EXPECT_EQ(form.lblNo->text(), "2");
    EXPECT_FALSE(form.sbtnNext->isEnabled());
    form.bbtnNew->click();
    EXPECT_EQ(form.CurrentRecNo, 8);
    EXPECT_EQ(form.edTitle->text(), "差出人3");
    EXPECT_EQ(form.lblCount->text(), "3");
    form.close();
    EXPECT_EQ(title(stored().at(8)), "差出人3");
    EXPECT_EQ(IniFile(programState().DataFolder + "Sender.ini").ReadInteger("SENDER", "LastNo", 0),
              8);
}

// Deleting the last sender leaves a fresh 差出人1 at RecNo 1 with empty fields rather than an empty
// table, and that sender becomes the default.
TEST_F(SenderFormTest, DeletingTheOnlySenderEmptiesItBackToTheFirst) {
    addSender(5, "自宅", "0312345678");
    TSenderForm form;
    form.CurrentRecNo = 5;
    form.show();
    ScriptedMessageBoxes boxes;
    boxes.expect(TSenderFormRules::DeleteQuestion("自宅"), MessageBoxResult::Yes);
    form.bbtnDelete->click();
    const auto records = stored();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(title(records.at(1)), "差出人1");
    EXPECT_TRUE(records.at(1).Tel.empty());
    EXPECT_EQ(programState().DefaultSender, 1);
    EXPECT_EQ(form.edTitle->text(), "差出人1");
    EXPECT_EQ(form.edTel->text(), "");
    form.close();
}

TEST_F(SenderFormTest, DeletingTheDefaultMakesTheNextSenderTheDefault) {
    for (int recNo : {1, 2, 3})
        addSender(recNo, QStringLiteral("差出人%1").arg(recNo));
    programState().DefaultSender = 2;
    TSenderForm form;
    form.CurrentRecNo = 2;
    form.show();
    ScriptedMessageBoxes boxes;
    // The first question, answered No, deletes nothing, as the count of 3 shows. The second, Yes,
    // deletes sender 2, the default, so the form moves to sender 3 and makes it the default.
    boxes.expect({}, MessageBoxResult::No).expect({}, MessageBoxResult::Yes);
    form.bbtnDelete->click();
    EXPECT_EQ(stored().size(), 3u);
    form.bbtnDelete->click();
    EXPECT_EQ(stored().count(2), 0u);
    EXPECT_EQ(form.CurrentRecNo, 3);
    EXPECT_EQ(programState().DefaultSender, 3);
    EXPECT_TRUE(form.ckbDefault->isChecked());
    form.close();
}

TEST_F(SenderFormTest, ATelephoneNumberFillsItsContactItemsAndIsStoredAsDigits) {
    addSender(1, "自宅");
    TSenderForm form;
    form.show();
    // Heads 0 and 1 are telephone captions, so typing the number fills both, while head 2 (index
    // 4) keeps its own value. Only the matching items are stored as digits, and the TEL/FAX head
    // is stored as its caption text.
    form.cbxHead[0]->setCurrentIndex(TSenderFormRules::TelCaption);
    form.cbxHead[1]->setCurrentIndex(TSenderFormRules::TelFaxCaption);
    form.cbxHead[2]->setCurrentIndex(4);
    form.edAddition[2]->setText("090-1111-2222");
    form.edTel->clear();
    QTest::keyClicks(form.edTel, "03-1234-5678");
    EXPECT_EQ(form.edAddition[0]->text(), "03-1234-5678");
    EXPECT_EQ(form.edAddition[1]->text(), "03-1234-5678");
    EXPECT_EQ(form.edAddition[2]->text(), "090-1111-2222");
    form.close();
    const TSenderRecord record = stored().at(1);
    EXPECT_EQ(record.Tel.text().bytes(), "0312345678");
    EXPECT_EQ(record.Addition[0].text().bytes(), "0312345678");
    EXPECT_EQ(record.Addition[1].text().bytes(), "0312345678");
    EXPECT_EQ(record.Addition[2].text().bytes(), "090-1111-2222");
    EXPECT_EQ(toWide(record.Head[1].text()), "TEL/FAX");
}

TEST_F(SenderFormTest, AThirdContactToggleReleasesTheHigherNumberedOther) {
    addSender(1, "自宅");
    TSenderForm form;
    form.show();
    // Pressing 0, 2 and then 1 leaves three down, so 2, the higher of the other two, is released
    // and its glyph turns to NOPRINT. The count stays at 2 and is saved as the flags shown.
    for (int i : {0, 2, 1})
        form.sbtnAdditionPrint[i]->click();
    EXPECT_TRUE(form.sbtnAdditionPrint[0]->isChecked());
    EXPECT_TRUE(form.sbtnAdditionPrint[1]->isChecked());
    EXPECT_FALSE(form.sbtnAdditionPrint[2]->isChecked());
    EXPECT_EQ(glyphOf(*form.sbtnAdditionPrint[2]), "NOPRINT");
    EXPECT_EQ(glyphOf(*form.sbtnAdditionPrint[1]), "PRINTER");
    EXPECT_EQ(form.AdditionPrintCount, 2);
    form.close();
    EXPECT_EQ(stored().at(1).AdditionPrints, (std::array<bool, 4>{true, true, false, false}));
}

TEST_F(SenderFormTest, AnotherSendersNameIsRefusedOnLeavingTheFieldNavigatingAndClosing) {
    addSender(1, "自宅");
    addSender(2, "会社");
    TSenderForm form;
    form.CurrentRecNo = 2;
    form.show();
    ScriptedMessageBoxes boxes;
    const QString taken = QString::fromUtf8(TSenderFormRules::TitleTakenMessage);
    // The same message is expected three times: when the edit loses focus, when First is pressed
    // and when the form closes. Each time the action is refused and the stored record is
    // unchanged.
    boxes.expect(taken).expect(taken).expect(taken);
    form.edTitle->setText("自宅");
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
    // The focus-out is sent directly rather than moving the real focus. processEvents then lets
    // anything it queued run before the selection is checked.
    QApplication::sendEvent(form.edTitle, &leaving);
    QApplication::processEvents();
    EXPECT_EQ(form.edTitle->selectedText(), "自宅");
    form.sbtnFirst->click();
    EXPECT_EQ(form.CurrentRecNo, 2);
    form.close();
    // Closing is refused while the title is taken, so the form stays up.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(boxes.requests().size(), 3u);
    EXPECT_EQ(title(stored().at(2)), "会社");

    // A free name is saved when the record is left.
    form.edTitle->setText("本社");
    // With a free title, leaving the record saves it before moving to sender 1.
    form.sbtnFirst->click();
    EXPECT_EQ(form.CurrentRecNo, 1);
    EXPECT_EQ(title(stored().at(2)), "本社");
    form.close();
}

// Ticking ckbCorp saves SelectInfo 2 and ticking ckbDefault writes sender 2 as Default to
// Sender.ini. Closing also writes the window's Left position to the program settings file, where
// INT_MAX would mean no value was read.
TEST_F(SenderFormTest, ClosingSavesValidChangesAndTheDefaultChosen) {
    addSender(1, "自宅");
    addSender(2, "会社");
    programState().DefaultSender = 1;
    TSenderForm form;
    form.CurrentRecNo = 2;
    form.show();
    form.edName->setText("山田 太郎");
    form.ckbCorp->setChecked(true);
    form.ckbDefault->setChecked(true);
    saveScreenshot(form, "sender_form");
    form.close();
    EXPECT_FALSE(form.isVisible());
    const TSenderRecord record = stored().at(2);
    EXPECT_EQ(DecodeWideText(record.Name.text()), "山田 太郎");
    EXPECT_EQ(record.SelectInfo, 2);
    EXPECT_EQ(IniFile(programState().DataFolder + "Sender.ini").ReadInteger("SENDER", "Default", 0),
              2);
    EXPECT_NE(IniFile(programSettingsFile()).ReadInteger("SENDER", "Left", INT_MAX), INT_MAX);
}

TEST_F(SenderFormTest, ARefusedPostKeepsTheFormOnTheRecordUnlessTheChangesAreDiscarded) {
    addSender(1, "自宅");
    TSenderForm form;
    form.show();
    form.edName->setText("山田 太郎");
    // With posts refused, Choice cannot save and asks whether to discard. No, the default button,
    // keeps the form open and still modified. Once posts succeed again, Choice saves and accepts.
    module.SenderTable->setPostsRefused(true);
    ScriptedMessageBoxes boxes;
    const QString discard = QString::fromUtf8(TSenderFormRules::DiscardQuestion);
    boxes.expect(discard, MessageBoxResult::No);
    form.btnChoice->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.Modified);
    EXPECT_EQ(boxes.requests().back().flags, MessageBoxFlags::YesNoDefaultNo);
    module.SenderTable->setPostsRefused(false);
    form.btnChoice->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(DecodeWideText(stored().at(1).Name.text()), "山田 太郎");
}

// A disk that keeps refusing every save must not lock the user in: 閉じる, Escape and the window's
// close button each offer to discard the changes, and the stored sender stays as it was.
TEST_F(SenderFormTest, ASaveThatKeepsFailingOffersToDiscardTheChangesOnClosing) {
    addSender(1, "自宅");
    // Each closer gets a fresh form against the same stored sender 1.
    const std::function<void(TSenderForm&)> closers[] = {
        [](TSenderForm& form) { form.btnClose->click(); },
        [](TSenderForm& form) { QTest::keyClick(&form, Qt::Key_Escape); },
        [](TSenderForm& form) { form.close(); },
    };
    for (const auto& close : closers) {
        TSenderForm form;
        form.show();
        form.edName->setText("山田 太郎");
        module.SenderTable->setPostsRefused(true);
        ScriptedMessageBoxes boxes;
        const QString discard = QString::fromUtf8(TSenderFormRules::DiscardQuestion);
        // No first, then Yes. The second close discards the newer edit without saving, so there
        // are two questions in all and the stored name stays empty.
        boxes.expect(discard, MessageBoxResult::No).expect(discard, MessageBoxResult::Yes);
        close(form);
        EXPECT_TRUE(form.isVisible()) << "No keeps the changes on screen";
        form.edName->setText("山田");
        close(form);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(boxes.requests().size(), 2u);
        module.SenderTable->setPostsRefused(false);
        EXPECT_TRUE(stored().at(1).Name.empty());
    }
}

// A sender deleted elsewhere while it is shown: the user is told, and may leave.
TEST_F(SenderFormTest, ASenderDeletedElsewhereIsReportedAndLetGo) {
    addSender(1, "自宅");
    addSender(2, "会社");
    // Deletes a sender through a separate cursor while the form still shows it.
    const auto deleteElsewhere = [this](std::int32_t recNo) {
        TableCursor cursor(*module.SenderTable);
        ASSERT_TRUE(cursor.findKey({TableValue(recNo)}));
        cursor.deleteRecord();
    };
    const QString gone = QString::fromUtf8(TSenderFormRules::RecordGoneMessage);
    {
        TSenderForm form;
        form.CurrentRecNo = 2;
        form.show();
        form.edName->setText("山田 太郎");
        // Closing with unsaved edits to the vanished record reports it once and closes without
        // saving.
        deleteElsewhere(2);
        ScriptedMessageBoxes boxes;
        boxes.expect(gone);
        form.btnClose->click();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(boxes.requests().size(), 1u);
    }
    // Sender 2 is added again so the second block has a record to move to.
    addSender(2, "会社");
    {
        TSenderForm form;
        form.CurrentRecNo = 1;
        form.show();
        deleteElsewhere(1);
        ScriptedMessageBoxes boxes;
        boxes.expect(gone);
        // Choice on the vanished sender reports it and moves to sender 2 instead of accepting. The
        // second Choice then accepts that sender.
        form.btnChoice->click();
        EXPECT_TRUE(form.isVisible()) << "a vanished sender cannot be chosen";
        EXPECT_EQ(form.CurrentRecNo, 2);
        EXPECT_EQ(form.edTitle->text(), "会社");
        form.btnChoice->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(form.CurrentRecNo, 2);
    }
}

// The edits keep what is typed or pasted whole; the save refuses a text its field cannot hold,
// naming the field and its limit (characters for a name), shows its page and selects what does
// not fit. Shortened, it is stored as shown.
TEST_F(SenderFormTest, TextsAreKeptWholeAndRefusedOnSavingWithTheirLimit) {
    addSender(1, "自宅");
    TSenderForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    // typed is entered through the input method, beyond is the part past the limit that the
    // refusal selects, and kept is the longest text that fits, set before the next case.
    // Byte-limited fields count full-width characters twice: 24 漢 is 48 bytes against 30, so 15
    // fit and 9 are selected.
    struct Case {
        QLineEdit* edit;
        QString typed;
        QString message;
        QString beyond;
        QString kept;
    };
    const Case cases[] = {
        {form.edTitle, QString(24, u'漢'),
         "登録名の長さは全角で１５文字分（半角で３０文字）までです  ", QString(9, u'漢'),
         QString(15, u'漢')},
        {form.edName, QString(20, u'名'), "名前の長さは１５文字までです  ", QString(5, u'名'),
         QString(15, u'名')},
        {form.edJoint[1], QString(12, u'連'), "連名２の長さは１１文字までです  ", QString(1, u'連'),
         QString(11, u'連')},
        {form.edCorp, QString(60, u'社'),
         "会社名の長さは全角で５０文字分（半角で１００文字）までです  ", QString(10, u'社'),
         QString(50, u'社')},
        {form.cbxHead[0]->lineEdit(), QStringLiteral("自宅電話番号"),
         "連絡先１の項目名の長さは全角で５文字分（半角で１０文字）までです  ", "号",
         QStringLiteral("自宅電話番")},
        {form.edNote[0], QStringLiteral("abcdefghijklmnopqrstuvwxyz"),
         "連名１の備考の長さは全角で１０文字分（半角で２０文字）までです  ", "uvwxyz",
         QStringLiteral("abcdefghijklmnopqrst")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit->objectName().toStdString());
        c.edit->clear();
        // The text arrives as an input-method commit, and the edit keeps it whole instead of
        // cutting it at the limit.
        commitText(c.edit, c.typed);
        EXPECT_EQ(c.edit->text(), c.typed);
        {
            ScriptedMessageBoxes boxes;
            boxes.expect(c.message);
            form.close();
        }
        EXPECT_TRUE(form.isVisible());
        // For the combo box's line edit the focus may land on the combo itself, so either counts.
        EXPECT_TRUE(QApplication::focusWidget() == c.edit ||
                    QApplication::focusWidget() == c.edit->parentWidget());
        EXPECT_TRUE(c.edit->isVisible()) << "its page is shown";
        EXPECT_EQ(c.edit->selectedText(), c.beyond);
        EXPECT_EQ(c.edit->text(), c.typed);
        // Shortening this field clears its refusal, so the next case's close reaches its own
        // field.
        c.edit->setText(c.kept);
    }
    // With every field at its limit the close succeeds, and each text is stored exactly as shown.
    form.close();
    EXPECT_FALSE(form.isVisible());
    const TSenderRecord record = stored().at(1);
    EXPECT_EQ(toWide(record.Title.text()), QString(15, u'漢'));
    EXPECT_EQ(DecodeWideText(record.Name.text()), QString(15, u'名'));
    EXPECT_EQ(DecodeWideText(record.Joint[1].text()), QString(11, u'連'));
    EXPECT_EQ(toWide(record.Corp.text()), QString(50, u'社'));
    EXPECT_EQ(toWide(record.Head[0].text()), QStringLiteral("自宅電話番"));
    EXPECT_EQ(toWide(record.Note[0].text()), QStringLiteral("abcdefghijklmnopqrst"));
}

// A text that came in other than by typing (a look-up fills the address) and does not fit its
// field is refused on saving in the same way.
TEST_F(SenderFormTest, AnOverlongTextFromALookUpIsRefusedOnSavingNotCut) {
    addSender(1, "自宅");
    TSenderForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    // setText fills the address without any typing, as a look-up would. 59 町 is 118 bytes against
    // 116, so one 町 is selected and nothing is stored.
    form.edAdrs3->setText(QString(59, u'町'));
    ScriptedMessageBoxes boxes;
    boxes.expect("住所（建物名など）の長さは全角で５８文字分（半角で１１６文字）までです  ");
    form.close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form.edAdrs3);
    EXPECT_EQ(form.edAdrs3->selectedText(), "町");
    EXPECT_TRUE(stored().at(1).Adrs3.empty());
    form.edAdrs3->setText(QString(58, u'町'));
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(toWide(stored().at(1).Adrs3.text()), QString(58, u'町'));
}

// The numbers are stored as their digits: the edits take what is typed or pasted whole, and the
// save refuses, with the record editor's messages, a number its field cannot hold or one of
// other characters (full-width digits would leave nothing), instead of storing it cut or empty.
TEST_F(SenderFormTest, NumbersAreCheckedWholeAndRefusedNotCut) {
    addSender(1, "自宅");
    TSenderForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    struct Case {
        QLineEdit* edit;
        QString typed;
        QString message;
    };
    // The cases cover 14 digits, 11 digits after 03 or 01, 11 digits with no area code, full-width
    // characters, and postal codes of the wrong length or in full-width digits.
    const Case cases[] = {
        {form.edTel, "010-1-212-555-0100", "電話番号は数字11桁までが有効です  "},
        {form.edFax, "03-1234-5678-90", "FAX番号は数字11桁までが有効です  "},
        {form.edTel, "03-1234-56789", "電話番号は03で始まる番号では数字10桁までが有効です  "},
        {form.edFax, "0120-123-4567", "FAX番号は01で始まる番号では数字10桁までが有効です  "},
        {form.edTel, "12345678901", "電話番号は市外局番の無い番号では数字8桁までが有効です  "},
        {form.edFax, "81312345678", "FAX番号は市外局番の無い番号では数字8桁までが有効です  "},
        {form.edFax, "０３－１２３４－５６７８", "FAX番号は半角数字かハイフンのみが有効です  "},
        {form.edPos, "123-45678", "正しい桁数の郵便番号を入力してください  "},
        {form.edPos, "１００－０００１", "正しい郵便番号を入力してください  "},
    };
    // Each case is pasted whole, refused on closing with its own message, and left with the focus
    // and the whole text selected. The stored Tel, Fax and postal code stay as they were. The edit
    // is then reset, the postal code to a valid 100-0001.
    for (const Case& c : cases) {
        const std::string name = c.typed.toStdString();
        c.edit->clear();
        c.edit->setFocus();
        QApplication::clipboard()->setText(c.typed);
        c.edit->paste();
        EXPECT_EQ(c.edit->text(), c.typed) << name << ": taken whole";
        {
            ScriptedMessageBoxes boxes;
            boxes.expect(c.message);
            form.close();
        }
        EXPECT_TRUE(form.isVisible()) << name;
        EXPECT_EQ(QApplication::focusWidget(), c.edit) << name;
        EXPECT_EQ(c.edit->selectedText(), c.typed) << name;
        const TSenderRecord record = stored().at(1);
        EXPECT_TRUE(record.Tel.empty()) << name;
        EXPECT_TRUE(record.Fax.empty()) << name;
        EXPECT_EQ(record.Pos.text().bytes(), "1000001") << name;
        c.edit->setText(c.edit == form.edPos ? "100-0001" : "");
    }
    // Spaces and hyphens are dropped wherever they stand, leaving 09012345678: 11 digits, accepted
    // for a number beginning 090.
    form.edTel->setText(" 0-9-0-1-2-3-4-5-6-7-8 ");
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(stored().at(1).Tel.text().bytes(), "09012345678");
}

// Earlier editors stored a postal code of any number of digits, and telephone numbers of a
// length no number of Japan has: such a sender keeps them when other fields are edited, and
// closing saves those edits, rather than every later save (and so closing) being refused until
// the number is changed.
TEST_F(SenderFormTest, AStoredNumberTheCheckWouldRefuseIsKeptWhenOtherFieldsAreSaved) {
    // Each stored number would fail the checks if typed: a four-, six- or two-digit postal code,
    // or 11 digits with no area code or after 03. Editing only the address and closing still saves
    // the address and keeps these numbers byte for byte.
    const struct {
        const char* tel;
        const char* pos;
    } staleNumbers[] = {{"0312345678", "1234"},
                        {"0312345678", "123456"},
                        {"0312345678", "12"},
                        {"12345678901", "1000001"},
                        {"03123456789", "1000001"}};
    std::int32_t recNo = 0;
    // A new RecNo for each case keeps every sender separate in the one table.
    for (const auto [tel, pos] : staleNumbers) {
        ++recNo;
        addSender(recNo, QString("自宅%1").arg(recNo), QString::fromLatin1(tel),
                  QString::fromLatin1(pos));
        TSenderForm form;
        form.CurrentRecNo = recNo;
        form.show();
        form.edAdrs1->setText("千代田区");
        form.close();
        EXPECT_FALSE(form.isVisible()) << pos;
        const TSenderRecord record = stored().at(recNo);
        EXPECT_EQ(toWide(record.Adrs1.text()), "千代田区") << pos;
        EXPECT_EQ(record.Pos.text().bytes(), pos);
        EXPECT_EQ(record.Tel.text().bytes(), tel) << pos;
    }
}

// A character Shift-JIS lacks is asked about before the sender is stored, as in the record
// editor: いいえ goes back to it, on its page, and stores nothing; はい stores "?" in its place.
TEST_F(SenderFormTest, ACharacterShiftJisLacksIsAskedAboutBeforeSaving) {
    addSender(1, "自宅");
    TSenderForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    form.edAdrs2->setText("𠮷野町1-2");
    form.cbxPost->setCurrentText("😀係");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(UnkeptCharactersQuestion({{"住所２", {"𠮷"}}, {"役職", {"😀"}}}, "差出人"),
                     MessageBoxResult::No);
        form.close();
        EXPECT_EQ(boxes.requests().at(0).flags, MessageBoxFlags::YesNoDefaultNo);
    }
    // No returns to the first field named, edAdrs2, with its unkept character selected, and
    // nothing is stored.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form.edAdrs2);
    EXPECT_EQ(form.edAdrs2->selectedText(), "𠮷");
    EXPECT_TRUE(stored().at(1).Adrs2.empty());
    form.edAdrs2->setText("吉野町1-2");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(UnkeptCharactersQuestion({{"役職", {"😀"}}}, "差出人"), MessageBoxResult::No);
        form.close();
    }
    // With the address fixed only 役職 is asked. No switches the page control to page 1 and selects
    // the emoji in cbxPost.
    EXPECT_EQ(form.pgcSelInfo->currentIndex(), 1);
    EXPECT_EQ(form.cbxPost->lineEdit()->selectedText(), "😀");
    EXPECT_TRUE(stored().at(1).Post.empty());
    {
        ScriptedMessageBoxes boxes;
        // Yes saves, storing ? in place of the unkept character.
        boxes.expect(UnkeptCharactersQuestion({{"役職", {"😀"}}}, "差出人"), MessageBoxResult::Yes);
        form.close();
    }
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(toWide(stored().at(1).Adrs2.text()), "吉野町1-2");
    EXPECT_EQ(toWide(stored().at(1).Post.text()), "?係");
}

// Two registration names that differ only in their last kanji are two names: both are kept as
// typed, and neither is taken for the other.
TEST_F(SenderFormTest, TitlesThatDifferOnlyLateStayDistinct) {
    // The two titles differ only in their fifteenth and last character, which fills the title's 30
    // bytes.
    const QString common = QString(14, u'東');
    addSender(1, common + u'甲');
    addSender(2, "会社");
    TSenderForm form;
    form.CurrentRecNo = 2;
    form.show();
    ScriptedMessageBoxes boxes;
    form.edTitle->clear();
    commitText(form.edTitle, common + u'乙');
    form.sbtnFirst->click();
    EXPECT_EQ(form.CurrentRecNo, 1);
    // No message appears, so moving to sender 1 saved the new title as distinct from sender 1's.
    EXPECT_TRUE(boxes.requests().empty());
    form.close();
    EXPECT_EQ(title(stored().at(1)), common + u'甲');
    EXPECT_EQ(title(stored().at(2)), common + u'乙');
}

// A look-up that counts the searches opened and finds nothing.
class CountedSearches : public SenderLookups {
public:
    // Counts each search and returns no answer, so a search changes no field.
    std::optional<TSenderLookUpAnswer> Search(QWidget*, int, const QString&) override {
        ++searches;
        return std::nullopt;
    }
    // Returns no result, leaving the candidate lists as they are.
    std::optional<std::uint8_t> EditCandidateLists(QWidget*, int) override { return std::nullopt; }

    int searches = 0;
};

// The bitmap buttons are passed over by Enter: after a click on 印本 or on the number search,
// Enter does what it does in the field the user was in and presses the button no second time.
TEST_F(SenderFormTest, EnterAfterAClickOnABitmapButtonDoesNotPressItAgain) {
    addSender(1, "自宅");
    CountedSearches lookups;
    // Offers the counting look-up to the form while offered lives.
    const SeamGuard<setOfferedSenderLookups> offered(&lookups);
    TSenderForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    form.ckbHome->setChecked(true);
    // For each button the focus starts in edFax, the button is clicked once with the mouse, and
    // Return goes to whatever then holds focus. The connection counts clicks, so a press caused by
    // Enter would show as a second one.
    for (QToolButton* button : {form.sbtnNamePrint, form.bbtnTelSearch}) {
        const std::string name = button->objectName().toStdString();
        form.edFax->setFocus();
        const bool checked = button->isChecked();
        int presses = 0;
        const QMetaObject::Connection counting =
            QObject::connect(button, &QToolButton::clicked, [&presses] { ++presses; });
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QObject::disconnect(counting);
        EXPECT_EQ(presses, 1) << name;
        // A checkable button toggles exactly once. A button that is not checkable keeps its state.
        EXPECT_EQ(button->isChecked(), button->isCheckable() && !checked) << name;
        EXPECT_NE(QApplication::focusWidget(), button) << name;
        EXPECT_NE(QApplication::focusWidget(), form.edFax) << name << ": Enter moves on";
    }
    // One search in total: the click on bbtnTelSearch ran it, and Enter did not run it again.
    EXPECT_EQ(lookups.searches, 1);
    form.close();
}

} // namespace

// Joint names are given names: a reading typed there is looked up as one, and the pick lands in
// that joint edit, not in the name.
TEST_F(SenderFormTest, AJointNamesReadingOffersGivenNamesAndThePickLandsInIt) {
    // FakePopup records what it is asked. The previous maker is restored after the form is
    // destroyed.
    const NameDicPopupMaker previous = setNameDicPopupMaker(
        [](QWidget* owner) -> NameDicPopupWindow* { return new FakePopup(owner); });
    {
        TSenderForm form;
        form.show();
        form.edJoint[2]->setFocus();
        // The request names nkLineage, yet the pop-up is asked only for nkFirst, because a joint
        // edit looks its reading up as a given name.
        form.edJoint[2]->OnConvertNeed(form.edJoint[2], TNameDicKind::nkLineage, true,
                                       ansiFromUtf8("ﾀﾛｳ"));
        ASSERT_FALSE(FakePopup::made.empty());
        FakePopup* popup = FakePopup::made.back();
        EXPECT_EQ(popup->countedKinds, std::vector<TNameDicKind>{TNameDicKind::nkFirst});
        EXPECT_EQ(popup->under, form.edJoint[2]);
        popup->mark("太郎");
        // 0x0D, the Enter key code, picks the marked entry. Sending posted events then delivers
        // the pick to the edit.
        popup->HandleKey(0x0D);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(form.edJoint[2]->text(), QStringLiteral("太郎"));
        EXPECT_EQ(form.edName->text(), QString());
        form.close();
    }
    setNameDicPopupMaker(previous);
    // Pop-ups waiting for deferred deletion are destroyed here, before the next test runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Four open-and-close rounds must give the same frame, so the stored position is restored exactly
// rather than shifting a little each round.
TEST_F(SenderFormTest, TheFormOpensAgainAtTheFrameItWasClosedAt) {
    addSender(1, "自宅");
    const auto openAndClose = [] {
        TSenderForm form;
        form.show();
        QApplication::processEvents();
        const QRect frame = form.frameGeometry();
        form.close();
        return frame;
    };
    const QRect first = openAndClose();
    for (int round = 1; round <= 3; ++round)
        EXPECT_EQ(openAndClose(), first) << "round " << round;
}
