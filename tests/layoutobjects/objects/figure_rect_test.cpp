/*
 * Checks the figure object through its record, its setters and the vector picture it caches.
 * Records are compared byte for byte and read back at both the current version and an older one.
 * Drawing is checked by rebuilding the cache with UpdateCache and reading the stroked and filled
 * paths of GetContent. Gradation fills are checked as bitmaps for print, after PreparePrint, and
 * for screen, after a zoom. The fixture installs no printer backend, so print sizes equal design
 * sizes.
 */
#include "layoutobjects/objects/figure_rect.h"
#include "platform/printing/printer_service.h"
#include "tests/layoutobjects/objects/record_bytes.h"
#include "tests/support/time_limit.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Laid out at 96 dpi without a printer: printer pixels are design pixels.
class FigureRect : public testing::Test {
    // Replaces the installed backends with an empty list while each test runs.
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
};

std::vector<PathItem> pathsOf(const VectorPicture& picture) {
    // Only the path alternatives of the picture's items are kept, in drawing order.
    std::vector<PathItem> paths;
    for (const PictureItem& item : picture.items())
        if (const auto* path = std::get_if<PathItem>(&item))
            paths.push_back(*path);
    return paths;
}

std::vector<PathItem> outlinesOf(TFigureRect& figure) {
    // The cache is rebuilt first so the content reflects every setter called so far.
    figure.UpdateCache(true);
    std::vector<PathItem> outlines;
    for (const PathItem& item : pathsOf(figure.GetContent()))
        if (item.pen.style() != Qt::NoPen)
            outlines.push_back(item);
    return outlines;
}

std::unique_ptr<TFigureRect> figure(std::uint8_t kind, TRect rect) {
    auto result = std::make_unique<TFigureRect>();
    result->SetFigureKind(kind);
    result->SetRect(rect);
    return result;
}

