/*
 * Tests the caption editors for keyword and protected-memo fields: first the plain rules of
 * TCaptionEditRules, then the dialogs driven as a user would drive them, with message boxes
 * answered by script. Each fixture test puts the program state's data folder under the test root
 * and loads the caption settings from the list settings file there, so every dialog starts from
 * the stored captions. The tests then read back both the in-memory captions and the file's raw
 * bytes. This shows what OK writes, what it leaves alone and when the dialog stays open.
 */
#include "shell/settings/caption_edit.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/program_state.h"
#include "common/app/settings_save.h"
#include "common/data/list_columns.h"
#include "platform/ini_file.h"
#include "shell/settings/caption_edit_rules.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class CaptionEditTest : public testing::Test {
protected:
    // Captions are read into the program state before any dialog is built, since the dialogs show
    // them and compare against them.
    void SetUp() override {
        ProgramState& state = programState();
        state.setDataFolder(QString::fromStdString(testRootFolder()) + "/data/");
        QDir().mkpath(state.DataFolder);
        TListColumns::ReadCaptionSettings(ini(), state);
    }
    // Opens the settings file anew on each call, so every read sees what the dialog last wrote.
    static IniFile ini() {
        return IniFile(programState().DataFolder + TListColumns::ListSettingsFileName);
    }
    // A missing or unreadable file gives an empty array, so a test can check that the file exists
    // by asserting non-empty bytes.
    static QByteArray iniBytes() {
        QFile file(programState().DataFolder + TListColumns::ListSettingsFileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// ModeIndex maps a stored mode to its combo index and ModeValue maps back. Stored 6 is index 0 and
// stored 1 is index 4. Stored 2 is not one of the known modes and falls to index 0, while index 2
// stores 5.
TEST(CaptionEditRulesTest, ModesMessagesAndCuts) {
    EXPECT_EQ(TCaptionEditRules::ModeIndex(6), 0);
    EXPECT_EQ(TCaptionEditRules::ModeIndex(1), 4);
    EXPECT_EQ(TCaptionEditRules::ModeIndex(2), 0); // not one of the five
    EXPECT_EQ(TCaptionEditRules::ModeValue(2), 5);
    EXPECT_EQ(TCaptionEditRules::InputHints(1), Qt::ImhLatinOnly);
    EXPECT_EQ(TCaptionEditRules::EmptyCaptionMessage(CaptionKind::Keyword, 2),
              "キーワード項目３が未入力です  ");
    EXPECT_EQ(TCaptionEditRules::EmptyCaptionMessage(CaptionKind::ProtectMemo, 9),
              "保護メモ項目１０が未入力です  ");
    // 12 bytes: six double-byte characters; an odd cut drops the split character.
    EXPECT_EQ(TCaptionEditRules::CutCaption("あいうえおかき"), "あいうえおか");
    // This text is 1 + 12 = 13 bytes, and the 12-byte cut falls inside か, so か is dropped and 11
    // bytes remain.
    EXPECT_EQ(TCaptionEditRules::CutCaption("aあいうえおか"), "aあいうえお");
    // Single-byte text is cut at exactly 12 bytes.
    EXPECT_EQ(TCaptionEditRules::CutCaption("abcdefghijklmn"), "abcdefghijkl");
}

TEST_F(CaptionEditTest, AnEmptyCaptionKeepsTheDialogOpenOnItsEdit) {
    TKeywordEdit dialog(nullptr);
    dialog.show();
    ASSERT_EQ(dialog.edtCaptions.size(), 8u);
    EXPECT_EQ(dialog.edtCaptions[2]->objectName(), "edtKeyword3");
    EXPECT_EQ(dialog.edtCaptions[2]->text(), "キーワード３");
    dialog.edtCaptions[2]->setText("   ");
    ScriptedMessageBoxes boxes;
    boxes.expect("キーワード項目３が未入力です  ");
    dialog.btnOk->click();
    // The rejected OK leaves the stored caption as it was and moves focus to the blank edit.
    EXPECT_FALSE(dialog.isHidden());
    EXPECT_EQ(dialog.focusWidget(), dialog.edtCaptions[2]);
    EXPECT_EQ(toWide(programState().KeywordCaptions[2]), "キーワード３");
}

TEST_F(CaptionEditTest, TenProtectedMemos) {
    TProtectMemoEdit dialog(nullptr);
    dialog.show();
    saveScreenshot(dialog, "TProtectMemoEdit");
    ASSERT_EQ(dialog.edtCaptions.size(), 10u);
    EXPECT_EQ(dialog.cbxModes[9]->objectName(), "cbxProtectMemo10");
    dialog.edtCaptions[9]->clear();
    ScriptedMessageBoxes boxes;
    boxes.expect("保護メモ項目１０が未入力です  ");
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), 0);
}

