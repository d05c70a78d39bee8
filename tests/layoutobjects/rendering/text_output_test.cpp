#include "common/fonts/font_helpers.h"
#include "layoutobjects/rendering/canvas_text_measurer.h"
#include "layoutobjects/rendering/recording_canvas.h"
#include "layoutobjects/rendering/text_output.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <numeric>

using namespace TextAlignment;

namespace {

// A canvas at a printer's resolution with a 10.5 pt Mincho font and a clear brush.
class TextOutputTest : public testing::Test {
protected:
    TextOutputTest() : canvas(picture, 600, 600) { useFont(u"ＭＳ 明朝"_qs); }

    void useFont(const QString& face) {
        SetFontAttributes(&canvas.Font(), FontCharset::SHIFTJIS_CHARSET, face, 12, 0);
        canvas.Brush().setStyle(Qt::NoBrush);
    }
    std::vector<int> offsetsOf(const QString& text) {
        const std::vector<int> advances = TextAdvances(canvas, text);
        std::vector<int> offsets(advances.size(), 0);
        std::exclusive_scan(advances.begin(), advances.end(), offsets.begin(), 0);
        return offsets;
    }

    VectorPicture picture;
    RecordingCanvas canvas;
};

TEST_F(TextOutputTest, FontMeasuresInPrinterPixels) {
    const CanvasTextMetrics metrics = GetTextMetrics(canvas);
    EXPECT_EQ(canvas.Font().Height(), -100); // 12 pt at 600 dpi
    EXPECT_EQ(metrics.height, metrics.ascent + metrics.descent);
    EXPECT_GE(metrics.height, 100); // the em plus the face's internal leading
    EXPECT_EQ(TextExtent(canvas, u"日本"_qs), QSize(200, metrics.height));
    EXPECT_EQ(WideTextWidth(canvas, u"AB"_qs),
              TextAdvances(canvas, u"A"_qs)[0] + TextAdvances(canvas, u"B"_qs)[0]);
}

TEST_F(TextOutputTest, AlignmentPlacesTheReferencePointInTheRunsFrame) {
    const QString text = u"日本語"_qs;
    const CanvasTextMetrics metrics = GetTextMetrics(canvas);
    const int extent = WideTextWidth(canvas, text);
    struct Case {
        unsigned align;
        QPoint firstBaselineOrigin;
    } cases[] = {
        {TA_LEFT | TA_TOP, {1000, 500 + metrics.ascent}},
        {TA_LEFT | TA_BASELINE, {1000, 500}},
        {TA_LEFT | TA_BOTTOM, {1000, 500 - metrics.descent}},
        {TA_RIGHT | TA_TOP, {1000 - extent, 500 + metrics.ascent}},
        {TA_CENTER | TA_BASELINE, {1000 - extent / 2, 500}},
    };
    for (const Case& c : cases) {
        picture.clear();
        canvas.SetTextAlign(c.align);
        ASSERT_TRUE(TextOutWide(canvas, 1000, 500, text));
        const std::vector<GlyphListing> glyphs = picture.glyphs();
        ASSERT_EQ(glyphs.size(), 3u);
        const std::vector<int> offsets = offsetsOf(text);
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            EXPECT_EQ(glyphs[i].position, QPointF(c.firstBaselineOrigin + QPoint(offsets[i], 0)))
                << "align " << c.align << " glyph " << i;
            EXPECT_EQ(glyphs[i].angle, 0);
        }
    }
}

