/*
 * Checks the free-text object TWordRect in two ways. Its record is loaded at several file versions
 * and saved back byte for byte. Its layout is read from the VectorPicture that UpdateCache builds
 * and GetMetafile returns. The layout tests vary lines, frame, font size index, alignment, wrap
 * and line spacing, then measure glyph cells, glyph counts and distinct baselines to see where
 * text lands and when it wraps, shrinks, is cut or vanishes.
 */
#include "base/cp932_codec.h"
#include "base/exceptions.h"
#include "common/fonts/font_helpers.h"
#include "layoutobjects/objects/word_rect.h"
#include "platform/printing/printer_service.h"
#include "tests/layoutobjects/objects/record_bytes.h"
#include "tests/layoutobjects/printer/fake_printers.h"
#include "tests/support/time_limit.h"

#include <QFontMetricsF>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>

namespace {

// Laid out at 96 dpi without a printer: the margins are 4 pixels.
class WordRect : public testing::Test {
    // Installs an empty printer backend list for the life of each test, so layout does not depend
    // on the printers of the machine running it.
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
};

TFont sampleFont() {
    TFont font;
    SetFontAttributes(&font, FontCharset::SHIFTJIS_CHARSET, u"ＭＳ 明朝"_qs, 12, 0);
    return font;
}

std::unique_ptr<TWordRect> freeText(const QStringList& lines, TRect rect, bool horizontal) {
    auto text = std::make_unique<TWordRect>();
    text->SetFont(sampleFont());
    text->SetHorizontal(horizontal ? 1 : 0);
    text->SetLineCount(static_cast<std::int32_t>(lines.size()));
    for (int i = 0; i < lines.size(); ++i)
        text->SetLine(i, lines[i]);
    text->SetRect(rect);
    return text;
}

// Where the recorded characters stand: each glyph's cell (advance by ascent + descent) mapped
// to the picture, joined.
QRectF cellsOf(const VectorPicture& picture) {
    QRectF all;
    for (const PictureItem& item : picture.items()) {
        const auto* run = std::get_if<GlyphRunItem>(&item);
        if (!run)
            continue;
        // Each cell rises from the baseline at y 0 by the ascent and falls by the descent. Mapping
        // it through toDevice places it wherever the glyph was drawn. With no glyph runs the
        // result is an empty rectangle.
        const QFontMetricsF metrics(run->font);
        for (const RecordedGlyph& glyph : run->glyphs) {
            const QRectF cell(0, -metrics.ascent(), metrics.horizontalAdvance(glyph.text),
                              metrics.ascent() + metrics.descent());
            all = all.united(glyph.toDevice.mapRect(cell));
        }
    }
    return all;
}

int glyphCount(const VectorPicture& picture) {
    return static_cast<int>(picture.glyphs().size());
}

// The distinct baselines of horizontal text: one per output line.
std::set<int> baselines(const VectorPicture& picture) {
    std::set<int> rows;
    for (const GlyphListing& glyph : picture.glyphs())
        rows.insert(qRound(glyph.position.y()));
    return rows;
}

const VectorPicture& painted(TWordRect& text) {
    text.UpdateCache(true);
    return text.GetMetafile();
}

// The text object's own part of a record, as it was written at Version: rectangle, visibility
// from 201, font, size index from 600, direction, upside-down from 200.
void writeHead(ObjectRecordWriter& w, std::int32_t version) {
    for (const std::int32_t v : {10, 20, 110, 70})
        w.writeInt32(v);
    if (version > 200)
        w.writeByte(1);
    w.writeInt32(128);
    WriteInvertedAnsiString(toAnsi(u"ＭＳ 明朝"_qs), w);
    w.writeInt32(12);
    w.writeInt32(0);
    w.writeInt32(0x0000FF);
    if (version >= 600)
        w.writeInt32(4);
    w.writeByte(1);
    if (version >= 200)
        w.writeByte(0);
}

TEST_F(WordRect, OlderRecordsReadThroughTheirGates) {
    // Version 199 records hold no size index, width ratio or line-space byte, so loading them
    // leaves 0, 100 and 3. From 200 on, size index 7 and line space 2 come from the record, and
    // from 400 on the width ratio 80 does too.
    struct Case {
        std::int32_t version;
        std::int32_t sizeIndex;
        std::int32_t widthRatio;
        std::uint8_t lineSpace;
    } cases[] = {
        {199, 0, 100, 3}, {300, 7, 100, 2}, {400, 7, 80, 2}, {500, 7, 80, 2}, {501, 7, 80, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ObjectRecordWriter w;
        writeHead(w, c.version);
        const QStringList lines = {u"春の"_qs, u"お知らせ"_qs};
        w.writeInt32(2);
        for (const QString& line : lines) {
            // Lines switch from ANSI to wide strings at version 501, so the 500 and 501 cases sit
            // on either side of that gate.
            if (c.version >= 501)
                WriteInvertedWideString(line, w);
            else
                WriteInvertedAnsiString(toAnsi(line), w);
        }
        if (c.version >= 200)
            w.writeInt32(7);
        if (c.version >= 400)
            w.writeInt32(80);
        w.writeInt32(5);
        w.writeByte(1);
        if (c.version >= 200)
            w.writeByte(2);
        w.writeBytes(fromHex("01 01 00 01 02 FF 00 00 00 00 FF 00 00"));
        // Reading this value back at the end proves the load took exactly the record's bytes, no
        // more and no fewer.
        w.writeInt32(0x12345678); // the next record

        ObjectRecordReader r(w.bytes(), c.version);
        TWordRect text;
        text.LoadFromStream(r);
        EXPECT_EQ(text.GetLines(), lines);
        EXPECT_EQ(text.GetFontSizeIndex(), c.sizeIndex);
        EXPECT_EQ(text.GetWidthRatio(), c.widthRatio);
        EXPECT_EQ(text.GetAlignment(), 5);
        EXPECT_EQ(text.GetWrap(), 1);
        EXPECT_EQ(text.GetLineSpace(), c.lineSpace);
        EXPECT_EQ(text.GetFrame().GetBorder(), 1);
        EXPECT_EQ(text.GetFrame().GetWidthIndex(), 2);
        EXPECT_EQ(text.GetFrame().GetFillColor(), 0xFF00);
        EXPECT_EQ(r.readInt32(), 0x12345678);
    }
}

TEST_F(WordRect, RecordRoundTripsByteForByte) {
    // An empty line and a character that needs a surrogate pair must both survive the round trip.
    auto text = freeText({u"一行目"_qs, QString(), u"𠮷野家"_qs}, {10, 20, 210, 120}, true);
    text->SetFontSizeIndex(25);
    text->SetWidthRatio(150);
    text->SetAlignment(7);
    text->SetWrap(1);
    text->SetLineSpace(4);
    text->GetFrame().SetBorder(1);
    text->GetFrame().SetDoubleLine(1);
    text->GetFrame().SetBorderColor(0x0000FF);
    ObjectRecordWriter first;
    text->SaveToStream(first);

    TWordRect copy;
    ObjectRecordReader r(first.bytes(), CurrentFileVersion);
    copy.LoadFromStream(r);
    EXPECT_EQ(r.remaining(), 0u);
    ObjectRecordWriter second;
    copy.SaveToStream(second);
    EXPECT_EQ(hexBytes(second.bytes()), hexBytes(first.bytes()));
    EXPECT_EQ(copy.GetFontSizeIndex(), 25);
    // The tail checked next is 23 bytes: ratio 150 (0x96) and alignment 7 as int32 values, wrap
    // and line spacing as one byte each, then 13 frame bytes, so 4 + 4 + 1 + 1 + 13.
    EXPECT_EQ(copy.GetLines().at(2), u"𠮷野家"_qs);
    // The free text's own part: ratio, alignment, wrap, line spacing, then the frame.
    EXPECT_EQ(hexBytes(first.bytes().substr(first.bytes().size() - 23)),
              "96 00 00 00 07 00 00 00 01 04 01 00 01 00 00 FF 00 00 00 00 00 00 00");
}

TEST_F(WordRect, DamagedLineCountStopsTheRead) {
    ObjectRecordWriter w;
    writeHead(w, 600);
    // The line count has no line data after it, and the load is expected to throw EStreamError.
    w.writeInt32(0x7FFFFFFF);
    TWordRect text;
    ObjectRecordReader r(w.bytes(), 600);
    EXPECT_THROW(text.LoadFromStream(r), EStreamError);
}

// A line of "一" stands in the corner the alignment names, in both writings.
TEST_F(WordRect, AlignmentPutsTheTextInItsCorner) {
    // In both writings, alignment 0 puts the text top right, 2 top left, 6 bottom right and 8
    // bottom left. With 4-pixel margins in a 300-pixel frame, the edges land at 4 or 296, give or
    // take 2.
    struct Case {
        bool horizontal;
        std::int32_t alignment;
        bool right;  // else at the left margin
        bool bottom; // else at the top margin
    } cases[] = {
        {true, 0, true, false},   {true, 2, false, false}, {true, 8, false, true},
        {true, 6, true, true},    {false, 0, true, false}, {false, 8, false, true},
        {false, 2, false, false}, {false, 6, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << " " << c.alignment);
        auto text = freeText({u"一二"_qs}, {0, 0, 300, 300}, c.horizontal);
        text->SetFontSizeIndex(10); // 16 points
        text->SetAlignment(c.alignment);
        const QRectF cells = cellsOf(painted(*text));
        ASSERT_FALSE(cells.isEmpty());
        EXPECT_NEAR(c.right ? cells.right() : cells.left(), c.right ? 296 : 4, 2);
        EXPECT_NEAR(c.bottom ? cells.bottom() : cells.top(), c.bottom ? 296 : 4, 2);
    }
}

TEST_F(WordRect, LineSpaceZeroSpreadsTheLinesOverTheFrame) {
    // With line spacing 0, three lines span the frame from 4 down to 296, while a single line
    // stays near the top. Spacing 3 packs the three lines so they end above 120.
    auto three = freeText({u"一"_qs, u"二"_qs, u"三"_qs}, {0, 0, 300, 300}, true);
    three->SetFontSizeIndex(10);
    const QRectF spread = cellsOf(painted(*three));
    EXPECT_NEAR(spread.top(), 4, 2);
    EXPECT_NEAR(spread.bottom(), 296, 2);

    auto one = freeText({u"一"_qs}, {0, 0, 300, 300}, true);
    one->SetFontSizeIndex(10);
    const QRectF single = cellsOf(painted(*one));
    EXPECT_NEAR(single.top(), 4, 2);
    EXPECT_LT(single.bottom(), 60);

    three->SetLineSpace(3);
    EXPECT_LT(cellsOf(painted(*three)).bottom(), 120);
}

TEST_F(WordRect, AutomaticSizeWithWrapShrinksOrBreaks) {
    const QString line = u"あいうえおかきくけこさしすせそ"_qs;
    auto wide = freeText({line}, {0, 0, 600, 60}, true);
    wide->SetWrap(1);
    EXPECT_EQ(baselines(painted(*wide)).size(), 1u);
    EXPECT_EQ(glyphCount(wide->GetMetafile()), line.size());

    // An 80-pixel-wide frame forces more than two rows with no glyph lost, and every cell ends
    // left of 77, within the right margin at 76 plus rounding.
    auto tall = freeText({line}, {0, 0, 80, 600}, true);
    tall->SetWrap(1);
    EXPECT_GT(baselines(painted(*tall)).size(), 2u);
    EXPECT_EQ(glyphCount(tall->GetMetafile()), line.size());
    EXPECT_LE(cellsOf(tall->GetMetafile()).right(), 77);

    // Without wrapping the same line only shrinks.
    tall->SetWrap(0);
    EXPECT_EQ(baselines(painted(*tall)).size(), 1u);
}

// A column narrower than one character at the size the frame's height allows: breaking cannot
// help any more, so the font shrinks until the characters fit or vanish.
TEST(WordRectFit, AutomaticSizeWithWrapEndsInAColumnNarrowerThanACharacter) {
    const struct {
        const char16_t* text;
        TRect rect;
    } cases[] = {
        {u"あいうえお", {0, 0, 40, 300}},
        {u"あ", {0, 0, 20, 200}},
        {u"あいうえお", {0, 0, 300, 40}},
        {u"あ", {0, 0, 200, 20}},
    };
    for (const bool atPrinter : {false, true}) {
        // Laid out at 96 dpi without a printer, or at the 600 dpi of printer "A".
        FakePrinters printers;
        printers.backend->setDefaultPrinter("A");
        // The optional holds the empty backend list only in the 96 dpi pass, and it ends with that
        // iteration.
        std::optional<ScopedPrinterBackends> none;
        if (atPrinter)
            printers.install();
        else
            none.emplace(std::vector<std::unique_ptr<PrinterBackend>>{});
        for (const auto& c : cases) {
            const QString line = QString::fromUtf16(c.text);
            for (const bool horizontal : {true, false}) {
                SCOPED_TRACE(line.toStdString() + " " + std::to_string(c.rect.Right) + "x" +
                             std::to_string(c.rect.Bottom) + (horizontal ? " across" : " down") +
                             (atPrinter ? " at 600 dpi" : " at 96 dpi"));
                auto text = freeText({line}, c.rect, horizontal);
                text->SetWrap(1);
                // The time limit bounds the shrinking, which must end even when no size fits. A
                // count of at most the text length lets characters vanish but never repeat.
                const TimeLimit limit(20);
                EXPECT_LE(glyphCount(painted(*text)), line.size());
            }
        }
    }
}

TEST_F(WordRect, FixedSizeCutsOrWrapsAtTheFrame) {
    auto text = freeText({u"あいうえおかきくけこ"_qs, u"さしす"_qs}, {0, 0, 100, 300}, true);
    text->SetFontSizeIndex(9); // 15 points = 20 pixels: four characters a line
    // Without wrap each line is cut at the frame: 4 of the first line's 10 characters plus all 3
    // of the second, 7 glyphs.
    EXPECT_EQ(glyphCount(painted(*text)), 4 + 3);
    text->SetWrap(1);
    // With wrap the first line splits 4 + 4 + 2, so all 13 glyphs show on three rows plus one row
    // for the second line.
    EXPECT_EQ(glyphCount(painted(*text)), 13);
    EXPECT_EQ(baselines(text->GetMetafile()).size(), 4u);
}

// Wrapping keeps a half-width kana with its "ﾞ" or "ﾟ": at any frame width no line begins with
// the mark, and the lines together give the whole text.
TEST_F(WordRect, WrappingNeverPartsAHalfWidthKanaFromItsVoicedMark) {
    const QString line = u"ｸﾞﾗﾝﾄﾞﾒｿﾞﾝﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞ"_qs;
    int wrapped = 0;
    for (int width = 40; width <= 160; width += 3) {
        SCOPED_TRACE("width " + std::to_string(width));
        auto text = freeText({line}, {0, 0, width, 400}, true);
        text->SetFontSizeIndex(9);
        text->SetWrap(1);
        // The map orders rows by baseline from top to bottom, and sorting each row's (x, text)
        // pairs gives reading order.
        std::map<int, std::vector<std::pair<double, QString>>> rows; // by baseline, by x
        for (const GlyphListing& glyph : painted(*text).glyphs())
            rows[qRound(glyph.position.y())].emplace_back(glyph.position.x(), glyph.text);
        QString shown;
        for (auto& [baseline, glyphs] : rows) {
            std::sort(glyphs.begin(), glyphs.end());
            QString row;
            for (const auto& glyph : glyphs)
                row += glyph.second;
            EXPECT_FALSE(row.startsWith(u'ﾞ') || row.startsWith(u'ﾟ')) << row.toStdString();
            shown += row;
        }
        // The rows joined in order must equal the line, so wrapping neither drops nor repeats a
        // glyph.
        EXPECT_EQ(shown, line);
        wrapped += rows.size() > 1 ? 1 : 0;
    }
    // More than 10 of the 41 widths must actually wrap, so the mark check runs on real breaks.
    EXPECT_GT(wrapped, 10);
}

TEST_F(WordRect, WhatDrawsWhenTheTextCannotShow) {
    auto tooLarge = freeText({u"大"_qs}, {0, 0, 100, 40}, true);
    tooLarge->SetFontSizeIndex(27); // 72 points in a frame 40 high
    tooLarge->GetFrame().SetBorder(1);
    const VectorPicture& framed = painted(*tooLarge);
    // 72-point text cannot fit a frame 40 high, so no glyph is drawn, yet the border still leaves
    // the picture non-empty.
    EXPECT_EQ(glyphCount(framed), 0);
    EXPECT_FALSE(framed.isEmpty());

    auto empty = freeText({}, {0, 0, 100, 40}, false);
    empty->GetFrame().SetBorder(1);
    empty->GetFrame().SetFill(1);
    empty->GetFrame().SetFillColor(0x00FFFF);
    const VectorPicture& blank = painted(*empty);
    EXPECT_EQ(glyphCount(blank), 0);
    // Border and fill come out as one path item. The colour value keeps red in its lowest byte, so
    // 0x00FFFF fills as QColor(255, 255, 0).
    ASSERT_EQ(blank.items().size(), 1u);
    EXPECT_EQ(std::get<PathItem>(blank.items().front()).brush.color(), QColor(255, 255, 0));
}

TEST_F(WordRect, SettersInvalidateTheCacheOnlyOnChange) {
    auto text = freeText({u"一"_qs}, {0, 0, 100, 100}, true);
    painted(*text);
    text->SetAlignment(0);
    text->SetLine(5, u"x"_qs);
    EXPECT_TRUE(text->IsCacheValid());
    text->GetFrame().SetFillColor(1);
    EXPECT_FALSE(text->IsCacheValid());
    painted(*text);
    // Growing to two lines invalidates the cache, and the new line reads back empty, replacing the
    // "?" held in second.
    text->SetLineCount(2);
    EXPECT_FALSE(text->IsCacheValid());
    QString second = u"?"_qs;
    text->GetLine(1, second);
    EXPECT_TRUE(second.isEmpty());
}

} // namespace