TEST_F(FigureRect, NewFigureRecordByHand) {
    TFigureRect figure;
    figure.SetRect({0, 0, 100, 50});
    ObjectRecordWriter w;
    figure.SaveToStream(w);
    // The 17-byte header (100 as 64, 50 as 32, visible 01) is followed by eleven one-byte fields
    // and, at byte 28, the default line width 5 as 05 00 00 00, then 16 more bytes.
    EXPECT_EQ(hexBytes(w.bytes()), "00 00 00 00 00 00 00 00 64 00 00 00 32 00 00 00 01 "
                                   "01 00 00 00 01 00 00 00 00 00 00 05 00 00 00 "
                                   "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(w.bytes().size(), 48u);
}

TEST_F(FigureRect, RecordRoundTripsAndOlderVersionsHaveNoSectorByte) {
    auto source = figure(FigureSector, {5, 6, 205, 106});
    source->SetSectorDir(3);
    source->SetLineType(4);
    source->SetBack(1);
    source->SetGradation(1);
    source->SetColor1(0x112233);
    source->SetColor2(0x445566);
    source->SetAngle(270);
    source->SetDiameter(1, 2);
    ObjectRecordWriter first;
    source->SaveToStream(first);
    TFigureRect copy;
    ObjectRecordReader r(first.bytes(), CurrentFileVersion);
    copy.LoadFromStream(r);
    ObjectRecordWriter second;
    copy.SaveToStream(second);
    // Writing the loaded copy again must give the same bytes, so every field set above survives a
    // load.
    EXPECT_EQ(hexBytes(second.bytes()), hexBytes(first.bytes()));

    // Version 200: no visibility byte, no sector byte; the reserved bytes are skipped unread.
    const std::string old = fromHex("00 00 00 00 00 00 00 00 64 00 00 00 32 00 00 00 "
                                    "01 01 00 04 01 01 02 7F 7F 03 07 00 00 00 "
                                    "FF 00 00 00 00 FF 00 00 00 00 FF 00 2D 00 00 00");
    TFigureRect read;
    // Set beforehand so the test can show that the older read leaves it alone.
    read.SetSectorDir(2);
    ObjectRecordReader r200(old, 200);
    // The old record is 46 bytes, two fewer than the current 48: it has no visibility byte and no
    // sector byte, and remaining() at zero shows it is read to its end.
    read.LoadFromStream(r200);
    EXPECT_EQ(r200.remaining(), 0u);
    EXPECT_EQ(read.GetFigureKind(), FigureSector);
    EXPECT_EQ(read.GetSectorDir(), 2); // kept as it was
    EXPECT_EQ(read.GetLineType(), 3);
    EXPECT_EQ(read.GetLineWidth(), 7);
    EXPECT_EQ(read.GetDiameter(0), 1);
    EXPECT_EQ(read.GetDiameter(1), 2);
    EXPECT_EQ(read.GetColor2(), 0xFF0000);
    EXPECT_EQ(read.GetAngle(), 45);
}

TEST_F(FigureRect, SettersIgnoreWhatTheFigureCannotTake) {
    TFigureRect figure;
    // Line type 5 is refused and 2 stays.
    figure.SetLineType(2);
    figure.SetLineType(5);
    EXPECT_EQ(figure.GetLineType(), 2);
    // The default kind is lines, which refuse a frame of 0.
    figure.SetFrame(0);
    EXPECT_EQ(figure.GetFrame(), 1); // the lines keep their line
    figure.SetFigureKind(FigureRectangle);
    figure.SetFrame(0);
    EXPECT_EQ(figure.GetFrame(), 0);
    figure.SetFigureKind(FigureLines);
    // Switching back to lines restores the frame to 1.
    EXPECT_EQ(figure.GetFrame(), 1);
}

TEST_F(FigureRect, NewFigureIsOneHorizontalLineAcrossTheMiddle) {
    TFigureRect figure;
    figure.SetRect({10, 20, 210, 120});
    const std::vector<PathItem> outlines = outlinesOf(figure);
    ASSERT_EQ(outlines.size(), 1u);
    // The default pen is 5 wide and black.
    EXPECT_EQ(outlines[0].pen.width(), 5);
    EXPECT_EQ(outlines[0].pen.color(), QColor(Qt::black));
    const QPainterPath& line = outlines[0].path;
    ASSERT_EQ(line.elementCount(), 2);
    // Path points are relative to the rectangle's top left: the 200 by 100 rectangle puts the line
    // at y 50, from x 0 to 200.
    EXPECT_EQ(QPointF(line.elementAt(0)), QPointF(0, 50));
    EXPECT_EQ(QPointF(line.elementAt(1)), QPointF(200, 50));
}

TEST_F(FigureRect, RoundedCornersAndSectorGeometry) {
    auto rounded = figure(FigureRoundRect, {0, 0, 300, 100});
    rounded->SetDiameter(1, 2);
    EXPECT_EQ(rounded->GetCornerSize({300, 100}), QSize(20, 50));

    auto sector = figure(FigureSector, {0, 0, 200, 100});
    const std::vector<PathItem> outlines = outlinesOf(*sector);
    ASSERT_EQ(outlines.size(), 1u);
    const QPainterPath& pie = outlines[0].path;
    const QRectF box = pie.boundingRect();
    // The pie's bounds fill the rectangle to within a pixel.
    EXPECT_NEAR(box.left(), 0, 1);
    EXPECT_NEAR(box.top(), 0, 1);
    EXPECT_NEAR(box.right(), 200, 1);
    EXPECT_NEAR(box.bottom(), 100, 1);
    bool centre = false;
    // One element lies on the bottom-right corner (200, 100): the default sector is centred there.
    for (int i = 0; i < pie.elementCount(); ++i)
        centre = centre || QPointF(pie.elementAt(i)) == QPointF(200, 100);
    EXPECT_TRUE(centre);
    // The curve bulges towards the top left: its middle lies inside the quarter, not on the
    // diagonal.
    EXPECT_TRUE(pie.contains(QPointF(60, 40)));
    // (10, 10) lies in the top-left corner, beyond the arc.
    EXPECT_FALSE(pie.contains(QPointF(10, 10)));
}

TEST_F(FigureRect, DashPatternScalesWithTheLineWidth) {
    auto dashed = figure(FigureLines, {0, 0, 300, 40});
    dashed->SetLineType(2);
    dashed->SetLineWidth(3);
    const std::vector<PathItem> dashes = outlinesOf(*dashed);
    ASSERT_GE(dashes.size(), 10u);
    // The loop stops before the last dash, which has no next dash to measure a gap to.
    for (std::size_t i = 0; i + 1 < dashes.size(); ++i) {
        const QRectF dash = dashes[i].path.boundingRect();
        const QRectF next = dashes[i + 1].path.boundingRect();
        // At line type 2 and width 3, dashes and gaps are each 9 long, three times the width; flat
        // caps keep the pen from lengthening a dash.
        EXPECT_EQ(dash.width(), 9);
        EXPECT_EQ(next.left() - dash.right(), 9);
        EXPECT_EQ(dashes[i].pen.capStyle(), Qt::FlatCap);
    }

    auto noLine = figure(FigureEllipse, {0, 0, 300, 100});
    noLine->SetLineType(3);
    noLine->SetFrame(0);
    noLine->SetBack(1);
    noLine->SetColor1(0x00FF00);
    // Line type 3 with frame 0 strokes nothing, and the fill remains as one path.
    EXPECT_TRUE(outlinesOf(*noLine).empty());
    const std::vector<PathItem> fill = pathsOf(noLine->GetContent());
    ASSERT_EQ(fill.size(), 1u);
    // 0x00FF00 is the same in either byte order, so the brush is pure green.
    EXPECT_EQ(fill[0].brush.color(), QColor(0, 255, 0));
}

// A record may hold a line width the dialog never offers; a dashed outline still draws, one
// pixel wide.
TEST_F(FigureRect, DashedOutlineOfAWidthBelowOneFromARecordDraws) {
    for (const std::int32_t width : {0, -3}) {
        SCOPED_TRACE(width);
        auto source = figure(FigureRectangle, {0, 0, 200, 100});
        source->SetLineType(2);
        ObjectRecordWriter w;
        source->SaveToStream(w);
        std::string bytes = w.bytes();
        // The line width follows the rectangle, the visibility byte and eleven one-byte fields.
        constexpr std::size_t LineWidthAt = 16 + 1 + 11;
        // The value's bytes go in lowest first, so -3 is written as FD FF FF FF.
        for (std::size_t i = 0; i < 4; ++i)
            bytes[LineWidthAt + i] =
                static_cast<char>(static_cast<std::uint32_t>(width) >> (8 * i));
        TFigureRect read;
        ObjectRecordReader r(bytes, CurrentFileVersion);
        read.LoadFromStream(r);
        // Loading keeps the width as stored; only the pen drawn with it is widened to 1.
        ASSERT_EQ(read.GetLineWidth(), width);

        // The outline is built under the time limit, and the dash count is bounded on both sides.
        const TimeLimit limit(20);
        const std::vector<PathItem> dashes = outlinesOf(read);
        ASSERT_GE(dashes.size(), 50u);
        EXPECT_EQ(dashes.front().pen.width(), 1);
        EXPECT_LT(dashes.size(), 1000u);
    }
}

// Printed through the gradation at 96 dpi: a rectangle fills its whole rectangle, an ellipse
// leaves its corners.
TEST_F(FigureRect, GradationPrintsClippedToTheShape) {
    for (const auto& [kind, cornerPainted] :
         {std::pair{FigureRectangle, true}, std::pair{FigureEllipse, false}}) {
        SCOPED_TRACE(kind);
        auto filled = figure(kind, {10, 10, 110, 60});
        filled->SetFrame(0);
        filled->SetBack(1);
        filled->SetGradation(1);
        filled->SetColor1(0x0000FF);
        filled->SetColor2(0xFF0000);
        // UpdateCache then PreparePrint builds the print gradation at the print rectangle's size:
        // the 100 by 50 object gives a 100 by 50 bitmap at 96 dpi.
        filled->UpdateCache(true);
        filled->PreparePrint({0, 0}, false);
        EXPECT_EQ(filled->GetPrintGradation().size(), QSize(100, 50));
        QImage page(200, 100, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        filled->Print(painter, 0, 0);
        painter.end();
        // (11, 11) is just inside the rectangle's top-left corner but outside the ellipse, so only
        // the rectangle paints it.
        EXPECT_EQ(page.pixelColor(11, 11) != QColor(Qt::white), cornerPainted);
        EXPECT_NE(page.pixelColor(60, 35), QColor(Qt::white));
        EXPECT_EQ(page.pixelColor(5, 5), QColor(Qt::white));
        // FreePrintBitmap drops the gradation, leaving a null image.
        filled->FreePrintBitmap();
        EXPECT_TRUE(filled->GetPrintGradation().isNull());
    }
}

TEST_F(FigureRect, ScreenGradationFollowsTheScreenRectangle) {
    auto filled = figure(FigureDiamond, {0, 0, 100, 60});
    filled->SetBack(1);
    filled->SetGradation(1);
    filled->SetZoom(2);
    filled->UpdateCache(false);
    // Zoom 2 doubles the 100 by 60 rectangle, so the screen gradation is 200 by 120.
    EXPECT_EQ(filled->GetScreenGradation().size(), QSize(200, 120));
    ASSERT_TRUE(filled->GetScreenRegion());
    // The region is the diamond in screen coordinates: its centre (100, 60) is inside it, and the
    // corner point (5, 5) is not.
    EXPECT_TRUE(filled->GetScreenRegion()->contains(QPointF(100, 60)));
    EXPECT_FALSE(filled->GetScreenRegion()->contains(QPointF(5, 5)));
    filled->SetGradation(0);
    filled->UpdateCache(false);
    // Without a gradation, a rebuild drops both the bitmap and the region.
    EXPECT_TRUE(filled->GetScreenGradation().isNull());
    EXPECT_FALSE(filled->GetScreenRegion());
}

} // namespace
