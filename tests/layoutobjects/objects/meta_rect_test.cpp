/*
 * Exercises TMetaRect through SampleText, a subclass that paints two characters and appends one
 * marker field to its record. The tests check the byte layout that SaveToStream writes and
 * LoadFromStream reads for each record version, and the stream errors on short or damaged input.
 * They also cover how the base font height scales with the page extent and fits a given space, and
 * when the cached recording is built, kept or invalidated. The recording is made at the installed
 * printer's resolution, or at 96 dpi under the fixture's empty printer list. Draw stretches it
 * onto the screen, while PreparePrint and Print place it unscaled on the page.
 */
#include "base/cp932_codec.h"
#include "base/exceptions.h"
#include "common/fonts/font_helpers.h"
#include "layoutobjects/objects/meta_rect.h"
#include "layoutobjects/rendering/text_output.h"
#include "platform/printing/fake_printer_backend.h"
#include "platform/printing/printer_service.h"
#include "tests/layoutobjects/capturing_device.h"
#include "tests/layoutobjects/objects/record_bytes.h"

#include <QPainter>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Written by SampleText after the base part of its record. Reading it back at this value shows
// that the base reader consumed exactly its own bytes.
constexpr std::int32_t NextFieldMarker = 0x5A5A1234;

// One test printer of the resolution and margins (0.1 mm) given.
std::unique_ptr<PrinterBackend> testPrinter(int dpi, PaperMargins margins = {}) {
    // Adds one fake printer with the same horizontal and vertical resolution. The caller installs
    // the returned backend with ScopedPrinterBackends.
    auto backend = std::make_unique<FakePrinterBackend>();
    PrinterDescription printer = FakePrinterBackend::describe(QStringLiteral("Test"));
    printer.dpiX = printer.dpiY = dpi;
    printer.margins = margins;
    backend->addPrinter(printer);
    return backend;
}

// Without a printer unless a test installs one.
class MetaRect : public testing::Test {
    // An empty backend list, in force for every test. Tests that need a printer build their own
    // ScopedPrinterBackends in the test body. The results at 600 and 192 dpi show that the inner
    // one is used while it lives.
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
};

// A text object that writes one line and counts how often it paints; its record has one field
// of its own after the text object's part, so tests see where that part ends.
class SampleText : public TMetaRect {
public:
    // The unscaled height. ScaleFont(1480) leaves it at -28, and ScaleFont(2970) gives trunc(-28 x
    // 2970 / 1480) = -56.
    SampleText() { BaseHeight = -28; }
    std::uint8_t GetKind() const override { return 11; }
    // Keeps the size it is handed and the font height after StartCanvasFont, so tests can read the
    // pixel size of the recording and the font scaled to it. The two characters give the two
    // glyphs the tests count.
    void PaintContent(RecordingCanvas& Canvas, const QSize& Size) override {
        ++paints;
        paintedSize = Size;
        StartCanvasFont(Canvas);
        canvasHeight = Canvas.Font().Height();
        TextOutWide(Canvas, 0, 0, u"見本"_qs);
    }
    // Reads the base part first and then the marker, in the same order SaveToStream writes them.
    void LoadFromStream(ObjectRecordReader& Stream) override {
        TMetaRect::LoadFromStream(Stream);
        nextField = Stream.readInt32();
    }
    void SaveToStream(ObjectRecordWriter& Stream) const override {
        TMetaRect::SaveToStream(Stream);
        Stream.writeInt32(NextFieldMarker);
    }

    int paints = 0;
    QSize paintedSize;
    std::int32_t canvasHeight = 0;
    std::int32_t nextField = 0;
};

