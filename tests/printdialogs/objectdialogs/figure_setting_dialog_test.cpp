/*
 * Tests for the figure setting dialog. LoadFrame copies a TFigureRect into WorkRect, each widget
 * then edits WorkRect directly, and the tests check both the widgets and WorkRect. The rules
 * helpers for direction masks and preview outlines are also checked on their own. The fixture
 * points the settings folder into the test root, where custom colours and the stored page are
 * kept, and installs no printers. typeInto mimics typing and then leaving a field, because the
 * number edits commit on focus-out.
 */
#include "printdialogs/objectdialogs/figure_setting_dialog.h"

#include "common/app/color_dialog.h"
#include "common/app/program_state.h"
#include "common/controls/paint_panel.h"
#include "common/controls/up_down_edit.h"
#include "layoutobjects/objects/figure_rect.h"
#include "platform/ini_file.h"
#include "platform/printing/printer_service.h"
#include "printdialogs/objectdialogs/colour_choice.h"
#include "printdialogs/objectdialogs/figure_setting_dialog_rules.h"
#include "tests/printdialogs/dialog_screenshot.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using FigureRules = TFigureSettingDialogRules;

class FigureSettingDialogTest : public testing::Test {
protected:
    void SetUp() override {
        programState().SettingsFolder = QString::fromStdString(testRootFolder()) + "/home/";
        QDir().mkpath(programState().SettingsFolder);
    }

    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
};

// Fixed rectangle for every figure, so only the kind differs between tests.
std::unique_ptr<TFigureRect> figureOf(std::uint8_t kind) {
    auto figure = std::make_unique<TFigureRect>();
    figure->SetFigureKind(kind);
    figure->SetRect({20, 30, 220, 130});
    return figure;
}

// Clears, types, then sends focus-out so the edit validates and writes to WorkRect.
void typeInto(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(edit, &out);
}

// The lines kind forces the outline on and disables its checkbox, setting WorkRect's frame to 1.
// Switching to another kind re-enables the box but leaves it checked.
TEST_F(FigureSettingDialogTest, LinesKindKeepsTheOutlineOn) {
    auto rectangle = figureOf(FigureRectangle);
    rectangle->SetFrame(0);
    TFigureSettingDialog dialog;
    dialog.LoadFrame(*rectangle);
    EXPECT_FALSE(dialog.ckbFrame->isChecked());
    EXPECT_TRUE(dialog.ckbFrame->isEnabled());
    // The line type grid is disabled while the outline is off.
    EXPECT_FALSE(dialog.dgLineType->isEnabled());
    dialog.cbxFigureKind->setCurrentIndex(FigureLines);
    EXPECT_TRUE(dialog.ckbFrame->isChecked());
    EXPECT_FALSE(dialog.ckbFrame->isEnabled());
    EXPECT_EQ(dialog.WorkRect->GetFrame(), 1);
    EXPECT_FALSE(dialog.pnlLine->isHidden());
    EXPECT_TRUE(dialog.pnlSector->isHidden());
    dialog.cbxFigureKind->setCurrentIndex(FigureEllipse);
    EXPECT_TRUE(dialog.ckbFrame->isEnabled());
    EXPECT_TRUE(dialog.ckbFrame->isChecked());
    EXPECT_EQ(dialog.WorkRect->GetFigureKind(), FigureEllipse);
    EXPECT_TRUE(dialog.pnlLine->isHidden());
}

TEST_F(FigureSettingDialogTest, LineBoxesEditTheDirectionMask) {
    auto lines = figureOf(FigureLines);
    TFigureSettingDialog dialog;
    dialog.LoadFrame(*lines);
    EXPECT_TRUE(dialog.ckbHorizontal->isChecked());
    // The horizontal box starts checked, and clicking it clears the mask to 0. The next two boxes
    // together give 8 | 2 = 10.
    dialog.ckbHorizontal->click();
    EXPECT_EQ(dialog.WorkRect->GetLineDirection(), 0);
    dialog.ckbDiagonal_R->click();
    dialog.ckbVertical->click();
    EXPECT_EQ(dialog.WorkRect->GetLineDirection(), 8 | 2);
    // Clearing bit 2 from 15 (binary 1111) leaves 11 (binary 1011).
    EXPECT_EQ(FigureRules::WithDirection(15, 2, false), 11);
}

