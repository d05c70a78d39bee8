/*
 * Tests ResizeBitmap, which scales a bitmap with a bilinear, bicubic or Best filter, either in
 * place when the destination is null or into a destination image. It also tests ResampleBitmap,
 * which writes only a part of the scaled result into a destination at a given point. The checks
 * cover exact copies, uniform colours, area averaging, edge clamping and the agreement of parts
 * with the whole picture. They also show that out-of-range arguments leave both images untouched
 * and that images are converted to RGB888.
 */
#include "layoutobjects/imaging/resample_bitmap.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QImage noise(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    unsigned value = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A fixed seed and a linear congruential step give the same pixels on every run, with
            // the channels taken from the higher bytes.
            value = value * 1103515245u + 12345u;
            image.setPixel(x, y, qRgb(value >> 24, (value >> 16) & 0xFF, (value >> 8) & 0xFF));
        }
    }
    return image;
}

QImage filled(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

// Every loop below runs once with each of these three filters.
const ResampleFilter filters[] = {ResampleFilter::Bilinear, ResampleFilter::Bicubic,
                                  ResampleFilter::Best};

} // namespace

TEST(ResizeBitmap, OwnSizeCopiesThePixelsForEveryFilter) {
    const QImage source = noise(5, 4);
    for (const ResampleFilter filter : filters) {
        QImage inPlace = source;
        // Resizing to the image's own size keeps the pixels in place, and a destination receives
        // them exactly, losing its fill.
        ResizeBitmap(inPlace, nullptr, 5, 4, filter);
        EXPECT_EQ(inPlace, source);
        QImage from = source;
        QImage destination = filled(5, 4, qRgb(1, 2, 3));
        ResizeBitmap(from, &destination, 5, 4, filter);
        EXPECT_EQ(destination, source);
    }
}

TEST(ResizeBitmap, UniformColourShrinksExactly) {
    for (const ResampleFilter filter : filters) {
        QImage source = filled(4, 4, qRgb(37, 201, 99));
        // A uniform 4 x 4 image halves to exactly the same colour with every filter.
        ResizeBitmap(source, nullptr, 2, 2, filter);
        EXPECT_EQ(source, filled(2, 2, qRgb(37, 201, 99)));
    }
    QImage odd = filled(13, 7, qRgb(37, 201, 99));
    // 13 x 7 to 5 x 3 does not divide evenly, yet Best still keeps the colour exact.
    ResizeBitmap(odd, nullptr, 5, 3, ResampleFilter::Best);
    EXPECT_EQ(odd, filled(5, 3, qRgb(37, 201, 99)));
}

TEST(ResizeBitmap, AreaAveragingOfARamp) {
    // 3 x 2 to 2 x 1: output 0 covers pixel 0 and half of pixel 1, output 1 the other half and
    // pixel 2; (0 + 45) / 1.5 = 30 and (45 + 180) / 1.5 = 150.
    QImage source(3, 2, QImage::Format_RGB888);
    for (int y = 0; y < 2; ++y) {
        source.setPixel(0, y, qRgb(0, 0, 0));
        source.setPixel(1, y, qRgb(90, 0, 0));
        source.setPixel(2, y, qRgb(180, 0, 0));
    }
    ResizeBitmap(source, nullptr, 2, 1, ResampleFilter::Best);
    ASSERT_EQ(source.size(), QSize(2, 1));
    // Both source rows are equal, so averaging them vertically leaves the column averages
    // unchanged.
    EXPECT_EQ(source.pixel(0, 0), qRgb(30, 0, 0));
    EXPECT_EQ(source.pixel(1, 0), qRgb(150, 0, 0));
}

