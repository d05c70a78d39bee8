/*
 * Tests the picture-setting dialog and the rules behind it: mask-strip arrow movement, the stored
 * zoom, preview geometry, and placement dragging and release, then the dialog itself on a live
 * picture. The rule tests call TIllustSettingDialogRules and PlacementDrag directly with worked
 * numbers. The fixture tests write seven ellipse masks into a test-only settings folder and
 * register them. Each then loads a TIllustRect made by pictureOf into a dialog and drives its
 * buttons, keys and mouse handlers. Zoom and page choices go to the settings file's DESIGN
 * section, which the zoom test reads back after its dialog is gone.
 */
#include "printdialogs/objectdialogs/illust_setting_dialog.h"

#include "common/app/program_state.h"
#include "common/controls/paint_panel.h"
#include "layoutobjects/imaging/mask_files.h"
#include "layoutobjects/objects/illust_rect.h"
#include "platform/ini_file.h"
#include "platform/printing/printer_service.h"
#include "printdialogs/objectdialogs/colour_choice.h"
#include "printdialogs/objectdialogs/illust_setting_dialog_rules.h"
#include "tests/printdialogs/dialog_screenshot.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using IllustRules = TIllustSettingDialogRules;

// The cases expect Up and Down to step the index by one, and Left and Right by two, one column of
// the two rows. A step below 0 or above the highest index, 6 here, leaves the selection unchanged,
// as 0 Up, 5 Right and 6 Down show.
TEST(IllustSettingDialogRules, ArrowKeysMoveThroughTwoRows) {
    struct Case {
        int selected;
        int key;
        int expected;
    } cases[] = {
        {5, Qt::Key_Right, 5}, {5, Qt::Key_Down, 6},  {1, Qt::Key_Left, 1},
        {0, Qt::Key_Up, 0},    {2, Qt::Key_Right, 4}, {4, Qt::Key_Left, 2},
        {6, Qt::Key_Down, 6},  {3, Qt::Key_Up, 2},    {4, Qt::Key_Right, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IllustRules::MovedSelection(c.selected, 6, c.key), c.expected)
            << c.selected << " key " << c.key;
}

TEST(IllustSettingDialogRules, ZoomAndPlacesInThePreview) {
    // Stored values out of range, 7 and -1, both open as Double.
    EXPECT_EQ(IllustRules::StoredZoom(0), IllustRules::Whole);
    EXPECT_EQ(IllustRules::StoredZoom(1), IllustRules::FullScale);
    EXPECT_EQ(IllustRules::StoredZoom(7), IllustRules::Double);
    EXPECT_EQ(IllustRules::StoredZoom(-1), IllustRules::Double);
    // Whole fits a 400-wide picture into a 240 box with factor 0.54; Double is 2.0 whatever the
    // sizes.
    EXPECT_DOUBLE_EQ(IllustRules::ZoomFactor(IllustRules::Whole, 240, {0, 0, 400, 100}), 0.54);
    EXPECT_DOUBLE_EQ(IllustRules::ZoomFactor(IllustRules::Double, 240, {0, 0, 400, 100}), 2.0);
    // Centring uses the box less 4 pixels, 236: left (236-100)/2 = 68 and top (236-50)/2 = 93. A
    // picture wider than that starts at 0.
    EXPECT_EQ(IllustRules::CentredInBox({240, 240}, 100, 50), (TRect{68, 93, 168, 143}));
    EXPECT_EQ(IllustRules::CentredInBox({240, 240}, 800, 50), (TRect{0, 93, 800, 143}));
    // The paint box grows to the picture where the picture is wider (800), and otherwise stays at
    // 236.
    EXPECT_EQ(IllustRules::PaintBoxSize({240, 240}, 800, 50), QSize(800, 236));
    // Thumbnails run down two rows per column: index 3 is column 1, row 1, at 8 + (62+8) = 78 on
    // both axes.
    EXPECT_EQ(IllustRules::ThumbnailPosition(0, 62, 8), QPoint(8, 8));
    EXPECT_EQ(IllustRules::ThumbnailPosition(3, 62, 8), QPoint(78, 78));
    // The expected width counts six boxes of 62 and seven gaps of 8.
    EXPECT_EQ(IllustRules::StripWidth(13, 62, 8), 7 * 8 + 6 * 62);
    // The selected box keeps 8 pixels of margin: scrolled right to show box 8 (x 288 to 350).
    EXPECT_EQ(IllustRules::ScrollToShow(8, 62, 8, 0, 200), 158);
    // Scrolling back to box 0, which starts at x 8, lands at 0 because its margin reaches the
    // start of the strip.
    EXPECT_EQ(IllustRules::ScrollToShow(0, 62, 8, 158, 200), 0);
}

TEST(PlacementDrag, EdgesCornersAndMoves) {
    struct Step {
        QPoint to;
        TRect expected;
    };
    struct Case {
        const char* name;
        TRect start;
        bool move;
        // Hit zone with the horizontal part in the low byte and the vertical part times 256 in the
        // high byte.
        std::uint16_t zone;
        bool shift;
        std::vector<Step> steps;
    } cases[] = {
        {"right edge past the left swaps and goes on",
         {10, 10, 50, 40},
         false,
         HitZoneRight + 256 * HitZoneCentre,
         false,
         {{{0, 25}, {0, 10, 10, 40}}, {{-5, 25}, {-5, 10, 10, 40}}}},
        {"shift on a corner keeps the ratio",
         {0, 0, 40, 20},
         false,
         HitZoneRight + 256 * HitZoneBottom,
         true,
         {{{60, 25}, {0, 0, 60, 30}}}},
        {"shift on the top left corner keeps the ratio",
         {0, 0, 40, 20},
         false,
         HitZoneLeft + 256 * HitZoneTop,
         true,
         {{{-20, -3}, {-20, -10, 40, 20}}}},
        {"shift on the top middle widens both sides",
         {0, 0, 40, 20},
         false,
         HitZoneCentre + 256 * HitZoneTop,
         true,
         {{{20, -10}, {-10, -10, 50, 20}}}},
        {"top middle without shift moves the top only",
         {0, 0, 40, 20},
         false,
         HitZoneCentre + 256 * HitZoneTop,
         false,
         {{{20, -10}, {0, -10, 40, 20}}}},
        {"bottom past the top swaps",
         {0, 10, 40, 20},
         false,
         HitZoneCentre + 256 * HitZoneBottom,
         false,
         {{{20, 0}, {0, 0, 40, 10}}, {{20, 4}, {0, 4, 40, 10}}}},
        {"move",
         {0, 0, 10, 10},
         true,
         0,
         false,
         {{{8, 9}, {3, 4, 13, 14}}, {{5, 5}, {0, 0, 10, 10}}}},
    };
    // With Shift, the 2:1 ratio of {0,0,40,20} holds. A bottom-right drag to x 60 gives height 30,
    // a top-left drag to x -20 gives width 60 and top -10, and a top-middle drag to y -10 gives
    // height 30 and width 60, widened by 10 on each side. An edge pulled past its opposite swaps
    // with it and keeps following the mouse.
    for (const Case& c : cases) {
        PlacementDrag drag;
        // A move is pressed at (5,5); an edge drag is pressed at the top, on the x of the grabbed
        // edge (right or left).
        drag.Press(c.move ? QPoint(5, 5)
                          : QPoint((c.zone & 0xFF) == HitZoneRight ? c.start.Right : c.start.Left,
                                   c.start.Top),
                   c.move, c.zone);
        TRect placement = c.start;
        for (const Step& step : c.steps) {
            // Each step is given the result of the step before, yet the move case shows that
            // offsets count from the press point: (8,9) shifts by (3,4), and (5,5) restores the
            // start.
            placement = drag.Step(placement, step.to, c.shift);
            EXPECT_EQ(placement, step.expected) << c.name;
        }
    }
}

TEST(PlacementDrag, ReleaseBringsAPlacementBesideThePictureBack) {
    const TRect object{0, 0, 50, 50};
    struct Case {
        TRect placement;
        TRect expected;
    } cases[] = {
        {{100, 0, 120, 10}, {30, 0, 50, 10}},  // right of it, narrower: right edges meet
        {{60, 0, 160, 10}, {0, 0, 100, 10}},   // right of it, wider: left edges meet
        {{-30, 0, -10, 10}, {0, 0, 20, 10}},   // left of it
        {{10, 70, 20, 80}, {10, 40, 20, 50}},  // below it
        {{10, -90, 20, -10}, {10, 0, 20, 80}}, // above it
        {{40, 40, 90, 90}, {40, 40, 90, 90}},  // overlapping: left alone
        {{50, 50, 60, 60}, {40, 40, 50, 50}},  // touching the corner counts as beside
    };
    // A placement that shares no area with the picture is slid along one axis until it meets the
    // picture. One that overlaps stays where it is, and one touching only at a corner still counts
    // as beside.
    for (const Case& c : cases)
        EXPECT_EQ(PlacementDrag::Released(c.placement, object), c.expected)
            << c.placement.Left << "," << c.placement.Top;
}

// Seven mask drawings (ellipses), a picture with a dark-blue top-left corner.
class IllustSettingDialogTest : public testing::Test {
protected:
    // Mask k is an ellipse of horizontal radius 10+5k on white, registered in order so that its
    // index in the strip is k.
    void SetUp() override {
        programState().SettingsFolder = QString::fromStdString(testRootFolder()) + "/home/";
        QDir().mkpath(programState().SettingsFolder);
        for (int k = 0; k < 7; ++k) {
            const QString path = programState().SettingsFolder + QString("mask%1.svg").arg(k);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QString("<svg xmlns='http://www.w3.org/2000/svg' width='100' "
                               "height='100'><rect width='100' height='100' fill='white'/>"
                               "<ellipse cx='50' cy='50' rx='%1' ry='40' fill='black'/></svg>")
                           .arg(10 + 5 * k)
                           .toUtf8());
            file.close();
            AddMaskFile(path);
        }
    }
    // Frees the masks SetUp added, before the next test adds its seven again.
    void TearDown() override { FreeMaskFiles(); }

    // An empty backend list, held for the fixture's lifetime, leaves the dialog with no printer.
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
};

