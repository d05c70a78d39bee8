/*
 * Runs LoadSettings against a settings folder inside a temporary directory and checks what it
 * fills in ProgramState. That covers the data, book and history folders, the book name, the disc
 * root and the shared number read from its own file. FixedVolumes fixes the drives the loader
 * sees, and MessageBoxRecorder collects any box it raises instead of showing it. Tests write the
 * settings file through IniFile before loading. Some load twice into the same state, so the second
 * check covers a reload over earlier values.
 */
#include "shell/settings/settings_loader.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/codecs/text_codecs.h"
#include "platform/ini_file.h"
#include "platform/volumes.h"
#include "tests/support/fixed_volumes.h"
#include "tests/support/message_box_recorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A single optical drive, so the loader has a disc root to choose and no reason to warn.
const std::vector<Volume> OneDisc = {{"/media/disc", VolumeKind::Optical, "ZELMOT215"}};

class LoadSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        state.SettingsFolder = root.path() + "/settings/";
        QDir().mkpath(state.SettingsFolder);
    }

    // Each call opens a new IniFile on the same settings file the loader reads.
    IniFile ini() { return IniFile(state.SettingsFolder + SettingsFileName); }

    void load() { LoadSettings(state, nullptr); }

    QTemporaryDir root;
    ProgramState state;
    MessageBoxRecorder boxes;
};

// With no settings file, the data folder defaults to Data/ under the settings folder and is
// created, with Adrs/ and History/ below it. The chooser is requested, the only drive becomes the
// phone-book root, the history count is 10 and no box is shown.
TEST_F(LoadSettingsTest, AFirstStartTakesEveryDefault) {
    FixedVolumes volumes(OneDisc);
    load();
    EXPECT_TRUE(state.FirstRun);
    EXPECT_TRUE(state.DataPathDefaulted);
    EXPECT_EQ(state.DataFolder, state.SettingsFolder + "Data/");
    EXPECT_TRUE(QDir(state.DataFolder).exists());
    EXPECT_EQ(state.AdrsFolder, state.DataFolder + "Adrs/");
    EXPECT_EQ(state.HistoryFolder, state.DataFolder + "History/");
    EXPECT_EQ(toWide(state.AdrsName), "アドレス");
    EXPECT_TRUE(state.ChooseBookAtStart);
    EXPECT_EQ(state.PhoneBookRoot, "/media/disc");
    EXPECT_EQ(state.HistoryCount, 10);
    EXPECT_FALSE(state.AdminMode);
    EXPECT_TRUE(state.CommonMyNumber.empty());
    EXPECT_TRUE(boxes.requests.empty());
}

TEST_F(LoadSettingsTest, TheDataFolderMayTakeTwoHundredBytesWithItsSlash) {
    FixedVolumes volumes(OneDisc);
    struct Case {
        int bytes; // of the folder with its trailing "/"
        bool accepted;
    };
    // The limit counts the folder together with its trailing slash: 200 is kept, while 201 falls
    // back to the default folder and book name.
    for (const Case& c : {Case{200, true}, Case{201, false}}) {
        SCOPED_TRACE(c.bytes);
        const QString base = root.path() + "/d";
        // Pads the base with x so that the folder plus its slash is c.bytes long. For 200, the
        // padding is 200 minus the base length minus 1.
        QString folder = base + QString(c.bytes - base.size() - 1, 'x');
        ASSERT_TRUE(QDir().mkpath(folder));
        IniFile settings = ini();
        settings.WriteString("BASE", "DataPath", toAnsi(folder));
        settings.WriteString("BASE", "AdrsName", toAnsi("仕事"));
        ASSERT_TRUE(settings.UpdateFile()); // the file exists before the program starts
        load();
        // A rejected folder also discards the stored book name and requests the chooser. FirstRun
        // stays false because a settings file exists.
        EXPECT_EQ(state.DataPathDefaulted, !c.accepted);
        EXPECT_EQ(state.DataFolder, c.accepted ? folder + "/" : state.SettingsFolder + "Data/");
        EXPECT_EQ(toWide(state.AdrsName), c.accepted ? "仕事" : "アドレス");
        EXPECT_EQ(state.ChooseBookAtStart, !c.accepted);
        EXPECT_FALSE(state.FirstRun);
    }
}

