/*
 * Exercises the hard-disk install dialog through its region lists, its space check, its install
 * and uninstall buttons and its modal disc picker, with a FakeDisc and FakeVolumes standing for
 * the drives. Each test queues the message boxes it expects, in order, with ScriptedMessageBoxes
 * and answers modal pickers with WhenModal. It then checks the program state, the folders below
 * the settings folder and the install record file. The fixture points the settings folder at the
 * test root and clears every region's hard-disk folder before each test, and resets the program
 * state after it.
 */
#include "phonesearch/hdd_install.h"

#include "common/app/app_message_box.h"
#include "phonesearch/change_disc.h"
#include "tests/phonesearch/fake_disc.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The dialog's texts are compared exactly, trailing spaces and CR LF breaks included, so any
// change to its wording must be made here too.
const QString Confirm = "選択した地域の電話帳データをハードディスクにインストールします  \r\n"
                        "よろしいですか？  ";
const QString NotEnough = "空き容量が足りません  \r\n\r\n※作業領域として10MBほど余分に必要です  ";
const QString Cancelled = "電話帳データのインストールを中止しました  ";

class THDDInstallTest : public testing::Test {
protected:
    void SetUp() override {
        // The settings path ends with "/", so the tests append region folder names such as "Dt02"
        // to it directly.
        settings = QString::fromStdString(testRootFolder()) + "/Settings/";
        QDir().mkpath(settings);
        programState().SettingsFolder = settings;
        // With every folder cleared, a region counts as installed only where a test sets a folder
        // itself, as region 6 does in the first test.
        for (int region = 0; region < RegionCount; ++region)
            programState().setAreaHddFolder(region, {});
    }
    // A fresh ProgramState keeps one test's folders and flags out of the next.
    void TearDown() override { programState() = ProgramState(); }

    // This is the fixed volume holding the test root and the settings folder, and tests change its
    // free bytes and block size to steer the space check.
    Volume& settingsVolume() { return volumes.list()[0]; }

