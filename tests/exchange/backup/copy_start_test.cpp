/*
 * Table-driven tests of the questions asked before a copy starts, shared by the backup rules
 * (ConfirmBackup) and the restore rules (ConfirmRestore). Each case sets need against free space,
 * decides whether the target exists or cannot be created, scripts the answers and says whether the
 * data windows agree to close. Both tests run every case, each with its own wizard's texts. They
 * then check the CopyStart outcome and whether the target folder exists afterwards.
 */
#include "exchange/backup/backup_data_rules.h"
#include "exchange/backup/restore_data_rules.h"

#include "common/app/program_state.h"

#include "tests/support/scripted_seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// This box stands in place of the confirmation when space is short, and its OK ends the questions.
constexpr const char* NoSpaceText = "空き容量が足りません  ";

// One run of the questions before a copy: the free space, the answers in order, whether the
// data windows close, and where the questions stop.
struct CopyStartCase {
    const char* name;
    bool enoughSpace = true;
    bool folderExists = false;
    bool folderBlocked = false;    // a file stands where the target's parent folder should be
    std::vector<int> answers = {}; // to the questions in their order
    bool windowsClose = true;
    CopyStart expected = CopyStart::Go;
    bool folderAfter = false;
};

// NoSpace stops at the first box, and a No to either the confirmation or the folder creation gives
// Declined. A blocked parent brings a third box; when the folder is already there, the creation
// question is skipped.
const CopyStartCase CopyStartCases[] = {
    {.name = "NoSpace",
     .enoughSpace = false,
     .answers = {MessageBoxResult::Ok},
     .expected = CopyStart::NoSpace},
    {.name = "ConfirmationDeclined",
     .answers = {MessageBoxResult::No},
     .expected = CopyStart::Declined},
    {.name = "FolderCreationDeclined",
     .answers = {MessageBoxResult::Yes, MessageBoxResult::No},
     .expected = CopyStart::Declined},
    {.name = "FolderNotCreated",
     .folderBlocked = true,
     .answers = {MessageBoxResult::Yes, MessageBoxResult::Yes, MessageBoxResult::Ok},
     .expected = CopyStart::FolderNotCreated},
    {.name = "FolderCreated",
     .answers = {MessageBoxResult::Yes, MessageBoxResult::Yes},
     .folderAfter = true},
    {.name = "FolderThere",
     .folderExists = true,
     .answers = {MessageBoxResult::Yes},
     .folderAfter = true},
    {.name = "WindowRefusesToClose",
     .folderExists = true,
     .answers = {MessageBoxResult::Yes},
     .windowsClose = false,
     .expected = CopyStart::Refused,
     .folderAfter = true},
};

struct WizardTexts {
    const char* confirm;
    const char* folderMissing;
    const char* folderNotCreated;
};

const WizardTexts BackupTexts{"データのバックアップを行います  \r\nよろしいですか？  ",
                              "保存先フォルダーが見つかりません  \r\n作成してもよろしいですか？  ",
                              "保存先フォルダーが作成できませんでした  "};
const WizardTexts RestoreTexts{"バックアップデータの復元を行います  \r\nよろしいですか？  ",
                               "復元先フォルダーが見つかりません  \r\n作成してもよろしいですか？  ",
                               "復元先フォルダーが作成できませんでした  "};

class CopyStartTest : public testing::TestWithParam<CopyStartCase> {
protected:
    void SetUp() override {
        state.setDataFolder(dir.path() + "/Data/");
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/Backup"));
        // A plain file named Blocked sits where the target's parent folder should be, so creating
        // Blocked/Target cannot succeed.
        if (GetParam().folderBlocked) {
            QFile blocker(dir.path() + "/Blocked");
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        if (GetParam().folderExists) {
            ASSERT_TRUE(QDir().mkpath(target()));
        }
    }

    QString target() const {
        return dir.path() + (GetParam().folderBlocked ? "/Blocked/Target/" : "/Target/");
    }

    // What the copy needs against what the target has free.
    void setSpace(SpaceCheck& space) const {
        // A need of 8192 against 8192 free is enough; against 4096 free it is not.
        space.NeedBytes = 8192;
        space.FreeBytes = GetParam().enoughSpace ? 8192 : 4096;
    }

    // The questions of one wizard, in their order, answered as the case says.
    void script(const WizardTexts& texts) {
        const CopyStartCase& c = GetParam();
        // The first question is the no-space box when space is short, else the confirmation; then
        // come folder missing and folder not created. Only as many are scripted as the case has
        // answers.
        const char* questions[] = {c.enoughSpace ? texts.confirm : NoSpaceText, texts.folderMissing,
                                   texts.folderNotCreated};
        for (std::size_t index = 0; index < c.answers.size(); ++index)
            boxes.expect(QString::fromUtf8(questions[index]), c.answers[index]);
    }

    QTemporaryDir dir;
    ProgramState state;
    ScriptedMessageBoxes boxes;
};

} // namespace

TEST_P(CopyStartTest, TheBackupAsksInOrderAndStopsWhereTheAnswersSay) {
    const CopyStartCase& c = GetParam();
    TBackupDataRules rules(state);
    ASSERT_TRUE(rules.AcceptDestination(target()));
    setSpace(rules);
    script(BackupTexts);
    // The backup closes no windows: it starts whatever they would say.
    EXPECT_EQ(rules.ConfirmBackup(nullptr),
              c.expected == CopyStart::Refused ? CopyStart::Go : c.expected);
    EXPECT_EQ(QFileInfo(target()).isDir(), c.folderAfter);
}

TEST_P(CopyStartTest, TheRestoreAsksInOrderAndClosesTheWindowsOnlyBeforeItsCopy) {
    const CopyStartCase& c = GetParam();
    TRestoreDataRules rules(state);
    QString message;
    // CheckFolders must accept the source and target first, so the rules know the target before
    // ConfirmRestore runs.
    ASSERT_EQ(rules.CheckFolders(dir.path() + "/Backup", false, target(), message),
              TRestoreDataRules::Accepted);
    setSpace(rules);
    script(RestoreTexts);
    int closeRequests = 0;
    // The callback counts the close requests and returns the case's answer.
    const CopyStart start = rules.ConfirmRestore(nullptr, [&] {
        ++closeRequests;
        return c.windowsClose;
    });
    EXPECT_EQ(start, c.expected);
    EXPECT_EQ(QFileInfo(target()).isDir(), c.folderAfter);
    // The windows are asked to close exactly once, and only when every question has passed (Go or
    // Refused); never when an earlier answer stopped the copy.
    const bool questionsPassed = c.expected == CopyStart::Go || c.expected == CopyStart::Refused;
    EXPECT_EQ(closeRequests, questionsPassed ? 1 : 0);
}

// Each instantiated case is named after its name field.
INSTANTIATE_TEST_SUITE_P(Cases, CopyStartTest, testing::ValuesIn(CopyStartCases),
                         [](const testing::TestParamInfo<CopyStartCase>& info) {
                             return std::string(info.param.name);
                         });