// Builds an orange picture whose top-left quarter is dark blue, placed at (30,40), so tests can
// tell the corner's pixels from the rest.
std::unique_ptr<TIllustRect> pictureOf(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(QColor(240, 160, 40));
    QPainter(&picture).fillRect(0, 0, width / 2, height / 2, QColor(0, 0, 128));
    const TGraphic graphic = picture;
    auto object = std::make_unique<TIllustRect>();
    object->SetPicture(&graphic);
    object->SetRect({30, 40, 30 + width, 40 + height});
    return object;
}

QToolButton* zoomButton(TIllustSettingDialog& dialog, const char* name) {
    return dialog.findChild<QToolButton*>(name);
}

TEST_F(IllustSettingDialogTest, OpensOnWhatTheObjectUses) {
    const auto plain = pictureOf(200, 100);
    TIllustSettingDialog first;
    first.LoadFrame(*plain);
    EXPECT_TRUE(first.rbNone->isChecked());
    // The working copy is moved to the origin whatever the object's own position.
    EXPECT_EQ(first.WorkRect->GetRect(), (TRect{0, 0, 200, 100}));
    // With no colour set, the bottom-left pixel is offered: orange (240,160,40) in blue-green-red
    // order is 0x28A0F0.
    EXPECT_EQ(panelColor(*first.pnlTransparentColor), 0x28A0F0u); // the bottom-left pixel

    const auto shaped = pictureOf(200, 100);
    shaped->SetShapeIndex(3);
    TIllustSettingDialog second;
    second.LoadFrame(*shaped);
    EXPECT_TRUE(second.rbMask->isChecked());
    EXPECT_EQ(second.SelectedMask(), 3);
    second.show();
    const QImage box = second.findChild<QWidget*>("pbxMask3")->grab().toImage();
    // The chosen thumbnail is marked in red at its edge, the others in grey.
    EXPECT_EQ(box.pixelColor(1, 1), QColor(255, 0, 0));
    const QImage other = second.findChild<QWidget*>("pbxMask2")->grab().toImage();
    EXPECT_EQ(other.pixelColor(0, 0), QColor(128, 128, 128));

    const auto keyed = pictureOf(200, 100);
    keyed->SetTransparentColor(0x123456);
    TIllustSettingDialog third;
    third.LoadFrame(*keyed);
    EXPECT_TRUE(third.rbTransparent->isChecked());
    EXPECT_EQ(panelColor(*third.pnlTransparentColor), 0x123456u);
}