TEST_F(MetaRect, RecordIsWrittenInTheNewestLayout) {
    SampleText text;
    text.SetRect({10, 20, 110, 70});
    TFont font;
    SetFontAttributes(&font, FontCharset::SHIFTJIS_CHARSET, u"ＭＳ 明朝"_qs, 12,
                      FontStyleBits::Bold);
    text.SetFont(font);
    text.SetHorizontal(1);
    ObjectRecordWriter writer;
    text.SaveToStream(writer);
    const std::string& bytes = writer.bytes();
    // The rect's four ints and the visible byte make 17. Six four-byte font and writing fields
    // (one of them the name's length) and two single bytes make 26. The name's bytes make 9 and
    // the marker makes 4.
    ASSERT_EQ(bytes.size(), 17u + 26u + 9u + 4u);
    // The 35 bytes between the visible byte and the marker, in the order the version test writes
    // them.
    EXPECT_EQ(hexBytes(std::string_view(bytes).substr(17, 35)),
              "80 00 00 00 09 00 00 00 7D 93 7D 8D DF 69 41 6D 56 0C 00 00 00 01 00 00 00 00 00 "
              "00 00 00 00 00 00 01 00");

    // Reading the record into a fresh object and writing it again must reproduce the same bytes.
    SampleText copy;
    ObjectRecordReader reader(bytes, CurrentFileVersion);
    copy.LoadFromStream(reader);
    ObjectRecordWriter again;
    copy.SaveToStream(again);
    EXPECT_EQ(again.bytes(), bytes);
    EXPECT_EQ(copy.GetRect(), (TRect{10, 20, 110, 70}));
    EXPECT_EQ(copy.GetFont().Name(), u"ＭＳ 明朝"_qs);
    EXPECT_EQ(copy.GetFont().Size(), 12);
    EXPECT_EQ(copy.nextField, NextFieldMarker);
}

// Older records lack the size index (before 600) and the upside-down byte (before 200); the
// fields after them move up.
TEST_F(MetaRect, RecordVersionGatesReadEachLayout) {
    // Each case names a version and which gated fields its record holds. The writer below emits
    // only those, in the newest layout's order.
    struct Case {
        std::int32_t version;
        bool visibleByte;
        bool sizeIndex;
        bool upsideDownByte;
    } cases[] = {
        {199, false, false, false},
        {200, false, false, true},
        {500, true, false, true},
        {600, true, true, true},
    };
    for (const Case& c : cases) {
        ObjectRecordWriter writer;
        for (const std::int32_t value : {1, 2, 301, 402})
            writer.writeInt32(value);
        // Written as 0, so a value that was read differs from the 1 expected when the byte is
        // absent.
        if (c.visibleByte)
            writer.writeByte(0);
        writer.writeInt32(128);
        WriteInvertedAnsiString(ansiFromUtf8("ＭＳ ゴシック"), writer);
        writer.writeInt32(10);
        writer.writeInt32(FontStyleBits::Italic);
        writer.writeInt32(0x0000FF);
        if (c.sizeIndex)
            writer.writeInt32(5);
        writer.writeByte(1);
        if (c.upsideDownByte)
            writer.writeByte(1);
        // Lands where SampleText reads its own field. A gated field read when absent, or skipped
        // when present, would shift this and misread the marker.
        writer.writeInt32(NextFieldMarker);

        SampleText text;
        ObjectRecordReader reader(writer.bytes(), c.version);
        text.LoadFromStream(reader);
        SCOPED_TRACE(c.version);
        EXPECT_EQ(text.GetRect(), (TRect{1, 2, 301, 402}));
        EXPECT_EQ(text.GetVisible(), c.visibleByte ? 0 : 1);
        EXPECT_EQ(text.GetFont().Name(), u"ＭＳ ゴシック"_qs);
        EXPECT_EQ(text.GetFont().Size(), 10);
        EXPECT_TRUE(text.GetFont().Style().fsItalic);
        EXPECT_EQ(text.GetFont().Color(), 0x0000FFu);
        EXPECT_EQ(text.GetFontSizeIndex(), c.sizeIndex ? 5 : 0);
        EXPECT_EQ(text.GetHorizontal(), 1);
        EXPECT_EQ(text.GetUpsideDown(), c.upsideDownByte ? 1 : 0);
        EXPECT_EQ(text.nextField, NextFieldMarker);
        // Nothing is left over, so the reader took exactly what this version's record holds.
        EXPECT_EQ(reader.remaining(), 0u);
    }
}

