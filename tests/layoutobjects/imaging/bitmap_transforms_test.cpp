/*
 * Checks MirrorBitmap and RotateBitmap on five formats from 1-bit to 32-bit. Each test builds a
 * small picture whose pixels all differ and traces every source pixel to where the operation
 * should put it. Pixels are compared by their raw bits through rawPixel, so colour tables and
 * packing cannot hide a misplaced pixel. Each Operation pairs the call with a place function and
 * says whether width and height trade places. Further tests cover four left turns giving the
 * source back, a one-pixel mirror, and null results for no turn, an unknown turn value, two
 * unhandled formats and a null image.
 */
#include "layoutobjects/imaging/bitmap_transforms.h"

#include <QImage>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The raw bits of one pixel, whatever the format.
std::uint32_t rawPixel(const QImage& image, int x, int y) {
    if (image.depth() == 1) {
        // Format_Mono puts the leftmost pixel in the high bit, so x = 2 reads bit 5 of byte 0.
        return (image.constScanLine(y)[x >> 3] >> (7 - (x & 7))) & 1;
    }
    const int bytes = image.depth() / 8;
    std::uint32_t value = 0;
    // Copying depth / 8 bytes into a zeroed 32-bit value leaves the unused upper bytes at 0, so
    // RGB16 and RGB888 pixels compare like 32-bit ones.
    std::memcpy(&value, image.constScanLine(y) + x * bytes, static_cast<std::size_t>(bytes));
    return value;
}

// Three by two with a different value in every pixel (as far as the depth allows): the
// destination of every source pixel shows where it went.
QImage asymmetric(QImage::Format format) {
    QImage image(3, 2, format);
    image.fill(0);
    if (format == QImage::Format_Mono) {
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        // 1 0 0
        // 1 1 0
        image.setPixel(0, 0, 1);
        image.setPixel(0, 1, 1);
        image.setPixel(1, 1, 1);
        return image;
    }
    if (format == QImage::Format_Indexed8) {
        QList<QRgb> table;
        for (int i = 0; i < 6; ++i) {
            table.append(qRgb(i * 40, 0, 255 - i * 40));
        }
        image.setColorTable(table);
    }
    const int bytes = image.depth() / 8;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // The four bytes of 0x01020304 times n stay below 256 for n up to 6: pixel 6 gets
            // 0x060C1218. Every byte position therefore differs from pixel to pixel, whichever
            // bytes a narrow format keeps.
            const std::uint32_t value = 0x01020304u * static_cast<std::uint32_t>(1 + x + 3 * y);
            std::memcpy(image.scanLine(y) + x * bytes, &value, static_cast<std::size_t>(bytes));
        }
    }
    return image;
}

struct Place {
    int row;
    int column;
};

struct Operation {
    const char* name;
    std::function<QImage(const QImage&)> apply;
    bool exchangesSides;
    // Where source pixel (row, column) of a W x H source lands.
    std::function<Place(int r, int c, int w, int h)> place;
};

const Operation operations[] = {
    {"mirror left-right", [](const QImage& i) { return MirrorBitmap(i, true); }, false,
     [](int r, int c, int w, int) {
         // A left-right mirror keeps the row and reflects the column: in a 3-wide picture, column
         // 0 goes to column 2.
         return Place{r, w - 1 - c};
     }},
    {"mirror upside-down", [](const QImage& i) { return MirrorBitmap(i, false); }, false,
     [](int r, int c, int, int h) {
         return Place{h - 1 - r, c};
     }},
    {"turn left", [](const QImage& i) { return RotateBitmap(i, BitmapTurn::Left); }, true,
     [](int r, int c, int w, int) {
         // Turning left sends the last source column to the top row: (0, 2) of a 3 x 2 source
         // lands at row 0, column 0.
         return Place{w - 1 - c, r};
     }},
    {"turn right", [](const QImage& i) { return RotateBitmap(i, BitmapTurn::Right); }, true,
     [](int r, int c, int, int h) {
         // Turning right sends source row 0 to the last column: (0, 0) of a 3 x 2 source lands at
         // row 0, column 1.
         return Place{c, h - 1 - r};
     }},
    {"half turn", [](const QImage& i) { return RotateBitmap(i, BitmapTurn::Half); }, false,
     [](int r, int c, int w, int h) {
         return Place{h - 1 - r, w - 1 - c};
     }},
};

const QImage::Format formats[] = {QImage::Format_Mono, QImage::Format_Indexed8,
                                  QImage::Format_RGB16, QImage::Format_RGB888,
                                  QImage::Format_ARGB32};

} // namespace

TEST(BitmapTransforms, EverySourcePixelLandsWhereTheOperationSays) {
    for (const QImage::Format format : formats) {
        const QImage source = asymmetric(format);
        for (const Operation& operation : operations) {
            const QImage result = operation.apply(source);
            ASSERT_FALSE(result.isNull()) << operation.name << " " << format;
            EXPECT_EQ(result.format(), format);
            EXPECT_EQ(result.colorTable(), source.colorTable());
            EXPECT_EQ(result.size(), operation.exchangesSides ? QSize(2, 3) : QSize(3, 2))
                << operation.name;
            for (int r = 0; r < 2; ++r) {
                for (int c = 0; c < 3; ++c) {
                    const Place to = operation.place(r, c, 3, 2);
                    // rawPixel takes x before y, so the column is passed first.
                    EXPECT_EQ(rawPixel(result, to.column, to.row), rawPixel(source, c, r))
                        << operation.name << ", format " << format << ", pixel " << r << "," << c;
                }
            }
        }
    }
}

TEST(BitmapTransforms, FourLeftTurnsGiveTheSourceBack) {
    for (const QImage::Format format : formats) {
        const QImage source = asymmetric(format);
        QImage turned = source;
        for (int i = 0; i < 4; ++i) {
            turned = RotateBitmap(turned, BitmapTurn::Left);
        }
        // A pixel lost or misplaced by a turn would persist through all four turns and fail here.
        EXPECT_EQ(turned, source) << format;
    }
}

TEST(BitmapTransforms, MirroringOnePixelCopiesIt) {
    QImage pixel(1, 1, QImage::Format_RGB888);
    pixel.setPixel(0, 0, qRgb(10, 20, 30));
    EXPECT_EQ(MirrorBitmap(pixel, true), pixel);
    EXPECT_EQ(MirrorBitmap(pixel, false), pixel);
}

TEST(BitmapTransforms, NoTurnAndUnsupportedFormatsGiveNothing) {
    EXPECT_TRUE(RotateBitmap(asymmetric(QImage::Format_RGB888), BitmapTurn::None).isNull());
    // 7 is none of the named turns.
    EXPECT_TRUE(RotateBitmap(asymmetric(QImage::Format_RGB888), 7).isNull());
    QImage wide(3, 2, QImage::Format_RGBA64);
    wide.fill(Qt::red);
    QImage lsb(3, 2, QImage::Format_MonoLSB);
    lsb.fill(0);
    // MirrorBitmap and RotateBitmap are expected to give a null image for RGBA64, MonoLSB and a
    // null source alike.
    for (const QImage& image : {wide, lsb, QImage()}) {
        EXPECT_TRUE(MirrorBitmap(image, true).isNull());
        EXPECT_TRUE(RotateBitmap(image, BitmapTurn::Right).isNull());
    }
}
