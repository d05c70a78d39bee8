#include "phonesearch/hdd_install_rules.h"

#include "base/cp932_codec.h"
#include "common/app/seam_guard.h"
#include "platform/volumes.h"
#include "tests/phonesearch/fake_disc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(THDDInstallRules, RegionSizesRoundEachFileUpToWholeClusters) {
    EXPECT_EQ(THDDInstallRules::regionBytes(0, 4096), 254271488);
    EXPECT_EQ(THDDInstallRules::megabytes(THDDInstallRules::regionBytes(0, 4096)), "242.49");
    EXPECT_EQ(THDDInstallRules::regionBytes(0, 0),
              1024 + 4096 + 398336 + 101957632 + 4096 + 151552 + 151748608);
    EXPECT_EQ(THDDInstallRules::regionBytes(2, 1), THDDInstallRules::regionBytes(2, 0));
    EXPECT_EQ(THDDInstallRules::megabytes(0), "0.00");
    EXPECT_EQ(THDDInstallRules::megabytes(1294991360), "1,235.00");
}

TEST(THDDInstallRules, InstallingNeedsTenMegabytesBeyondTheSelectionFirst) {
    using Start = THDDInstallRules::InstallStart;
    struct Case {
        std::int64_t free, selected;
        bool checked;
        Start start;
    };
    const std::int64_t need = 254271488;
    const Case cases[] = {
        {need + InstallWorkingBytes, need, true, Start::NotEnoughSpace},
        {need + InstallWorkingBytes + 1, need, true, Start::Confirm},
        {InstallWorkingBytes, 0, false, Start::NotEnoughSpace},
        {InstallWorkingBytes + 1, 0, false, Start::NothingChecked},
        {0, 0, false, Start::NotEnoughSpace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.free);
        EXPECT_EQ(THDDInstallRules::installStart(c.free, c.selected, c.checked), c.start);
    }
}

TEST(THDDInstallRules, ChecksMoveTheSumsAndComeBackToTheFormerValue) {
    THDDInstallRules rules;
    rules.recalculate(4096, 1);
    EXPECT_TRUE(rules.checkChanged(AreaList::Install, 0, true));
    EXPECT_FALSE(rules.checkChanged(AreaList::Install, 0, true));
    EXPECT_TRUE(rules.checkChanged(AreaList::Install, 2, true));
    EXPECT_EQ(rules.InstallSelectedBytes, rules.RegionBytes[0] + rules.RegionBytes[2]);
    EXPECT_TRUE(rules.checkChanged(AreaList::Install, 2, false));
    EXPECT_EQ(rules.InstallSelectedBytes, rules.RegionBytes[0]);
    EXPECT_TRUE(rules.checkChanged(AreaList::Uninstall, 6, true));
    EXPECT_EQ(rules.UninstallSelectedBytes, rules.RegionBytes[6]);
    EXPECT_TRUE(rules.InstallChecked[0]);
    EXPECT_TRUE(rules.UninstallChecked[6]);
}

TEST(THDDInstallRules, TheDoneMessageNamesTheRegionsThatDidNotGoOrSaysItWasStopped) {
    std::array<bool, RegionCount> checked{};
    std::array<bool, RegionCount> onHdd{};
    checked[1] = checked[4] = checked[6] = true;
    EXPECT_EQ(THDDInstallRules::installDoneMessage(checked, onHdd),
              "電話帳データのインストールを中止しました  ");
    onHdd[1] = onHdd[3] = true;
    EXPECT_EQ(THDDInstallRules::installDoneMessage(checked, onHdd),
              "電話帳データのインストールが完了しました  \r\n\r\n"
              "以下の地域はインストールできませんでした  \r\n　　近畿  \r\n　　九州・沖縄  ");
    onHdd[4] = onHdd[6] = true;
    EXPECT_EQ(THDDInstallRules::installDoneMessage(checked, onHdd),
              "電話帳データのインストールが完了しました  \r\n\r\n");
}

class InstallRecordTest : public testing::Test {
protected:
    void SetUp() override {
        state.SettingsFolder = QString::fromStdString(testRootFolder()) + "/Settings/";
        QDir().mkpath(state.SettingsFolder);
    }
    QString recordFile() const { return state.SettingsFolder + "Zelmot215.hdi"; }

    ProgramState state;
};

TEST_F(InstallRecordTest, TheSettingsFolderIsRecordedEmptyAndOwnFoldersKeepTheirPath) {
    state.setAreaHddFolder(1, state.SettingsFolder.toUpper());
    state.setAreaHddFolder(3, "/srv/phone/");
    WriteInstallRecord(state);

    THddInstallInfo read;
    read.FileName = recordFile();
    read.Identity = AnsiString::fromAscii("Zelmot215");
    ASSERT_EQ(ReadHddInstallInfo(read), 0);
    EXPECT_EQ(read.Count, 2);
    EXPECT_EQ(read.Regions[1].PathLength, 0);
    EXPECT_EQ(read.Regions[3].PathLength, 11);
    EXPECT_EQ(read.Regions[3].Path.bytes(), "/srv/phone/");
    EXPECT_EQ(read.Regions[0].PathLength, -1);

    state.setAreaHddFolder(1, {});
    state.setAreaHddFolder(3, {});
    WriteInstallRecord(state);
    EXPECT_FALSE(QFileInfo::exists(recordFile()));
}