TEST_F(MetaRect, ShortRecordOrDamagedCountStopsTheRead) {
    SampleText text;
    text.SetRect({10, 20, 110, 70});
    ObjectRecordWriter writer;
    text.SaveToStream(writer);
    const std::string bytes = writer.bytes();
    // Cuts inside the first rect field (3), inside the first font field after the visible byte (17
    // + 3 = 20), and five bytes short of the end, which drops the marker and the upside-down byte.
    for (const std::size_t length : {std::size_t{3}, std::size_t{20}, bytes.size() - 5}) {
        SampleText target;
        ObjectRecordReader reader(std::string_view(bytes).substr(0, length), CurrentFileVersion);
        EXPECT_THROW(target.LoadFromStream(reader), EStreamError) << length;
    }
    ObjectRecordWriter huge;
    // A string length far beyond the three bytes that follow must end in EStreamError.
    huge.writeInt32(0x7FFFFFFF);
    huge.writeBytes("abc");
    ObjectRecordReader reader(huge.bytes(), CurrentFileVersion);
    EXPECT_THROW(ReadInvertedAnsiString(reader), EStreamError);
}

TEST_F(MetaRect, HeightsScaleWithThePaper) {
    SampleText text;
    text.ScaleFont(1480);
    EXPECT_EQ(text.GetScaledHeight(), -28);
    text.ScaleFont(2970);
    EXPECT_EQ(text.GetScaledHeight(), -56);
    const std::int32_t previous = PageExtent();
    // ResetFontSize rescales from the extent current at the call. The shared extent is put back
    // before the assertion, and the height already computed stays.
    SetPageExtent(2100);
    text.ResetFontSize();
    SetPageExtent(previous);
    EXPECT_EQ(text.GetScaledHeight(), -39); // trunc(-28 x 2100 / 1480)
}

TEST_F(MetaRect, FitFontHeight) {
    constexpr int big = std::numeric_limits<int>::max();
    struct Case {
        int available;
        int needed;
        bool allowGrow;
        bool fits;
        std::int32_t height; // starting from -40
    } cases[] = {
        {100, 200, false, true, -20}, // shrinks in proportion
        {100, 0, false, true, -40},   // an empty text fits as it is
        {0, 0, false, true, -40},     {100, -5, true, true, -40},
        {-10, 100, false, true, -40},                               // no room at all: left as it is
        {0, 100, false, false, -40},                                // the font would vanish
        {1, 100, false, false, -40},  {300, 100, false, true, -40}, // fits without growing
        {300, 100, true, true, -120},                               // grows to fill the room
        {big, 1, true, true, -32767}, // grows no further than a font can be built
    };
    for (const Case& c : cases) {
        VectorPicture picture;
        RecordingCanvas canvas(picture, 600, 600);
        // Each case starts from a fresh canvas whose font height is -40. The first case shrinks in
        // proportion: -40 x 100 / 200 = -20.
        canvas.Font().SetHeight(-40);
        SampleText text;
        EXPECT_EQ(text.FitFontHeight(canvas, c.available, c.needed, c.allowGrow), c.fits)
            << c.available << "/" << c.needed;
        EXPECT_EQ(canvas.Font().Height(), c.height) << c.available << "/" << c.needed;
    }
}

// The cache is laid out at the printer's resolution in a square of the longer side, with the
// font at the printer's pixels.
TEST_F(MetaRect, ContentIsRecordedAtThePrintersResolution) {
    // At 600 dpi each of the rect's units is 600 / 96 = 6.25 pixels. So 96 x 48 becomes 600 x 300,
    // recorded in a metafile 600 square.
    const ScopedPrinterBackends printer(testPrinter(600));
    SampleText text;
    text.SetRect({0, 0, 96, 48});
    text.ScaleFont(1480);
    text.UpdateCache(false);
    ASSERT_TRUE(text.IsCacheValid());
    EXPECT_EQ(text.paintedSize, QSize(600, 300));
    EXPECT_EQ(text.GetMetafile().width(), 600);
    EXPECT_EQ(text.GetMetafile().height(), 600);
    EXPECT_EQ(text.canvasHeight, -175); // trunc(600 x -28 / 96)
    EXPECT_EQ(text.GetMetafile().glyphs().size(), 2u);

    // 12 points at 600 dpi is 12 x 600 / 72 = 100 pixels, which takes the place of the scaled base
    // height.
    text.SetFontSizeIndex(6); // 12 points
    text.UpdateCache(false);
    EXPECT_EQ(text.canvasHeight, -100);
}

