#include "common/fonts/font_helpers.h"
#include "common/text/text_helpers.h"
#include "layoutobjects/rendering/font_measures.h"
#include "layoutobjects/rendering/recording_canvas.h"
#include "layoutobjects/rendering/text_output.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

// What the text calls gave before any measure was kept: the natural face measured afresh for
// every call and every character.
struct FreshMeasures {
    std::vector<int> advances;
    int ascent;
    int descent;
    int averageCharWidth;
};

FreshMeasures measuredAfresh(RecordingCanvas& canvas, const QString& text) {
    const QFontMetricsF metrics(canvas.naturalFont());
    const int natural = static_cast<int>(RoundHalfAway(metrics.averageCharWidth()));
    const int width = canvas.Font().LogicalFont().Width;
    const double factor = width > 0 && natural > 0 ? static_cast<double>(width) / natural : 1.0;
    FreshMeasures fresh{std::vector<int>(static_cast<std::size_t>(text.size()), 0),
                        static_cast<int>(RoundHalfAway(metrics.ascent())),
                        static_cast<int>(RoundHalfAway(metrics.descent())), natural};
    for (qsizetype i = 0; i < text.size();) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        fresh.advances[static_cast<std::size_t>(i)] =
            static_cast<int>(RoundHalfAway(metrics.horizontalAdvance(character) * factor));
        i += character.size();
    }
    return fresh;
}

struct FontCase {
    const char16_t* face;
    int points;
    int styleBits;
    bool vertical;
    double widthFactor; // 1: the face's own width
    int cellHeight;     // above 0: a positive height, the cell height in pixels
};

const FontCase FontCases[] = {
    {u"ＭＳ 明朝", 12, 0, false, 1, 0},
    {u"ＭＳ 明朝", 12, 0, true, 1, 0},
    {u"ＭＳ ゴシック", 7, FontStyleBits::Bold, false, 1, 0},
    {u"ＭＳ Ｐゴシック", 36, FontStyleBits::Italic, true, 1, 0},
    {u"ＭＳ Ｐ明朝", 10, 0, false, 0.6, 0},
    {u"ＭＳ 明朝", 12, 0, true, 1.7, 0},
    {u"ＭＳ ゴシック", 12, 0, false, 1, 90},
    {u"Arial", 9, FontStyleBits::Underline, false, 1, 0},
};

// Half-width, full-width and small kana, punctuation that turns in vertical writing, a
// surrogate pair and a lone surrogate.
const QString Sample =
    u"〒100-0005 東京都千代田区ｱｲｳ ｧ ABCxyz「ー、。」𠮷"_qs + QChar(0xD800) + u"様"_qs;

void useFont(RecordingCanvas& canvas, const FontCase& c) {
    SetFontAttributes(&canvas.Font(), FontCharset::SHIFTJIS_CHARSET, QString::fromUtf16(c.face),
                      c.points, c.styleBits);
    if (c.cellHeight > 0)
        canvas.Font().SetHeight(c.cellHeight);
    if (c.vertical)
        SetFontVertical(canvas.Font());
    SetCanvasFontWidth(canvas, c.widthFactor);
}

// Every face of the table once, so the store has seen them all.
void expectMeasuresAsAfresh(RecordingCanvas& canvas, const char* pass) {
    for (const FontCase& c : FontCases) {
        useFont(canvas, c);
        const FreshMeasures fresh = measuredAfresh(canvas, Sample);
        const CanvasTextMetrics metrics = GetTextMetrics(canvas);
        const std::string label = pass + QString::fromUtf16(c.face).toStdString() + " " +
                                  std::to_string(c.points) + " width " +
                                  std::to_string(c.widthFactor);
        EXPECT_EQ(TextAdvances(canvas, Sample), fresh.advances) << label;
        EXPECT_EQ(metrics.ascent, fresh.ascent) << label;
        EXPECT_EQ(metrics.descent, fresh.descent) << label;
        EXPECT_EQ(TextExtent(canvas, Sample).height(), fresh.ascent + fresh.descent) << label;
        LogFont natural = canvas.Font().LogicalFont();
        natural.Width = 0;
        canvas.Font().SetLogicalFont(natural);
        EXPECT_EQ(canvas.AverageCharWidth(), fresh.averageCharWidth) << label;
    }
}

// Fills the store with other faces until none of the table's is left in it.
void evictTheTable(RecordingCanvas& canvas) {
    for (std::size_t i = 0; i < FontMeasures::MaxFaces; ++i) {
        SetFontAttributes(&canvas.Font(), FontCharset::SHIFTJIS_CHARSET, u"ＭＳ 明朝"_qs, 50, 0);
        canvas.Font().SetHeight(-1000 - static_cast<int>(i));
        TextAdvances(canvas, u"一"_qs);
    }
}

} // namespace

// Kept measures give what measuring afresh gives, on first use and from the store, for
// horizontal and vertical faces, set widths, styles and both kinds of height.
TEST(FontMeasures, KeptMeasuresEqualFreshOnes) {
    VectorPicture picture;
    RecordingCanvas canvas(picture, 600, 600);
    evictTheTable(canvas);
    expectMeasuresAsAfresh(canvas, "first use: ");
    expectMeasuresAsAfresh(canvas, "kept: ");
    evictTheTable(canvas);
    expectMeasuresAsAfresh(canvas, "after eviction: ");
}

// Recorded glyph positions and frames do not depend on whether the measures were kept.
TEST(FontMeasures, RecordedRunIsTheSameFromTheStore) {
    VectorPicture picture;
    RecordingCanvas canvas(picture, 600, 600);
    for (const FontCase& c : FontCases) {
        evictTheTable(canvas);
        useFont(canvas, c);
        picture.clear();
        ASSERT_TRUE(TextOutWide(canvas, 3000, 200, Sample));
        const auto first = std::get<GlyphRunItem>(picture.items().back()).glyphs;
        picture.clear();
        ASSERT_TRUE(TextOutWide(canvas, 3000, 200, Sample));
        const auto kept = std::get<GlyphRunItem>(picture.items().back()).glyphs;
        ASSERT_EQ(first.size(), kept.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(first[i].text, kept[i].text);
            EXPECT_EQ(first[i].toDevice, kept[i].toDevice)
                << QString::fromUtf16(c.face).toStdString() << " glyph " << i;
        }
    }
}

TEST(FontMeasures, StoreStaysBounded) {
    VectorPicture picture;
    RecordingCanvas canvas(picture, 600, 600);
    evictTheTable(canvas);
    evictTheTable(canvas);
    EXPECT_EQ(FontMeasures::storedFaces(), FontMeasures::MaxFaces);

    // More different characters than a face keeps: the table starts again, the answers stay.
    SetFontAttributes(&canvas.Font(), FontCharset::SHIFTJIS_CHARSET, u"ＭＳ 明朝"_qs, 12, 0);
    QString many;
    for (char16_t unit = 0x4E00; many.size() < qsizetype(FontMeasures::MaxCharacters) + 500;)
        many += QChar(unit++);
    EXPECT_EQ(TextAdvances(canvas, many), measuredAfresh(canvas, many).advances);
    const FontMeasures measures(canvas.Font());
    EXPECT_LE(measures.storedCharacters(), FontMeasures::MaxCharacters);
    EXPECT_GT(measures.storedCharacters(), 0u);
    EXPECT_LE(FontMeasures::storedFaces(), FontMeasures::MaxFaces);
}
