#include "layoutobjects/imaging/bitmap_printing.h"

#include "layoutobjects/imaging/bitmap_region.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF Magenta = makeColorRef(255, 0, 255);
const QRgb Red = qRgb(220, 0, 0);
const QRgb Green = qRgb(0, 160, 0);
const QRgb White = qRgb(255, 255, 255);

// 40 x 30: the left half red, the right half green, with a magenta block (the transparent
// colour) in the middle of the left half.
QImage picture() {
    QImage picture(40, 30, QImage::Format_RGB888);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool block = x >= 5 && x < 15 && y >= 10 && y < 20;
            picture.setPixel(x, y, block ? qRgb(255, 0, 255) : x < 20 ? Red : Green);
        }
    }
    return picture;
}

const ShapeDrawing ellipse = [](QPainter& canvas, const QRect& rectangle) {
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(Qt::black);
    canvas.drawEllipse(rectangle);
};

// The picture stretched twice into (20, 10)-(100, 70) of a 160 x 100 page; the shape lies at
// (10, 10, 60, 40) inside the destination.
const QRect destination(20, 10, 80, 60);
const QRect shapeRect(10, 10, 60, 40);

// Index 0 of a 1-bit mask is black.
bool isBlackAt(const QImage& mask, int x, int y) {
    return mask.pixelIndex(x, y) == 0;
}

QImage page() {
    QImage page(160, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    return page;
}

template <typename Print> QImage printed(Print print) {
    QImage target = page();
    QPainter canvas(&target);
    print(canvas);
    canvas.end();
    return target;
}

QImage shapeMasked(qsizetype bandBytes = MaxBandBytes) {
    return printed([&](QPainter& canvas) {
        PrintShapeMasked(canvas, picture(), ellipse, shapeRect, destination, bandBytes);
    });
}

QImage transparent(qsizetype bandBytes = MaxBandBytes) {
    return printed([&](QPainter& canvas) {
        PrintTransparent(canvas, picture(), Magenta, destination, bandBytes);
    });
}

} // namespace

TEST(BandRows, HoldsAtMostTheBandBytesOf24BitRows) {
    // A row of 80 pixels takes 240 bytes.
    EXPECT_EQ(BandRows(80, 60, MaxBandBytes), 60);
    EXPECT_EQ(BandRows(80, 60, 240 * 7), 7);
    EXPECT_EQ(BandRows(81, 60, 244 * 7 + 243), 7);
    EXPECT_EQ(BandRows(80, 60, 10), 1);
    EXPECT_EQ(BandRows(10000, 100000, MaxBandBytes), 279);
}

TEST(PrintTransparent, PixelsOfTheTransparentColourLeaveThePageAlone) {
    const QImage result = transparent();
    EXPECT_EQ(result.pixel(21, 11), Red);
    EXPECT_EQ(result.pixel(99, 69), Green);
    // The magenta block, stretched to (30, 30)-(50, 50).
    EXPECT_EQ(result.pixel(30, 30), White);
    EXPECT_EQ(result.pixel(49, 49), White);
    EXPECT_EQ(result.pixel(29, 30), Red);
    EXPECT_EQ(result.pixel(50, 49), Red);
    // Outside the destination.
    EXPECT_EQ(result.pixel(19, 10), White);
    EXPECT_EQ(result.pixel(100, 70), White);
}

TEST(PrintShapeMasked, PictureShowsOnlyInsideTheShape) {
    const QImage result = shapeMasked();
    // The ellipse's centre is at (60, 40) on the page.
    EXPECT_EQ(result.pixel(55, 40), Red);
    EXPECT_EQ(result.pixel(65, 40), Green);
    // The magenta block is not transparent here.
    EXPECT_EQ(result.pixel(45, 40), qRgb(255, 0, 255));
    // Inside the destination but outside the ellipse.
    EXPECT_EQ(result.pixel(21, 11), White);
    EXPECT_EQ(result.pixel(32, 22), White);
    EXPECT_EQ(result.pixel(99, 69), White);
}

TEST(PrintShapeMasked, BandsPrintTheSamePage) {
    // 7 rows a band: eight full bands and one of 4 rows.
    for (const qsizetype bandBytes : {qsizetype{240 * 7}, qsizetype{240}, qsizetype{240 * 59}}) {
        EXPECT_EQ(shapeMasked(bandBytes), shapeMasked()) << bandBytes;
        EXPECT_EQ(transparent(bandBytes), transparent()) << bandBytes;
    }
}

// A mask drawn a few rows at a time is the mask drawn whole: no seam where the bands meet.
TEST(DrawnMask, BandsDrawTheSameMask) {
    const QSize size = destination.size();
    const QImage whole = ShapeMask(ellipse, size, shapeRect, qsizetype{4} * 80 * 60);
    const QImage turned = StretchedTransparencyMask(picture(), Magenta, size, 4 * 80 * 60);
    ASSERT_EQ(whole.format(), QImage::Format_Mono);
    EXPECT_EQ(whole.size(), size);
    EXPECT_TRUE(isBlackAt(whole, 40, 30));
    EXPECT_FALSE(isBlackAt(whole, 2, 2));
    EXPECT_FALSE(isBlackAt(turned, 20, 30)) << "the magenta block, stretched";
    EXPECT_TRUE(isBlackAt(turned, 60, 30));
    for (const qsizetype bandBytes :
         {qsizetype{1}, qsizetype{4 * 80 * 7}, qsizetype{4 * 80 * 59}}) {
        SCOPED_TRACE(bandBytes);
        EXPECT_EQ(ShapeMask(ellipse, size, shapeRect, bandBytes), whole);
        EXPECT_EQ(StretchedTransparencyMask(picture(), Magenta, size, bandBytes), turned);
    }
}