TEST_F(FigureSettingDialogTest, NumberEditsStayInTheirRanges) {
    auto figure = figureOf(FigureRectangle);
    figure->SetBack(1);
    figure->SetGradation(1);
    figure->SetAngle(30);
    TFigureSettingDialog dialog;
    dialog.LoadFrame(*figure);
    dialog.show();
    struct Step {
        QLineEdit* edit;
        const char* typed;
        std::int32_t value;
    } steps[] = {{dialog.edLineWidth, "0", 1},   {dialog.edLineWidth, "75", 50},
                 {dialog.edLineWidth, "45", 45}, {dialog.edAngle, "400", 359},
                 {dialog.edAngle, "-3", 359},    {dialog.edAngle, "x", 359},
                 {dialog.edAngle, "90", 90}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        typeInto(step.edit, QString::fromUtf8(step.typed));
        const std::int32_t value = step.edit == dialog.edAngle ? dialog.WorkRect->GetAngle()
                                                               : dialog.WorkRect->GetLineWidth();
        EXPECT_EQ(value, step.value);
        EXPECT_EQ(step.edit->text(), QString::number(step.value));
    }
    // PageUp from 45 stops at the upper limit 50.
    QTest::keyClick(dialog.edLineWidth, Qt::Key_PageUp);
    EXPECT_EQ(dialog.WorkRect->GetLineWidth(), 50);
}

TEST_F(FigureSettingDialogTest, BackgroundOpensWithVisibleColours) {
    auto figure = figureOf(FigureEllipse);
    TFigureSettingDialog dialog;
    dialog.LoadFrame(*figure);
    EXPECT_FALSE(dialog.ckbBack->isChecked());
    // COLORREF order is 0x00BBGGRR, so 0xBFBFFF shows as red 255, green 191, blue 191.
    EXPECT_EQ(dialog.WorkRect->GetColor1(), 0xBFBFFF);
    EXPECT_EQ(dialog.pnlColor1->Color(), QColor(255, 191, 191));
    EXPECT_EQ(dialog.WorkRect->GetColor2(), 0xFFFFFF);
    EXPECT_TRUE(dialog.rbFilled->isChecked());
    // The fill choice and angle stay disabled until the background box is checked.
    EXPECT_FALSE(dialog.rbFilled->isEnabled());
    EXPECT_FALSE(dialog.edAngle->isEnabled());

    dialog.ckbBack->click();
    EXPECT_EQ(dialog.WorkRect->GetBack(), 1);
    EXPECT_TRUE(dialog.rbFilled->isEnabled());
    // The second colour is disabled while the plain fill is chosen.
    EXPECT_FALSE(dialog.bbtnColorDlg2->isEnabled());
    dialog.rbGradation->click();
    EXPECT_EQ(dialog.WorkRect->GetGradation(), 1);
    EXPECT_TRUE(dialog.edAngle->isEnabled());

    ScriptedColorDialogs colours;
    colours.answer({COLORREF{0x00FF00}, {}});
    dialog.bbtnColorDlg2->click();
    EXPECT_EQ(dialog.WorkRect->GetColor2(), 0x00FF00);
    // The scripted answer carries no custom colours, so no colour file is written to the settings
    // folder.
    EXPECT_FALSE(QFile::exists(programState().SettingsFolder + "CstmClr.ini"));
}

TEST_F(FigureSettingDialogTest, LineTypeGridAndOutlineColour) {
    auto figure = figureOf(FigureDiamond);
    figure->SetLineType(3);
    TFigureSettingDialog dialog;
    dialog.LoadFrame(*figure);
    EXPECT_EQ(dialog.dgLineType->currentRow(), 3);
    dialog.dgLineType->setCurrentCell(1, 0);
    EXPECT_EQ(dialog.WorkRect->GetLineType(), 1);

    // The answer cancels the colour but returns edited custom colours. These are saved to the
    // settings folder all the same.
    CustomColors edited{};
    edited[2] = 0x0000AA;
    ScriptedColorDialogs colours;
    colours.answer({std::nullopt, edited});
    dialog.bbtnFrameColor->click();
    EXPECT_EQ(readCustomColors(programState().SettingsFolder), edited);
}