TEST(ResizeBitmap, BilinearEnlargementCopiesCornersIntoTheEdges) {
    QImage source(2, 2, QImage::Format_RGB888);
    source.setPixel(0, 0, qRgb(0, 0, 0));
    source.setPixel(1, 0, qRgb(255, 0, 0));
    source.setPixel(0, 1, qRgb(0, 255, 0));
    source.setPixel(1, 1, qRgb(0, 0, 255));
    ResizeBitmap(source, nullptr, 8, 8, ResampleFilter::Bilinear);
    ASSERT_EQ(source.size(), QSize(8, 8));
    // Positions -0.37, -0.12, 0.13, ... 1.38: two edge columns and rows at each end.
    for (int y : {0, 1}) {
        for (int x : {0, 1}) {
            EXPECT_EQ(source.pixel(x, y), qRgb(0, 0, 0));
            EXPECT_EQ(source.pixel(7 - x, y), qRgb(255, 0, 0));
            EXPECT_EQ(source.pixel(x, 7 - y), qRgb(0, 255, 0));
            EXPECT_EQ(source.pixel(7 - x, 7 - y), qRgb(0, 0, 255));
        }
    }
    // Column 2 lies at 8193 / 65536: (8193 x 255 + 32768) >> 16 = 32.
    EXPECT_EQ(source.pixel(2, 0), qRgb(32, 0, 0));
    // Row 2 likewise, between the first two rows in the edge column.
    EXPECT_EQ(source.pixel(0, 2), qRgb(0, 32, 0));
}

