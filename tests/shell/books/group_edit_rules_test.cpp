/*
 * Tests the checks a group-name edit goes through before ten names are stored for the current
 * book. TGruopEditRules::Accept returns the index of the first name it refuses, or -1 once it has
 * taken them all. Taken names go to state.GroupNames, whose slots start at 1 (names[2] lands in
 * GroupNames[3]), and to Book/Group.dat. The fixture gives each test a data folder with one book
 * in a temporary directory and loads the group names before any rules object reads them. Boxes are
 * caught by recorders or scripted answers, so each test can check both the message text and what
 * was stored.
 */
#include "shell/books/group_edit_rules.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/program_state.h"
#include "common/app/settings_save.h"
#include "platform/ini_file.h"
#include "shell/books/address_books.h"
#include "shell/books/group_edit.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/scripted_seams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An unreadable or missing file gives an empty array, so comparing before and after still works.
QByteArray groupFileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class GroupEditRulesTest : public testing::Test {
protected:
    void SetUp() override {
        // The Book folder must exist, or Accept has nowhere to write Group.dat.
        state.setDataFolder(root.path() + "/data/");
        QDir().mkpath(state.AdrsFolder + "Book");
        state.AddressBooks.push_back(
            {AnsiString::fromAscii("Book"), AnsiString::fromAscii("Book"), 0});
        state.CurrentBook = 0;
        LoadGroupNames(state);
    }

    QTemporaryDir root;
    ProgramState state;
    // Catches the boxes of tests that set up no recorder of their own. Inner recorders later hide
    // it, so their counts cover one Accept only.
    MessageBoxRecorder boxes;
};

TEST_F(GroupEditRulesTest, EmptyAndRepeatedNamesAreRefusedWhereTheyStand) {
    TGruopEditRules rules(state, nullptr);
    TGruopEditRules::Names names = rules.InitialNames();
    // A name of only a blank counts as empty. The caption counts from 1, so index 9 is item 10.
    names[9] = " ";
    EXPECT_EQ(rules.Accept(names), 9);
    EXPECT_EQ(boxes.requests.back().text, "グループ項目１０が未入力です  ");

    names = rules.InitialNames();
    names[2] = "顧客";
    names[6] = "顧客 ";
    // Trailing blanks are dropped before names are compared, so "顧客 " repeats "顧客" and the later
    // of the two is refused.
    EXPECT_EQ(rules.Accept(names), 6);
    EXPECT_EQ(boxes.requests.back().text, "同じグループ名は設定できません  ");
    // A refused Accept leaves the names in state as they were.
    EXPECT_EQ(toWide(state.GroupNames[3]), "グループ３");

    names[6] = "abc";
    names[7] = "ABC";
    // Case counts, so "abc" and "ABC" both stand. names[2] still holds "顧客" from above and is
    // stored this time.
    EXPECT_EQ(rules.Accept(names), -1);
    EXPECT_TRUE(rules.Changed);
    EXPECT_EQ(toWide(state.GroupNames[3]), "顧客");
    const IniFile ini(state.AdrsFolder + "Book/Group.dat");
    EXPECT_EQ(ini.ReadString("GROUP", "Group8", AnsiString()).bytes(), "ABC");
}

TEST_F(GroupEditRulesTest, ConfirmingUnchangedNamesRewritesTheFileAndReportsNoChange) {
    TGruopEditRules rules(state, nullptr);
    // Accept writes the file even when Changed stays false, as the Group1 read back shows.
    EXPECT_EQ(rules.Accept(rules.InitialNames()), -1);
    EXPECT_FALSE(rules.Changed);
    const IniFile ini(state.AdrsFolder + "Book/Group.dat");
    EXPECT_EQ(toWide(ini.ReadString("GROUP", "Group1", AnsiString())), "グループ１");
}

