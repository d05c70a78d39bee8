/*
 * Tests TWordSettingDialog, which edits a working copy of a text object, WorkRect. LoadFrame
 * copies the object, fits it into the preview, and sets the size list, ratio edit, direction,
 * alignment, line spacing and frame page from it; the controls then change only WorkRect. The
 * tests also cover the colour dialogs and stored custom colours, the tab kept in DESIGN/WordSet,
 * preview drawing and the font list. The fixture points the settings folder at a test folder and
 * leaves no printer backends.
 */
#include "printdialogs/objectdialogs/word_setting_dialog.h"

#include "common/app/color_dialog.h"
#include "common/app/program_state.h"
#include "common/controls/paint_panel.h"
#include "common/controls/up_down_edit.h"
#include "common/fonts/font_helpers.h"
#include "layoutobjects/objects/word_rect.h"
#include "platform/ini_file.h"
#include "platform/printing/printer_service.h"
#include "printdialogs/objectdialogs/font_face_list.h"
#include "printdialogs/objectdialogs/frame_page.h"
#include "printdialogs/objectdialogs/preview_fitting.h"
#include "tests/printdialogs/dialog_screenshot.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class WordSettingDialogTest : public testing::Test {
protected:
    void SetUp() override {
        programState().SettingsFolder = QString::fromStdString(testRootFolder()) + "/home/";
        QDir().mkpath(programState().SettingsFolder);
    }

    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
};

// Builds a vertical @-face text object of 12 points with two lines. The default rect is 100 wide
// and 300 tall.
std::unique_ptr<TWordRect> textObject(TRect rect = {50, 60, 150, 360}) {
    auto text = std::make_unique<TWordRect>();
    TFont font;
    SetFontAttributes(&font, FontCharset::SHIFTJIS_CHARSET, QStringLiteral("@ＭＳ 明朝"), 12, 0);
    text->SetFont(font);
    text->SetLineCount(2);
    text->SetLine(0, QStringLiteral("謹賀新年"));
    text->SetLine(1, QStringLiteral("本年もよろしく"));
    text->SetRect(rect);
    return text;
}

// Sends a focus-out event straight to the edit, so it reacts as if focus had left it without focus
// really moving.
void leave(QLineEdit* edit) {
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(edit, &out);
}

void typeInto(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
    leave(edit);
}

TEST_F(WordSettingDialogTest, SizeListShowsTheIndexOfTheObject) {
    // Index 0 shows 自動 and the others show point sizes from a 28-entry list: index 1 is 7, 25 is
    // 36, and 27, the last, is 72.
    for (const auto& [index, shown] :
         {std::pair{0, "自動"}, std::pair{25, "36"}, std::pair{1, "7"}, std::pair{27, "72"}}) {
        auto text = textObject();
        text->SetFontSizeIndex(index);
        TWordSettingDialog dialog;
        dialog.LoadFrame(*text);
        EXPECT_EQ(dialog.cbxFSize->currentText(), QString::fromUtf8(shown));
        EXPECT_EQ(dialog.cbxFSize->count(), 28);
    }
}

TEST_F(WordSettingDialogTest, RatioEditTakesOnlyNumbersAndStaysInRange) {
    auto text = textObject();
    text->SetWidthRatio(80);
    TWordSettingDialog dialog;
    dialog.LoadFrame(*text);
    dialog.show();
    EXPECT_EQ(dialog.edVHRatio->text(), "80");
    struct Step {
        const char* typed;
        const char* shown;
        std::int32_t ratio;
    } steps[] = {{"abc", "80", 80}, {"-5", "80", 80}, {"999", "300", 300}, {"25", "25", 25}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        typeInto(dialog.edVHRatio, QString::fromUtf8(step.typed));
        EXPECT_EQ(dialog.edVHRatio->text(), QString::fromUtf8(step.shown));
        EXPECT_EQ(dialog.WorkRect->GetWidthRatio(), step.ratio);
    }
    QTest::keyClick(dialog.edVHRatio, Qt::Key_PageDown);
    EXPECT_EQ(dialog.WorkRect->GetWidthRatio(), 20);
    EXPECT_EQ(dialog.edVHRatio->text(), "20");
    QTest::keyClick(dialog.edVHRatio, Qt::Key_Up);
    EXPECT_EQ(dialog.WorkRect->GetWidthRatio(), 21);
}