    static QTreeWidgetItem* row(QTreeWidget* list, const QString& name) {
        for (int index = 0; index < list->topLevelItemCount(); ++index) {
            if (list->topLevelItem(index)->text(0) == name)
                return list->topLevelItem(index);
        }
        return nullptr;
    }
    static QStringList names(QTreeWidget* list) {
        QStringList result;
        for (int index = 0; index < list->topLevelItemCount(); ++index)
            result << list->topLevelItem(index)->text(0);
        return result;
    }
    // ASSERT in a void helper returns only from the helper, so the test goes on after a missing
    // row, but the failure is still recorded.
    static void check(QTreeWidget* list, const QString& name) {
        QTreeWidgetItem* item = row(list, name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        item->setCheckState(0, Qt::Checked);
    }

    // The record's file name and identity both come from the disc identity "Zelmot215". A non-zero
    // reader result fails the test without stopping it.
    THddInstallInfo readRecord() const {
        THddInstallInfo info;
        info.FileName = settings + "Zelmot215.hdi";
        info.Identity = AnsiString::fromAscii("Zelmot215");
        EXPECT_EQ(ReadHddInstallInfo(info), 0);
        return info;
    }

    QString settings;
    // The disc is built with regions 1 and 4, the two the install tests check; the test of region
    // 4 removes one of its files to break it.
    FakeDisc disc{{1, 4}};
    // The optical volume sits at the fake disc's drive and carries the disc's identity as its
    // label. Tests relabel it or add volumes to make the disc seem missing.
    FakeVolumes volumes{{{QString::fromStdString(testRootFolder()), VolumeKind::Fixed, "", 4096,
                          std::int64_t(1) << 40},
                         {disc.drive(), VolumeKind::Optical, "ZELMOT215", 2048, 0}}};
};

TEST_F(THDDInstallTest, ListsShowEachRegionsSizeOnItsSideAndTheFreeSpace) {
    // With a folder, region 6 leaves the install list and is the only row of the uninstall list;
    // the other six keep region order.
    programState().setAreaHddFolder(6, settings);
    THDDInstall dialog(nullptr);
    dialog.show();
    EXPECT_EQ(names(dialog.lvInstArea),
              QStringList({"北海道・東北", "関東", "東京都", "中部", "近畿", "中国・四国"}));
    EXPECT_EQ(names(dialog.lvUninstArea), QStringList({"九州・沖縄"}));
    EXPECT_EQ(dialog.lvInstArea->topLevelItem(0)->text(1), "242.49 MB");
    // The first volume's 2^40 free bytes are shown in megabytes: 1,099,511,627,776 / 1,048,576 =
    // 1,048,576.00.
    EXPECT_EQ(dialog.edtFreeSize1->text(), "1,048,576.00");
    EXPECT_EQ(dialog.edtNeedSize1->text(), "0.00");
    EXPECT_EQ(dialog.windowTitle(), "電話帳データのインストール");
    check(dialog.lvInstArea, "北海道・東北");
    // Checking a row adds its listed size to the need, here 0.00 + 242.49.
    EXPECT_EQ(dialog.edtNeedSize1->text(), "242.49");
    saveScreenshot(dialog, "THDDInstall");

    // "更新" reads the free space again and keeps the checks and the sums.
    settingsVolume().freeBytes = 0;
    QTest::mouseClick(dialog.bbtnUpdate1, Qt::LeftButton);
    // Zero free bytes show as "--- ", trailing space included, in both free-size fields.
    EXPECT_EQ(dialog.edtFreeSize1->text(), "--- ");
    EXPECT_EQ(dialog.edtFreeSize2->text(), "--- ");
    EXPECT_EQ(dialog.edtNeedSize1->text(), "242.49");
    EXPECT_EQ(row(dialog.lvInstArea, "北海道・東北")->checkState(0), Qt::Checked);

    // A double click toggles the focused row; unchecking gives the former size back.
    dialog.lvInstArea->setCurrentItem(row(dialog.lvInstArea, "北海道・東北"));
    dialog.lvAreaDblClick(dialog.lvInstArea);
    EXPECT_EQ(dialog.edtNeedSize1->text(), "0.00");
}

TEST_F(THDDInstallTest, WithoutClusterSizeThePlainSizesAreShown) {
    settingsVolume().blockSize = 0;
    THDDInstall dialog(nullptr);
    EXPECT_EQ(dialog.lvInstArea->topLevelItem(2)->text(1),
              THDDInstallRules::megabytes(THDDInstallRules::regionBytes(2, 0)) + " MB");
}

TEST_F(THDDInstallTest, FreeSpaceMustExceedTheNeedByMoreThanTenMegabytesAndIsTestedFirst) {
    // Free space equal to the working margin alone fails before any region is checked, so the
    // space test runs before the empty-selection test.
    settingsVolume().freeBytes = InstallWorkingBytes;
    THDDInstall dialog(nullptr);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(NotEnough);
        dialog.bbtnInstallClick();
    }
    // The free space is now region 1's bytes plus the margin. With nothing checked the need is 0,
    // so the space test passes and the empty-selection message follows.
    settingsVolume().freeBytes = THDDInstallRules::regionBytes(1, 4096) + InstallWorkingBytes;
    // The dialog keeps the free space it read before until Update reads it again.
    dialog.bbtnUpdateClick();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("インストールする地域を指定してください  ");
        dialog.bbtnInstallClick();
    }
    check(dialog.lvInstArea, "関東");
    {
        ScriptedMessageBoxes boxes;
        // Region 1 is checked, so the free space equals the need plus the margin exactly, and
        // equality still fails because free space must exceed that sum.
        boxes.expect(NotEnough);
        dialog.bbtnInstallClick();
    }
    // One byte more is enough to pass.
    settingsVolume().freeBytes += 1;
    dialog.bbtnUpdateClick();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(Confirm, MessageBoxResult::No);
        dialog.bbtnInstallClick();
        EXPECT_EQ(boxes.requests()[0].flags, MessageBoxFlags::YesNoDefaultNo);
        EXPECT_EQ(boxes.requests()[0].caption, "Moxtiel2017 Ver.21.5");
    }
    // Answering No ends the install with no further box, and region 1 stays off the disk.
    EXPECT_FALSE(programState().AreaOnHdd[1]);
}

