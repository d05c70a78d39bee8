/*
 * Tests the install rules and the file operations around them. THDDInstallRules gives region sizes
 * rounded to clusters, megabyte text, the install-start decision, the done messages, and per-check
 * selection sums. WriteInstallRecord writes the record file from ProgramState, CheckDataDisc,
 * GetClusterSize and GetFreeBytes answer from a fixed volume list, and region folders are copied
 * from a FakeDisc, sized and removed. All files live under testRootFolder.
 */
#include "phonesearch/hdd_install_rules.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/seam_guard.h"
#include "platform/volumes.h"
#include "tests/phonesearch/fake_disc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(THDDInstallRules, RegionSizesRoundEachFileUpToWholeClusters) {
    // Each file of the region is rounded up to whole 4096-byte clusters before summing; 254271488
    // bytes divided by 1048576 is 242.49 megabytes.
    EXPECT_EQ(THDDInstallRules::regionBytes(0, 4096), 254271488);
    EXPECT_EQ(THDDInstallRules::megabytes(THDDInstallRules::regionBytes(0, 4096)), "242.49");
    // A cluster size of 0 sums the raw file sizes, and a cluster of 1 byte rounds nothing, so it
    // gives the same total.
    EXPECT_EQ(THDDInstallRules::regionBytes(0, 0),
              1024 + 4096 + 398336 + 101957632 + 4096 + 151552 + 151748608);
    EXPECT_EQ(THDDInstallRules::regionBytes(2, 1), THDDInstallRules::regionBytes(2, 0));
    EXPECT_EQ(THDDInstallRules::megabytes(0), "0.00");
    // 1294991360 is exactly 1235 times 1048576, shown with a thousands separator and two decimals.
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
    // Free space must exceed the selection plus InstallWorkingBytes strictly: equal gives
    // NotEnoughSpace and one byte more gives Confirm. Space is checked before the selection, so
    // with nothing checked the answer is NotEnoughSpace until there is one byte beyond the working
    // bytes, and only then NothingChecked.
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
    // checkChanged returns true only when the check actually changes, so repeating the same check
    // returns false and leaves the sums alone.
    EXPECT_TRUE(rules.checkChanged(AreaList::Install, 0, true));
    EXPECT_FALSE(rules.checkChanged(AreaList::Install, 0, true));
    EXPECT_TRUE(rules.checkChanged(AreaList::Install, 2, true));
    // Checking adds the region's cluster-rounded bytes to the install sum and unchecking subtracts
    // them again; the uninstall sum is kept separately.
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
    // Regions 1, 4 and 6 are checked, but none of them is on the disk, so the message reports the
    // install as stopped.
    EXPECT_EQ(THDDInstallRules::installDoneMessage(checked, onHdd),
              "電話帳データのインストールを中止しました  ");
    onHdd[1] = onHdd[3] = true;
    // Once some checked regions are on the disk, the message reports completion and lists the
    // checked regions that are missing; region 3 on the disk but unchecked changes nothing.
    EXPECT_EQ(THDDInstallRules::installDoneMessage(checked, onHdd),
              "電話帳データのインストールが完了しました  \r\n\r\n"
              "以下の地域はインストールできませんでした  \r\n　　近畿  \r\n　　九州・沖縄  ");
    onHdd[4] = onHdd[6] = true;
    EXPECT_EQ(THDDInstallRules::installDoneMessage(checked, onHdd),
              "電話帳データのインストールが完了しました  \r\n\r\n");
}

TEST(THDDInstallRules, TheRemovalMessageNamesTheFoldersThatAreStillThere) {
    std::array<QString, RegionCount> left{};
    // No folder left gives the plain message with the Information flag. Each region still holding
    // a folder is listed by name with its path indented below, and the flag becomes Exclamation.
    const THDDInstallRules::Message done = THDDInstallRules::uninstallDoneMessage(left);
    EXPECT_EQ(done.text, "電話帳データのアンインストールが完了しました  \r\n\r\n");
    EXPECT_EQ(done.flags, MessageBoxFlags::Information);
    left[1] = "/data/Dt02";
    left[5] = "/srv/phone/Dt06";
    const THDDInstallRules::Message failed = THDDInstallRules::uninstallDoneMessage(left);
    EXPECT_EQ(failed.text, "電話帳データのアンインストールが完了しました  \r\n\r\n"
                           "以下の地域のデータを削除できませんでした  \r\n"
                           "　　関東  \r\n　　　　/data/Dt02  \r\n"
                           "　　中国・四国  \r\n　　　　/srv/phone/Dt06  ");
    EXPECT_EQ(failed.flags, MessageBoxFlags::Exclamation);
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
    // The settings folder in upper case is still recognised as the settings folder and recorded
    // with path length 0, while an own folder keeps its full path.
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
    // When no region has a folder any more, the record file is deleted rather than written empty.
    WriteInstallRecord(state);
    EXPECT_FALSE(QFileInfo::exists(recordFile()));
}

