/*
 * Tests TEnvironmentRules, the rule functions behind the environment settings. They cover the
 * form's saved settings, drive and map-search lists, history counts, personal-number checks,
 * data-folder checks, change flags, and saving settings together with the shared personal number.
 * Most tests call the rules directly with values built on the spot. The last two run on
 * programState and the shipped machine settings, writing real files under the test root and
 * checking their contents and permissions.
 */
#include "shell/settings/environment_rules.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/codecs/machine_keys.h"
#include "common/codecs/text_codecs.h"
#include "common/text/text_helpers.h"
#include "platform/ini_file.h"
#include "platform/volumes.h"
#include "shell/settings/settings_loader.h"
#include "tests/support/machine_settings.h"
#include "tests/support/test_environment.h"

#include "tests/support/sample_text.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A number of the kind with the check digit its rule asks for.
AnsiString validNumber(std::string body, PersonalNumberKind kind) {
    // Tries each digit as the check digit, appended for an individual number and prepended for a
    // corporate one, and returns the first that ValidateIndividualNumber accepts. If none is
    // accepted it returns an empty string.
    for (char digit = '0'; digit <= '9'; ++digit) {
        const std::string number =
            kind == PersonalNumberKind::IndividualNumber ? body + digit : digit + body;
        if (ValidateIndividualNumber(AnsiString::fromAscii(number), kind) ==
            PersonalNumberCheck::Valid)
            return AnsiString::fromAscii(number);
    }
    return {};
}

QString root() {
    return QString::fromStdString(testRootFolder());
}

} // namespace

TEST(EnvironmentRules, FormSettingsReadTheirBoundsAndSkipEmptyAndRepeatedFolders) {
    IniFile ini(root() + "/Zelmot215.ini");
    struct Case {
        int stored;
        int expected;
    };
    // Stored tabs 3 and 6 are kept, while 7 and -1 fall outside and read as 0.
    for (const Case c : {Case{3, 3}, Case{6, 6}, Case{7, 0}, Case{-1, 0}}) {
        ini.WriteInteger("ENVIRONMENT", "InitTab", c.stored);
        EXPECT_EQ(TEnvironmentRules::LoadFormSettings(ini).InitTab, c.expected) << c.stored;
    }
    ini.WriteString("ENVIRONMENT", "DataPath1", AnsiString::fromAscii("/data/a/"));
    ini.WriteString("ENVIRONMENT", "DataPath2", AnsiString());
    ini.WriteString("ENVIRONMENT", "DataPath3", AnsiString::fromAscii("/data/a/"));
    ini.WriteString("ENVIRONMENT", "DataPath4", AnsiString::fromAscii("/data/b/"));
    ini.WriteString("ENVIRONMENT", "DataPath6", AnsiString::fromAscii("/data/c/"));
    // DataPath2 is empty and DataPath3 repeats DataPath1, so both are skipped. DataPath6, which
    // follows an unset DataPath5, does not appear either.
    EXPECT_EQ(TEnvironmentRules::LoadFormSettings(ini).DataPathHistory,
              QStringList({"/data/a/", "/data/b/"}));
}

TEST(EnvironmentRules, FormSettingsAreWrittenOnlyIntoAnExistingSettingsFile) {
    const QString file = root() + "/Zelmot215.ini";
    EnvironmentFormSettings form{4, {"/a/", "/b/", "/c/", "/d/", "/e/", "/f/"}};
    // With no settings file present, saving creates none.
    TEnvironmentRules::SaveFormSettings(file, form);
    EXPECT_FALSE(QFile::exists(file));

    IniFile(file).WriteString("ENVIRONMENT", "DataPath5", AnsiString::fromAscii("/old/"));
    form.DataPathHistory = {"/x/", "/y/"};
    // The saved two-entry history replaces the older entries, DataPath5 included.
    TEnvironmentRules::SaveFormSettings(file, form);
    const IniFile ini(file);
    EXPECT_EQ(ini.ReadInteger("ENVIRONMENT", "InitTab", -1), 4);
    EXPECT_EQ(TEnvironmentRules::LoadFormSettings(ini).DataPathHistory,
              QStringList({"/x/", "/y/"}));

    // Remembering a folder moves it to the front if it is already listed, and otherwise inserts it
    // first: a,b becomes b,a, then n,b,a.
    QStringList history = {"/a/", "/b/"};
    TEnvironmentRules::RememberDataFolder(history, "/b/");
    TEnvironmentRules::RememberDataFolder(history, "/n/");
    EXPECT_EQ(history, QStringList({"/n/", "/b/", "/a/"}));
}