// A group name holds 20 bytes: one longer is refused with its limit, before any question, and
// nothing is stored; the dialog keeps it whole and shows what does not fit.
TEST_F(GroupEditRulesTest, ANameOverTwentyBytesIsRefusedWithItsLimitNotCut) {
    TGruopEditRules rules(state, nullptr);
    // The first Accept writes the file, so `before` holds real content to compare against.
    ASSERT_EQ(rules.Accept(rules.InitialNames()), -1);
    const QByteArray before = groupFileBytes(state.AdrsFolder + "Book/Group.dat");
    TGruopEditRules::Names names = rules.InitialNames();
    names[2] = " " + QString(10, QChar(0x9867)) + " "; // 20 bytes, blanks dropped
    // Twenty of these are accepted (the refusal comes at index 4), so each counts as one byte.
    names[3] = QString(20, QChar(0xFF71));
    names[4] = "𠮷" + QString(10, QChar(0x9867)); // 21 bytes with its "?"
    {
        MessageBoxRecorder boxes;
        EXPECT_EQ(rules.Accept(names), 4);
        // Only the length box shows. The 𠮷 question never comes, since length is checked first.
        ASSERT_EQ(boxes.requests.size(), 1u);
        EXPECT_EQ(boxes.requests[0].text,
                  "グループ項目５の長さは全角で１０文字分（半角で２０文字）までです  ");
        EXPECT_TRUE(rules.RefusedLength);
    }
    EXPECT_EQ(groupFileBytes(state.AdrsFolder + "Book/Group.dat"), before);

    TGruopEdit dialog(nullptr);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    for (int i = 0; i < TGruopEditRules::NameCount; ++i)
        dialog.edtGroup[i]->setText(names[i]);
    // Thirty one-byte characters, ten over the limit, kept whole after focus leaves the edit.
    dialog.edtGroup[6]->setText(QString(30, 'g'));
    dialog.edtGroup[6]->setFocus();
    dialog.edtGroup[0]->setFocus();
    EXPECT_EQ(dialog.edtGroup[6]->text(), QString(30, 'g')) << "leaving the edit cuts nothing";
    {
        MessageBoxRecorder boxes;
        dialog.btnOk->click();
    }
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // 𠮷 stored as "?" plus 20 bytes makes 21, so the last character is what does not fit and is
    // selected.
    EXPECT_EQ(dialog.edtGroup[4]->selectedText(), QString(QChar(0x9867)));
    dialog.edtGroup[4]->setText(QString(10, QChar(0x9867)));
    {
        MessageBoxRecorder boxes;
        dialog.btnOk->click();
        EXPECT_EQ(boxes.requests.back().text,
                  "グループ項目７の長さは全角で１０文字分（半角で２０文字）までです  ");
    }
    // Bytes 21 to 30 of the thirty 'g's are selected.
    EXPECT_EQ(dialog.edtGroup[6]->selectedText(), QString(10, 'g'));
}

QString groupQuestion(const QString& caption) {
    // The caption names the item, then shows the character, its code point and the "?" it would be
    // stored as.
    return "次の項目に、アドレス帳にそのまま保存できない文字があります  \r\n\r\n　　" + caption +
           "：𠮷（U+20BB7）→「?」  \r\n\r\n→の右の文字に置き換えて保存する場合は「はい」  \r\n"
           "入力し直す場合は「いいえ」  \r\n\r\nを押してください  ";
}

TEST_F(GroupEditRulesTest, ANameWithACharacterCp932LacksIsStoredAsQuestionMarkOnlyWhenAsked) {
    TGruopEditRules rules(state, nullptr);
    ASSERT_EQ(rules.Accept(rules.InitialNames()), -1);
    const QString file = state.AdrsFolder + "Book/Group.dat";
    const QByteArray before = groupFileBytes(file);
    TGruopEditRules::Names names = rules.InitialNames();
    names[1] = "𠮷野家族";
    {
        // いいえ: nothing stored, back at the character.
        ScriptedMessageBoxes answers;
        answers.expect(groupQuestion("グループ項目２"), MessageBoxResult::No);
        EXPECT_EQ(rules.Accept(names), 1);
        // The question defaults to No, so a stray Enter does not change the name.
        EXPECT_EQ(answers.requests().at(0).flags, MessageBoxFlags::YesNoDefaultNo);
    }
    ASSERT_TRUE(rules.RefusedCharacter);
    // The position is where 𠮷 stands in the name, here its first character.
    EXPECT_EQ(rules.RefusedCharacter->position, 0);
    EXPECT_EQ(rules.RefusedCharacter->character, "𠮷");
    EXPECT_EQ(groupFileBytes(file), before);
    EXPECT_EQ(toWide(state.GroupNames[2]), "グループ２");
    {
        ScriptedMessageBoxes answers;
        answers.expect(groupQuestion("グループ項目２"), MessageBoxResult::Yes);
        EXPECT_EQ(rules.Accept(names), -1);
    }
    EXPECT_FALSE(rules.RefusedCharacter);
    EXPECT_EQ(toWide(state.GroupNames[2]), "?野家族");
    EXPECT_EQ(toWide(IniFile(file).ReadString("GROUP", "Group2", AnsiString())), "?野家族");

    // Names are told apart as the file keeps them: a second 𠮷野家族 would be the same group.
    names = rules.InitialNames();
    names[4] = "𠮷野家族";
    {
        ScriptedMessageBoxes answers;
        answers.expect(groupQuestion("グループ項目５"), MessageBoxResult::Yes)
            .expect("同じグループ名は設定できません  ");
        // After the Yes, "?野家族" matches item 2 already stored, so the duplicate check refuses
        // index 4.
        EXPECT_EQ(rules.Accept(names), 4);
    }
    EXPECT_EQ(toWide(state.GroupNames[5]), "グループ５");
}