TEST(PrintClipped, ClipRegionsGiveTheSamePixels) {
    EXPECT_EQ(printed([](QPainter& canvas) {
                  PrintShapeClipped(canvas, picture(), ellipse, shapeRect, destination);
              }),
              shapeMasked());
    EXPECT_EQ(printed([](QPainter& canvas) {
                  PrintTransparentClipped(canvas, picture(), Magenta, destination);
              }),
              transparent());
}

TEST(PrintClipped, TheCallersClipNarrowsAndComesBack) {
    const QImage result = printed([](QPainter& canvas) {
        canvas.setClipRect(QRect(0, 0, 60, 100));
        PrintShapeClipped(canvas, picture(), ellipse, shapeRect, destination);
        EXPECT_EQ(canvas.clipRegion(), QRegion(0, 0, 60, 100));
    });
    EXPECT_EQ(result.pixel(55, 40), Red);
    EXPECT_EQ(result.pixel(65, 40), White);
}

TEST(PrintBitmap, StretchesWithoutSmoothingAndKeepsThePainterHints) {
    QImage twoPixels(2, 1, QImage::Format_RGB888);
    twoPixels.setPixel(0, 0, Red);
    twoPixels.setPixel(1, 0, Green);
    const QImage result = printed([&](QPainter& canvas) {
        canvas.setRenderHint(QPainter::SmoothPixmapTransform, true);
        PrintBitmap(canvas, twoPixels, QRect(0, 0, 10, 3));
        EXPECT_TRUE(canvas.testRenderHint(QPainter::SmoothPixmapTransform));
    });
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(result.pixel(x, 1), x < 5 ? Red : Green) << x;
    }
}

TEST(BitmapToRegion, ManyRunsMakeOneRegionOfTheBlackPixels) {
    // Every other column black in every row: 50 runs a row, 5000 in all.
    QImage mask = NewWhiteMask(QSize(100, 100));
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; x += 2) {
            mask.setPixel(x, y, 0);
        }
    }
    mask.setPixel(1, 50, 0); // a run of three
    const QRegion region = BitmapToRegion(mask);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            EXPECT_EQ(region.contains(QPoint(x, y)), mask.pixelIndex(x, y) == 0) << x << "," << y;
        }
    }
    EXPECT_EQ(region.boundingRect(), QRect(0, 0, 99, 100));
}

TEST(BitmapToRegion, WhiteMaskGivesAnEmptyRegion) {
    EXPECT_TRUE(BitmapToRegion(NewWhiteMask(QSize(30, 20))).isEmpty());
    EXPECT_TRUE(BitmapToRegion(QImage()).isEmpty());
}

TEST(TransparencyMask, TransparentColourWhiteTheRestBlack) {
    const QImage mask = TransparencyMask(picture(), Magenta);
    EXPECT_EQ(mask.format(), QImage::Format_Mono);
    EXPECT_EQ(mask.pixelIndex(0, 0), 0);
    EXPECT_EQ(mask.pixelIndex(5, 10), 1);
    EXPECT_EQ(mask.pixelIndex(14, 19), 1);
    EXPECT_EQ(mask.pixelIndex(15, 19), 0);
}

namespace {

// Prints through a PDF file and reads the page back as an image of `page()`'s size.
template <typename Print> QImage throughPdf(Print print) {
    QTemporaryDir folder;
    const QString file = folder.filePath("masked.pdf");
    {
        QPdfWriter writer(file);
        writer.setResolution(96);
        writer.setPageSize(QPageSize(QSizeF(160, 100), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter canvas(&writer);
        print(canvas);
    }
    QPdfDocument document;
    EXPECT_EQ(document.load(file), QPdfDocument::Error::None);
    const QSizeF points = document.pagePointSize(0);
    // 160 points at 96 dots per inch are 213.3 dots; render at the page's scale of dots.
    const QSize size(qRound(points.width() * 96 / 72), qRound(points.height() * 96 / 72));
    // The renderer leaves the paper transparent: lay the page on white paper.
    QImage paper(size, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(0, 0, document.render(0, size));
    return paper;
}

bool near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24 &&
           std::abs(qBlue(a) - qBlue(b)) < 24;
}

} // namespace

TEST(PrintMasked, ThroughThePdfPrinter) {
    const QImage shaped = throughPdf([](QPainter& canvas) {
        PrintShapeMasked(canvas, picture(), ellipse, shapeRect, destination);
    });
    ASSERT_FALSE(shaped.isNull());
    EXPECT_TRUE(near(shaped.pixel(55, 40), Red)) << std::hex << shaped.pixel(55, 40);
    EXPECT_TRUE(near(shaped.pixel(68, 40), Green)) << std::hex << shaped.pixel(68, 40);
    EXPECT_TRUE(near(shaped.pixel(23, 13), White)) << std::hex << shaped.pixel(23, 13);
    EXPECT_TRUE(near(shaped.pixel(96, 66), White)) << std::hex << shaped.pixel(96, 66);

    const QImage keyed = throughPdf(
        [](QPainter& canvas) { PrintTransparent(canvas, picture(), Magenta, destination); });
    EXPECT_TRUE(near(keyed.pixel(40, 40), White)) << std::hex << keyed.pixel(40, 40);
    EXPECT_TRUE(near(keyed.pixel(25, 15), Red)) << std::hex << keyed.pixel(25, 15);
    EXPECT_TRUE(near(keyed.pixel(90, 60), Green)) << std::hex << keyed.pixel(90, 60);
}