TEST(EnvironmentRules, DriveEntriesShowTheirLabelsAndTheRootIsSelected) {
    // The label is trimmed and shown in brackets after the path; a blank label leaves the path
    // bare.
    EXPECT_EQ(TEnvironmentRules::DriveItem("/media/disc", " ZELMOT "), "/media/disc [ZELMOT]");
    EXPECT_EQ(TEnvironmentRules::DriveItem("/media/disc", "  "), "/media/disc");
    const QStringList drives = {"/media/a", "/media/b"};
    // The selection is the index of the root, 0 when the root is not listed, and -1 for an empty
    // list.
    EXPECT_EQ(TEnvironmentRules::DriveSelection(drives, "/media/b"), 1);
    EXPECT_EQ(TEnvironmentRules::DriveSelection(drives, "/media/z"), 0);
    EXPECT_EQ(TEnvironmentRules::DriveSelection({}, "/media/a"), -1);
    const std::vector<Volume> volumes = {{"/media/b", VolumeKind::Optical, "DISC B"}};
    // Each drive takes the label of the volume at the same path, or an empty label when no volume
    // matches.
    EXPECT_EQ(TEnvironmentRules::DriveLabels(drives, volumes), QStringList({"", "DISC B"}));
}

TEST(EnvironmentRules, MapSearchMethodsFollowTheMapProgram) {
    struct Case {
        int fromProgram;
        int fromKind;
        int toProgram;
        int expectedKind;
        const char* expectedText;
    };
    // Each case starts from a kind that is valid for the old program, as the assertion checks. It
    // then picks again from the new program's list and expects the text shown. Only the first case
    // moves the kind back to 0.
    const Case cases[] = {
        {0, 1, 10, 0, "住所から検索"},
        {5, 1, 0, 1, "電話番号を優先"},
        {10, 0, 3, 0, "緯度・経度を優先"},
        {0, 1, 7, 1, "住所を優先"},
    };
    for (const Case& c : cases) {
        ASSERT_GT(TEnvironmentRules::MapSearchKinds(c.fromProgram).size(), c.fromKind);
        const QStringList kinds = TEnvironmentRules::MapSearchKinds(c.toProgram);
        const int kind = TEnvironmentRules::ReselectedKind(c.fromKind, kinds.size());
        EXPECT_EQ(kind, c.expectedKind) << c.fromProgram << "->" << c.toProgram;
        EXPECT_EQ(kinds.value(kind), QString::fromUtf8(c.expectedText));
    }
}