TEST_F(IllustSettingDialogTest, ArrowKeysInTheMaskStripChooseTheShape) {
    const auto shaped = pictureOf(200, 100);
    shaped->SetShapeIndex(5);
    TIllustSettingDialog dialog;
    dialog.LoadFrame(*shaped);
    dialog.pgcSetting->setCurrentIndex(1);
    dialog.show();
    // Right from 5 finds no box in the next column of its row and keeps 5. Down then steps to 6,
    // and the object's shape follows at once.
    QTest::keyClick(dialog.sbxMask, Qt::Key_Right);
    EXPECT_EQ(dialog.SelectedMask(), 5);
    QTest::keyClick(dialog.sbxMask, Qt::Key_Down);
    EXPECT_EQ(dialog.SelectedMask(), 6);
    EXPECT_EQ(dialog.WorkRect->GetShapeIndex(), 6);
    // A thumbnail press sets the shape the same way. Left from 1 then stays, as no column comes
    // before it.
    dialog.MaskThumbnailPress(1);
    EXPECT_EQ(dialog.WorkRect->GetShapeIndex(), 1);
    QTest::keyClick(dialog.sbxMask, Qt::Key_Left);
    EXPECT_EQ(dialog.SelectedMask(), 1);
    dialog.MaskThumbnailPress(0);
    QTest::keyClick(dialog.sbxMask, Qt::Key_Up);
    EXPECT_EQ(dialog.SelectedMask(), 0);
}