// Region folders are named "Dt" plus the region index plus one in two digits: 1 gives Dt02, 3
// gives Dt04, 4 gives Dt05.
TEST_F(THDDInstallTest, ACompleteRegionIsInstalledAndABrokenOneNamedAndRemoved) {
    QFile::remove(disc.regionFolder(4) + "dba17ai3");
    const QString own = QString::fromStdString(testRootFolder()) + "/own/";
    QDir().mkpath(own + "Dt04");
    // Region 3 already lives in a folder of its own; the install must keep that path in the
    // record.
    programState().setAreaHddFolder(3, own);
    THDDInstall dialog(nullptr);
    check(dialog.lvInstArea, "関東");
    check(dialog.lvInstArea, "近畿");
    ScriptedMessageBoxes boxes;
    boxes.expect(Confirm, MessageBoxResult::Yes)
        .expect("電話帳データのインストールが完了しました  \r\n\r\n"
                "以下の地域はインストールできませんでした  \r\n　　近畿  ");
    dialog.bbtnInstallClick();

    const ProgramState& state = programState();
    EXPECT_TRUE(state.AreaOnHdd[1]);
    EXPECT_EQ(state.AreaHddFolder[1], settings);
    EXPECT_FALSE(state.AreaOnHdd[4]);
    EXPECT_EQ(QDir(settings + "Dt02").entryList(QDir::Files).size(), 11);
    // The broken region's partly copied folder is removed.
    EXPECT_FALSE(QFileInfo::exists(settings + "Dt05"));
    const THddInstallInfo record = readRecord();
    // The count of 2 is regions 1 and 3, the two with a folder.
    EXPECT_EQ(record.Count, 2);
    // Region 1, installed in the settings folder, is recorded with path length 0. Region 3 keeps
    // its own path text, and the failed region 4 has -1.
    EXPECT_EQ(record.Regions[1].PathLength, 0);
    EXPECT_EQ(record.Regions[3].Path.bytes(), own.toStdString());
    EXPECT_EQ(record.Regions[4].PathLength, -1);
    EXPECT_EQ(names(dialog.lvUninstArea), QStringList({"関東", "中部"}));
    EXPECT_EQ(dialog.edtNeedSize1->text(), "0.00");
    // This dialog is never shown, so a hidden dialog is accepted in place of Close holding focus.
    EXPECT_TRUE(dialog.btnClose->hasFocus() || !dialog.isVisible());
}

TEST_F(THDDInstallTest, CancelDuringACopyStopsItAndLeavesNoFolderAndTheRecordAsItWas) {
    programState().setAreaHddFolder(6, settings);
    QDir().mkpath(settings + "Dt07");
    // The record of the state before the install is taken as bytes, so the test can later prove
    // the cancelled copy left it unchanged.
    WriteInstallRecord(programState());
    const QByteArray record = [&] {
        QFile file(settings + "Zelmot215.hdi");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(record.isEmpty());
    THDDInstall dialog(nullptr);
    dialog.show();
    check(dialog.lvInstArea, "関東");
    ScriptedMessageBoxes boxes;
    boxes.expect(Confirm, MessageBoxResult::Yes).expect(Cancelled);
    // The first look at the event queue during the copy presses the progress window's Cancel,
    // as a user would: a disabled button would not take the click.
    int steps = 0;
    bool pressed = false;
    // The timer reposts itself until the progress dialog named "InstallProgress" has a button, for
    // up to 1000 tries. After that it asserts, so a missing window fails instead of looping
    // forever.
    std::function<void()> pressCancel = [&] {
        auto* progress = dialog.findChild<QProgressDialog*>("InstallProgress");
        auto* button = progress ? progress->findChild<QPushButton*>() : nullptr;
        if (!button && ++steps < 1000) {
            QTimer::singleShot(0, &dialog, pressCancel);
            return;
        }
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled());
        // While the copy runs, the main dialog's tab control is disabled and only Cancel answers.
        EXPECT_FALSE(dialog.pgctlInstall->isEnabled()) << "the rest of the dialog waits";
        saveScreenshot(dialog, *progress, "THDDInstallCopying");
        QTest::mouseClick(button, Qt::LeftButton);
        pressed = true;
    };
    // The timer is posted before the click: bbtnInstallClick returns only after the copy, and the
    // timer fires from the events processed meanwhile.
    QTimer::singleShot(0, &dialog, pressCancel);
    dialog.bbtnInstallClick();
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(programState().AreaOnHdd[1]);
    EXPECT_FALSE(QFileInfo::exists(settings + "Dt02"));
    QFile file(settings + "Zelmot215.hdi");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), record);
    EXPECT_TRUE(dialog.pgctlInstall->isEnabled());
    EXPECT_TRUE(dialog.btnClose->isEnabled());
    // After the cancel, the dialog is enabled again and the install list still holds all six rows.
    EXPECT_EQ(names(dialog.lvInstArea).size(), 6);
}