TEST(CheckDataDisc, TheTrimmedLabelInLowerCaseMustBeginWithTheDiscPrefix) {
    // The label is trimmed and lower-cased before the prefix test, so " ZELMOT215 " passes (0).
    // Another or empty label gives -1, and an unknown mount or empty path gives -2; a trailing
    // slash on the mount still matches.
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
    // The volume whose mount point is the longest prefix of the path answers: /home for the
    // settings path, /home2 for its own folder, and / otherwise. With no volumes, cluster size and
    // free bytes are both 0.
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
    // Regions 1 and 4 of the sample disc are copied into the test folder's disc.
    FakeDisc disc{{1, 4}};
};

TEST_F(CopyRegionTest, ARegionsDataAndFaxFilesAreCopiedWritableAndNothingElse) {
    // An extra file in the region folder must not be copied.
    QFile(disc.regionFolder(1) + "readme.txt").open(QIODevice::WriteOnly);
    int calls = 0;
    EXPECT_TRUE(
        CopyRegionFromDisc(disc.drive(), 1, settings, [&](std::int64_t done, std::int64_t total) {
            EXPECT_LE(done, total);
            ++calls;
            return true;
        }));
    // Progress is reported at least once per copied file, always with done not above total.
    EXPECT_GE(calls, 11);
    const QDir target(settings + "Dt02");
    // Region 1 lands in Dt02, with the seven data files and the fax files (11 in all), writable
    // and of the disc's sizes.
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
    // The fax files are optional: without them the seven data files still install.
    EXPECT_TRUE(CopyRegionFromDisc(disc.drive(), 4, settings, [](auto, auto) { return true; }));
    EXPECT_EQ(QDir(settings + "Dt05").entryList(QDir::Files).size(), 7);
}

TEST_F(CopyRegionTest, TheBytesOfACopyCountEveryFileThatGoesInWholeClusters) {
    const QString fax = disc.regionFolder(1) + "dba17afm";
    // Resizing the fax file to 5000 bytes makes it count as two 4096-byte clusters (8192) in the
    // clustered total.
    ASSERT_TRUE(QFile::resize(fax, 5000));
    std::int64_t plain = 0, clustered = 0;
    std::vector<const char*> names(RegionDataFiles.begin(), RegionDataFiles.end());
    names.insert(names.end(), RegionFaxFiles.begin(), RegionFaxFiles.end());
    for (const char* name : names) {
        const std::int64_t size = QFileInfo(disc.regionFolder(1) + name).size();
        plain += size;
        clustered += (size + 4095) / 4096 * 4096;
    }
    EXPECT_EQ(RegionCopyBytes(disc.drive(), 1, 0), plain);
    EXPECT_EQ(RegionCopyBytes(disc.drive(), 1, 4096), clustered);
    // Files that do not go count nothing; an incomplete region is not copied at all.
    QFile(disc.regionFolder(1) + "readme.txt").open(QIODevice::WriteOnly);
    QFile::remove(fax);
    // The extra file adds nothing and the removed fax file takes away its 5000 bytes.
    EXPECT_EQ(RegionCopyBytes(disc.drive(), 1, 0), plain - 5000);
    QFile::remove(disc.regionFolder(4) + "dba17am");
    // A missing data file makes the region count 0 bytes, because such a region is not copied.
    EXPECT_EQ(RegionCopyBytes(disc.drive(), 4, 4096), 0);
}

TEST_F(CopyRegionTest, AFailedOrStoppedCopyLeavesNoTargetFolder) {
    QFile::remove(disc.regionFolder(4) + "dba17tm");
    // A missing data file fails the copy, a callback returning false stops it, and region 2 is not
    // on this disc; each case returns false and leaves no target folder behind.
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

    // A base that is a link is not used: its data folder is reported left.
    EXPECT_EQ(RemoveRegionFolder(link + "/", 2), link + "/Dt03");
    // A base holding ".." and a relative base are both refused, so nothing outside is touched.
    RemoveRegionFolder(root + "/base/../outside/", 2);
    RemoveRegionFolder("relative/", 2);
    EXPECT_TRUE(QFileInfo::exists(outside + "Dt03/keep"));

    const QString base = root + "/base/";
    QDir().mkpath(base);
    ASSERT_TRUE(QFile::link(outside + "Dt03", base + "Dt03"));
    // The link in the data folder's place goes, not its target.
    EXPECT_EQ(RemoveRegionFolder(base, 2), "");
    EXPECT_FALSE(QFileInfo(base + "Dt03").isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside + "Dt03/keep"));

    EXPECT_EQ(RemoveRegionFolder("/", 2), ""); // only /Dt03 could go, and there is none
    EXPECT_TRUE(QFileInfo::exists(outside + "keep"));

    QDir().mkpath(base + "Dt03/sub");
    // A data folder with subfolders is removed whole and an empty string reports nothing left,
    // while the base folder stays.
    EXPECT_EQ(RemoveRegionFolder(base, 2), "");
    EXPECT_FALSE(QFileInfo::exists(base + "Dt03"));
    EXPECT_TRUE(QFileInfo::exists(base));
}

} // namespace