TEST_F(FigureSettingDialogTest, SectorButtonsAndCorners) {
    auto figure = figureOf(FigureSector);
    figure->SetSectorDir(2);
    TFigureSettingDialog dialog;
    dialog.LoadFrame(*figure);
    // Stored direction 2 shows as top right; choosing top left stores 3.
    EXPECT_TRUE(dialog.rbTopRight->isChecked());
    dialog.rbTopLeft->click();
    EXPECT_EQ(dialog.WorkRect->GetSectorDir(), 3);
    dialog.cbxFigureKind->setCurrentIndex(FigureRoundRect);
    // The vertical corner combo writes diameter index 1, and index 0 keeps its 0.
    dialog.cbxDiameterV->setCurrentIndex(2);
    EXPECT_EQ(dialog.WorkRect->GetDiameter(1), 2);
    EXPECT_EQ(dialog.WorkRect->GetDiameter(0), 0);
}

TEST_F(FigureSettingDialogTest, PreviewOutlineAndStoredPage) {
    // For a rectangle, either flag set turns the preview outline off; for an ellipse, both set
    // still give an outline.
    EXPECT_FALSE(FigureRules::PreviewOutline(FigureRectangle, true, false));
    EXPECT_FALSE(FigureRules::PreviewOutline(FigureRectangle, false, true));
    EXPECT_TRUE(FigureRules::PreviewOutline(FigureRectangle, false, false));
    EXPECT_TRUE(FigureRules::PreviewOutline(FigureEllipse, true, true));

    // A stored page outside 0..1 opens page 0, and a valid 1 is kept.
    for (const auto& [stored, opened] : {std::pair{2, 0}, std::pair{-1, 0}, std::pair{1, 1}}) {
        // Written before the dialog is constructed, because the constructor reads the stored page.
        IniFile(programSettingsFile()).WriteInteger("DESIGN", "FigureSet", stored);
        TFigureSettingDialog dialog;
        EXPECT_EQ(dialog.pgcSetting->currentIndex(), opened);
    }
}

// The colours of a picture, for telling a gradation from a plain fill.
int distinctColours(const QImage& picture) {
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    return static_cast<int>(colours.size());
}

// A round rectangle filled with a gradation and outlined dashed: each page shows what it holds
// of it, and the preview draws the gradation.
TEST_F(FigureSettingDialogTest, BothPagesShowTheLoadedFigure) {
    auto figure = figureOf(FigureRoundRect);
    figure->SetBack(1);
    figure->SetGradation(1);
    figure->SetColor1(0xFF9030);
    figure->SetColor2(0xFFFFFF);
    figure->SetLineType(2);
    TFigureSettingDialog dialog;
    dialog.LoadFrame(*figure);
    dialog.pgcSetting->setCurrentIndex(0);
    dialog.show();
    EXPECT_EQ(dialog.cbxFigureKind->currentIndex(), FigureRoundRect);
    EXPECT_TRUE(dialog.pnlRoundRect->isVisible());
    EXPECT_FALSE(dialog.pnlSector->isVisible());
    EXPECT_FALSE(dialog.pnlLine->isVisible());
    // More than 20 colours means the preview drew the gradation rather than one fill.
    EXPECT_GT(distinctColours(dialog.pnlPreview->grab().toImage()), 20)
        << "the preview shows no gradation";
    saveScreenshot(dialog, "TFigureSettingDialog");

    // The second page shows the background and outline of the loaded figure.
    dialog.pgcSetting->setCurrentIndex(1);
    EXPECT_TRUE(dialog.ckbBack->isChecked());
    EXPECT_TRUE(dialog.rbGradation->isChecked());
    EXPECT_TRUE(dialog.pnlColor2->isEnabled());
    EXPECT_TRUE(dialog.edAngle->isEnabled());
    EXPECT_EQ(panelColor(*dialog.pnlColor1), 0xFF9030u);
    EXPECT_EQ(panelColor(*dialog.pnlColor2), 0xFFFFFFu);
    EXPECT_TRUE(dialog.ckbFrame->isChecked());
    EXPECT_EQ(dialog.dgLineType->currentRow(), 2);
    saveScreenshot(dialog, "TFigureSettingDialog_1");
}

} // namespace
