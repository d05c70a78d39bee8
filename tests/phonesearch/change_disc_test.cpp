/*
 * Tests the disc-drive picker. The free functions driveEntryText and preselectedDrive build an
 * entry's text and choose the index to preselect. The dialog is then run over a fake volume list:
 * only optical volumes are listed, the stored drive is matched without regard to case, the refresh
 * button applies the stored drive again, and OK yields the drive of the chosen entry. The reload
 * timer's slot is called directly to check that the icon alternates.
 */
#include "phonesearch/change_disc.h"

#include "common/app/program_state.h"
#include "tests/phonesearch/fake_disc.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/screenshots.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The label is trimmed before it is bracketed, and a label of spaces alone gives the bare path.
// preselectedDrive gives -1 for an empty list, the index of the match ignoring case, or 0 when
// nothing matches.
TEST(TChangeDisc, EntriesShowTheTrimmedLabelInBracketsOrTheDriveAlone) {
    EXPECT_EQ(driveEntryText("/media/dvd", " ZELMOT215 "), "/media/dvd [ZELMOT215]");
    EXPECT_EQ(driveEntryText("/media/dvd", "  "), "/media/dvd");
    EXPECT_EQ(preselectedDrive({}, "/media/a"), -1);
    EXPECT_EQ(preselectedDrive({"/media/a", "/media/B"}, "/MEDIA/b"), 1);
    EXPECT_EQ(preselectedDrive({"/media/a", "/media/B"}, "/media/c"), 0);
}

TEST(TChangeDisc, ListsTheDiscDrivesAndPreselectsTheStoredOneIgnoringCase) {
    // The fixed root volume must not appear, so the three optical volumes map to indices 0 to 2 in
    // the order given here.
    FakeVolumes volumes({{"/", VolumeKind::Fixed, "system", 4096, 1},
                         {"/media/Disc1", VolumeKind::Optical, "MUSIC", 2048, 0},
                         {"/media/Disc2", VolumeKind::Optical, " ZELMOT215 ", 2048, 0},
                         {"/media/Disc3", VolumeKind::Optical, "", 2048, 0}});
    TChangeDisc picker(nullptr);
    // This differs from /media/Disc2 only in case, so index 1 is expected to be preselected.
    picker.SetDrive("/MEDIA/disc2");
    picker.lblMsg->setText("Moxtiel2017 Ver.21.5のDVD-ROMの場所を指定してください  \r\n\r\n"
                           "キャンセルすると、インストール処理を中止します  ");
    picker.show();
    const auto* list = picker.findChild<QComboBox*>("cbxCD");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), "/media/Disc1 [MUSIC]");
    EXPECT_EQ(list->itemText(1), "/media/Disc2 [ZELMOT215]");
    EXPECT_EQ(list->itemText(2), "/media/Disc3");
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(picker.windowTitle(), "Moxtiel2017 Ver.21.5");
    saveScreenshot(picker, "TChangeDisc");

    // No entry matches this drive, so pressing refresh falls back to index 0, just as
    // preselectedDrive does.
    picker.SetDrive("/media/none");
    QTest::mouseClick(picker.findChild<QPushButton*>("bbtnUpdate"), Qt::LeftButton);
    EXPECT_EQ(list->currentIndex(), 0);

    picker.hide();
    // The callback acts on the dialog while exec is running: it picks the third entry and presses
    // OK, which is why exec returns Accepted.
    const WhenModal<TChangeDisc> choose([](TChangeDisc& dialog) {
        dialog.cbxCD->setCurrentIndex(2);
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    });
    EXPECT_EQ(picker.exec(), QDialog::Accepted);
    EXPECT_EQ(picker.selectedDrive(), "/media/Disc3");
}

// With no optical volume the list stays empty, and OK is still accepted but yields an empty drive
// rather than the stored one.
TEST(TChangeDisc, WithoutDrivesTheListIsEmptyAndOkGivesNoDrive) {
    FakeVolumes volumes({{"/", VolumeKind::Fixed, "system", 4096, 1}});
    TChangeDisc picker(nullptr);
    picker.SetDrive("/media/dvd");
    const WhenModal<TChangeDisc> ok([](TChangeDisc& dialog) {
        EXPECT_EQ(dialog.cbxCD->count(), 0);
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    });
    EXPECT_EQ(picker.exec(), QDialog::Accepted);
    EXPECT_EQ(picker.selectedDrive(), "");
}

TEST(TChangeDisc, TheDiscIconAlternatesEverySecond) {
    FakeVolumes volumes({});
    TChangeDisc picker(nullptr);
    const auto* timer = picker.findChild<QTimer*>("tmrReload");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    const QImage first = picker.imgCD->pixmap().toImage();
    // The slot is called directly rather than waiting on the 1000 ms timer. Two calls bring back
    // the first image, and animationPhase reads false after one tick and true after two.
    picker.tmrReloadTimer();
    const QImage second = picker.imgCD->pixmap().toImage();
    EXPECT_NE(first, second);
    EXPECT_FALSE(picker.animationPhase());
    picker.tmrReloadTimer();
    EXPECT_EQ(picker.imgCD->pixmap().toImage(), first);
    EXPECT_TRUE(picker.animationPhase());
}

} // namespace