// The dialog goes back to the character in the edit, whose text still has the blanks the stored
// name loses: the character is found where the edit shows it.
TEST_F(GroupEditRulesTest, TheRefusedCharacterIsFoundWhereTheEditShowsIt) {
    TGruopEditRules rules(state, nullptr);
    TGruopEditRules::Names names = rules.InitialNames();
    names[2] = "　 𠮷野家族";
    ScriptedMessageBoxes answers;
    answers.expect(groupQuestion("グループ項目３"), MessageBoxResult::No);
    EXPECT_EQ(rules.Accept(names), 2);
    ASSERT_TRUE(rules.RefusedCharacter);
    // Both leading blanks, full-width and half-width, are counted, so the position matches the
    // edit's text rather than the trimmed name.
    EXPECT_EQ(rules.RefusedCharacter->position, 2);
    EXPECT_EQ(rules.RefusedCharacter->character, "𠮷");
}

// Answers No to every box and notes whether the busy cursor showed over one.
class BusyCursorWatch : public MessageBoxResponder {
public:
    int respond(const MessageBoxRequest&) override {
        ++asked;
        // A non-null override cursor means a busy cursor was showing when the box came up.
        busyOverABox = busyOverABox || QGuiApplication::overrideCursor() != nullptr;
        return MessageBoxResult::No;
    }
    int asked = 0;
    bool busyOverABox = false;

private:
    // Hands this watch to setMessageBoxResponder, so boxes reach respond while the watch lives.
    SeamGuard<setMessageBoxResponder> guard_{this};
};

// The dialog's question waits for the user, who gets the arrow over it, not the busy cursor.
TEST(GroupEditDialog, NoBusyCursorShowsWhileTheUserIsAsked) {
    TGruopEdit dialog(nullptr);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    for (int i = 0; i < TGruopEditRules::NameCount; ++i)
        dialog.edtGroup[i]->setText("G" + QString::number(i + 1));
    // One name with 𠮷 gives exactly one question, which the watch answers No.
    dialog.edtGroup[3]->setText("𠮷野家族");
    const BusyCursorWatch watch;
    dialog.btnOk->click();
    EXPECT_EQ(watch.asked, 1);
    EXPECT_FALSE(watch.busyOverABox);
    // No busy cursor is left behind once the click is done.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace

TEST_F(GroupEditRulesTest, NamesTheDiscRefusesAreReportedAndNotTaken) {
    TGruopEditRules rules(state, nullptr);
    ASSERT_EQ(rules.Accept(rules.InitialNames()), -1);
    const QString file = state.AdrsFolder + "Book/Group.dat";
    const QByteArray before = groupFileBytes(file);
    TGruopEditRules::Names names = rules.InitialNames();
    names[0] = "顧客";
    {
        // A size limit of zero makes writing Group.dat fail while this object exists.
        const FileSizeLimit full(0);
        // Any refused index will do. The point is that the failed write is not reported as taken.
        EXPECT_NE(rules.Accept(names), -1);
    }
    ASSERT_FALSE(boxes.requests.empty());
    EXPECT_EQ(boxes.requests.back().text, SaveFailedMessage);
    EXPECT_EQ(boxes.requests.back().flags, MessageBoxFlags::Stop);
    EXPECT_EQ(groupFileBytes(file), before);
    // The names in state keep their old values when the file could not be saved.
    EXPECT_EQ(toWide(state.GroupNames[1]), "グループ１");
}
