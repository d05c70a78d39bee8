/*
 * Checks ProgramState's zero start, the subfolders and HDD-area flags derived from folders, and
 * the administrator-password rules. It also checks the region-indexed constant tables and the two
 * readers that fill the state. The helpers write UTF-8 test text to an ini as CP932 bytes, and
 * switchesFrom reads it into a fresh state, so in each case any key left out shows the reader's
 * default. readMachinePasswords is tested against a missing, an unreadable and a real machine
 * registry file.
 */
#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "platform/ini_file.h"
#include "platform/machine_registry.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// An ini file in the test's home folder with the given content (CP932 from UTF-8).
IniFile iniWith(const QString& utf8Content) {
    // Every call reuses this one path, and Truncate drops the previous case's content, so each
    // case sees only its own keys.
    const QString path = QDir::home().filePath("Zelmot215.ini");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Written as raw bytes so the reader gets CP932 text rather than Qt's UTF-8.
    file.write(QByteArray::fromStdString(toAnsi(utf8Content).bytes()));
    file.close();
    // The file is closed first, so its bytes are on disk before IniFile is given the path.
    return IniFile(path);
}

ProgramState switchesFrom(const QString& utf8Content) {
    // A fresh state per call, so nothing carries over from an earlier case.
    ProgramState state;
    readSettingSwitches(iniWith(utf8Content), state);
    return state;
}

} // namespace

// Before any reading, ShowSplash is false and HistoryCount is 0; readSettingSwitches later gives
// true and 10.
TEST(ProgramState, StartsEmptyFalseAndZero) {
    const ProgramState state;
    EXPECT_TRUE(state.DataFolder.isEmpty());
    EXPECT_TRUE(state.AdrsName.empty());
    EXPECT_FALSE(state.ShowSplash);
    EXPECT_FALSE(state.RegionUse[0]);
    EXPECT_EQ(state.HistoryCount, 0);
    EXPECT_EQ(state.ListBackgroundColor, 0u);
    EXPECT_EQ(state.DriveCount, 0);
    EXPECT_FALSE(state.InstanceMutex);
    EXPECT_FALSE(state.ObjectClipboard.has_value());
}

TEST(ProgramState, DataFolderCarriesItsSubfolders) {
    ProgramState state;
    // Each subfolder is the given folder plus its name and a slash: "/home/u/data/" + "Adrs/"
    // gives "/home/u/data/Adrs/".
    state.setDataFolder("/home/u/data/");
    EXPECT_EQ(state.AdrsFolder, "/home/u/data/Adrs/");
    EXPECT_EQ(state.OtherFolder, "/home/u/data/Other/");
    EXPECT_EQ(state.HistoryFolder, "/home/u/data/History/");
    EXPECT_EQ(state.LayoutFolder, "/home/u/data/Layout/");
    EXPECT_EQ(state.LabelFolder, "/home/u/data/Label/");
    EXPECT_EQ(state.CardFolder, "/home/u/data/Card/");
    EXPECT_EQ(state.DesignFolder, "/home/u/data/Design/");

    // A folder marks area 2 as on the HDD; an empty QString clears both the flag and the folder.
    state.setAreaHddFolder(2, "/srv/phone/");
    EXPECT_TRUE(state.AreaOnHdd[2]);
    state.setAreaHddFolder(2, QString());
    EXPECT_FALSE(state.AreaOnHdd[2]);
    EXPECT_TRUE(state.AreaHddFolder[2].isEmpty());
}

// Protected data is open exactly when no administrator password is stored or administrator
// mode is on; the switch is offered only with a stored password.
TEST(ProgramState, ProtectedDataFollowsPasswordAndMode) {
    struct Case {
        const char* password;
        bool adminMode;
        bool accessible;
        bool switchEnabled;
    };
    const Case cases[] = {
        {"", false, true, false},
        {"", true, true, false},
        {"0A1B2C", false, false, true},
        {"0A1B2C", true, true, true},
    };
    for (const Case& c : cases) {
        ProgramState state;
        // The password is held as AnsiString bytes, so an empty string means no password is
        // stored.
        state.AdminPassword = AnsiString::fromAscii(c.password);
        state.AdminMode = c.adminMode;
        EXPECT_EQ(state.ProtectedDataAccessible(), c.accessible) << c.password << c.adminMode;
        EXPECT_EQ(state.AdminModeSwitchEnabled(), c.switchEnabled) << c.password << c.adminMode;
    }
}

