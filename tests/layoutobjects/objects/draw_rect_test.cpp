/*
 * Checks the rectangle behaviour shared by every page object through SampleObject, a minimal
 * subclass whose record adds one int32 after the common header. Because of that int32, each test
 * can see that the base reads exactly its own bytes and leaves the rest to the subclass. The tests
 * cover the header layout and its older form without a visible byte, clamping of damaged
 * coordinates and saturation of sizes, and how zoom links the design and screen rectangles. They
 * also cover hit zones and cursors, separator normalisation in names, and print rectangles at a
 * fake printer's resolution.
 */
#include "base/exceptions.h"
#include "layoutobjects/objects/draw_rect.h"
#include "platform/printing/fake_printer_backend.h"
#include "platform/printing/printer_service.h"
#include "tests/layoutobjects/objects/record_bytes.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// The smallest page object: its record has one int32 of its own after the common header.
class SampleObject : public TDrawRect {
public:
    std::uint8_t GetKind() const override { return 12; }
    void Draw(QPainter&, int, int) override {}
    void Print(QPainter&, int, int) override {}
    // The base reads the common header first and leaves the reader at the subclass's own int32, so
    // this order must match SaveToStream's; swapped, own would be taken from the rectangle bytes.
    void LoadFromStream(ObjectRecordReader& Stream) override {
        TDrawRect::LoadFromStream(Stream);
        own = Stream.readInt32();
    }
    void SaveToStream(ObjectRecordWriter& Stream) const override {
        TDrawRect::SaveToStream(Stream);
        Stream.writeInt32(own);
    }
    std::int32_t own = 0;
};

// Calling TDrawRect::SaveToStream by its qualified name skips the override, so only the common
// header is written and own is left out.
std::string headerBytes(const TDrawRect& object) {
    ObjectRecordWriter writer;
    object.TDrawRect::SaveToStream(writer);
    return writer.bytes();
}

TEST(DrawRect, HeaderIsTheRectangleAndTheVisibleByte) {
    SampleObject object;
    object.SetRect({10, 20, 110, 70});
    // Four little-endian int32 coordinates, 10 (0A), 20 (14), 110 (6E) and 70 (46), then 01 for
    // the visible flag of an object never hidden: 17 bytes in all.
    EXPECT_EQ(hexBytes(headerBytes(object)), "0A 00 00 00 14 00 00 00 6E 00 00 00 46 00 00 00 01");
}

TEST(DrawRect, OldRecordsHaveNoVisibleByte) {
    const std::string record = fromHex("0A 00 00 00 14 00 00 00 6E 00 00 00 46 00 00 00 "
                                       "07 00 00 00");
    SampleObject object;
    // Hidden beforehand so the checks below show that an old record sets the flag to 1 instead of
    // leaving it as it was.
    object.SetVisible(0);
    // At version 200 the 16 rectangle bytes are followed straight away by the subclass's 07 00 00
    // 00.
    ObjectRecordReader old(record, 200);
    object.LoadFromStream(old);
    EXPECT_EQ(object.GetRect(), (TRect{10, 20, 110, 70}));
    EXPECT_EQ(object.GetVisible(), 1);
    EXPECT_EQ(object.own, 7);
    // Nothing left over proves the base took exactly 16 bytes at this version.
    EXPECT_EQ(old.remaining(), 0u);

    // The same bytes at a newer version: the 17th byte is the visible byte.
    const std::string current = fromHex("0A 00 00 00 14 00 00 00 6E 00 00 00 46 00 00 00 00 "
                                        "07 00 00 00");
    // Version 201 reads the byte after the rectangle as the flag, here 00, and own still comes out
    // as 7.
    ObjectRecordReader newer(current, 201);
    object.LoadFromStream(newer);
    EXPECT_EQ(object.GetVisible(), 0);
    EXPECT_EQ(object.own, 7);
}