// The run steps along its direction by the advances, the vertical step scaled by the device's
// aspect; the characters turn with the run.
TEST_F(TextOutputTest, EscapementStepsAlongTheRun) {
    VectorPicture wide;
    RecordingCanvas aspect(wide, 600, 300);
    SetFontAttributes(&aspect.Font(), FontCharset::SHIFTJIS_CHARSET, u"ＭＳ 明朝"_qs, 12, 0);
    aspect.Brush().setStyle(Qt::NoBrush);
    aspect.SetTextAlign(TA_LEFT | TA_BASELINE);
    const QString text = u"あいう"_qs;
    const std::vector<int> advances = {90, 110, 70};
    const int offsets[] = {0, 90, 200};
    struct Case {
        int escapement;
        int angle;
        QPointF step; // position of offset 1 relative to the reference point
    } cases[] = {
        {0, 0, {1, 0}},
        {900, 270, {0, -0.5}},
        {1800, 180, {-1, 0}},
        {2700, 90, {0, 0.5}},
    };
    for (const Case& c : cases) {
        wide.clear();
        LogFont record = aspect.Font().LogicalFont();
        record.Escapement = record.Orientation = c.escapement;
        aspect.Font().SetLogicalFont(record);
        ASSERT_TRUE(ExtTextOutWide(aspect, 2000, 3000, 0, nullptr, text, advances));
        const std::vector<GlyphListing> glyphs = wide.glyphs();
        ASSERT_EQ(glyphs.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const QPointF expected = QPointF(2000, 3000) + c.step * offsets[i];
            EXPECT_EQ(glyphs[i].position, expected)
                << "escapement " << c.escapement << " glyph " << i;
            EXPECT_EQ(glyphs[i].angle, c.angle) << "escapement " << c.escapement;
        }
    }
}

// In vertical writing the reference point is the column's top right; full-width characters
// stand upright in the middle of the column, half-width ones lie along it, strokes and
// brackets turn, the ideographic comma and full stop go to the upper right.
TEST_F(TextOutputTest, VerticalWritingStandsFullWidthCharactersUpright) {
    SetFontVertical(canvas.Font());
    ASSERT_EQ(canvas.Font().Name(), u"@ＭＳ 明朝"_qs);
    const QString text = u"日A「ー、"_qs;
    const CanvasTextMetrics metrics = GetTextMetrics(canvas);
    const std::vector<int> offsets = offsetsOf(text);
    const std::vector<int> advances = TextAdvances(canvas, text);
    ASSERT_TRUE(TextOutWide(canvas, 3000, 200, text));
    const std::vector<GlyphListing> glyphs = picture.glyphs();
    ASSERT_EQ(glyphs.size(), 5u);

    // 日: upright, horizontally centred on the column's middle, within its square.
    EXPECT_EQ(glyphs[0].angle, 0);
    EXPECT_NEAR(glyphs[0].position.x(), 3000 - metrics.height / 2.0 - advances[0] / 2.0, 1);
    EXPECT_GT(glyphs[0].position.y(), 200);
    EXPECT_LT(glyphs[0].position.y(), 200 + advances[0]);
    // A: turned clockwise, its baseline an ascent left of the column's right edge.
    EXPECT_EQ(glyphs[1].angle, 90);
    EXPECT_EQ(glyphs[1].position, QPointF(3000 - metrics.ascent, 200 + offsets[1]));
    // 「 and ー: turned, inside their own squares.
    for (const std::size_t i : {2u, 3u}) {
        EXPECT_EQ(glyphs[i].angle, 90) << i;
        EXPECT_GE(glyphs[i].position.y(), 200 + offsets[i] - 1) << i;
        EXPECT_LE(glyphs[i].position.y(), 200 + offsets[i] + advances[i]) << i;
        EXPECT_LT(glyphs[i].position.x(), 3000) << i;
        EXPECT_GT(glyphs[i].position.x(), 3000 - metrics.height) << i;
    }
    // 、: upright, moved right and up from where an upright character of its square stands.
    EXPECT_EQ(glyphs[4].angle, 0);
    const double uprightX = 3000 - metrics.height / 2.0 - advances[4] / 2.0;
    EXPECT_GT(glyphs[4].position.x(), uprightX + advances[4] / 3.0);
    EXPECT_LT(glyphs[4].position.y(), glyphs[0].position.y() + offsets[4] - advances[4] / 3.0);
}

