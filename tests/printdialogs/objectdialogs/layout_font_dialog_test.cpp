/*
 * Tests the layout font dialog: how a loaded font is shown, how the face list finds a face under
 * either of its names, the Japanese and Western samples, style, colour and apply-to-all, and OK
 * and Cancel. Each test builds a font with fontOf, hands it over through SetSampleFont before
 * showing the dialog, and reads the result back through GetSampleFont.
 */
#include "printdialogs/objectdialogs/layout_font_dialog.h"

#include "common/app/color_dialog.h"
#include "common/app/program_state.h"
#include "common/controls/paint_panel.h"
#include "common/fonts/font_helpers.h"
#include "printdialogs/objectdialogs/font_face_list.h"
#include "tests/printdialogs/dialog_screenshot.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class LayoutFontDialogTest : public testing::Test {
protected:
    // Settings, custom colours included, go to a test-only home folder.
    void SetUp() override {
        programState().SettingsFolder = QString::fromStdString(testRootFolder()) + "/home/";
        QDir().mkpath(programState().SettingsFolder);
    }
};

// Builds a 10-point font of the given face and charset, passing 1 as the weight flag when bold is
// asked for.
TFont fontOf(const QString& face, std::uint8_t charset, bool bold = false) {
    TFont font;
    SetFontAttributes(&font, charset, face, 10, bold ? 1 : 0);
    return font;
}

TEST_F(LayoutFontDialogTest, VerticalFaceOpensHorizontalAtFourteenPoints) {
    TLayoutFontDialog dialog;
    TFont vertical = fontOf(u"ＭＳ 明朝"_qs, FontCharset::SHIFTJIS_CHARSET, true);
    // Marked vertical, the font opens horizontal at 14 points, with escapement 0, while its face
    // and bold are kept.
    SetFontVertical(vertical);
    dialog.SetSampleFont(vertical);
    dialog.show();
    EXPECT_EQ(dialog.GetSampleFont().Name(), u"ＭＳ 明朝"_qs);
    EXPECT_EQ(dialog.GetSampleFont().Size(), 14);
    EXPECT_EQ(dialog.GetSampleFont().LogicalFont().Escapement, 0);
    EXPECT_TRUE(dialog.ckbBold->isChecked());
    EXPECT_EQ(dialog.lblCharset->text(), "日本語");
    EXPECT_EQ(dialog.pnlSample->Caption(), "Moxtiel2017");
    // Apply to all starts on.
    EXPECT_TRUE(dialog.GetApplyToAll());
    saveScreenshot(dialog, "TLayoutFontDialog");
}

TEST_F(LayoutFontDialogTest, UninstalledFaceSelectsTheFirstEntryAndKeepsTheFace) {
    TLayoutFontDialog dialog;
    dialog.SetSampleFont(fontOf(u"存在しない書体"_qs, FontCharset::SHIFTJIS_CHARSET));
    dialog.show();
    ASSERT_GT(dialog.lbFonts->count(), 1);
    // A face missing from the list selects row 0 but keeps its own name until the user picks a
    // row.
    EXPECT_EQ(dialog.lbFonts->currentRow(), 0);
    EXPECT_EQ(dialog.GetSampleFont().Name(), u"存在しない書体"_qs);
    dialog.lbFonts->setCurrentRow(1);
    // Picking row 1 then takes both the face and the charset of that row.
    EXPECT_EQ(dialog.GetSampleFont().Name(), dialog.lbFonts->FaceAt(1));
    EXPECT_EQ(dialog.GetSampleFont().Charset(), dialog.lbFonts->CharsetAt(1));
}

// The list names a family by one name in every locale, and a layout saved under another locale
// may name it in another of its languages: the face is found under either name, the Windows
// faces under what draws them.
TEST_F(LayoutFontDialogTest, FontListSelectsTheFramesFaceUnderEitherOfItsNames) {
    const struct {
        QString face;
        QString listed;
    } cases[] = {
        {u"ＭＳ 明朝"_qs, u"IPAMincho"_qs},
        {u"IPA明朝"_qs, u"IPAMincho"_qs},
        {u"IPA Pゴシック"_qs, u"IPAPGothic"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face.toStdString());
        TLayoutFontDialog dialog;
        dialog.SetSampleFont(fontOf(c.face, FontCharset::SHIFTJIS_CHARSET));
        dialog.show();
        ASSERT_GE(dialog.lbFonts->currentRow(), 0);
        EXPECT_EQ(dialog.lbFonts->FaceAt(dialog.lbFonts->currentRow()), c.listed);
        EXPECT_EQ(dialog.GetSampleFont().Name(), c.face) << "showing the face changes nothing";
    }
}

TEST_F(LayoutFontDialogTest, WesternCharsetShowsTheLatinSample) {
    TLayoutFontDialog dialog;
    dialog.SetSampleFont(fontOf(u"Arial"_qs, FontCharset::ANSI_CHARSET));
    dialog.show();
    // ANSI charset shows the Western label and the class's Western sample.
    EXPECT_EQ(dialog.lblCharset->text(), "欧文");
    EXPECT_EQ(dialog.pnlSample->Caption(), TLayoutFontDialog::WesternSample);
}

TEST_F(LayoutFontDialogTest, StyleColourAndApplyToAll) {
    TLayoutFontDialog dialog;
    dialog.SetSampleFont(fontOf(u"ＭＳ ゴシック"_qs, FontCharset::SHIFTJIS_CHARSET));
    dialog.show();
    dialog.ckbItalic->click();
    EXPECT_TRUE(dialog.GetSampleFont().Style().fsItalic);
    EXPECT_FALSE(dialog.GetSampleFont().Style().fsBold);
    dialog.ckbAll->click();
    // ckbAll starts checked, so one click turns it off.
    EXPECT_FALSE(dialog.GetApplyToAll());

    CustomColors edited{};
    edited[15] = 0x00AA00;
    ScriptedColorDialogs colours;
    // The first colour dialog is cancelled, yet its edited custom colours are still saved to the
    // settings folder. The second dialog returns red.
    colours.answer({std::nullopt, edited}).answer({COLORREF{0xFF0000}, edited});
    dialog.bbtnFontColor->click();
    EXPECT_EQ(readCustomColors(programState().SettingsFolder), edited);
    // The cancelled dialog leaves the colour at 0.
    EXPECT_EQ(dialog.GetSampleFont().Color(), 0u);
    dialog.bbtnFontColor->click();
    EXPECT_EQ(dialog.GetSampleFont().Color(), 0xFF0000u);
}

// OK confirms the font and Cancel leaves it: each button closes the dialog with its result.
TEST_F(LayoutFontDialogTest, OkAndCancelCloseTheDialogWithTheirResult) {
    for (const bool ok : {true, false}) {
        TLayoutFontDialog dialog;
        dialog.SetSampleFont(fontOf(u"ＭＳ 明朝"_qs, FontCharset::SHIFTJIS_CHARSET));
        dialog.show();
        (ok ? dialog.btnOK : dialog.btnCancel)->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), ok ? QDialog::Accepted : QDialog::Rejected);
    }
}

} // namespace
