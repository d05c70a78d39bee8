#include "shell/books/group_edit_rules.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/program_state.h"
#include "common/app/settings_save.h"
#include "platform/ini_file.h"
#include "shell/books/address_books.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/message_box_recorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray groupFileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class GroupEditRulesTest : public testing::Test {
protected:
    void SetUp() override {
        state.setDataFolder(root.path() + "/data/");
        QDir().mkpath(state.AdrsFolder + "Book");
        state.AddressBooks.push_back(
            {AnsiString::fromAscii("Book"), AnsiString::fromAscii("Book"), 0});
        state.CurrentBook = 0;
        LoadGroupNames(state);
    }

    QTemporaryDir root;
    ProgramState state;
    MessageBoxRecorder boxes;
};

TEST_F(GroupEditRulesTest, EmptyAndRepeatedNamesAreRefusedWhereTheyStand) {
    TGruopEditRules rules(state, nullptr);
    TGruopEditRules::Names names = rules.InitialNames();
    names[9] = " ";
    EXPECT_EQ(rules.Accept(names), 9);
    EXPECT_EQ(boxes.requests.back().text, "グループ項目１０が未入力です  ");

    names = rules.InitialNames();
    names[2] = "顧客";
    names[6] = "顧客 ";
    EXPECT_EQ(rules.Accept(names), 6);
    EXPECT_EQ(boxes.requests.back().text, "同じグループ名は設定できません  ");
    EXPECT_EQ(toWide(state.GroupNames[3]), "グループ３");

    names[6] = "abc";
    names[7] = "ABC";
    EXPECT_EQ(rules.Accept(names), -1);
    EXPECT_TRUE(rules.Changed);
    EXPECT_EQ(toWide(state.GroupNames[3]), "顧客");
    const IniFile ini(state.AdrsFolder + "Book/Group.dat");
    EXPECT_EQ(ini.ReadString("GROUP", "Group8", AnsiString()).bytes(), "ABC");
}

TEST_F(GroupEditRulesTest, ConfirmingUnchangedNamesRewritesTheFileAndReportsNoChange) {
    TGruopEditRules rules(state, nullptr);
    EXPECT_EQ(rules.Accept(rules.InitialNames()), -1);
    EXPECT_FALSE(rules.Changed);
    const IniFile ini(state.AdrsFolder + "Book/Group.dat");
    EXPECT_EQ(toWide(ini.ReadString("GROUP", "Group1", AnsiString())), "グループ１");
}

TEST(GroupEditRules, LeavingAnEditCutsToTwentyBytesWithoutSplittingACharacter) {
    EXPECT_EQ(TGruopEditRules::CutName(QString(21, 'a')), QString(20, 'a'));
    EXPECT_EQ(toAnsi(TGruopEditRules::CutName("a" + QString(10, QChar(0x9867)))).size(), 19u);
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
        const FileSizeLimit full(0);
        EXPECT_NE(rules.Accept(names), -1);
    }
    ASSERT_FALSE(boxes.requests.empty());
    EXPECT_EQ(boxes.requests.back().text, SaveFailedMessage);
    EXPECT_EQ(boxes.requests.back().flags, MessageBoxFlags::Stop);
    EXPECT_EQ(groupFileBytes(file), before);
    EXPECT_EQ(toWide(state.GroupNames[1]), "グループ１");
}