TEST_F(IllustSettingDialogTest, QuarterTurnsExchangeTheSides) {
    const auto picture = pictureOf(200, 100);
    TIllustSettingDialog dialog;
    dialog.LoadFrame(*picture);
    dialog.show();
    dialog.rbR90->click();
    // A quarter turn swaps the sides of both the rectangle and the bitmap.
    dialog.bbtnRotate->click();
    const TRect turned = dialog.WorkRect->GetRect();
    EXPECT_EQ(QSize(turned.Width(), turned.Height()), QSize(100, 200));
    EXPECT_EQ(dialog.WorkRect->GetBitmap().size(), QSize(100, 200));
    dialog.rb180->click();
    dialog.bbtnRotate->click();
    // A half turn keeps the turned size.
    EXPECT_EQ(dialog.WorkRect->GetRect(), turned);
    // The dark corner went top-right with the quarter turn, bottom-left with the half turn.
    EXPECT_EQ(dialog.WorkRect->GetBitmap().pixelColor(10, 190), QColor(0, 0, 128));
    dialog.rbHorz->click();
    dialog.bbtnReverse->click();
    // Mirroring the 100-wide bitmap moves the dark quarter from x 0..49 to x 50..99.
    EXPECT_EQ(dialog.WorkRect->GetBitmap().pixelColor(90, 190), QColor(0, 0, 128));
}

TEST_F(IllustSettingDialogTest, ZoomIsStoredAndScrollsOnlyWhenLarger) {
    // 7 is out of range, so the dialog opens at Double.
    IniFile(programSettingsFile()).WriteInteger("DESIGN", "IllustSetRatio", 7);
    const auto picture = pictureOf(200, 150);
    {
        TIllustSettingDialog dialog;
        dialog.LoadFrame(*picture);
        dialog.show();
        EXPECT_TRUE(zoomButton(dialog, "sbtnDouble1")->isChecked());
        EXPECT_TRUE(zoomButton(dialog, "sbtnDouble3")->isChecked());
        // Double shows the 200-wide picture 400 wide, wider than the box, so the preview scrolls.
        EXPECT_EQ(dialog.WorkRect->GetScreenRect().Width(), 400);
        EXPECT_TRUE(dialog.sbxPreview->horizontalScrollBar()->maximum() > 0);
        // The two sets of zoom buttons mirror each other: clicking one in the second set checks
        // its partner in the first.
        zoomButton(dialog, "sbtnJust2")->click();
        EXPECT_TRUE(zoomButton(dialog, "sbtnJust1")->isChecked());
        EXPECT_FALSE(zoomButton(dialog, "sbtnDouble1")->isChecked());
        EXPECT_EQ(dialog.sbxPreview->horizontalScrollBar()->maximum(), 0);
        const TRect screen = dialog.WorkRect->GetScreenRect();
        const int box = dialog.sbxPreview->width();
        // Whole fits without scrolling and centres within the box less 4 pixels.
        EXPECT_NEAR(screen.Left, (box - screen.Width() - 4) / 2, 1);
        dialog.pgcSetting->setCurrentIndex(2);
    }
    const IniFile settings(programSettingsFile());
    // Whole reads back as 0 and the last page shown as 2.
    EXPECT_EQ(settings.ReadInteger("DESIGN", "IllustSetRatio", -1), 0);
    EXPECT_EQ(settings.ReadInteger("DESIGN", "IllustSet", -1), 2);
}

