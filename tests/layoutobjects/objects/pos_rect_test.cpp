#include "layoutobjects/objects/font_tables.h"
#include "layoutobjects/objects/pos_rect.h"
#include "tests/layoutobjects/objects/fixed_layout_metrics.h"

#include "common/fonts/font_helpers.h"
#include "platform/printing/printer_service.h"

#include <gtest/gtest.h>

namespace {

class PostalCode : public testing::Test {
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
};

// At 96 dpi the box pitches are 26, 26, 29, 26, 26, 26 and 22 pixels, 181 in all; a frame of
// 181 pixels keeps them. The font grows until "1" (half of the height) is 1.8 mm narrower than a
// box: round(3.9 mm) = 15 pixels, a height of 30.
TEST_F(PostalCode, BoxModePlacesOneCharacterPerBox) {
    FixedLayoutMetrics metrics(96, 20);
    const std::vector<int> pitches = {26, 26, 29, 26, 26, 26, 22};
    // x: (181 - 181) / 2 + (22 - 15) / 2 = 3; y: (40 - 30) / 2 = 5.
    EXPECT_EQ(LayoutPostalCode(metrics, u"1234567"_qs, 0, 0, false, {181, 40}),
              std::vector<TextRun>({{u"1234567"_qs, false, {3, 5}, -30, false, pitches}}));
    // An eighth character advances by nothing: it sits on the seventh.
    std::vector<int> eight = pitches;
    eight.push_back(0);
    EXPECT_EQ(LayoutPostalCode(metrics, u"12345678"_qs, 0, 0, false, {181, 40}).at(0).advances,
              eight);
    // Upside down: the point mirrored in the frame, the font turned.
    EXPECT_EQ(LayoutPostalCode(metrics, u"1234567"_qs, 0, 0, true, {181, 40}),
              std::vector<TextRun>({{u"1234567"_qs, false, {178, 35}, -30, true, pitches}}));
    // The boxes follow the frame: twice as wide, twice the pitches.
    const auto wide = LayoutPostalCode(metrics, u"1234567"_qs, 0, 0, false, {362, 80});
    EXPECT_EQ(wide.at(0).advances, std::vector<int>({52, 52, 58, 52, 52, 52, 44}));
}

TEST_F(PostalCode, MarkOrHyphenMakesOneCentredLine) {
    FixedLayoutMetrics metrics(96, 20);
    struct Case {
        QString code;
        TextRun run;
    } cases[] = {
        // 8 half-width characters, 80 pixels: x = (181 - 80) / 2, y = (40 - 20) / 2.
        {u"123-4567"_qs, upright(u"123-4567"_qs, 50, 10, 20)},
        // "〒" is full width: 90 pixels.
        {u"〒1234567"_qs, upright(u"〒1234567"_qs, 45, 10, 20)},
        // 220 pixels in a frame of 181: height trunc(20 x 181 / 220) = 16, width 176.
        {u"〒12345678901234567890"_qs, upright(u"〒12345678901234567890"_qs, 2, 12, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(LayoutPostalCode(metrics, c.code, 0, 0, false, {181, 40}),
                  std::vector<TextRun>({c.run}));
    }
}

TEST_F(PostalCode, FrameTooLowOrEmptyCodeRecordsNothing) {
    FixedLayoutMetrics metrics(96, 20);
    EXPECT_TRUE(LayoutPostalCode(metrics, u"1234567"_qs, 0, 0, false, {181, 0}).empty());
    EXPECT_TRUE(LayoutPostalCode(metrics, u"123-4567"_qs, 0, 0, false, {181, 0}).empty());
    EXPECT_TRUE(LayoutPostalCode(metrics, QString(), 0, 0, false, {181, 40}).empty());
    // A low frame shrinks the text rather than clipping it.
    EXPECT_EQ(LayoutPostalCode(metrics, u"1234567"_qs, 0, 0, false, {181, 15}).at(0).fontHeight,
              -15);
}

// The real font on the recording canvas: each digit's recorded x follows the pre-printed pitches
// in a frame exactly 47.7 mm wide.
TEST_F(PostalCode, RecordedDigitsFollowTheBoxPitches) {
    const double pitchesMm[] = {7.0, 7.0, 7.6, 6.8, 6.8, 6.8};
    for (const int dpi : {96, 600}) {
        SCOPED_TRACE(dpi);
        TPosRect code;
        TFont font;
        SetFontAttributes(&font, FontCharset::SHIFTJIS_CHARSET, u"ＭＳ 明朝"_qs, 12, 0);
        code.SetFont(font);
        code.SetPostalCode(u"1234567"_qs);
        VectorPicture picture;
        RecordingCanvas canvas(picture, dpi, dpi);
        code.ResetFontSize();
        const int width = static_cast<int>(std::lround(47.7 / 25.4 * dpi));
        code.PaintContent(canvas, QSize(width, dpi / 2));
        const auto glyphs = picture.glyphs();
        ASSERT_EQ(glyphs.size(), 7u);
        double expected = glyphs[0].position.x();
        for (std::size_t i = 1; i < glyphs.size(); ++i) {
            expected += pitchesMm[i - 1] / 25.4 * dpi;
            EXPECT_NEAR(glyphs[i].position.x(), expected, 1.0) << i;
        }
    }
}

TEST_F(PostalCode, HeightsKindsAndChanges) {
    TPosRect code;
    EXPECT_EQ(code.GetBaseHeight(), -24);
    EXPECT_EQ(code.GetKind(), 0);
    code.Sender = 1;
    code.ResetFontSize();
    EXPECT_EQ(code.GetBaseHeight(), -19);
    EXPECT_EQ(code.GetKind(), 4);
    code.SenderBlockMember = 1;
    code.ResetFontSize();
    EXPECT_EQ(code.GetBaseHeight(), -24);

    code.SetRect({0, 0, 180, 40});
    code.SetPostalCode(u"1234567"_qs);
    code.UpdateCache(false);
    ASSERT_TRUE(code.IsCacheValid());
    code.SetPostalCode(u"1234567"_qs);
    EXPECT_TRUE(code.IsCacheValid());
    code.SetPostalCode(u"7654321"_qs);
    EXPECT_FALSE(code.IsCacheValid());
    code.ClearContent();
    EXPECT_TRUE(code.GetPostalCode().isEmpty());
}

} // namespace