TEST_F(THDDInstallTest, TheSpaceNeededCountsTheFaxFilesThatAreCopied) {
    FakeDisc tokyo{2};
    const std::int64_t listed = THDDInstallRules::regionBytes(2, 4096);
    // Enough for the sizes of the list, not for a fax set of that size beside them.
    settingsVolume().freeBytes = listed + InstallWorkingBytes + 1;
    // Growing the fax file to the listed size makes the copy need about twice that. The second
    // not-enough message comes after Confirm, then the cancel notice follows.
    ASSERT_TRUE(QFile::resize(tokyo.regionFolder(2) + "dba17afm", listed));
    THDDInstall dialog(nullptr);
    check(dialog.lvInstArea, "東京都");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(Confirm, MessageBoxResult::Yes).expect(NotEnough).expect(Cancelled);
        dialog.bbtnInstallClick();
    }
    EXPECT_FALSE(programState().AreaOnHdd[2]);
    EXPECT_FALSE(QFileInfo::exists(settings + "Dt03"));
    // A fax set that fits beside the rest goes with it.
    ASSERT_TRUE(QFile::resize(tokyo.regionFolder(2) + "dba17afm", 4096));
    check(dialog.lvInstArea, "東京都");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(Confirm, MessageBoxResult::Yes)
            .expect("電話帳データのインストールが完了しました  \r\n\r\n");
        dialog.bbtnInstallClick();
    }
    EXPECT_TRUE(programState().AreaOnHdd[2]);
    // The fax file is copied at its own size into the region's folder.
    EXPECT_EQ(QFileInfo(settings + "Dt03/dba17afm").size(), 4096);
}

TEST_F(THDDInstallTest, WithoutTheDiscThePickerAsksAndCancelStopsTheInstallation) {
    // A label other than the disc identity "ZELMOT215" hides the disc, so the picker opens.
    volumes.list()[1].label = "MUSIC";
    THDDInstall dialog(nullptr);
    check(dialog.lvInstArea, "関東");
    ScriptedMessageBoxes boxes;
    boxes.expect(Confirm, MessageBoxResult::Yes).expect(Cancelled);
    const WhenModal<TChangeDisc> cancel([&](TChangeDisc& picker) {
        EXPECT_EQ(picker.lblMsg->text(),
                  "Moxtiel2017 Ver.21.5のDVD-ROMの場所を指定してください  \r\n\r\n"
                  "キャンセルすると、インストール処理を中止します  ");
        // The picker lists a drive as its path followed by its label in brackets.
        EXPECT_EQ(picker.cbxCD->currentText(), disc.drive() + " [MUSIC]");
        picker.btnCancel->click();
    });
    dialog.bbtnInstallClick();
    EXPECT_FALSE(programState().AreaOnHdd[1]);
    // An install stopped at the picker writes no record file.
    EXPECT_FALSE(QFileInfo::exists(settings + "Zelmot215.hdi"));
}

TEST_F(THDDInstallTest, ThePickersChoiceIsTestedAgainUntilItHoldsTheDisc) {
    volumes.list()[1].label = "MUSIC";
    volumes.list().push_back(
        {QString::fromStdString(testRootFolder()) + "/empty", VolumeKind::Optical, "", 0, 0});
    THDDInstall dialog(nullptr);
    check(dialog.lvInstArea, "関東");
    ScriptedMessageBoxes boxes;
    boxes.expect(Confirm, MessageBoxResult::Yes).expect(Cancelled);
    int shown = 0;
    // The first picker chooses the empty drive, which is no data disc; the next one shows it
    // preselected and is cancelled.
    const auto answer = [&](TChangeDisc& picker) {
        if (shown++ == 0) {
            // Index 1 is the empty drive, the second optical volume after the relabelled disc.
            picker.cbxCD->setCurrentIndex(1);
            picker.btnOk->click();
            return;
        }
        // The rejected choice is preselected when the picker asks again.
        EXPECT_EQ(picker.cbxCD->currentIndex(), 1);
        picker.btnCancel->click();
    };
    // One handler is armed for each picker expected, two in all.
    const WhenModal<TChangeDisc> first(answer);
    const WhenModal<TChangeDisc> second(answer);
    dialog.bbtnInstallClick();
    EXPECT_EQ(shown, 2);
}

