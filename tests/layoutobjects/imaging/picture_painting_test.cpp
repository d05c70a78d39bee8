/*
 * Tests painting a picture into a target image. PhysicalPictureSize scales the picture's pixel
 * size by 96 over the dpi and by the zoom; PaintCentredPicture and PaintTiledPicture paint at that
 * size, centred or repeated. GradientFill blends a bitmap between two COLORREF colours along an
 * angle. The coordinates helper writes each pixel's column and row into red and green, so one
 * target pixel shows which source pixel landed there.
 */
#include "layoutobjects/imaging/picture_painting.h"

#include "layoutobjects/imaging/gradient_fill.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Every pixel says where it is: red = column, green = row.
QImage coordinates(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Blue 77 distinguishes picture pixels from the white background, whose blue channel
            // is 255.
            picture.setPixel(x, y, qRgb(x, y, 77));
        }
    }
    return picture;
}

QImage blank(int width, int height) {
    QImage target(width, height, QImage::Format_RGB32);
    target.fill(Qt::white);
    return target;
}

} // namespace

TEST(PhysicalPictureSize, ScalesBy96OverDpiAndZoom) {
    const QImage picture = coordinates(100, 50);
    EXPECT_EQ(PhysicalPictureSize(picture, 96, 1.0), QSize(100, 50));
    EXPECT_EQ(PhysicalPictureSize(picture, 192, 1.0), QSize(50, 25));
    EXPECT_EQ(PhysicalPictureSize(picture, 96, 0.5), QSize(50, 25));
    // A dpi of 0 gives the same size as 72 dpi.
    EXPECT_EQ(PhysicalPictureSize(picture, 0, 1.0), PhysicalPictureSize(picture, 72, 1.0));
    // 25 / 192 x 96 = 12.5 rounds away from zero.
    EXPECT_EQ(PhysicalPictureSize(coordinates(25, 25), 192, 1.0), QSize(13, 13));
}

TEST(PaintCentredPicture, LargerPictureIsCutEquallyOnAllSides) {
    QImage target = blank(100, 40);
    // At 96 dpi the 200 x 80 picture keeps its size; the 100 extra columns and 40 extra rows are
    // split evenly, so target (0, 0) shows source (50, 20) and (99, 39) shows (149, 59).
    PaintCentredPicture(coordinates(200, 80), 96, target, 1.0);
    EXPECT_EQ(target.pixel(0, 0), qRgb(50, 20, 77));
    EXPECT_EQ(target.pixel(99, 39), qRgb(149, 59, 77));
}

TEST(PaintCentredPicture, SmallerPictureSitsInTheMiddle) {
    QImage target = blank(30, 20);
    // Offsets (30 - 10) / 2 = 10 and (20 - 6) / 2 = 7 place the picture over columns 10..19 and
    // rows 7..12; the pixels just outside stay white.
    PaintCentredPicture(coordinates(10, 6), 96, target, 1.0);
    EXPECT_EQ(target.pixel(9, 6), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(10, 7), qRgb(0, 0, 77));
    EXPECT_EQ(target.pixel(19, 12), qRgb(9, 5, 77));
    EXPECT_EQ(target.pixel(20, 13), qRgb(255, 255, 255));
}

TEST(PaintTiledPicture, TilesStartTopLeftOrBottomRightWhenTurned) {
    const QImage tile = coordinates(30, 20);
    QImage plain = blank(100, 50);
    // Plain tiles start at (0, 0) and repeat every 30 x 20, so (99, 49) shows 99 mod 30 = 9 and 49
    // mod 20 = 9.
    PaintTiledPicture(tile, 96, plain, false, 1.0);
    EXPECT_EQ(plain.pixel(0, 0), qRgb(0, 0, 77));
    EXPECT_EQ(plain.pixel(30, 20), qRgb(0, 0, 77));
    EXPECT_EQ(plain.pixel(99, 49), qRgb(9, 9, 77));

    QImage turned = blank(100, 50);
    // Turned tiling anchors a tile at (70, 30) and steps back to x -20 and y -10, so target (0, 0)
    // shows tile pixel (20, 10).
    PaintTiledPicture(tile, 96, turned, true, 1.0);
    // A whole tile in the bottom-right corner.
    EXPECT_EQ(turned.pixel(70, 30), qRgb(0, 0, 77));
    EXPECT_EQ(turned.pixel(99, 49), qRgb(29, 19, 77));
    EXPECT_EQ(turned.pixel(0, 0), qRgb(20, 10, 77));
}