TEST_F(MetaRect, WithoutPrinterContentIsRecordedAt96Dpi) {
    // With no printer the recording stays at 96 dpi, so the painted size equals the rect and the
    // font keeps its scaled height.
    SampleText text;
    text.SetRect({0, 0, 50, 80});
    text.ScaleFont(1480);
    text.UpdateCache(false);
    EXPECT_EQ(text.paintedSize, QSize(50, 80));
    EXPECT_EQ(text.canvasHeight, -28);
}

TEST_F(MetaRect, MoveKeepsTheCacheAndResizeRebuildsIt) {
    // The first Draw builds the cache. Later draws reuse it until the size changes, and
    // UpdateCache(true) repaints regardless.
    SampleText text;
    text.SetRect({10, 10, 110, 60});
    QImage image(200, 200, QImage::Format_ARGB32);
    QPainter painter(&image);
    text.Draw(painter, 0, 0);
    ASSERT_EQ(text.paints, 1);
    text.Draw(painter, 0, 0);
    EXPECT_EQ(text.paints, 1);
    text.SetScreenRect({20, 30, 120, 80}); // moved, same size
    text.Draw(painter, 0, 0);
    EXPECT_EQ(text.paints, 1);
    text.SetScreenRect({20, 30, 121, 80}); // one pixel wider
    text.Draw(painter, 0, 0);
    EXPECT_EQ(text.paints, 2);
    text.UpdateCache(true);
    EXPECT_EQ(text.paints, 3);

    // Every change of content, font, size or clip invalidates it.
    const auto invalidates = [&text](const std::function<void()>& change) {
        text.UpdateCache(false);
        change();
        return !text.IsCacheValid();
    };
    EXPECT_TRUE(invalidates([&] { text.SetRect({0, 0, 50, 50}); }));
    EXPECT_TRUE(invalidates([&] { text.SetFont(TFont()); }));
    EXPECT_TRUE(invalidates([&] { text.SetHorizontal(1); }));
    EXPECT_FALSE(invalidates([&] { text.SetHorizontal(1); }));
    EXPECT_TRUE(invalidates([&] { text.SetUpsideDown(1); }));
    EXPECT_TRUE(invalidates([&] { text.SetFontSizeIndex(3); }));
    EXPECT_FALSE(invalidates([&] { text.SetFontSizeIndex(3); }));
    EXPECT_TRUE(invalidates([&] { text.ClearContent(); }));
    // With no clip side set, the position does not affect the recording.
    EXPECT_FALSE(invalidates([&] { text.SetClipPos(5); })); // no clip side
    EXPECT_TRUE(invalidates([&] { text.SetClipSide(1); }));
    EXPECT_TRUE(invalidates([&] { text.SetClipPos(6); }));
}

TEST_F(MetaRect, EmptyRectangleRecordsNothing) {
    SampleText text;
    // Left equals right, so the width is zero. Even a forced update paints nothing and leaves the
    // metafile empty.
    text.SetRect({10, 10, 10, 60});
    text.UpdateCache(true);
    EXPECT_EQ(text.paints, 0);
    EXPECT_FALSE(text.IsCacheValid());
    EXPECT_TRUE(text.GetMetafile().isEmpty());
}

// A clip side keeps one part of the content, measured from the object's own edge.
TEST_F(MetaRect, ClipSideClipsTheContent) {
    // At 192 dpi one unit is two pixels. Side 1 at 40 keeps (40 - 10) x 2 = 60 pixels from the
    // left, and side 3 keeps the rest from 60 to 200. Sides 2 and 4 do the same downward with (30
    // - 10) x 2 = 40. The kept area spans the whole 200-pixel square the other way.
    const ScopedPrinterBackends printer(testPrinter(192));
    struct Case {
        std::uint8_t side;
        std::int32_t pos;
        QRect kept;
    } cases[] = {
        {1, 40, {0, 0, 60, 200}},
        {3, 40, {60, 0, 140, 200}},
        {2, 30, {0, 0, 200, 40}},
        {4, 30, {0, 40, 200, 160}},
        // A clip line far outside the object keeps all of it, whatever the distance.
        {3, INT32_MIN, {0, 0, 200, 200}},
        {2, INT32_MAX, {0, 0, 200, 200}},
    };
    for (const Case& c : cases) {
        SampleText text;
        text.SetRect({10, 10, 110, 60}); // 200 x 100 printer pixels
        text.SetClipSide(c.side);
        text.SetClipPos(c.pos);
        text.UpdateCache(false);
        // The clip is expected as the first item of the recording.
        const auto& first = text.GetMetafile().items().front();
        ASSERT_TRUE(std::holds_alternative<ClipItem>(first));
        EXPECT_EQ(std::get<ClipItem>(first).clip->boundingRect(), QRectF(c.kept)) << int(c.side);
    }
}