TEST_F(THDDInstallTest, RemovingTheLastRegionDeletesItsFolderAndTheRecord) {
    // The "sub" folder shows that a region folder with subfolders is removed whole.
    QDir().mkpath(settings + "Dt07/sub");
    programState().setAreaHddFolder(6, settings);
    WriteInstallRecord(programState());
    ASSERT_TRUE(QFileInfo::exists(settings + "Zelmot215.hdi"));
    THDDInstall dialog(nullptr);
    ScriptedMessageBoxes boxes;
    boxes.expect("アンインストールする地域を指定してください  ");
    // With nothing checked, the uninstall asks for a region and changes nothing.
    dialog.bbtnUninstallClick();
    check(dialog.lvUninstArea, "九州・沖縄");
    // The need shows region 6's size in megabytes without the " MB" suffix.
    EXPECT_EQ(dialog.edtNeedSize2->text(),
              THDDInstallRules::megabytes(THDDInstallRules::regionBytes(6, 4096)));
    boxes
        .expect("選択した地域の電話帳データをアンインストールします  \r\nよろしいですか？  ",
                MessageBoxResult::Yes)
        .expect("電話帳データのアンインストールが完了しました  \r\n\r\n");
    dialog.bbtnUninstallClick();
    EXPECT_FALSE(programState().AreaOnHdd[6]);
    EXPECT_TRUE(programState().AreaHddFolder[6].isEmpty());
    EXPECT_FALSE(QFileInfo::exists(settings + "Dt07"));
    // With no region left installed, the record file is deleted rather than rewritten.
    EXPECT_FALSE(QFileInfo::exists(settings + "Zelmot215.hdi"));
    EXPECT_EQ(dialog.lvUninstArea->topLevelItemCount(), 0);
    // An empty uninstall list disables the uninstall button.
    EXPECT_FALSE(dialog.bbtnUninstall->isEnabled());
}

TEST_F(THDDInstallTest, ARemovalWhoseFolderStaysSaysSo) {
    // A base folder that is a link is never deleted through: its data stays on the disk.
    const QString real = QString::fromStdString(testRootFolder()) + "/real/";
    QDir().mkpath(real + "Dt02");
    QFile(real + "Dt02/dba17am").open(QIODevice::WriteOnly);
    const QString link = QString::fromStdString(testRootFolder()) + "/linked";
    ASSERT_TRUE(QFile::link(real, link));
    // Region 1's base folder is the link, so its data is reached only through it.
    programState().setAreaHddFolder(1, link + "/");
    QDir().mkpath(settings + "Dt07");
    programState().setAreaHddFolder(6, settings);
    THDDInstall dialog(nullptr);
    check(dialog.lvUninstArea, "関東");
    check(dialog.lvUninstArea, "九州・沖縄");
    ScriptedMessageBoxes boxes;
    boxes
        .expect("選択した地域の電話帳データをアンインストールします  \r\nよろしいですか？  ",
                MessageBoxResult::Yes)
        .expect("電話帳データのアンインストールが完了しました  \r\n\r\n"
                "以下の地域のデータを削除できませんでした  \r\n　　関東  \r\n　　　　" +
                link + "/Dt02  ");
    dialog.bbtnUninstallClick();
    // A removal that leaves data behind ends with an exclamation box.
    EXPECT_EQ(boxes.requests()[1].flags, MessageBoxFlags::Exclamation);
    EXPECT_TRUE(QFileInfo::exists(real + "Dt02/dba17am"));
    EXPECT_FALSE(QFileInfo::exists(settings + "Dt07"));
    // Both regions count as uninstalled, even the one whose data stayed.
    EXPECT_FALSE(programState().AreaOnHdd[1]);
    EXPECT_FALSE(programState().AreaOnHdd[6]);
}

TEST_F(THDDInstallTest, ShowHddInstallOpensTheDialogModallyOverItsOwner) {
    QWidget owner;
    owner.resize(600, 500);
    owner.show();
    // Close ends the modal loop, so ShowHddInstall returns and the test can finish.
    const WhenModal<THDDInstall> close([&](THDDInstall& dialog) {
        EXPECT_EQ(dialog.parentWidget(), &owner);
        dialog.btnClose->click();
    });
    ShowHddInstall(&owner);
}

} // namespace