// One index picks the folder, code and name of the same region across the three tables.
TEST(ProgramState, ConstantTablesShareTheRegionIndex) {
    EXPECT_STREQ(RegionFolders[2], "Dt03/");
    EXPECT_STREQ(RegionCodes[2], "Tokyo");
    EXPECT_STREQ(RegionNames[2], "東京都");
    EXPECT_STREQ(MapProgramNames[8], "スーパーマップル・デジタル Ver.1～17");
    EXPECT_STREQ(MapProgramNames[10], "Google マップ");
    EXPECT_STREQ(RouteProgramNames[1], "乗換案内");
}

TEST(SettingSwitches, MissingFileGivesTheDefaults) {
    ProgramState state;
    // The path does not exist, so every switch takes its default.
    readSettingSwitches(IniFile(QDir::home().filePath("missing.ini")), state);
    EXPECT_TRUE(state.ShowSplash);
    EXPECT_EQ(state.HistoryCount, 10);
    EXPECT_TRUE(state.AutoSaveOnRecordChange);
    EXPECT_TRUE(state.AutoSaveOnClose);
    EXPECT_TRUE(state.ConfirmBeforeSave);
    EXPECT_TRUE(state.SkipSearchedData);
    EXPECT_TRUE(state.CheckSameNumber);
    EXPECT_TRUE(state.ListBackgroundPaint);
    EXPECT_EQ(state.ListBackgroundColor, 0xDFFFEFu);
    EXPECT_EQ(state.MapProgram, 10); // the web map: no desktop map program exists here
    EXPECT_EQ(state.MapSearchKind, 0);
    EXPECT_EQ(state.RouteProgram, 0);
    EXPECT_TRUE(state.UpdateCheck);
    EXPECT_TRUE(state.ShowNotices);
    EXPECT_EQ(state.UpdateHost.bytes(), DefaultUpdateHost);
    EXPECT_EQ(state.UpdateCheckPath.bytes(), "/check/");
    EXPECT_EQ(state.UpdateDownloadPath.bytes(), "/app/");
    EXPECT_EQ(toWide(state.MyNumberLabel), "共通マイナンバー");
    for (bool inUse : state.RegionUse)
        EXPECT_TRUE(inUse);
}