// Extreme values of a damaged record are held within the design bounds, so widths, heights and
// printer sizes never leave 32 bits.
TEST(DrawRect, ExtremeRectangleOfARecordIsBounded) {
    // Each coordinate is INT32_MIN or INT32_MAX in little-endian order: left and bottom the
    // minimum, top and right the maximum.
    const std::string record = fromHex("00 00 00 80 FF FF FF 7F FF FF FF 7F 00 00 00 80 01 "
                                       "07 00 00 00");
    SampleObject object;
    ObjectRecordReader reader(record, CurrentFileVersion);
    object.LoadFromStream(reader);
    const TRect bound{-MaxDesignCoordinate, MaxDesignCoordinate, MaxDesignCoordinate,
                      -MaxDesignCoordinate};
    // Each coordinate is clamped to plus or minus MaxDesignCoordinate; the bottom ends above the
    // top, so the rectangle is empty while its width is 2 * MaxDesignCoordinate.
    EXPECT_EQ(object.GetRect(), bound);
    EXPECT_EQ(object.GetRect().Width(), 2 * MaxDesignCoordinate);
    EXPECT_TRUE(object.GetRect().IsEmpty());
    EXPECT_EQ(DesignToDevice(2 * MaxDesignCoordinate, 2400), 204800);

    // Sizes of rectangles made in code saturate instead of wrapping.
    const TRect widest{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    // The true width, INT32_MAX - INT32_MIN, is 2^32 - 1 and does not fit, so Width and Height
    // stop at INT32_MAX.
    EXPECT_EQ(widest.Width(), INT32_MAX);
    EXPECT_EQ(widest.Height(), INT32_MAX);
    // Going the other way, INT32_MIN - INT32_MAX stops at INT32_MIN.
    EXPECT_EQ((TRect{INT32_MAX, 0, INT32_MIN, 0}).Width(), INT32_MIN);
    EXPECT_EQ(DesignToDevice(INT32_MAX, 1200), INT32_MAX);
    EXPECT_EQ(DesignToDevice(INT32_MIN, 1200), INT32_MIN);
}

TEST(DrawRect, ShortRecordRaisesAndKeepsTheEarlierValues) {
    SampleObject object;
    object.SetRect({1, 2, 3, 4});
    // Eleven bytes: the third coordinate is cut off after two of its four bytes.
    const std::string record = fromHex("0A 00 00 00 14 00 00 00 6E 00 00");
    ObjectRecordReader reader(record, CurrentFileVersion);
    EXPECT_THROW(object.LoadFromStream(reader), EStreamError);
    // The earlier rectangle survives whole, so the coordinates read before the failure are not
    // written into the object.
    EXPECT_EQ(object.GetRect(), (TRect{1, 2, 3, 4}));
}

TEST(DrawRect, RecordRoundTripsAndAssignTakesRectAndVisibleNotZoom) {
    SampleObject object;
    // Zoom is set first so the test can show that the record does not carry it.
    object.SetZoom(2.0);
    object.SetRect({5, 6, 50, 60});
    object.SetVisible(0);
    object.own = -3;
    ObjectRecordWriter writer;
    object.SaveToStream(writer);

    SampleObject copy;
    ObjectRecordReader reader(writer.bytes(), CurrentFileVersion);
    copy.LoadFromStream(reader);
    EXPECT_EQ(copy.GetRect(), object.GetRect());
    EXPECT_EQ(copy.GetVisible(), 0);
    EXPECT_EQ(copy.own, -3);

    SampleObject assigned;
    assigned.SetZoom(0.5);
    // Assign copies the rectangle and the visible flag from a zoom-2 source but keeps the target's
    // zoom of 0.5.
    assigned.Assign(object);
    EXPECT_EQ(assigned.GetZoom(), 0.5);
    // The design rectangle {5, 6, 50, 60} at zoom 0.5 is {2.5, 3, 25, 30}; the half rounds up to
    // 3.
    EXPECT_EQ(assigned.GetScreenRect(), (TRect{3, 3, 25, 30}));
    EXPECT_EQ(assigned.GetVisible(), 0);
}

TEST(DrawRect, ZoomScalesTheScreenRectangle) {
    SampleObject object;
    object.SetZoom(1.5);
    object.SetRect({10, 10, 21, 21});
    // At 1.5, 10 becomes 15 and 21 becomes 31.5, which rounds to 32.
    EXPECT_EQ(object.GetScreenRect(), (TRect{15, 15, 32, 32}));

    object.SetScreenRect({30, 30, 45, 61});
    // Going back divides by 1.5: 30 becomes 20, 45 becomes 30, and 61 becomes 40.67, which rounds
    // to 41.
    EXPECT_EQ(object.GetRect(), (TRect{20, 20, 30, 41}));

    // Zoom 0 is stored but leaves the screen rectangle alone.
    object.SetZoom(0);
    EXPECT_EQ(object.GetZoom(), 0.0);
    // This is the rectangle given to SetScreenRect, unchanged; scaling {20, 20, 30, 41} at 1.5
    // would give a bottom of 62 (41 * 1.5 = 61.5), so the stored screen rectangle is what is kept.
    EXPECT_EQ(object.GetScreenRect(), (TRect{30, 30, 45, 61}));
}

TEST(DrawRect, HitZonesAndCursors) {
    SampleObject object;
    object.SetRect({100, 200, 200, 300}); // centre (150, 250)
    struct Case {
        int x, y;
        std::uint8_t zoneX, zoneY;
        Qt::CursorShape cursor;
        bool hit;
    };
    // Each zone reaches 3 pixels either side of the left column 100, the top row 200, the last
    // column 199, the last row 299 or a centre line, and HitTest is true only inside 100 to 199 by
    // 200 to 299. Cursors follow the zones even outside: two edge zones give a diagonal, an edge
    // with the other axis's centre a horizontal or vertical cursor, no pair inside a move cursor,
    // and no pair outside an arrow.
    const Case cases[] = {
        {100, 200, HitZoneLeft, HitZoneTop, Qt::SizeFDiagCursor, true},
        {97, 203, HitZoneLeft, HitZoneTop, Qt::SizeFDiagCursor, false},
        {96, 200, HitZoneNone, HitZoneTop, Qt::ArrowCursor, false},
        {199, 200, HitZoneRight, HitZoneTop, Qt::SizeBDiagCursor, true},
        {200, 250, HitZoneRight, HitZoneCentre, Qt::SizeHorCursor, false},
        {202, 299, HitZoneRight, HitZoneBottom, Qt::SizeFDiagCursor, false},
        {203, 299, HitZoneNone, HitZoneBottom, Qt::ArrowCursor, false},
        {196, 296, HitZoneRight, HitZoneBottom, Qt::SizeFDiagCursor, true},
        {195, 250, HitZoneNone, HitZoneCentre, Qt::SizeAllCursor, true},
        {100, 299, HitZoneLeft, HitZoneBottom, Qt::SizeBDiagCursor, true},
        {103, 250, HitZoneLeft, HitZoneCentre, Qt::SizeHorCursor, true},
        {153, 200, HitZoneCentre, HitZoneTop, Qt::SizeVerCursor, true},
        {147, 302, HitZoneCentre, HitZoneBottom, Qt::SizeVerCursor, false},
        {150, 250, HitZoneCentre, HitZoneCentre, Qt::SizeAllCursor, true},
        {130, 230, HitZoneNone, HitZoneNone, Qt::SizeAllCursor, true},
        {130, 300, HitZoneNone, HitZoneBottom, Qt::ArrowCursor, false},
        {300, 400, HitZoneNone, HitZoneNone, Qt::ArrowCursor, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // The expected zone packs the horizontal zone in the low byte and the vertical zone, times
        // 256, above it.
        EXPECT_EQ(object.GetHitZone(c.x, c.y), c.zoneX + 256 * c.zoneY);
        EXPECT_EQ(object.GetCursor(c.x, c.y), c.cursor);
        EXPECT_EQ(object.HitTest(c.x, c.y), c.hit);
    }
}

TEST(DrawRect, NarrowObjectLeftEdgeWinsOverCentre) {
    SampleObject object;
    // Only six pixels wide, so the left zone (7 to 13), the centre zone and the zone around the
    // last column 15 overlap.
    object.SetRect({10, 10, 16, 40}); // centre x 13
    // Even at 13, the centre itself, the left zone is returned, so left is preferred over centre.
    for (int x = 7; x <= 13; ++x)
        EXPECT_EQ(object.GetHitZone(x, 25) & 0xFF, HitZoneLeft) << x;
    // 14 lies within 3 of both the centre and the last column and reads as centre, so centre is
    // preferred over right.
    EXPECT_EQ(object.GetHitZone(14, 25) & 0xFF, HitZoneCentre);
    EXPECT_EQ(object.GetHitZone(17, 25) & 0xFF, HitZoneRight);
}

// An ideographic space, together with any spaces around it, becomes one ASCII space; a name with
// no separator gets a leading space; text already separated by ASCII spaces is unchanged.
TEST(DrawRect, NormaliseNameSeparator) {
    const struct {
        QString text, result;
    } cases[] = {
        {u"山田\u3000太郎"_qs, u"山田 太郎"_qs},
        {u"山田\u3000\u3000太郎"_qs, u"山田 太郎"_qs},
        {u"山田太郎"_qs, u" 山田太郎"_qs},
        {u"山田 \u3000 太郎"_qs, u"山田 太郎"_qs},
        {u"山田 太郎\u3000様"_qs, u"山田 太郎 様"_qs},
        {u"山田 太郎 様"_qs, u"山田 太郎 様"_qs},
        {u"\u3000太郎"_qs, u" 太郎"_qs},
    };
    for (const auto& c : cases) {
        // Preset so each case proves the output is replaced, not appended to.
        QString result = u"before"_qs;
        NormaliseNameSeparator(c.text, result);
        EXPECT_EQ(result, c.result) << c.text.toStdString();
    }
    QString untouched = u"before"_qs;
    // A null input leaves the output as it was.
    NormaliseNameSeparator(QString(), untouched);
    EXPECT_EQ(untouched, u"before"_qs);
}

TEST(DrawRect, PreparePrintAtThePrinterResolution) {
    auto backend = std::make_unique<FakePrinterBackend>();
    PrinterDescription printer = FakePrinterBackend::describe(QStringLiteral("Test"));
    // 600 dpi with non-zero margins, so the offset subtracted below is not zero.
    printer.dpiX = printer.dpiY = 600;
    printer.margins = PaperMargins{50, 100, 0, 0};
    backend->addPrinter(printer);
    std::vector<std::unique_ptr<PrinterBackend>> backends;
    backends.push_back(std::move(backend));
    // Installs the fake backend for the rest of the test, so printerService reports its metrics.
    ScopedPrinterBackends printers(std::move(backends));
    const DeviceMetrics metrics = printerService().metrics();
    ASSERT_NE(metrics.offsetX, 0);
    ASSERT_NE(metrics.offsetY, 0);

    SampleObject object;
    object.SetRect({10, 20, 107, 71});
    // Offset (100, 50) in 0.1 mm = 236.22 and 118.11 pixels; 10 -> 62.5, 20 -> 125,
    // width 97 -> 606.25, height 51 -> 318.75.
    object.PreparePrint(QPoint(100, 50), true);
    // At 600 dpi, 62.5 rounds to 63, 606.25 to 606 and 318.75 to 319.
    EXPECT_EQ(object.GetPrintRect(), (TRect{63 + 236, 125 + 118, 63 + 236 + 606, 125 + 118 + 319}));
    // Passing false subtracts the printer's offset from every edge.
    object.PreparePrint(QPoint(100, 50), false);
    EXPECT_EQ(object.GetPrintRect(),
              (TRect{63 + 236 - metrics.offsetX, 125 + 118 - metrics.offsetY,
                     63 + 236 + 606 - metrics.offsetX, 125 + 118 + 319 - metrics.offsetY}));
}

} // namespace