TEST_F(IllustSettingDialogTest, DraggingThePlacementAndClickingTheTransparentColour) {
    // Ratio 1 is full scale, so screen and placement widths match.
    IniFile(programSettingsFile()).WriteInteger("DESIGN", "IllustSetRatio", 1);
    const auto picture = pictureOf(200, 100);
    picture->SetShapeIndex(0);
    TIllustSettingDialog dialog;
    dialog.LoadFrame(*picture);
    dialog.pgcSetting->setCurrentIndex(1);
    dialog.show();
    const TRect object = dialog.WorkRect->GetScreenRect();
    ASSERT_EQ(dialog.WorkRect->GetPlacementScreenRect(), object);

    // Dragged from inside far to the right: released, it comes back over the picture.
    const QPoint inside(object.Left + 50, object.Top + 50);
    dialog.pbxPreviewMouseMove(inside, false, false);
    // Hovering inside the picture offers the move cursor before any press.
    EXPECT_EQ(dialog.pbxPreview->cursor().shape(), Qt::SizeAllCursor);
    dialog.pbxPreviewMouseDown(inside);
    dialog.pbxPreviewMouseMove(inside + QPoint(400, 0), true, false);
    EXPECT_EQ(dialog.WorkRect->GetPlacementScreenRect().Left, object.Left + 400);
    dialog.pbxPreviewMouseUp();
    // Released, the same-sized placement that left the picture entirely comes back exactly onto
    // it.
    EXPECT_EQ(dialog.WorkRect->GetPlacementScreenRect(), object);

    // The right edge dragged in by 100.
    const QPoint edge(object.Right - 1, object.Top + object.Height() / 2);
    dialog.pbxPreviewMouseMove(edge, false, false);
    dialog.pbxPreviewMouseDown(edge);
    dialog.pbxPreviewMouseMove(edge - QPoint(100, 0), true, false);
    dialog.pbxPreviewMouseUp();
    // Grabbed at Right-1 and moved 100 to the left, the right edge ends at Right-101, giving 200 -
    // 101 = 99.
    EXPECT_EQ(dialog.WorkRect->GetPlacementScreenRect().Width(), 99);
    EXPECT_EQ(dialog.WorkRect->GetPlacementRect().Width(), 99);

    // The transparent colour taken from the preview pixel under the mouse.
    dialog.rbTransparent->click();
    dialog.pbxPreviewMouseDown(QPoint(object.Left + 10, object.Top + 10));
    // (10,10) lies in the dark corner; blue 128 in blue-green-red order is 0x800000.
    EXPECT_EQ(panelColor(*dialog.pnlTransparentColor), 0x800000u);
    EXPECT_EQ(dialog.WorkRect->GetTransparentColor(), 0x800000);
    // Choosing a transparent colour drops the mask, leaving shape -1.
    EXPECT_EQ(dialog.WorkRect->GetShapeIndex(), -1);
    dialog.rbNone->click();
    EXPECT_EQ(dialog.WorkRect->GetTransparentColor(), NoTransparentColor);
}

// A picture under the third mask: the mask page marks that mask, and the preview keeps the
// picture's middle, inside the mask's ellipse, and leaves out its dark-blue corner.
TEST_F(IllustSettingDialogTest, BothPagesShowThePictureUnderItsMask) {
    const auto picture = pictureOf(200, 140);
    picture->SetShapeIndex(2);
    TIllustSettingDialog dialog;
    dialog.LoadFrame(*picture);
    dialog.pgcSetting->setCurrentIndex(1);
    dialog.show();
    EXPECT_TRUE(dialog.rbMask->isChecked());
    EXPECT_EQ(dialog.SelectedMask(), 2);
    const QImage chosen = dialog.findChild<QWidget*>("pbxMask2")->grab().toImage();
    EXPECT_EQ(chosen.pixelColor(1, 1), QColor(255, 0, 0)) << "the chosen mask is not marked";
    saveScreenshot(dialog, "TIllustSettingDialog_1");

    dialog.pgcSetting->setCurrentIndex(0);
    const TRect object = dialog.WorkRect->GetPlacementScreenRect();
    const QImage preview = dialog.pbxPreview->grab().toImage();
    const QPoint middle(object.Left + object.Width() / 2 + 5, object.Top + object.Height() / 2 + 5);
    EXPECT_EQ(preview.pixelColor(middle), QColor(240, 160, 40));
    EXPECT_NE(preview.pixelColor(object.Left + 3, object.Top + 3), QColor(0, 0, 128));
    saveScreenshot(dialog, "TIllustSettingDialog");
}

} // namespace