TEST(EnvironmentRules, HistoryCountTextAndKeys) {
    using Key = TEnvironmentRules::PageKey;
    EXPECT_EQ(TEnvironmentRules::HistoryCountText(AnsiString::fromAscii("31")), 31);
    EXPECT_EQ(TEnvironmentRules::HistoryCountText(AnsiString::fromAscii(" 12 ")), 12);
    EXPECT_EQ(TEnvironmentRules::HistoryCountText(AnsiString::fromAscii("0")), 0);
    // Digits with spaces around them parse, but empty, blank, mixed, signed or internally spaced
    // input gives no value, and so does full-width input.
    for (const char* bad : {"", "  ", "1a", "-1", "1 2"})
        EXPECT_FALSE(TEnvironmentRules::HistoryCountText(AnsiString::fromAscii(bad))) << bad;
    EXPECT_FALSE(TEnvironmentRules::HistoryCountText(ansi("１２")));
    // 31 lies outside the accepted range while 0 lies inside it.
    EXPECT_FALSE(TEnvironmentRules::HistoryCountInRange(31));
    EXPECT_TRUE(TEnvironmentRules::HistoryCountInRange(0));
    // PageUp and PageDown step by five (25 to 30, 5 to 0), and Up and Down step by one. Up from 30
    // gives 31, which HistoryCountInRange rejects.
    EXPECT_EQ(TEnvironmentRules::SteppedHistoryCount(25, Key::PageUp), 30);
    EXPECT_EQ(TEnvironmentRules::SteppedHistoryCount(5, Key::PageDown), 0);
    EXPECT_EQ(TEnvironmentRules::SteppedHistoryCount(30, Key::Up), 31);
    EXPECT_EQ(TEnvironmentRules::SteppedHistoryCount(12, Key::Down), 11);
}

TEST(EnvironmentRules, MyNumberStatusByLengthAndCheckDigit) {
    using Picture = TEnvironmentRules::MyNumberPicture;
    // Once the check digit is added these are twelve and thirteen digits long.
    const AnsiString individual = validNumber("12345678901", PersonalNumberKind::IndividualNumber);
    const AnsiString corporate = validNumber("234567890123", PersonalNumberKind::CorporateNumber);
    ASSERT_EQ(individual.size(), 12u);
    ASSERT_EQ(corporate.size(), 13u);
    AnsiString wrongCheck = individual;
    // Replaces the last digit with a different one: 1 if it was 0, otherwise 0.
    wrongCheck = individual.mid(0, 11) +
                 AnsiString::fromAscii(std::string(1, individual.byteAt(11) == '0' ? '1' : '0'));
    struct Case {
        AnsiString digits;
        bool valid;
        Picture picture;
        const char* count;
    };
    // An empty number counts as valid with no picture. A number is valid only at 12 or 13 digits
    // with a correct check digit, and the count text shows its length even when it is invalid.
    const Case cases[] = {
        {AnsiString(), true, Picture::None, ""},
        {individual, true, Picture::Private, "12桁"},
        {corporate, true, Picture::Corporate, "13桁"},
        {AnsiString::fromAscii("12345678901"), false, Picture::None, "11桁"},
        {wrongCheck, false, Picture::None, "12桁"},
    };
    for (const Case& c : cases) {
        const auto status = TEnvironmentRules::CheckMyNumber(c.digits);
        EXPECT_EQ(status.Valid, c.valid) << c.digits.bytes();
        EXPECT_EQ(status.Picture, c.picture) << c.digits.bytes();
        EXPECT_EQ(status.CountText, QString::fromUtf8(c.count)) << c.digits.bytes();
    }
}

TEST(EnvironmentRules, MyNumberLabelsAddAnOwnCaptionAsFourthEntry) {
    // Starts at -2 so that each call's overwrite can be seen.
    int selected = -2;
    // 自社法人番号 is the third of the three built-in labels. Any other non-empty label is appended as a
    // fourth entry and selected, while an empty label selects nothing.
    EXPECT_EQ(TEnvironmentRules::MyNumberLabels(ansi("自社法人番号"), selected).size(), 3);
    EXPECT_EQ(selected, 2);
    const QStringList own = TEnvironmentRules::MyNumberLabels(ansi("家族の番号"), selected);
    EXPECT_EQ(own.size(), 4);
    EXPECT_EQ(own[3], "家族の番号");
    EXPECT_EQ(selected, 3);
    EXPECT_EQ(TEnvironmentRules::MyNumberLabels(AnsiString(), selected).size(), 3);
    EXPECT_EQ(selected, -1);
}

