/*
 * Checks TRectFrame: its 13-byte record, and the change events it splits into a border group and a
 * fill group. It also checks how far the content rectangle lies inside the frame for each mix of
 * double line, round corner and width index, and what Paint draws at scale 1 and at a quarter
 * scale. Painting goes either straight to a QPainter or through a RecordingCanvas, and both must
 * give the same pixels and the same content rectangle.
 */
#include "base/colorref.h"
#include "base/exceptions.h"
#include "layoutobjects/objects/rect_frame.h"
#include "layoutobjects/rendering/recording_canvas.h"
#include "tests/layoutobjects/objects/record_bytes.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// Every style setter runs after SetBorder(1), so each built frame draws a border.
TRectFrame frame(std::uint8_t doubleLine, std::uint8_t roundCorner, std::uint8_t widthIndex) {
    TRectFrame result;
    result.SetBorder(1);
    result.SetDoubleLine(doubleLine);
    result.SetRoundCorner(roundCorner);
    result.SetWidthIndex(widthIndex);
    return result;
}

// Paints the frame on a white image of Size at scale 1 or Scale.
QImage painted(const TRectFrame& frame, const TRect& rect, QSize size, double scale = 1.0) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TRect inner;
    // The content rectangle Paint returns is not needed here.
    frame.Paint(painter, rect, inner, scale);
    return image;
}

// Only pure black counts; the default border colour, 0, paints black.
bool black(const QImage& image, int x, int y) {
    return image.pixel(x, y) == qRgb(0, 0, 0);
}

TEST(RectFrame, RecordOfAThinSingleSquareBlackBorder) {
    TRectFrame thin = frame(0, 0, 0);
    ObjectRecordWriter writer;
    thin.SaveToStream(writer);
    // Border 1 and every other field zero: five one-byte settings, then the border and fill
    // colours as little-endian int32 values.
    EXPECT_EQ(hexBytes(writer.bytes()), "01 00 00 00 00 00 00 00 00 00 00 00 00");

    TRectFrame coloured = frame(1, 1, 2);
    coloured.SetFill(1);
    coloured.SetBorderColor(0x123456);
    coloured.SetFillColor(0x00FF00);
    ObjectRecordWriter second;
    coloured.SaveToStream(second);
    // The four flags are 1 and the width index is 2, followed by 0x123456 and 0x00FF00 stored low
    // byte first.
    EXPECT_EQ(hexBytes(second.bytes()), "01 01 01 01 02 56 34 12 00 00 FF 00 00");

    TRectFrame read;
    ObjectRecordReader reader(second.bytes(), CurrentFileVersion);
    read.LoadFromStream(reader);
    ObjectRecordWriter again;
    read.SaveToStream(again);
    // Loading and saving again must reproduce the record byte for byte.
    EXPECT_EQ(again.bytes(), second.bytes());

    // A short record raises and leaves the frame as it was.
    ObjectRecordReader shortReader(std::string_view(second.bytes()).substr(0, 12),
                                   CurrentFileVersion);
    EXPECT_THROW(thin.LoadFromStream(shortReader), EStreamError);
    EXPECT_EQ(thin.GetWidthIndex(), 0);
    EXPECT_EQ(thin.GetFill(), 0);
}

TEST(RectFrame, EventsTellWhichGroupChanged) {
    TRectFrame target = frame(0, 1, 1);
    int borderEvents = 0, fillEvents = 0;
    target.OnChange = [&](TRectFrame&) { ++borderEvents; };
    target.OnFillChange = [&](TRectFrame&) { ++fillEvents; };

    // Assigning an identical frame changes nothing and fires neither handler.
    target.Assign(frame(0, 1, 1));
    EXPECT_EQ(borderEvents + fillEvents, 0);

    TRectFrame fillOnly = frame(0, 1, 1);
    fillOnly.SetFillColor(0xFF);
    // Only the fill colour differs, so only OnFillChange fires.
    target.Assign(fillOnly);
    EXPECT_EQ(borderEvents, 0);
    EXPECT_EQ(fillEvents, 1);
    EXPECT_EQ(target.GetFillColor(), 0xFF);

    target.SetWidthIndex(1); // unchanged: nothing
    // A new width index counts as a border change, and SetFill as a fill change.
    target.SetWidthIndex(2);
    target.SetFill(1);
    EXPECT_EQ(borderEvents, 1);
    EXPECT_EQ(fillEvents, 2);

    target.Init(); // the handlers stay
    EXPECT_EQ(target.GetBorder(), 0);
    target.SetBorder(1);
    EXPECT_EQ(borderEvents, 2);
}

// The outer rectangle is rebuilt from the inner one. For the round-corner cases the table expects
// it one pixel larger on each side than the original, except in the double, thick, round case.
TEST(RectFrame, InnerAndOuterRectanglesByHand) {
    const TRect outer{0, 0, 200, 160};
    const struct {
        std::uint8_t doubleLine, roundCorner, widthIndex;
        TRect inner;     // GetInnerRect of outer at scale 1
        TRect outerBack; // GetOuterRect of that inner
    } cases[] = {
        {0, 0, 0, {2, 2, 198, 158}, {0, 0, 200, 160}},
        {0, 1, 1, {11, 11, 189, 149}, {-1, -1, 201, 161}},
        {1, 0, 2, {20, 20, 180, 140}, {0, 0, 200, 160}},
        {1, 1, 0, {12, 12, 188, 148}, {-1, -1, 201, 161}},
        {1, 1, 2, {21, 21, 179, 139}, {0, 0, 200, 160}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.doubleLine) << int(c.roundCorner) << int(c.widthIndex));
        const TRectFrame f = frame(c.doubleLine, c.roundCorner, c.widthIndex);
        TRect inner, back;
        f.GetInnerRect(outer, inner, 1.0);
        EXPECT_EQ(inner, c.inner);
        f.GetOuterRect(inner, back);
        EXPECT_EQ(back, c.outerBack);
    }
}