// A name spread along its column (wider advances, as the name frames give them) moves each
// character to its own offset and nothing more: it stands in its own square from there, so the
// last character ends its own advance after its offset, inside the length the layout measured.
TEST_F(TextOutputTest, VerticalCharactersSpreadApartStandAtTheStartOfTheirCells) {
    SetFontVertical(canvas.Font());
    const QString text = u"見本ー、郎"_qs;
    const std::vector<int> natural = TextAdvances(canvas, text);
    ASSERT_TRUE(ExtTextOutWide(canvas, 3000, 200, 0, nullptr, text, natural));
    const std::vector<GlyphListing> packed = picture.glyphs();
    std::vector<int> spread = natural;
    for (int& advance : spread)
        advance += 300;
    picture.clear();
    ASSERT_TRUE(ExtTextOutWide(canvas, 3000, 200, 0, nullptr, text, spread));
    const std::vector<GlyphListing> spreadGlyphs = picture.glyphs();
    ASSERT_EQ(packed.size(), 5u);
    ASSERT_EQ(spreadGlyphs.size(), 5u);
    for (std::size_t i = 0; i < packed.size(); ++i) {
        EXPECT_EQ(spreadGlyphs[i].angle, packed[i].angle) << i;
        EXPECT_NEAR(spreadGlyphs[i].position.x(), packed[i].position.x(), 0.01) << i;
        EXPECT_NEAR(spreadGlyphs[i].position.y(), packed[i].position.y() + 300.0 * i, 0.01) << i;
    }
}

TEST_F(TextOutputTest, UpsideDownVerticalRunGoesUpWithCharactersTurnedOver) {
    SetFontVertical(canvas.Font());
    RotateFont180(canvas.Font());
    ASSERT_TRUE(TextOutWide(canvas, 1000, 3000, u"日A"_qs));
    const std::vector<GlyphListing> glyphs = picture.glyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].angle, 180);
    EXPECT_EQ(glyphs[1].angle, 270);
    EXPECT_LT(glyphs[1].position.y(), 3000);
    EXPECT_GT(glyphs[0].position.x(), 1000); // the column lies right of the point now
}

// A set width narrows the advances and stretches the glyphs along the run only: across the
// run in horizontal writing, along the column for upright characters in vertical writing.
TEST_F(TextOutputTest, WidthFactorActsAlongTheRun) {
    const int natural = WideTextWidth(canvas, u"日本"_qs);
    SetCanvasFontWidth(canvas, 0.5);
    EXPECT_NEAR(WideTextWidth(canvas, u"日本"_qs), natural / 2, 2);
    ASSERT_TRUE(TextOutWide(canvas, 0, 0, u"日"_qs));
    const auto& horizontal = std::get<GlyphRunItem>(picture.items().back()).glyphs[0].toDevice;
    EXPECT_NEAR(horizontal.m11(), 0.5, 0.02);
    EXPECT_NEAR(horizontal.m22(), 1.0, 1e-9);

    SetFontVertical(canvas.Font());
    ASSERT_TRUE(TextOutWide(canvas, 0, 0, u"日"_qs));
    const auto& upright = std::get<GlyphRunItem>(picture.items().back()).glyphs[0].toDevice;
    EXPECT_NEAR(upright.m11(), 1.0, 1e-9);
    EXPECT_NEAR(upright.m22(), 0.5, 0.02);
}

