/*
 * Exercises the startup checks. One check warns while the admin tool's instance lock is held.
 * Another picks the settings folder and falls back to the program folder. A third maps the HDD
 * install record to per-region search places and a message. The fixture replaces the record reader
 * with a lambda that checks the file name and identity it is asked for, lets a test fill the
 * record, and returns a chosen reader code. Other tests write a real record to disc and read it
 * back.
 */
#include "shell/startup/startup_checks.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/codecs/machine_keys.h"
#include "phonesearch/hdd_install_info.h"
#include "platform/instance_lock.h"
#include "tests/support/message_box_recorder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The first call runs with no lock held and must show no box. Holding the lock under
// AdminToolLockName makes the check answer true and show exactly one warning box.
TEST(CheckAdminToolRunning, WarnsAndAnswersTrueOnlyWhileTheToolHoldsItsLock) {
    MessageBoxRecorder boxes;
    EXPECT_FALSE(CheckAdminToolRunning());
    EXPECT_TRUE(boxes.requests.empty());

    InstanceLock tool(AdminToolLockName);
    ASSERT_EQ(tool.tryLock(), InstanceLock::Result::Acquired);
    EXPECT_TRUE(CheckAdminToolRunning());
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text, "「管理者モード設定ツール」が動作中です  \r\n"
                                      "「管理者モード設定ツール」を終了してから実行してください  ");
    EXPECT_EQ(boxes.requests[0].flags, 48u);
}

TEST(ResolveSettingsFolder, IsBelowTheCommonDataFolderOrElseTheProgramFolder) {
    const QString folder = ResolveSettingsFolder("/program/");
    EXPECT_TRUE(folder.endsWith("/KRV/Zelmot215/"));
    EXPECT_TRUE(QDir(folder).exists());

    // Pointing XDG_CONFIG_HOME at a regular file means no folder can be made below it, so the
    // program folder comes back unchanged. The old value is restored afterwards so later tests see
    // the real location.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir blocked;
    const QString file = blocked.path() + "/file";
    QFile(file).open(QIODevice::WriteOnly);
    qputenv("XDG_CONFIG_HOME", file.toUtf8());
    EXPECT_EQ(ResolveSettingsFolder("/program/"), "/program/");
    qputenv("XDG_CONFIG_HOME", saved);
}

class DetectSearchAreasTest : public testing::Test {
protected:
    // Every region starts at "/stale/", so the tests can see that DetectSearchAreas overwrites or
    // clears each folder.
    void SetUp() override {
        state.SettingsFolder = root.path() + "/";
        for (int region = 0; region < RegionCount; ++region)
            state.setAreaHddFolder(region, "/stale/");
    }

    // The returned string is the message DetectSearchAreas produces. The reader is expected to be
    // asked for Zelmot215.hdi in the settings folder with identity Zelmot215.
    QString detect(int result, const std::function<void(THddInstallInfo&)>& fill = {}) {
        return DetectSearchAreas(state, [&](THddInstallInfo& info) {
            EXPECT_EQ(info.FileName, state.SettingsFolder + "Zelmot215.hdi");
            EXPECT_EQ(info.Identity.bytes(), "Zelmot215");
            if (fill)
                fill(info);
            return result;
        });
    }

    QTemporaryDir root;
    ProgramState state;
    MessageBoxRecorder boxes;
};

TEST_F(DetectSearchAreasTest, EachReaderResultHasItsMessageAndLeavesEveryRegionOnTheDisc) {
    const QString damaged = "HDDインストール情報が正しくありません    \r\n"
                            "HDDインストールしなおす必要が必要があります  \r\nRC = %1  ";
    // Code 1 yields no message and no box, code 4 the other-software message, and every other code
    // the damaged message with its RC. In all of these cases no region may stay on the disc.
    for (int result = 1; result <= 9; ++result) {
        SCOPED_TRACE(result);
        boxes.requests.clear();
        const QString message = detect(result);
        QString expected;
        if (result == 4)
            expected = "別のソフトウェアのHDDインストール情報が見つかりました  \r\n"
                       "HDDインストールしなおす必要が必要があります  ";
        else if (result != 1)
            expected = damaged.arg(result);
        EXPECT_EQ(message, expected);
        EXPECT_EQ(boxes.requests.size(), expected.isEmpty() ? 0u : 1u);
        for (int region = 0; region < RegionCount; ++region) {
            EXPECT_FALSE(state.AreaOnHdd[region]);
            EXPECT_TRUE(state.AreaHddFolder[region].isEmpty());
        }
    }
}