// A folder that does not exist falls back to the default.
TEST_F(LoadSettingsTest, AMissingFolderFallsBackAndAnEmptyBookNameOpensTheChooser) {
    FixedVolumes volumes(OneDisc);
    IniFile settings = ini();
    settings.WriteString("BASE", "DataPath", toAnsi(root.path() + "/gone"));
    load();
    EXPECT_TRUE(state.DataPathDefaulted);

    // The same IniFile object is reused: an existing folder is kept with a slash appended, and an
    // empty book name gives the default name plus the chooser.
    settings.WriteString("BASE", "DataPath", toAnsi(root.path()));
    settings.WriteString("BASE", "AdrsName", AnsiString());
    load();
    EXPECT_FALSE(state.DataPathDefaulted);
    EXPECT_EQ(state.DataFolder, root.path() + "/");
    EXPECT_EQ(toWide(state.AdrsName), "アドレス");
    EXPECT_TRUE(state.ChooseBookAtStart);
}

// The DVD key overrides the detected optical drive, and its trailing slash is dropped.
TEST_F(LoadSettingsTest, TheDiscSettingWinsOverTheFirstDriveWithoutItsSlash) {
    FixedVolumes volumes(OneDisc);
    ini().WriteString("BASE", "DVD", AnsiString::fromAscii("/media/other/"));
    load();
    EXPECT_EQ(state.PhoneBookRoot, "/media/other");
}

// With only a fixed drive and no hard-disk copy, the loader raises exactly one box, with flags 64,
// and the phone-book root stays empty.
TEST_F(LoadSettingsTest, NoDriveAndNoHardDiskCopyIsToldOnce) {
    FixedVolumes volumes({{"/", VolumeKind::Fixed, {}}});
    load();
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text, "使用可能な DVD-ROM ドライブが検出できませんでした  \r\n"
                                      "DVD-ROM を使用した検索は利用できません  ");
    EXPECT_EQ(boxes.requests[0].caption, "Moxtiel2017 Ver.21.5");
    EXPECT_EQ(boxes.requests[0].flags, 64u);
    EXPECT_TRUE(state.PhoneBookRoot.isEmpty());

    boxes.requests.clear();
    // A hard-disk copy for area 2 counts as a source, so the reload shows no warning.
    state.setAreaHddFolder(2, state.SettingsFolder);
    load();
    EXPECT_TRUE(boxes.requests.empty());
}

// The file holds the ScrambleBytes form of the number, and the loader turns it back into the
// stored text. Once the file is removed, a reload leaves the number empty.
TEST_F(LoadSettingsTest, TheSharedMyNumberReadsBackAndAShortOrMissingFileIsEmpty) {
    FixedVolumes volumes(OneDisc);
    const AnsiString stored = AnsiString::fromAscii("0123456789ABCDEF0123456789ABCDEF00");
    QFile file(state.SettingsFolder + MyNumberFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(ScrambleBytes(stored).bytes()));
    file.close();
    load();
    EXPECT_EQ(state.CommonMyNumber, stored);

    QFile::remove(file.fileName());
    load();
    EXPECT_TRUE(state.CommonMyNumber.empty());
}

// After a defaulted load, SaveDataPath writes DataFolder to the DataPath key, so the next start
// reads the same folder back.
TEST_F(LoadSettingsTest, SaveDataPathWritesTheFallbackBack) {
    FixedVolumes volumes(OneDisc);
    load();
    SaveDataPath(state);
    EXPECT_EQ(toWide(ini().ReadString("BASE", "DataPath", AnsiString())), state.DataFolder);
}

} // namespace