TEST(RectFrame, PaintGivesTheContentRectangle) {
    QImage image(220, 180, QImage::Format_RGB32);
    QPainter painter(&image);
    const struct {
        std::uint8_t doubleLine, roundCorner, widthIndex;
        TRect inner;
    } cases[] = {
        {0, 0, 0, {2, 2, 198, 158}},
        {0, 1, 0, {9, 9, 191, 151}},   // corner 32, extra |16 - 2| / 2
        {1, 0, 2, {20, 20, 180, 140}}, // outer 10, then 15 in, line 5
        {1, 1, 2, {23, 23, 177, 137}}, // second corner round(130 / 6) = 22: extra 3
    };
    for (const auto& c : cases) {
        TRect inner;
        frame(c.doubleLine, c.roundCorner, c.widthIndex)
            .Paint(painter, {0, 0, 200, 160}, inner, 1.0);
        EXPECT_EQ(inner, c.inner) << int(c.doubleLine) << int(c.roundCorner) << int(c.widthIndex);
    }
    TRect unframed;
    TRectFrame none;
    // A frame with no border paints nothing around the content, and the rectangle itself is the
    // content rectangle.
    none.Paint(painter, {3, 4, 50, 60}, unframed, 1.0);
    EXPECT_EQ(unframed, (TRect{3, 4, 50, 60}));
}

TEST(RectFrame, ThinBorderAtQuarterScaleIsOnePixelInside) {
    // At a quarter scale the thin border is one pixel wide, on the outermost columns 5 and 34 and
    // rows 5 and 24. Right and Bottom themselves stay white.
    const QImage image = painted(frame(0, 0, 0), {5, 5, 35, 25}, QSize(40, 30), 0.25);
    EXPECT_TRUE(black(image, 5, 15));
    EXPECT_FALSE(black(image, 6, 15));
    EXPECT_TRUE(black(image, 34, 15));
    EXPECT_FALSE(black(image, 33, 15));
    EXPECT_FALSE(black(image, 35, 15));
    EXPECT_TRUE(black(image, 20, 5));
    EXPECT_TRUE(black(image, 20, 24));
    EXPECT_FALSE(black(image, 20, 25));
}

TEST(RectFrame, DoubleThickBorderOnATinyRectangleDrawsOnlyTheOuterLine) {
    const TRectFrame thick = frame(1, 0, 2);
    // On a 60-pixel square the double thick border draws an outer line over 0..9, a gap, and an
    // inner line over 15..19.
    const QImage large = painted(thick, {0, 0, 60, 60}, QSize(60, 60));
    EXPECT_TRUE(black(large, 9, 30));   // outer line 0..9
    EXPECT_FALSE(black(large, 12, 30)); // the gap
    EXPECT_TRUE(black(large, 17, 30));  // inner line 15..19
    EXPECT_FALSE(black(large, 30, 30));

    // On 25 pixels the inner rectangle is empty, so only the outer line is drawn on each side.
    const QImage tiny = painted(thick, {0, 0, 25, 25}, QSize(25, 25));
    EXPECT_TRUE(black(tiny, 0, 12));
    EXPECT_TRUE(black(tiny, 9, 12));
    EXPECT_TRUE(black(tiny, 24, 12));
    EXPECT_FALSE(black(tiny, 12, 12)); // no second line on the empty inner rectangle
}

TEST(RectFrame, FillWithoutBorderFillsTheRectangle) {
    TRectFrame filled;
    filled.SetFill(1);
    // makeColorRef(255, 0, 0) gives the red the image shows. The fill covers from Left and Top up
    // to, but not including, Right and Bottom.
    filled.SetFillColor(static_cast<std::int32_t>(makeColorRef(255, 0, 0)));
    const QImage image = painted(filled, {2, 2, 8, 8}, QSize(10, 10));
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(7, 7), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(8, 8), qRgb(255, 255, 255));
}

} // namespace

namespace {

// Recorded into an object's content and played back, a frame gives the pixels it paints
// directly, and the same content rectangle.
TEST(RectFrame, RecordedFrameShowsAsPaintedDirectly) {
    // Each style mix is filled with 0x00FFFF and painted both ways onto 160 x 100 white images.
    for (const auto& [doubleLine, round, width] :
         {std::tuple{0, 0, 0}, std::tuple{1, 1, 2}, std::tuple{1, 0, 1}, std::tuple{0, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << doubleLine << round << width);
        TRectFrame f = frame(doubleLine, round, width);
        f.SetFill(1);
        f.SetFillColor(0x00FFFF);
        const TRect rect{5, 6, 150, 90};
        const QImage direct = painted(f, rect, {160, 100});

        VectorPicture picture;
        picture.setSize(160, 100);
        RecordingCanvas canvas(picture, 96, 96);
        TRect recordedInner;
        f.Paint(canvas, rect, recordedInner, 1.0);
        QImage replayed({160, 100}, QImage::Format_RGB32);
        replayed.fill(Qt::white);
        QPainter painter(&replayed);
        // Replaying the recorded picture must give the same pixels as painting directly.
        picture.drawAt(painter, {0, 0});
        painter.end();
        EXPECT_EQ(replayed, direct);

        TRect paintedInner;
        QImage scratch({160, 100}, QImage::Format_RGB32);
        QPainter scratchPainter(&scratch);
        f.Paint(scratchPainter, rect, paintedInner, 1.0);
        // The content rectangle must not depend on the kind of canvas.
        EXPECT_EQ(recordedInner, paintedInner);
    }
}

} // namespace