// Folder names follow the region index plus one, so region 1 looks for Dt02 and region 2 for Dt03.
// Region 0 keeps length -1 and is neither on the disc nor named. Regions 4 and 5 have no data, so
// they are the two named in the message.
TEST_F(DetectSearchAreasTest, RecordedRegionsWithDataAreOnTheHardDiskAndMissingOnesAreNamed) {
    const QString own = root.path() + "/own/";
    QDir().mkpath(own + "Dt03/");
    QDir().mkpath(state.SettingsFolder + "Dt02/");
    const QString message = detect(0, [&](THddInstallInfo& info) {
        for (THddInstallRegion& region : info.Regions)
            region.PathLength = -1;
        info.Regions[1] = {0, {}};                                     // settings folder
        info.Regions[2] = {static_cast<int>(own.size()), toAnsi(own)}; // its own folder
        info.Regions[4] = {0, {}};                                     // data missing
        info.Regions[5] = {5, AnsiString::fromAscii("/gone")};         // folder missing
    });
    EXPECT_TRUE(state.AreaOnHdd[1]);
    EXPECT_EQ(state.AreaHddFolder[1], state.SettingsFolder);
    EXPECT_TRUE(state.AreaOnHdd[2]);
    EXPECT_EQ(state.AreaHddFolder[2], own);
    EXPECT_FALSE(state.AreaOnHdd[0]);
    EXPECT_FALSE(state.AreaOnHdd[4]);
    EXPECT_FALSE(state.AreaOnHdd[5]);
    EXPECT_EQ(message,
              "HDDインストールした以下の地域の電話帳データが  \r\nHDD内に見つかりません  \r\n"
              "\r\n近畿  \r\n中国・四国    \r\n\r\nDVD-ROMを検索するようにします  ");
}

// Round-trips a record through CreateHddInstallInfo and ReadHddInstallInfo. Region 2's recorded
// "/gone/" does not exist, but Dt03 is in the settings folder, so it is placed there. The relative
// path of region 5 is not accepted.
TEST_F(DetectSearchAreasTest, RealRecordFilesPlaceTheRegionsAsRecorded) {
    QDir().mkpath(state.SettingsFolder + "Dt02/");
    QDir().mkpath(state.SettingsFolder + "Dt03/");
    THddInstallInfo record;
    record.FileName = state.SettingsFolder + "Zelmot215.hdi";
    record.Identity = AnsiString::fromAscii("Zelmot215");
    for (THddInstallRegion& region : record.Regions)
        region = {-1, {}};
    record.Regions[1] = {0, {}};                                     // the settings folder
    record.Regions[2] = {6, AnsiString::fromAscii("/gone/")};        // vanished: settings
    record.Regions[4] = {0, {}};                                     // no Dt05 anywhere
    record.Regions[5] = {12, AnsiString::fromAscii("../../Dt06x/")}; // not usable
    record.Count = 4;
    CreateHddInstallInfo(record);

    const QString message = DetectSearchAreas(state, ReadHddInstallInfo);
    EXPECT_TRUE(state.AreaOnHdd[1]);
    EXPECT_EQ(state.AreaHddFolder[1], state.SettingsFolder);
    EXPECT_TRUE(state.AreaOnHdd[2]);
    EXPECT_EQ(state.AreaHddFolder[2], state.SettingsFolder);
    EXPECT_FALSE(state.AreaOnHdd[4]);
    EXPECT_FALSE(state.AreaOnHdd[5]);
    EXPECT_EQ(message,
              "HDDインストールした以下の地域の電話帳データが  \r\nHDD内に見つかりません  \r\n"
              "\r\n近畿  \r\n中国・四国    \r\n\r\nDVD-ROMを検索するようにします  ");

    // The file is rewritten with a length byte of 9 (the characters of "Zelmot214"), the scrambled
    // identity and a closing zero. The identity no longer matches, so the other-software message
    // appears and region 1 is cleared.
    QFile file(record.FileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(
        QByteArray("\x09") +
        QByteArray::fromStdString(ScrambleInstallText(AnsiString::fromAscii("Zelmot214")).bytes()) +
        '\0');
    file.close();
    EXPECT_EQ(DetectSearchAreas(state, ReadHddInstallInfo),
              "別のソフトウェアのHDDインストール情報が見つかりました  \r\n"
              "HDDインストールしなおす必要が必要があります  ");
    EXPECT_FALSE(state.AreaOnHdd[1]);
}

} // namespace