TEST(ResizeBitmap, BicubicClampsTheOvershootOfAnEdge) {
    QImage source(6, 2, QImage::Format_RGB888);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 6; ++x) {
            source.setPixel(x, y, x < 3 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    QImage enlarged = source;
    // Bicubic weights overshoot across the black-to-white step; clamping keeps each row rising
    // from exactly 0 to exactly 255.
    ResizeBitmap(enlarged, nullptr, 24, 4, ResampleFilter::Bicubic);
    for (int y = 0; y < 4; ++y) {
        // Overshoot that wrapped around would break the steady rise.
        int previous = 0;
        for (int x = 0; x < 24; ++x) {
            const int value = qRed(enlarged.pixel(x, y));
            EXPECT_GE(value, previous) << x << "," << y;
            previous = value;
        }
        EXPECT_EQ(qRed(enlarged.pixel(0, y)), 0);
        EXPECT_EQ(qRed(enlarged.pixel(23, y)), 255);
    }
}

TEST(ResizeBitmap, BestFilterEnlargesBicubically) {
    const QImage source = noise(4, 3);
    // In each of these sizes at least one side grows, and Best must give the same pixels as
    // Bicubic.
    for (const QSize size : {QSize(9, 7), QSize(9, 2), QSize(3, 7)}) {
        QImage best = source;
        ResizeBitmap(best, nullptr, size.width(), size.height(), ResampleFilter::Best);
        QImage bicubic = source;
        ResizeBitmap(bicubic, nullptr, size.width(), size.height(), ResampleFilter::Bicubic);
        EXPECT_EQ(best, bicubic);
    }
}

TEST(ResampleBitmap, PartsMakeTheWholeScaledPicture) {
    const QImage source = noise(7, 5);
    for (const ResampleFilter filter : filters) {
        for (const QSize size : {QSize(16, 11), QSize(3, 2)}) {
            QImage whole = source;
            ResizeBitmap(whole, nullptr, size.width(), size.height(), filter);
            // The destination is larger by 1 and 2 and filled with a marker colour; the parts go
            // at offset (1, 2), so pixel (0, 0) must keep the marker.
            QImage pieced = filled(size.width() + 1, size.height() + 2, qRgb(9, 9, 9));
            const int half = size.width() / 2;
            QImage from = source;
            // Both calls take the full scaled size and a part rectangle in scaled coordinates;
            // passing from again to the second call depends on the first call leaving it usable.
            ResampleBitmap(from, &pieced, size.width(), size.height(),
                           QRect(0, 0, half, size.height()), QPoint(1, 2), filter);
            ResampleBitmap(from, &pieced, size.width(), size.height(),
                           QRect(half, 0, size.width() - half, size.height()), QPoint(1 + half, 2),
                           filter);
            // The two halves must match the whole resize pixel for pixel, so each part is sampled
            // at the same positions as in the whole image.
            EXPECT_EQ(pieced.copy(1, 2, size.width(), size.height()), whole)
                << int(filter) << " " << size.width();
            EXPECT_EQ(pieced.pixel(0, 0), qRgb(9, 9, 9));
        }
    }
}

TEST(ResampleBitmap, OutOfRangeArgumentsLeaveEverythingUntouched) {
    const QImage source = noise(6, 6);
    const QImage before = filled(10, 10, qRgb(5, 6, 7));
    const struct {
        // The cases cover a part outside the new size, negative coordinates, a destination too
        // small for the part at its point (3 + 8 > 10), a zero width or height, and an empty part.
        const char* what;
        int width;
        int height;
        QRect part;
        QPoint at;
        bool withDestination;
    } cases[] = {
        {"part beyond the new width", 8, 8, QRect(1, 0, 8, 8), QPoint(0, 0), true},
        {"part beyond the new height", 8, 8, QRect(0, 0, 8, 9), QPoint(0, 0), true},
        {"negative part", 8, 8, QRect(-1, 0, 4, 4), QPoint(0, 0), true},
        {"negative point", 8, 8, QRect(0, 0, 4, 4), QPoint(0, -1), true},
        {"destination too small", 8, 8, QRect(0, 0, 8, 8), QPoint(3, 0), true},
        {"zero width", 0, 8, QRect(0, 0, 0, 8), QPoint(0, 0), true},
        {"zero height, in place", 8, 0, QRect(0, 0, 8, 0), QPoint(0, 0), false},
        {"empty part, in place", 8, 8, QRect(2, 2, 0, 0), QPoint(0, 0), false},
    };
    for (const auto& c : cases) {
        for (const ResampleFilter filter : filters) {
            QImage from = source;
            QImage destination = before;
            // A null destination means in place, so the cases without a destination check that the
            // source itself stays unchanged.
            ResampleBitmap(from, c.withDestination ? &destination : nullptr, c.width, c.height,
                           c.part, c.at, filter);
            EXPECT_EQ(from, source) << c.what;
            EXPECT_EQ(destination, before) << c.what;
        }
    }
    QImage nothing;
    // A null image stays null when resized.
    ResizeBitmap(nothing, nullptr, 4, 4, ResampleFilter::Best);
    EXPECT_TRUE(nothing.isNull());
}

TEST(ResampleBitmap, OtherFormatsAreConvertedTo24Bits) {
    QImage source(4, 4, QImage::Format_ARGB32);
    source.fill(qRgb(10, 20, 30));
    QImage destination(2, 2, QImage::Format_RGB32);
    destination.fill(Qt::white);
    // An ARGB32 source and an RGB32 destination both end as RGB888, the source too, although only
    // the destination receives the result.
    ResizeBitmap(source, &destination, 2, 2, ResampleFilter::Best);
    EXPECT_EQ(source.format(), QImage::Format_RGB888);
    EXPECT_EQ(destination.format(), QImage::Format_RGB888);
    EXPECT_EQ(destination.pixel(1, 1), qRgb(10, 20, 30));
}

TEST(ResizeBitmap, OnePixelSourcesScaleEveryWay) {
    for (const ResampleFilter filter : filters) {
        for (const QSize size : {QSize(1, 3), QSize(3, 1), QSize(5, 4)}) {
            // A single pixel spreads to any shape with every filter, as do two equal pixels below.
            QImage source = filled(1, 1, qRgb(50, 60, 70));
            ResizeBitmap(source, nullptr, size.width(), size.height(), filter);
            EXPECT_EQ(source, filled(size.width(), size.height(), qRgb(50, 60, 70)));
        }
        QImage twoPixels = filled(2, 1, qRgb(50, 60, 70));
        ResizeBitmap(twoPixels, nullptr, 7, 3, filter);
        EXPECT_EQ(twoPixels, filled(7, 3, qRgb(50, 60, 70)));
    }
}