// Stored Mode4 = 2 is not a known mode, so its combo shows index 0 and OK writes that index's
// value, 6. Index 4 on the second combo writes mode 1, and the leading spaces of the first caption
// are trimmed.
TEST_F(CaptionEditTest, OkStoresTrimmedCaptionsAndModes) {
    ini().WriteInteger("KEYWORD", "Mode4", 2);
    TListColumns::ReadCaptionSettings(ini(), programState());
    TKeywordEdit dialog(nullptr);
    EXPECT_EQ(dialog.cbxModes[3]->currentIndex(), 0);
    dialog.edtCaptions[0]->setText("  顧客区分");
    dialog.cbxModes[1]->setCurrentIndex(4);
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.CaptionsChanged);
    EXPECT_TRUE(dialog.ModesChanged);
    EXPECT_EQ(toWide(programState().KeywordCaptions[0]), "顧客区分");
    EXPECT_EQ(programState().KeywordModes[1], 1);
    EXPECT_EQ(toWide(ini().ReadString("KEYWORD", "Name1", AnsiString())), "顧客区分");
    EXPECT_EQ(ini().ReadInteger("KEYWORD", "Mode2", 0), 1);
    EXPECT_EQ(ini().ReadInteger("KEYWORD", "Mode4", 0), 6);
}

// The first dialog's OK creates the file with the defaults. A second OK with nothing edited leaves
// both change flags false and the file identical byte for byte.
TEST_F(CaptionEditTest, OkWithoutAChangeRewritesTheSectionUnchanged) {
    {
        TKeywordEdit first(nullptr);
        first.btnOk->click(); // writes the defaults
    }
    const QByteArray before = iniBytes();
    ASSERT_FALSE(before.isEmpty());
    TKeywordEdit dialog(nullptr);
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.CaptionsChanged);
    EXPECT_FALSE(dialog.ModesChanged);
    EXPECT_EQ(iniBytes(), before);
}

TEST_F(CaptionEditTest, ACaptionWithACharacterCp932LacksIsStoredAsQuestionMarkOnlyWhenAsked) {
    {
        TKeywordEdit first(nullptr);
        first.btnOk->click(); // writes the defaults
    }
    const QByteArray before = iniBytes();
    TKeywordEdit dialog(nullptr);
    dialog.show();
    QLineEdit* edit = dialog.edtCaptions[3];
    // 𠮷 (U+20BB7) has no CP932 encoding, so it can only be saved as ? in its place.
    edit->setText("𠮷事メモ");
    // Leaving the edit keeps the character for OK to ask about.
    emit edit->editingFinished();
    EXPECT_EQ(edit->text(), "𠮷事メモ");
    const QString question =
        "次の項目に、アドレス帳にそのまま保存できない文字があります  "
        "\r\n\r\n　　キーワード項目４：𠮷（U+20BB7）→「?」  "
        "\r\n\r\n→の右の文字に置き換えて保存する場合は「はい」  \r\n入力し直す場合は「いいえ」  "
        "\r\n\r\nを押してください  ";
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, MessageBoxResult::No);
        dialog.btnOk->click();
        EXPECT_EQ(boxes.requests().at(0).flags, MessageBoxFlags::YesNoDefaultNo);
    }
    // Answering No keeps the dialog open with the offending character selected in its edit, and
    // neither the file nor the program state changes.
    EXPECT_FALSE(dialog.isHidden());
    EXPECT_EQ(dialog.focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), "𠮷");
    EXPECT_EQ(iniBytes(), before);
    EXPECT_EQ(toWide(programState().KeywordCaptions[3]), "キーワード４");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, MessageBoxResult::Yes);
        // Answering Yes on the same text saves it with ? in place of the character and accepts the
        // dialog.
        dialog.btnOk->click();
    }
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.CaptionsChanged);
    EXPECT_EQ(toWide(programState().KeywordCaptions[3]), "?事メモ");
    EXPECT_EQ(toWide(ini().ReadString("KEYWORD", "Name4", AnsiString())), "?事メモ");
}

TEST_F(CaptionEditTest, CaptionsTheDiscRefusesAreReportedAndNeitherSavedNorTaken) {
    {
        TKeywordEdit first(nullptr);
        first.btnOk->click(); // writes the defaults
    }
    const QByteArray before = iniBytes();
    const AnsiString caption = programState().KeywordCaptions[0];
    TKeywordEdit dialog(nullptr);
    dialog.show();
    dialog.edtCaptions[0]->setText("顧客区分");
    ScriptedMessageBoxes boxes;
    boxes.expect(SaveFailedMessage);
    {
        // A size limit of 0 makes the write fail, and only while the click runs.
        const FileSizeLimit full(0);
        dialog.btnOk->click();
    }
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].flags, MessageBoxFlags::Stop);
    // After the failed write the dialog stays open and the program state keeps the old caption, so
    // the state is updated only once the file is saved.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(iniBytes(), before);
    EXPECT_EQ(programState().KeywordCaptions[0], caption);
}

} // namespace