TEST_F(WordSettingDialogTest, WorkingCopyStandsFittedAndCentredInThePreview) {
    const PreviewPlacement placement = fitIntoPreview({50, 60, 150, 360}, {240, 240});
    EXPECT_DOUBLE_EQ(placement.zoom, 0.72);
    // round(240 / 0.72) = 333: (333 - 100) div 2 and (333 - 300) div 2.
    EXPECT_EQ(placement.rect, (TRect{116, 16, 216, 316}));

    // LoadFrame places the working copy with the same fitting and keeps the object's lines.
    auto text = textObject();
    TWordSettingDialog dialog;
    dialog.LoadFrame(*text);
    EXPECT_EQ(dialog.WorkRect->GetRect(), placement.rect);
    EXPECT_DOUBLE_EQ(dialog.WorkRect->GetZoom(), 0.72);
    EXPECT_EQ(dialog.WorkRect->GetLines(), text->GetLines());
}

TEST_F(WordSettingDialogTest, DirectionChangeExchangesWidthAndHeight) {
    auto text = textObject();
    TWordSettingDialog dialog;
    dialog.LoadFrame(*text);
    const TRect before = dialog.WorkRect->GetRect();
    ASSERT_EQ(before.Width(), 100);
    ASSERT_EQ(before.Height(), 300);
    // Horizontal keeps Left and Top, swaps width and height, and colours the checked radio's text
    // blue. Clicking the radio that is already checked changes nothing.
    dialog.rbHorizontal->click();
    const TRect after = dialog.WorkRect->GetRect();
    EXPECT_EQ(dialog.WorkRect->GetHorizontal(), 1);
    EXPECT_EQ((TRect{after.Left, after.Top, after.Width(), after.Height()}),
              (TRect{before.Left, before.Top, 300, 100}));
    EXPECT_EQ(dialog.rbHorizontal->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
    dialog.rbHorizontal->click();
    EXPECT_EQ(dialog.WorkRect->GetRect(), after);
}

// The values here match vertical × 3 + horizontal, with top, centre and bottom as 0, 1 and 2 and
// right, centre and left as 0, 1 and 2. So 8 is bottom left, Right gives 6, Top gives 0, and both
// centres give 4.
TEST_F(WordSettingDialogTest, AlignmentButtonsChangeTheirPartOnly) {
    auto text = textObject();
    text->SetAlignment(8); // bottom left
    TWordSettingDialog dialog;
    dialog.LoadFrame(*text);
    EXPECT_TRUE(dialog.rbBottom->isChecked());
    EXPECT_TRUE(dialog.rbLeft->isChecked());
    dialog.rbRight->click();
    EXPECT_EQ(dialog.WorkRect->GetAlignment(), 6);
    dialog.rbTop->click();
    EXPECT_EQ(dialog.WorkRect->GetAlignment(), 0);
    dialog.rbHorzCenter->click();
    dialog.rbVertCenter->click();
    EXPECT_EQ(dialog.WorkRect->GetAlignment(), 4);
}

// Spacing 4 ticks the box and shows やや広い. Unticking stores 0 and disables the list.
TEST_F(WordSettingDialogTest, LineSpacingBoxAndList) {
    auto text = textObject();
    text->SetLineSpace(4);
    TWordSettingDialog dialog;
    dialog.LoadFrame(*text);
    EXPECT_TRUE(dialog.ckbLineSpace->isChecked());
    EXPECT_EQ(dialog.cbxLineSpace->currentText(), "やや広い");
    dialog.ckbLineSpace->click();
    EXPECT_EQ(dialog.WorkRect->GetLineSpace(), 0);
    EXPECT_FALSE(dialog.cbxLineSpace->isEnabled());
    dialog.cbxLineSpace->setCurrentIndex(2); // 普通
    EXPECT_EQ(dialog.WorkRect->GetLineSpace(), 3);
    // Ticking stores the list's current entry, where index 2 gives 3; unticking stores 0 again.
    dialog.ckbLineSpace->click();
    dialog.ckbLineSpace->click();
    EXPECT_EQ(dialog.WorkRect->GetLineSpace(), 0);
    dialog.ckbLineSpace->click();
    EXPECT_EQ(dialog.WorkRect->GetLineSpace(), 3);
    EXPECT_TRUE(dialog.cbxLineSpace->isEnabled());

    // An object whose spacing was never set opens unticked and disabled, at index 0.
    auto spread = textObject();
    TWordSettingDialog second;
    second.LoadFrame(*spread);
    EXPECT_FALSE(second.ckbLineSpace->isChecked());
    EXPECT_FALSE(second.cbxLineSpace->isEnabled());
    EXPECT_EQ(second.cbxLineSpace->currentIndex(), 0);
}

// With no border set, the working copy gets border colour 0x0000FF and fill 0xBFBFFF. Ticking the
// frame sets border 1 and enables the width list, while the object itself keeps border 0.
TEST_F(WordSettingDialogTest, FramePageStartsAnUnsetBorderRedAndEditsTheCopy) {
    auto text = textObject();
    TWordSettingDialog dialog;
    dialog.LoadFrame(*text);
    TFramePage& page = *dialog.framePage;
    EXPECT_FALSE(page.ckbFrame->isChecked());
    EXPECT_FALSE(page.cbxLineWidth->isEnabled());
    EXPECT_EQ(dialog.WorkRect->GetFrame().GetBorderColor(), 0x0000FF);
    EXPECT_EQ(dialog.WorkRect->GetFrame().GetFillColor(), 0xBFBFFF);
    page.ckbFrame->click();
    EXPECT_EQ(dialog.WorkRect->GetFrame().GetBorder(), 1);
    EXPECT_TRUE(page.cbxLineWidth->isEnabled());
    page.cbxLineWidth->setCurrentIndex(2);
    page.cbxCorner->setCurrentIndex(1);
    EXPECT_EQ(dialog.WorkRect->GetFrame().GetWidthIndex(), 2);
    EXPECT_EQ(dialog.WorkRect->GetFrame().GetRoundCorner(), 1);
    EXPECT_EQ(text->GetFrame().GetBorder(), 0); // the object itself is untouched

    // The frame colours do not use the stored custom colours.
    ScriptedColorDialogs colours;
    // The colour dialog opens at the current border colour and its answer becomes the new border
    // colour. No CstmClr.ini is written.
    colours.answer({COLORREF{0x00FF00}, {}});
    page.bbtnFrameColor->click();
    ASSERT_EQ(colours.requests().size(), 1u);
    EXPECT_EQ(colours.requests()[0].color, 0x0000FFu);
    EXPECT_EQ(dialog.WorkRect->GetFrame().GetBorderColor(), 0x00FF00);
    EXPECT_FALSE(QFile::exists(programState().SettingsFolder + "CstmClr.ini"));
}

TEST_F(WordSettingDialogTest, FontColourKeepsTheCustomColoursAlsoOnCancel) {
    CustomColors stored{};
    stored[0] = 0x123456;
    writeCustomColors(programState().SettingsFolder, stored);
    auto text = textObject();
    TWordSettingDialog dialog;
    dialog.LoadFrame(*text);
    CustomColors edited = stored;
    edited[5] = 0xABCDEF;
    ScriptedColorDialogs colours;
    // The stored custom colours are passed to the colour dialog. The first answer cancels, so the
    // font colour stays 0, yet its edited custom colours are saved; the second answer sets the
    // font colour.
    colours.answer({std::nullopt, edited}).answer({COLORREF{0x0000FF}, edited});
    dialog.bbtnFontColor->click();
    EXPECT_EQ(colours.requests()[0].customColors, stored);
    EXPECT_EQ(readCustomColors(programState().SettingsFolder), edited);
    EXPECT_EQ(dialog.WorkRect->GetFont().Color(), 0u);
    dialog.bbtnFontColor->click();
    EXPECT_EQ(dialog.WorkRect->GetFont().Color(), 0x0000FFu);
}

TEST_F(WordSettingDialogTest, StoredPageOutsideThePagesOpensTheFirst) {
    // Stored pages 3 and -1 are outside the tabs and open tab 0, while 2 opens 2. Whichever tab is
    // current when the dialog is destroyed is written back, here 1.
    for (const auto& [stored, opened] : {std::pair{3, 0}, std::pair{-1, 0}, std::pair{2, 2}}) {
        IniFile(programSettingsFile()).WriteInteger("DESIGN", "WordSet", stored);
        {
            TWordSettingDialog dialog;
            EXPECT_EQ(dialog.pgcSetting->currentIndex(), opened);
            dialog.pgcSetting->setCurrentIndex(1);
        }
        EXPECT_EQ(IniFile(programSettingsFile()).ReadInteger("DESIGN", "WordSet", -9), 1);
    }
}

TEST_F(WordSettingDialogTest, ShowSelectsTheHorizontalFaceAndDrawsThePreview) {
    auto text = textObject();
    text->SetAlignment(4);
    TWordSettingDialog dialog;
    dialog.LoadFrame(*text);
    dialog.show();
    // Showing puts the face's name without @ into WorkRect and fills the font list.
    EXPECT_EQ(dialog.WorkRect->GetFont().Name(), QStringLiteral("ＭＳ 明朝"));
    ASSERT_GT(dialog.lbFonts->count(), 0);
    const QImage preview = dialog.pnlPreview->grab().toImage();
    // The grey dotted outline of an object without border and background.
    const TRect screen = dialog.WorkRect->GetScreenRect();
    bool dotted = false;
    // Scans the left edge from top to bottom and stops at the first grey pixel, since a dotted
    // line needs only one hit.
    for (int y = screen.Top; y < screen.Bottom && !dotted; ++y)
        dotted = preview.pixelColor(screen.Left, y) == QColor(128, 128, 128);
    EXPECT_TRUE(dotted);
    saveScreenshot(dialog, "TWordSettingDialog");
    dialog.pgcSetting->setCurrentIndex(1);
    saveScreenshot(dialog, "TWordSettingDialog_1");
    // The frame is ticked before the third tab is captured, so the frame page shows its enabled
    // controls.
    dialog.framePage->ckbFrame->click();
    dialog.pgcSetting->setCurrentIndex(2);
    saveScreenshot(dialog, "TWordSettingDialog_2");
    dialog.pgcSetting->setCurrentIndex(0);
}

// The list names each installed family once, as users know it, and shows the frame's own face:
// a Windows face a layout names selects the installed face that draws it, with its script.
TEST_F(WordSettingDialogTest, FontListSelectsTheFramesFaceUnderItsFamilyName) {
    const struct {
        QString face;
        std::uint8_t charset;
        QString listed;
        QString script;
    } cases[] = {
        {QStringLiteral("@ＭＳ 明朝"), FontCharset::SHIFTJIS_CHARSET, QStringLiteral("IPAMincho"),
         QStringLiteral("日本語")},
        {QStringLiteral("ＭＳ Ｐゴシック"), FontCharset::SHIFTJIS_CHARSET,
         QStringLiteral("IPAPGothic"), QStringLiteral("日本語")},
        {QStringLiteral("IPAGothic"), FontCharset::SHIFTJIS_CHARSET, QStringLiteral("IPAGothic"),
         QStringLiteral("日本語")},
        {QStringLiteral("IPAゴシック"), FontCharset::SHIFTJIS_CHARSET, QStringLiteral("IPAGothic"),
         QStringLiteral("日本語")},
        {QStringLiteral("DejaVu Serif"), FontCharset::ANSI_CHARSET, QStringLiteral("DejaVu Serif"),
         QStringLiteral("欧文")},
    };
    // Each face, whether an @ vertical face, a face under another name, or a Latin face, must
    // select the row of the installed family, with the script label taken from the charset.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face.toStdString());
        auto text = textObject();
        TFont font;
        SetFontAttributes(&font, c.charset, c.face, 12, 0);
        text->SetFont(font);
        TWordSettingDialog dialog;
        dialog.LoadFrame(*text);
        dialog.show();
        ASSERT_GE(dialog.lbFonts->currentRow(), 0);
        // Listed under the same name in every locale.
        EXPECT_EQ(dialog.lbFonts->FaceAt(dialog.lbFonts->currentRow()), c.listed);
        EXPECT_EQ(dialog.lblCharset->text(), c.script);
        EXPECT_EQ(dialog.WorkRect->GetFont().Name(),
                  c.face.startsWith(u'@') ? c.face.mid(1) : c.face)
            << "showing the face changes nothing";
    }

    // A dialog without LoadFrame still fills its list. No listed name contains a bracket, and none
    // appears twice.
    TWordSettingDialog dialog;
    QStringList names;
    for (int row = 0; row < dialog.lbFonts->count(); ++row)
        names.append(dialog.lbFonts->FaceAt(row));
    for (const QString& name : names) {
        EXPECT_FALSE(name.contains(u'[')) << name.toStdString();
        EXPECT_EQ(names.count(name), 1) << name.toStdString();
    }
}

} // namespace