TEST(PaintTiledPicture, PictureWithoutSizePaintsNothing) {
    QImage target = blank(10, 10);
    // At zoom 0.1 a one-pixel picture has a physical size that rounds to zero, and the target is
    // left as it was.
    PaintTiledPicture(coordinates(1, 1), 96, target, false, 0.1);
    EXPECT_EQ(target, blank(10, 10));
}

namespace {

constexpr COLORREF RedColour = makeColorRef(255, 0, 0);
constexpr COLORREF Blue = makeColorRef(0, 0, 255);

// Reads the COLORREF with red in the low byte, then green, then blue, and sums the absolute
// channel differences.
int distanceToColour(QRgb pixel, COLORREF colour) {
    return std::abs(qRed(pixel) - int(colour & 0xFF)) +
           std::abs(qGreen(pixel) - int((colour >> 8) & 0xFF)) +
           std::abs(qBlue(pixel) - int((colour >> 16) & 0xFF));
}

} // namespace

TEST(GradientFill, ColourOneSitsWhereTheAngleSays) {
    // Corners: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    const struct {
        int angle;
        std::vector<int> colourOne;
        std::vector<int> colourTwo;
    } cases[] = {
        {0, {0, 1}, {2, 3}},   {180, {2, 3}, {0, 1}}, {90, {0, 2}, {1, 3}},
        {270, {1, 3}, {0, 2}}, {45, {0}, {3}},        {135, {2}, {1}},
        {225, {3}, {0}},       {315, {1}, {2}},       {30, {0}, {3}},
    };
    // Each case lists the corners that must be exactly colour one and the corners that must be
    // nearer colour two than colour one; 30 degrees sorts like 45.
    for (const auto& c : cases) {
        // A square bitmap and a wide one show that the corner rule holds for either aspect ratio.
        for (const QSize size : {QSize(16, 16), QSize(21, 9)}) {
            QImage bitmap(size, QImage::Format_RGB888);
            GradientFill(bitmap, c.angle, RedColour, Blue);
            const QRgb corners[] = {bitmap.pixel(0, 0), bitmap.pixel(size.width() - 1, 0),
                                    bitmap.pixel(0, size.height() - 1),
                                    bitmap.pixel(size.width() - 1, size.height() - 1)};
            for (const int corner : c.colourOne) {
                EXPECT_EQ(distanceToColour(corners[corner], RedColour), 0)
                    << c.angle << " corner " << corner;
            }
            for (const int corner : c.colourTwo) {
                EXPECT_LT(distanceToColour(corners[corner], Blue),
                          distanceToColour(corners[corner], RedColour))
                    << c.angle << " corner " << corner;
            }
        }
    }
}

TEST(GradientFill, RowsRunFromColourOneToColourTwo) {
    QImage bitmap(4, 5, QImage::Format_RGB888);
    // The first row is colour one, and the last row, y 4, reaches colour two exactly: 200 - 4 x 50
    // = 0.
    GradientFill(bitmap, 0, makeColorRef(200, 0, 0), makeColorRef(0, 0, 0));
    // step 50 per row
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(bitmap.pixel(x, y), qRgb(200 - 50 * y, 0, 0));
        }
    }
}

TEST(GradientFill, EqualColoursFillPlainly) {
    QImage bitmap(7, 5, QImage::Format_RGB888);
    // With equal colours, every pixel must match a plain fill of that colour.
    GradientFill(bitmap, 45, makeColorRef(1, 2, 3), makeColorRef(1, 2, 3));
    QImage expected(7, 5, QImage::Format_RGB888);
    expected.fill(QColor(1, 2, 3));
    EXPECT_EQ(bitmap, expected);
}