// Integers outside their bounds read as the default (the map program as Super Mapple Digital);
// the bounds themselves are kept.
TEST(SettingSwitches, OutOfBoundsIntegersFallBackToTheDefault) {
    // A pointer to member lets one table check different integer fields.
    struct Case {
        const char* content;
        std::int32_t ProgramState::*value;
        std::int32_t expected;
    };
    // HisCount keeps 0 through 30 and gives 10 for 31 and -1. For Map, a text that is no number
    // gives 10, the value used for a missing key, while the out-of-range 11 and -1 give 8.
    // MapSearchKind and Root keep only 0 and 1.
    const Case cases[] = {
        {"[OPERATION]\nHisCount=31\n", &ProgramState::HistoryCount, 10},
        {"[OPERATION]\nHisCount=-1\n", &ProgramState::HistoryCount, 10},
        {"[OPERATION]\nHisCount=30\n", &ProgramState::HistoryCount, 30},
        {"[OPERATION]\nHisCount=0\n", &ProgramState::HistoryCount, 0},
        {"[COOPERATE]\nMap=11\n", &ProgramState::MapProgram, 8},
        {"[COOPERATE]\nMap=abc\n", &ProgramState::MapProgram, 10},
        {"[COOPERATE]\nMap=-1\n", &ProgramState::MapProgram, 8},
        {"[COOPERATE]\nMap=0\n", &ProgramState::MapProgram, 0},
        {"[COOPERATE]\nMap=10\n", &ProgramState::MapProgram, 10},
        {"[COOPERATE]\nMapSearchKind=2\n", &ProgramState::MapSearchKind, 0},
        {"[COOPERATE]\nMapSearchKind=1\n", &ProgramState::MapSearchKind, 1},
        {"[COOPERATE]\nRoot=2\n", &ProgramState::RouteProgram, 0},
        {"[COOPERATE]\nRoot=-1\n", &ProgramState::RouteProgram, 0},
        {"[COOPERATE]\nRoot=1\n", &ProgramState::RouteProgram, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(switchesFrom(c.content).*c.value, c.expected) << c.content;
}

TEST(SettingSwitches, NoRegionInUseMeansEveryRegion) {
    // All seven Use keys are 0, and the reader turns that into every region in use.
    const ProgramState none =
        switchesFrom("[BASE]\nUse1=0\nUse2=0\nUse3=0\nUse4=0\nUse5=0\nUse6=0\nUse7=0\n");
    for (bool inUse : none.RegionUse)
        EXPECT_TRUE(inUse);

    // Use3 and Use7 are absent and default to in use, so only indices 2 and 6 are true.
    const ProgramState some = switchesFrom("[BASE]\nUse1=0\nUse2=0\nUse4=0\nUse5=0\nUse6=0\n");
    const std::array<bool, RegionCount> expected = {false, false, true, false, false, false, true};
    EXPECT_EQ(some.RegionUse, expected);
}

TEST(SettingSwitches, SwitchesAndColourAreRead) {
    // BGColor is read with its 0x prefix. ConfirmBeforeSave is not in the file and keeps its
    // default of true.
    const ProgramState state = switchesFrom("[OPERATION]\nViewSplash=0\n[ADDRESS]\nSameNum=0\n"
                                            "[VIEW]\nBGColor=0xFF8000\n[BASE]\nInfo=0\n"
                                            "[UPDATE PARAMETER]\nDomain=example.org\n");
    EXPECT_FALSE(state.ShowSplash);
    EXPECT_FALSE(state.CheckSameNumber);
    EXPECT_TRUE(state.ConfirmBeforeSave);
    EXPECT_FALSE(state.ShowNotices);
    EXPECT_EQ(state.ListBackgroundColor, 0xFF8000u);
    EXPECT_EQ(state.UpdateHost.bytes(), "example.org");
}

// The label is cut at 22 bytes, or 21 where byte 22 would begin a double-byte character; a
// present but empty label stays empty.
TEST(SettingSwitches, MyNumberLabelIsCutWithoutSplittingACharacter) {
    struct Case {
        const char* label;
        const char* expected;
    };
    // Each "番号" takes 4 bytes in CP932. Ten letters plus three of them fill exactly 22 bytes. With
    // eleven letters, a fourth "番" would end at byte 23, so the label is cut at byte 21.
    const Case cases[] = {
        {"ABCDEFGHIJ番号番号番号番号", "ABCDEFGHIJ番号番号番号"}, // 10 + 12 bytes
        {"ABCDEFGHIJK番号番号番号番号", "ABCDEFGHIJK番号番号番"}, // 11 + 10 bytes
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUV"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // The label is the last line and has no newline after it.
        const ProgramState state =
            switchesFrom(QString("[MYNUMBER]\nMyNumberLabel=") + QString::fromUtf8(c.label));
        EXPECT_EQ(toWide(state.MyNumberLabel), QString::fromUtf8(c.expected)) << c.label;
    }
}

TEST(MachinePasswords, MissingOrUnreadableKeyGivesNoPasswords) {
    ProgramState state;
    // Stale values go in first, so the test shows that a failed read clears them.
    state.StartPassword = AnsiString::fromAscii("old");
    state.AdminPassword = AnsiString::fromAscii("old");
    // No registry file exists yet, so both passwords come back empty.
    readMachinePasswords(state);
    EXPECT_TRUE(state.StartPassword.empty());
    EXPECT_TRUE(state.AdminPassword.empty());

    // A folder in the file's place cannot be read.
    QDir().mkpath(MachineRegistry::filePath());
    readMachinePasswords(state);
    EXPECT_TRUE(state.StartPassword.empty());
    EXPECT_TRUE(state.AdminPassword.empty());
    QDir().rmdir(MachineRegistry::filePath());

    QFile file(MachineRegistry::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only Point is present, so AdminPassword is read from it and StartPassword stays empty.
    file.write("[SOFTWARE\\QWX\\Zelmot\\21.5]\r\nPoint=9F3A\r\n");
    file.close();
    readMachinePasswords(state);
    EXPECT_TRUE(state.StartPassword.empty());
    EXPECT_EQ(state.AdminPassword.bytes(), "9F3A");
}
