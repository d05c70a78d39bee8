/*
 * Tests TWordEditDialog with example files written under a test program folder. The category list
 * comes from Common/Text/Index.rbf, choosing a category loads its example file into the example
 * list, and the buttons append the selected example or replace the words with it. The tests also
 * cover keyboard navigation, message boxes for missing or rejected files, the example panel's
 * visibility, and the state and size kept in the WORDEDIT section of the settings file. SetUp
 * creates the settings and program folders under the test root.
 */
#include "printdialogs/objectdialogs/word_edit_dialog.h"

#include "base/cp932_codec.h"
#include "common/app/application.h"
#include "common/app/program_state.h"
#include "common/fonts/font.h"
#include "common/fonts/font_helpers.h"
#include "platform/ini_file.h"
#include "tests/printdialogs/dialog_screenshot.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class WordEditDialogTest : public testing::Test {
protected:
    void SetUp() override {
        const QString root = QString::fromStdString(testRootFolder());
        programState().SettingsFolder = root + "/home/";
        programState().ExeFolder = root + "/exe/";
        QDir().mkpath(programState().SettingsFolder);
        QDir().mkpath(programState().ExeFolder + "Common/Text");
    }

    // Writes CP932 bytes, which is how the dialog reads the files. A failed open fails the test
    // and returns before writing.
    static void writeText(const QString& relative, const QString& text) {
        QFile file(programState().ExeFolder + "Common/" + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(toAnsi(text).bytes()));
    }
    // The blank third line of the index hides the last entry, so only two categories load. Season
    // holds two examples, of three lines and one line; Notice holds one.
    static void writeLibrary() {
        writeText(
            "Text/Index.rbf",
            u"季節,Text\\Season.txt\r\nお知らせ,Text\\Notice.txt\r\n\r\n余分,Text\\x.txt\r\n"_qs);
        writeText(
            "Text/Season.txt",
            u"2\r\n3\r\n暑中お見舞い\r\n申し上げます\r\n令和九年 盛夏\r\n1\r\n寒中お見舞い\r\n"_qs);
        writeText("Text/Notice.txt", u"1\r\n1\r\n移転しました\r\n"_qs);
    }
};

TEST_F(WordEditDialogTest, ExamplesFillTheListsAndAppendOrRewrite) {
    writeLibrary();
    TWordEditDialog dialog;
    // The state is stored before shown is constructed, so shown opens with the example panel
    // visible.
    IniFile(programSettingsFile()).WriteInteger("WORDEDIT", "Example", 1);
    TWordEditDialog shown;
    shown.show();
    ASSERT_EQ(shown.lbClass->count(), 2);
    EXPECT_EQ(shown.lbClass->item(1)->text(), "2: お知らせ");
    ASSERT_EQ(shown.lbIndex->count(), 2);
    // Entries are numbered from 1 and show the example's first line; the memo shows the CRLF lines
    // of the file with LF breaks.
    EXPECT_EQ(shown.lbIndex->item(0)->text(), "1: 暑中お見舞い");
    EXPECT_EQ(shown.memExample->toPlainText(), "暑中お見舞い\n申し上げます\n令和九年 盛夏");
    EXPECT_TRUE(shown.pnlExample->isVisible());

    // Append drops the trailing empty lines of the words before adding the selected example.
    shown.SetLines({"本文", "", ""});
    shown.bbtnAppend->click();
    EXPECT_EQ(shown.GetLines(),
              (QStringList{"本文", "暑中お見舞い", "申し上げます", "令和九年 盛夏"}));
    shown.lbClass->setCurrentRow(1);
    // The click signal is emitted as a user click would emit it, and it is this signal that loads
    // the Notice examples.
    emit shown.lbClass->itemClicked(shown.lbClass->item(1));
    EXPECT_EQ(shown.memExample->toPlainText(), "移転しました");
    // Rewrite replaces all the words with the example.
    shown.bbtnRewrite->click();
    EXPECT_EQ(shown.GetLines(), QStringList{"移転しました"});
    saveScreenshot(shown, "TWordEditDialog");
}