// The screen shows the cache stretched into the square of the longer side; the printer gets it
// unscaled at the print rectangle.
TEST_F(MetaRect, DrawStretchesAndPrintPlaysUnscaled) {
    // The margins are in 0.1 mm and give the page positive printable-area offsets, which the print
    // rectangle subtracts.
    const ScopedPrinterBackends printer(testPrinter(600, {50, 40, 0, 0}));
    const DeviceMetrics page = printerService().metrics();
    ASSERT_GT(page.offsetX, 0);
    ASSERT_GT(page.offsetY, 0);
    SampleText text;
    // The zoom acts only on the screen. The rect's 96 x 48 units become 192 x 96 pixels, and its
    // corner 48, 96 becomes 96, 192 before the Draw offset 3, 4 is added.
    text.SetZoom(2.0);
    text.SetRect({48, 96, 144, 144}); // 600 x 300 printer pixels, square 600
    text.UpdateCache(false);
    const std::vector<GlyphListing> recorded = text.GetMetafile().glyphs();
    ASSERT_EQ(recorded.size(), 2u);

    CapturingDevice screen;
    {
        QPainter painter(&screen);
        text.Draw(painter, 3, 4);
    }
    ASSERT_EQ(screen.engine.texts.size(), 2u);
    const double scale = (192.0 + 1) / 600; // screen square 192 wide
    const QPointF screenOrigin(96 + 3, 192 + 4);
    EXPECT_NEAR(screen.engine.texts[1].second.x(),
                screenOrigin.x() + recorded[1].position.x() * scale, 1e-6);
    EXPECT_NEAR(screen.engine.texts[1].second.y(),
                screenOrigin.y() + recorded[1].position.y() * scale, 1e-6);

    // The print rectangle is the rect at 6.25 pixels per unit, 300, 600, 900, 900, less the page
    // offsets. The zoom plays no part.
    text.PreparePrint(QPoint(0, 0), false);
    const TRect onPage{300 - page.offsetX, 600 - page.offsetY, 900 - page.offsetX,
                       900 - page.offsetY};
    EXPECT_EQ(text.GetPrintRect(), onPage);
    CapturingDevice paper;
    {
        QPainter painter(&paper);
        text.Print(painter, 10, 20);
    }
    ASSERT_EQ(paper.engine.texts.size(), 2u);
    // Each glyph lands at the print rectangle's corner plus the Print offset plus its recorded
    // position, unscaled.
    EXPECT_EQ(paper.engine.texts[1].second,
              QPointF(onPage.Left + 10, onPage.Top + 20) + recorded[1].position);
}

TEST_F(MetaRect, AssignTakesFontAndWritingButNotTheSizeIndex) {
    SampleText source;
    source.SetRect({1, 2, 30, 40});
    TFont font;
    SetFontAttributes(&font, FontCharset::SHIFTJIS_CHARSET, u"ＭＳ ゴシック"_qs, 20, 0);
    source.SetFont(font);
    source.ScaleFont(2970);
    source.SetHorizontal(1);
    source.SetUpsideDown(1);
    source.SetFontSizeIndex(4);
    SampleText target;
    // Assign copies the rect, the font with its scaled height, and both writing flags. The size
    // index stays at 0 and the target's cache is not valid.
    target.Assign(source);
    EXPECT_EQ(target.GetRect(), source.GetRect());
    EXPECT_EQ(target.GetFont().Name(), u"ＭＳ ゴシック"_qs);
    EXPECT_EQ(target.GetScaledHeight(), -56);
    EXPECT_EQ(target.GetHorizontal(), 1);
    EXPECT_EQ(target.GetUpsideDown(), 1);
    EXPECT_EQ(target.GetFontSizeIndex(), 0);
    EXPECT_FALSE(target.IsCacheValid());
}

} // namespace