TEST(EnvironmentRules, DataFolderChecksOnThisSystem) {
    using Check = TEnvironmentRules::FolderCheck;
    const QString base = root();
    QDir().mkpath(base + "/fixed/existing");
    QDir().mkpath(base + "/disc/data");
    QDir().mkpath(base + "/share");
    QDir().mkpath(base + "/proc");
    const std::vector<Volume> volumes = {
        {"/", VolumeKind::Fixed, ""},
        {base + "/disc", VolumeKind::Optical, "DISC"},
        {base + "/share", VolumeKind::Network, ""},
        {base + "/proc", VolumeKind::Other, ""},
    };
    struct Case {
        QString folder;
        Check expected;
    };
    // Empty and relative paths are refused first. A folder on the disc or the share is refused
    // whether or not it exists. On a fixed or other local volume an existing folder is usable,
    // trailing slash included, and a missing one reports Missing. base/discs does not lie inside
    // base/disc, so it is not treated as being on the disc.
    const Case cases[] = {
        {"", Check::Empty},
        {"data/folder", Check::Invalid},
        {"//server/share", Check::Missing},
        {base + "/fixed/existing", Check::Usable},
        {base + "/fixed/existing/", Check::Usable},
        {base + "/fixed/new/deeper", Check::Missing},
        {base + "/disc/data", Check::NotFixedDrive},
        {base + "/disc/new", Check::NotFixedDrive},
        {base + "/share/x", Check::NotFixedDrive},
        // A local file system whose device is no block device (an overlay root, ZFS) is a
        // local folder like any other.
        {base + "/proc", Check::Usable},
        {base + "/proc/new", Check::Missing},
        {base + "/discs", Check::Missing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TEnvironmentRules::CheckDataFolder(c.folder, volumes), c.expected)
            << c.folder.toStdString();
    // With no volumes known, an existing folder is usable.
    EXPECT_EQ(TEnvironmentRules::CheckDataFolder(base, {}), Check::Usable);

    // A folder the user cannot write is refused, also where only its parent exists yet.
    const auto readOnly = [&](const QString& folder) { return folder != base + "/fixed"; };
    EXPECT_EQ(TEnvironmentRules::CheckDataFolder(base + "/fixed", volumes, readOnly),
              Check::NotWritable);
    EXPECT_EQ(TEnvironmentRules::CheckDataFolder(base + "/fixed/new", volumes, readOnly),
              Check::NotWritable);
    // The callback reports base/fixed/existing as writable, so its unwritable parent does not
    // matter.
    EXPECT_EQ(TEnvironmentRules::CheckDataFolder(base + "/fixed/existing", volumes, readOnly),
              Check::Usable);
    // Without a callback the real folder is checked: the test root is writable and a missing
    // folder is not.
    EXPECT_TRUE(TEnvironmentRules::IsWritableFolder(base));
    EXPECT_FALSE(TEnvironmentRules::IsWritableFolder(base + "/missing"));
}

TEST(EnvironmentRules, ChangeFlagsCompareWhatTheCallerRefreshes) {
    ProgramState state;
    state.RegionUse.fill(true);
    state.HistoryCount = 10;
    state.ListBackgroundColor = 0x123456;
    state.MapProgram = 2;
    state.MapSearchKind = 0;
    state.MyNumberLabel = ansi("共通マイナンバー");
    EnvironmentValues values;
    values.RegionUse = state.RegionUse;
    values.DataFolder = "/data/Zelmot/";
    values.HistoryCount = 10;
    values.ListBackgroundColor = 0x123456;
    values.MapProgram = 2;
    values.MapSearchKind = 1;
    values.MyNumberLabel = state.MyNumberLabel;
    auto changes = [&](const QString& original) {
        return TEnvironmentRules::Changes(values, state, original, state.CommonMyNumber);
    };
    // These values equal the state except for MapSearchKind, and they raise no flag, so a changed
    // search kind alone sets none of them.
    EnvironmentChanges none = changes("/data/Zelmot");
    EXPECT_FALSE(none.Areas || none.DataFolder || none.HistoryCount || none.ListColor ||
                 none.Cooperate || none.MyNumber);
    // The data folder is compared as a path: a trailing or doubled slash is no change, but a
    // change of letter case is.
    EXPECT_FALSE(changes("/data//Zelmot/").DataFolder);
    EXPECT_TRUE(changes("/data/zelmot").DataFolder);
    // After these four edits Cooperate, ListColor, Areas and HistoryCount are all expected to be
    // set.
    values.RouteProgram = 1;
    values.ListBackgroundPaint = true;
    values.RegionUse[3] = false;
    values.HistoryCount = 0;
    const EnvironmentChanges all = changes("/data/Zelmot");
    EXPECT_TRUE(all.Cooperate && all.ListColor && all.Areas && all.HistoryCount);
    // MyNumber compares the stored number text passed in with state.CommonMyNumber, so any
    // different text sets it.
    EXPECT_TRUE(
        TEnvironmentRules::Changes(values, state, "/data/Zelmot", AnsiString::fromAscii("0C1A"))
            .MyNumber);
}

TEST(EnvironmentRules, SharedMyNumberRoundTripsOwnerOnlyAndEmptyDeletesTheFile) {
    installShippedMachineSettings();
    ProgramState& state = programState();
    state.SettingsFolder = root() + "/settings/";
    QDir().mkpath(state.SettingsFolder);
    const QString file = state.SettingsFolder + MyNumberFileName;
    const AnsiString number = validNumber("12345678901", PersonalNumberKind::IndividualNumber);
    EnvironmentValues values;
    values.DataFolder = root() + "/data";
    values.MyNumber = number;
    values.MyNumberLabel = ansi("自分のマイナンバー");
    // The number is encrypted with FieldKeyText before it is handed to SaveSettings, which writes
    // the text as given.
    const AnsiString stored = EncryptText(number, FieldKeyText());
    ASSERT_EQ(TEnvironmentRules::SaveSettings(state.SettingsFolder, values, stored, AnsiString()),
              EnvironmentSaveResult::Saved);
    TEnvironmentRules::Apply(values, stored, state);
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(file).constData(), &status), 0);
    // Only the owner may read or write the shared number file.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(DecryptText(readCommonMyNumberFile(file), FieldKeyText()), number);
    const IniFile ini(state.SettingsFolder + SettingsFileName);
    // The data folder is stored with a trailing slash, and Apply derives the address folder as its
    // Adrs subfolder.
    EXPECT_EQ(ini.ReadString("BASE", "DataPath", {}), toAnsi(root() + "/data/"));
    EXPECT_EQ(ini.ReadString("MYNUMBER", "MyNumberLabel", {}), ansi("自分のマイナンバー"));
    EXPECT_EQ(state.AdrsFolder, root() + "/data/Adrs/");

    // Saving with an empty stored number deletes the file.
    ASSERT_EQ(
        TEnvironmentRules::SaveSettings(state.SettingsFolder, values, AnsiString(), AnsiString()),
        EnvironmentSaveResult::Saved);
    EXPECT_FALSE(QFile::exists(file));
}

TEST(EnvironmentRules, AMyNumberFileThatCannotBeWrittenIsReported) {
    installShippedMachineSettings();
    ProgramState& state = programState();
    state.SettingsFolder = root() + "/settings/";
    // A folder standing at the file's path makes the write fail.
    QDir().mkpath(state.SettingsFolder + MyNumberFileName); // a folder in the file's place
    const AnsiString stored = EncryptText(AnsiString::fromAscii("123456789012"), FieldKeyText());
    EXPECT_EQ(TEnvironmentRules::SaveSettings(state.SettingsFolder, EnvironmentValues(), stored,
                                              AnsiString()),
              EnvironmentSaveResult::MyNumberNotSaved);
    // The settings file is still written even though the number file is not.
    EXPECT_TRUE(QFile::exists(state.SettingsFolder + SettingsFileName));
}