// Tab in the words goes on to the writing direction and Shift+Tab back; the words stay as typed.
TEST_F(WordEditDialogTest, TabInTheWordsMovesOnInsteadOfTypingATab) {
    writeLibrary();
    TWordEditDialog dialog;
    dialog.show();
    // Activating the window lets the key clicks move real focus, which the focusWidget checks
    // read.
    QApplication::setActiveWindow(&dialog);
    dialog.SetLines({"謹賀新年"});
    dialog.memWords->setFocus();
    QTest::keyClick(dialog.memWords, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.rbVertical);
    QTest::keyClick(dialog.rbVertical, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog.memWords);
    EXPECT_EQ(dialog.GetLines(), QStringList{"謹賀新年"});
}

// The arrow keys move through categories and examples as clicks do; a category with a missing
// file says so once.
TEST_F(WordEditDialogTest, TheListsFollowTheKeyboard) {
    writeLibrary();
    // Rewrites the index with a third category whose file does not exist.
    writeText(
        "Text/Index.rbf",
        u"季節,Text\\Season.txt\r\nお知らせ,Text\\Notice.txt\r\n欠落,Text\\Missing.txt\r\n"_qs);
    IniFile(programSettingsFile()).WriteInteger("WORDEDIT", "Example", 1);
    TWordEditDialog dialog;
    dialog.show();
    ASSERT_EQ(dialog.lbIndex->count(), 2);
    dialog.lbIndex->setFocus();
    // Down in the example list selects and shows the second Season example.
    QTest::keyClick(dialog.lbIndex, Qt::Key_Down);
    EXPECT_EQ(dialog.memExample->toPlainText(), "寒中お見舞い");
    dialog.lbClass->setFocus();
    QTest::keyClick(dialog.lbClass, Qt::Key_Down);
    ASSERT_EQ(dialog.lbIndex->count(), 1);
    EXPECT_EQ(dialog.lbIndex->item(0)->text(), "1: 移転しました");
    EXPECT_EQ(dialog.memExample->toPlainText(), "移転しました");

    // Moving onto the missing category shows one message box and empties the example list. Moving
    // back up restores Notice without a second box.
    ScriptedMessageBoxes boxes;
    boxes.expect("例文データがありません");
    QTest::keyClick(dialog.lbClass, Qt::Key_Down);
    EXPECT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(dialog.lbIndex->count(), 0);
    QTest::keyClick(dialog.lbClass, Qt::Key_Up);
    EXPECT_EQ(dialog.memExample->toPlainText(), "移転しました");
    EXPECT_EQ(boxes.requests().size(), 1u);
}

TEST_F(WordEditDialogTest, MissingOrDamagedFilesLeaveTheListsEmpty) {
    IniFile(programSettingsFile()).WriteInteger("WORDEDIT", "Example", 1);
    {
        // With no index file, one box appears with the product title as caption, and no category
        // is listed.
        ScriptedMessageBoxes boxes;
        boxes.expect("例分ファイルが見つかりません");
        TWordEditDialog dialog;
        dialog.show();
        EXPECT_EQ(dialog.lbClass->count(), 0);
        EXPECT_EQ(boxes.requests()[0].caption, QString::fromUtf8(ProductTitle));
    }
    // The index loads but its only file is missing, so the category is listed with no examples.
    writeText("Text/Index.rbf", u"季節,Text\\Missing.txt\r\n"_qs);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("例文データがありません");
        TWordEditDialog dialog;
        dialog.show();
        EXPECT_EQ(dialog.lbClass->count(), 1);
        EXPECT_EQ(dialog.lbIndex->count(), 0);
    }
    // A path that climbs out of the folder rejects the index as a whole, so no category is listed,
    // and the same no-data message appears.
    writeText("Text/Index.rbf", u"季節,..\\..\\secret.txt\r\n"_qs);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("例文データがありません");
        TWordEditDialog dialog;
        dialog.show();
        EXPECT_EQ(dialog.lbClass->count(), 0);
    }
}