TEST_F(TextOutputTest, FitKeepsSurrogatePairsWhole) {
    const QString text = u"あ𠮷い"_qs; // the middle character is two UTF-16 units
    ASSERT_EQ(text.size(), 4);
    const std::vector<int> advances = TextAdvances(canvas, text);
    ASSERT_EQ(advances[2], 0);
    const int first = advances[0];
    const int second = advances[0] + advances[1];
    struct Case {
        int maxExtent;
        int fitted;
    } cases[] = {{-1, 0},         {0, 0},      {first - 1, 0}, {first, 1},
                 {second - 1, 1}, {second, 3}, {1 << 30, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(TextFit(canvas, text, c.maxExtent), c.fitted) << c.maxExtent;

    QString kept = text;
    QString rest;
    SplitTextToWidth(canvas, kept, second - 1, rest);
    EXPECT_EQ(kept, u"あ"_qs);
    EXPECT_EQ(rest, u"𠮷い"_qs);
    QString empty;
    rest = u"old"_qs;
    SplitTextToWidth(canvas, empty, 100, rest);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(rest.isEmpty());

    // The page objects measure through the interface; it answers as the canvas does.
    CanvasTextMeasurer canvasMeasurer(canvas);
    TextMeasurer& measurer = canvasMeasurer;
    QString measured = text;
    measurer.SplitTextToWidth(measured, second - 1, rest);
    EXPECT_EQ(measured, u"あ"_qs);
    EXPECT_EQ(rest, u"𠮷い"_qs);
    EXPECT_EQ(measurer.WideTextWidth(text), WideTextWidth(canvas, text));
}

// A fit never parts a character from the marks read with it: a half-width kana from its "ﾞ" or
// "ﾟ", a kana from a combining voiced mark, a kanji from its variation selector, a letter from
// its accent. Where such a pair does not fit whole, the line ends before it; a lone mark at the
// start is a character of its own.
TEST_F(TextOutputTest, FitKeepsACharacterWithTheMarksReadWithIt) {
    const struct {
        QString text;
        int before; // units before the character with marks
        int with;   // units up to its end
    } cases[] = {
        {u"ｱﾄﾞｲ"_qs, 1, 3},      {u"ｱﾎﾟｲ"_qs, 1, 3},         {u"ｱﾄﾞﾟｲ"_qs, 1, 4},
        {u"ｸﾞﾗﾝﾄﾞ"_qs, 4, 6},    {u"あか\u3099い"_qs, 1, 3}, {u"あ葛\U000E0100い"_qs, 1, 4},
        {u"ae\u0301i"_qs, 1, 3}, {u"ﾞｱ"_qs, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const std::vector<int> offsets = offsetsOf(c.text + u"!"_qs);
        const int start = offsets[static_cast<std::size_t>(c.before)];
        const int end = offsets[static_cast<std::size_t>(c.with)];
        EXPECT_EQ(UnbrokenUnitsAt(c.text, c.before), c.with - c.before);
        for (int extent = start; extent < end; ++extent)
            EXPECT_EQ(TextFit(canvas, c.text, extent), c.before) << extent;
        EXPECT_EQ(TextFit(canvas, c.text, end), c.with);
    }
    // Text without such marks breaks character by character, as ever.
    const QString plain = u"ｱｲｳｴｵ漢字𠮷ABC"_qs;
    const std::vector<int> offsets = offsetsOf(plain + u"!"_qs);
    for (qsizetype at = 0; at < plain.size(); ++at)
        EXPECT_EQ(UnbrokenUnitsAt(plain, at), plain.at(at).isHighSurrogate() ? 2 : 1) << at;
    for (int i = 0; i <= plain.size(); ++i) {
        if (i == plain.size() || !plain.at(i).isLowSurrogate()) {
            EXPECT_EQ(TextFit(canvas, plain, offsets[static_cast<std::size_t>(i)]), i);
        }
    }
}

TEST_F(TextOutputTest, AdvancesThatDoNotMatchTheTextDrawNothing) {
    const std::vector<int> advances = {10};
    EXPECT_FALSE(ExtTextOutWide(canvas, 0, 0, 0, nullptr, u"ab"_qs, advances));
    EXPECT_TRUE(picture.isEmpty());
    EXPECT_TRUE(ExtTextOutWide(canvas, 0, 0, 0, nullptr, QString(), {}));
    EXPECT_TRUE(picture.isEmpty());
}

// A clear brush draws the glyphs alone; a solid one fills the run's cells behind them; a
// clipped output is clipped to its rectangle and gives the canvas's clip back afterwards.
TEST_F(TextOutputTest, BrushAndOptionsAddFillsAndClips) {
    ASSERT_TRUE(TextOutWide(canvas, 0, 0, u"日"_qs));
    ASSERT_EQ(picture.items().size(), 1u);

    picture.clear();
    canvas.Brush() = QBrush(Qt::yellow);
    ASSERT_TRUE(TextOutWide(canvas, 0, 0, u"日"_qs));
    ASSERT_EQ(picture.items().size(), 2u);
    const auto& fill = std::get<PathItem>(picture.items()[0]);
    EXPECT_EQ(fill.brush.color(), QColor(Qt::yellow));
    EXPECT_EQ(fill.path.boundingRect(),
              QRectF(0, 0, WideTextWidth(canvas, u"日"_qs), GetTextMetrics(canvas).height));

    picture.clear();
    canvas.Brush().setStyle(Qt::NoBrush);
    canvas.SelectClipRect(QRect(0, 0, 500, 500));
    const QRect rect(100, 100, 50, 50);
    const std::vector<int> advances = {100};
    ASSERT_TRUE(
        ExtTextOutWide(canvas, 100, 100, TextOutOptions::ETO_CLIPPED, &rect, u"日"_qs, advances));
    const auto& items = picture.items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(std::get<ClipItem>(items[1]).clip->boundingRect(), QRectF(rect));
    EXPECT_TRUE(std::holds_alternative<GlyphRunItem>(items[2]));
    EXPECT_EQ(std::get<ClipItem>(items[3]).clip->boundingRect(), QRectF(0, 0, 500, 500));
}

// The inked pixels of one character drawn alone at the canvas's font, played back on a white
// page at the canvas's resolution.
QRect inkOf(int dpi, bool vertical, int points, const QString& character) {
    VectorPicture drawn;
    RecordingCanvas canvas(drawn, dpi, dpi);
    SetFontAttributes(&canvas.Font(), FontCharset::SHIFTJIS_CHARSET, u"ＭＳ 明朝"_qs, points, 0);
    if (vertical)
        SetFontVertical(canvas.Font());
    canvas.Brush().setStyle(Qt::NoBrush);
    // The character's cell starts at the centre and reaches about one em in any direction.
    const int side = 3 * std::abs(canvas.Font().Height());
    TextOutWide(canvas, side / 2, side / 2, character);
    QImage page(side, side, QImage::Format_Grayscale8);
    page.fill(Qt::white);
    QPainter painter(&page);
    drawn.drawAt(painter, QPoint(0, 0));
    painter.end();
    QRect ink;
    for (int y = 0; y < page.height(); ++y) {
        const uchar* line = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x)
            if (line[x] < 128)
                ink |= QRect(x, y, 1, 1);
    }
    return ink;
}

// Small kana are drawn small in both writings at every resolution a printer offers, from the
// smallest fixed size to the largest and to a character of seven centimetres.
TEST(SmallKana, AreDrawnSmallerThanTheirFullSizeKana) {
    const std::pair<const char16_t*, const char16_t*> pairs[] = {
        {u"ァ", u"ア"}, {u"ャ", u"ヤ"}, {u"ッ", u"ツ"}, {u"ょ", u"よ"}};
    const std::pair<int, int> sizes[] = {{300, 7},  {600, 7},   {1200, 7}, {300, 72},
                                         {600, 72}, {1200, 72}, {300, 200}};
    for (const auto& [dpi, points] : sizes) {
        for (const bool vertical : {false, true}) {
            for (const auto& [small, full] : pairs) {
                SCOPED_TRACE(QStringLiteral("%1 %2 pt %3 dpi %4")
                                 .arg(QString::fromUtf16(small))
                                 .arg(points)
                                 .arg(dpi)
                                 .arg(vertical ? u"vertical" : u"horizontal")
                                 .toStdString());
                const QRect smallInk = inkOf(dpi, vertical, points, QString::fromUtf16(small));
                const QRect fullInk = inkOf(dpi, vertical, points, QString::fromUtf16(full));
                ASSERT_FALSE(fullInk.isEmpty());
                EXPECT_LT(smallInk.width(), fullInk.width());
                EXPECT_LT(smallInk.height(), fullInk.height());
            }
        }
    }
}

} // namespace