TEST(CheckDataDisc, TheTrimmedLabelInLowerCaseMustBeginWithTheDiscPrefix) {
    FakeVolumes volumes({{"/media/a", VolumeKind::Optical, " ZELMOT215 ", 2048, 0},
                         {"/media/b", VolumeKind::Optical, "MUSIC", 2048, 0},
                         {"/media/c", VolumeKind::Optical, "", 2048, 0}});
    EXPECT_EQ(CheckDataDisc("/media/a"), 0);
    EXPECT_EQ(CheckDataDisc("/media/a/"), 0);
    EXPECT_EQ(CheckDataDisc("/media/b"), -1);
    EXPECT_EQ(CheckDataDisc("/media/c"), -1);
    EXPECT_EQ(CheckDataDisc("/media/d"), -2);
    EXPECT_EQ(CheckDataDisc(""), -2);
}

TEST(GetClusterSize, ComesFromTheVolumeWithTheLongestMountPointHoldingThePath) {
    FakeVolumes volumes({{"/", VolumeKind::Fixed, "", 4096, 100},
                         {"/home", VolumeKind::Fixed, "", 512, 200},
                         {"/home2", VolumeKind::Fixed, "", 1024, 300}});
    EXPECT_EQ(GetClusterSize("/home/user/settings/"), 512);
    EXPECT_EQ(GetFreeBytes("/home/user/settings/"), 200);
    EXPECT_EQ(GetClusterSize("/home2/x/"), 1024);
    EXPECT_EQ(GetClusterSize("/var/"), 4096);
    FakeVolumes none({});
    EXPECT_EQ(GetClusterSize("/var/"), 0);
    EXPECT_EQ(GetFreeBytes("/var/"), 0);
}

class CopyRegionTest : public testing::Test {
protected:
    void SetUp() override { QDir().mkpath(settings); }

    QString settings = QString::fromStdString(testRootFolder()) + "/Settings/";
    FakeDisc disc{{1, 4}};
};

TEST_F(CopyRegionTest, ARegionsDataAndFaxFilesAreCopiedWritableAndNothingElse) {
    QFile(disc.regionFolder(1) + "readme.txt").open(QIODevice::WriteOnly);
    int calls = 0;
    EXPECT_TRUE(
        CopyRegionFromDisc(disc.drive(), 1, settings, [&](std::int64_t done, std::int64_t total) {
            EXPECT_LE(done, total);
            ++calls;
            return true;
        }));
    EXPECT_GE(calls, 11);
    const QDir target(settings + "Dt02");
    EXPECT_EQ(target.entryList(QDir::Files).size(), 11);
    std::vector<const char*> names(RegionDataFiles.begin(), RegionDataFiles.end());
    names.insert(names.end(), RegionFaxFiles.begin(), RegionFaxFiles.end());
    for (const char* name : names) {
        const QFileInfo file(target.filePath(name));
        EXPECT_TRUE(file.isWritable()) << name;
        EXPECT_EQ(file.size(), QFileInfo(disc.regionFolder(1) + name).size()) << name;
    }
}

TEST_F(CopyRegionTest, ADiscWithoutTheFaxSetStillInstallsTheSevenFiles) {
    for (const char* name : RegionFaxFiles)
        QFile::remove(disc.regionFolder(4) + name);
    EXPECT_TRUE(CopyRegionFromDisc(disc.drive(), 4, settings, [](auto, auto) { return true; }));
    EXPECT_EQ(QDir(settings + "Dt05").entryList(QDir::Files).size(), 7);
}

TEST_F(CopyRegionTest, AFailedOrStoppedCopyLeavesNoTargetFolder) {
    QFile::remove(disc.regionFolder(4) + "dba17tm");
    EXPECT_FALSE(CopyRegionFromDisc(disc.drive(), 4, settings, [](auto, auto) { return true; }));
    EXPECT_FALSE(QFileInfo::exists(settings + "Dt05"));

    EXPECT_FALSE(CopyRegionFromDisc(disc.drive(), 1, settings, [](auto, auto) { return false; }));
    EXPECT_FALSE(QFileInfo::exists(settings + "Dt02"));

    EXPECT_FALSE(CopyRegionFromDisc(disc.drive(), 2, settings, [](auto, auto) { return true; }));
    EXPECT_FALSE(QFileInfo::exists(settings + "Dt03"));
}

TEST(RemoveRegionFolder, DeletesOnlyTheRegionsFolderAndFollowsNoLink) {
    const QString root = QString::fromStdString(testRootFolder());
    const QString outside = root + "/outside/";
    QDir().mkpath(outside + "Dt03");
    QFile(outside + "keep").open(QIODevice::WriteOnly);
    QFile(outside + "Dt03/keep").open(QIODevice::WriteOnly);
    const QString link = root + "/link";
    ASSERT_TRUE(QFile::link(outside, link));

    RemoveRegionFolder(link + "/", 2); // a base that is a link is not used
    RemoveRegionFolder(root + "/base/../outside/", 2);
    RemoveRegionFolder("relative/", 2);
    EXPECT_TRUE(QFileInfo::exists(outside + "Dt03/keep"));

    const QString base = root + "/base/";
    QDir().mkpath(base);
    ASSERT_TRUE(QFile::link(outside + "Dt03", base + "Dt03"));
    RemoveRegionFolder(base, 2); // the link in the data folder's place goes, not its target
    EXPECT_FALSE(QFileInfo(base + "Dt03").isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside + "Dt03/keep"));

    RemoveRegionFolder("/", 2); // only /Dt03 could go, and there is none
    EXPECT_TRUE(QFileInfo::exists(outside + "keep"));

    QDir().mkpath(base + "Dt03/sub");
    RemoveRegionFolder(base, 2);
    EXPECT_FALSE(QFileInfo::exists(base + "Dt03"));
    EXPECT_TRUE(QFileInfo::exists(base));
}

} // namespace