TEST_F(WordEditDialogTest, ExamplesStateAndSizeOutlastTheDialog) {
    // Stored state 5 is not 1, so the panel opens hidden and Append is not visible. Width 300 is
    // raised to 500 and height 250 is kept, and reject writes the clamped values back.
    IniFile(programSettingsFile()).WriteInteger("WORDEDIT", "Example", 5);
    IniFile(programSettingsFile()).WriteInteger("WORDEDIT", "Width", 300);
    IniFile(programSettingsFile()).WriteInteger("WORDEDIT", "Height", 250);
    ScriptedMessageBoxes boxes;
    boxes.expect("例分ファイルが見つかりません");
    TWordEditDialog dialog;
    dialog.show();
    EXPECT_FALSE(dialog.pnlExample->isVisible());
    EXPECT_EQ(dialog.bbtnExample->text(), "文例を表示(&E)");
    EXPECT_FALSE(dialog.bbtnAppend->isVisible());
    EXPECT_EQ(dialog.width(), 500);
    EXPECT_EQ(dialog.height(), 250);
    dialog.reject();
    const IniFile ini(programSettingsFile());
    EXPECT_EQ(ini.ReadInteger("WORDEDIT", "Example", -1), 0);
    EXPECT_EQ(ini.ReadInteger("WORDEDIT", "Width", -1), 500);
    EXPECT_EQ(ini.ReadInteger("WORDEDIT", "Height", -1), 250);
}

TEST_F(WordEditDialogTest, ShowingTheExamplesGrowsTheForm) {
    // With no example files a box is expected. The button shows the panel, relabels itself and
    // grows the form, and accept then stores state 1.
    ScriptedMessageBoxes boxes;
    boxes.expect("例分ファイルが見つかりません");
    TWordEditDialog dialog;
    dialog.show();
    const int hidden = dialog.height();
    dialog.bbtnExample->click();
    EXPECT_TRUE(dialog.pnlExample->isVisible());
    EXPECT_EQ(dialog.bbtnExample->text(), "文例を隠す(&E)");
    EXPECT_GT(dialog.height(), hidden);
    dialog.accept();
    EXPECT_EQ(IniFile(programSettingsFile()).ReadInteger("WORDEDIT", "Example", -1), 1);
}

TEST_F(WordEditDialogTest, DirectionAndEditFont) {
    ScriptedMessageBoxes boxes;
    TWordEditDialog dialog;
    // SetDirection 1 and 0 read back as given, and 2 checks the horizontal radio.
    dialog.SetDirection(1);
    EXPECT_EQ(dialog.GetDirection(), 1);
    dialog.SetDirection(2);
    EXPECT_TRUE(dialog.rbHorizontal->isChecked());
    EXPECT_FALSE(dialog.rbVertical->isChecked());
    dialog.SetDirection(0);
    EXPECT_EQ(dialog.GetDirection(), 0);

    TFont vertical;
    SetFontAttributes(&vertical, FontCharset::SHIFTJIS_CHARSET, u"@ＭＳ 明朝"_qs, 24, 0);
    SetFontVertical(vertical);
    // The vertical @ face is shown in the words without its @, at 11 points instead of the font's
    // 24.
    dialog.SetEditFont(vertical);
    TFont horizontal;
    SetFontAttributes(&horizontal, FontCharset::SHIFTJIS_CHARSET, u"ＭＳ 明朝"_qs, 11, 0);
    EXPECT_EQ(dialog.memWords->font().family(), horizontal.toQFont().family());
    EXPECT_EQ(dialog.memWords->font().pointSize(), 11);
}

} // namespace
