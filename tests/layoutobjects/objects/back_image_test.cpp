/*
 * Tests a background image object: the byte record it writes and reads at a given file version,
 * how a picture and its turned flag survive repeated saves and loads, what UpdateCache paints for
 * each mode, and how PreparePrint followed by Print clips and tiles onto a page. Each test builds
 * its object through background, which fixes a 100 x 100 paint area. Records are read back through
 * load, which also checks that every byte was consumed. The fixture swaps in an empty set of
 * printer backends for the length of each test.
 */
#include "base/exceptions.h"
#include "layoutobjects/imaging/jpeg_image.h"
#include "layoutobjects/objects/back_image.h"
#include "platform/printing/printer_service.h"
#include "tests/layoutobjects/objects/record_bytes.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Three distinct colours, so a pixel check can tell the picture's two quarters apart from page
// pixels that Print left untouched.
const QRgb Red = qRgb(220, 0, 0);
const QRgb Blue = qRgb(0, 0, 200);
const QRgb Paper = qRgb(0, 255, 0);

// Printed at 96 dpi without a printer: the whole paper is printable.
class BackImage : public testing::Test {
    // Being a member, it holds the empty backend list from before the test body runs until
    // teardown.
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
};

// Red with a blue bottom-right quarter: any turn shows.
QImage quartered(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(Red);
    // The blue block starts at the integer half and takes the remainder, so odd sizes still reach
    // the last column and row: for 30 x 30 it covers 15 to 29 on both axes.
    QPainter(&picture).fillRect(width / 2, height / 2, width - width / 2, height - height / 2,
                                Blue);
    return picture;
}

std::string recordOf(const TBackImage& image) {
    ObjectRecordWriter w;
    image.SaveToStream(w);
    return w.bytes();
}

void load(TBackImage& image, const std::string& bytes, std::int32_t version) {
    ObjectRecordReader r(bytes, version);
    image.LoadFromStream(r);
    // A leftover byte means the loader read less than the record holds for that version.
    EXPECT_EQ(r.remaining(), 0u);
}

// A background of a paper 100 x 100 design pixels (26.5 mm rounds back to 100).
std::unique_ptr<TBackImage> background(double zoom = 1) {
    auto image = std::make_unique<TBackImage>();
    image->SetPaperSize(265, 265);
    // The paint area equals the whole paper, so at zoom 1 the cache is 100 x 100.
    image->SetPaintArea({0, 0, 100, 100});
    image->SetZoom(zoom);
    return image;
}

TEST_F(BackImage, RecordsByHand) {
    TBackImage orange;
    orange.SetMode(BackColour);
    orange.SetColor1(0x5BA0FF);
    // The first byte is the mode, then the colour as four little-endian bytes (0x5BA0FF gives FF
    // A0 5B 00), then a trailing 00 turned byte.
    EXPECT_EQ(hexBytes(recordOf(orange)), "04 FF A0 5B 00 00");

    TBackImage gradation;
    gradation.SetMode(BackGradation);
    gradation.SetColor1(1);
    gradation.SetColor2(2);
    gradation.SetAngle(45);
    // Both colours and the angle are written as 32-bit little-endian values, with 45 giving 2D 00
    // 00 00, followed by the turned byte: 14 bytes in all.
    EXPECT_EQ(hexBytes(recordOf(gradation)), "05 01 00 00 00 02 00 00 00 2D 00 00 00 00");

    // A centred picture whose extension is empty reads as none, its resolution still read.
    TBackImage empty;
    load(empty, fromHex("02 00 00 00 00 48 00 00 00 00"), CurrentFileVersion);
    EXPECT_EQ(empty.GetMode(), BackNone);
    // Version 300 has no turned byte.
    TBackImage old;
    load(old, fromHex("04 FF A0 5B 00"), 300);
    EXPECT_EQ(old.GetColor1(), 0x5BA0FF);
    // With no byte in the record, the turned flag stays at zero.
    EXPECT_EQ(old.GetTurned180(), 0);
}

TEST_F(BackImage, PicturesRoundTripAndAResolutionOfNothingReadsAsUnknown) {
    const auto image = background();
    const TGraphic bitmap = quartered(8, 6);
    image->SetPicture(bitmap);
    EXPECT_EQ(image->GetMode(), BackFitted);
    // SetPicture alone switches the mode to fitted and sets the resolution to 72.
    EXPECT_EQ(image->GetDpi(), 72);
    image->SetMode(BackTiled);
    image->SetDpi(0);
    TBackImage copy;
    load(copy, recordOf(*image), CurrentFileVersion);
    EXPECT_EQ(copy.GetMode(), BackTiled);
    // The resolution was saved as 0 but loads back as 72.
    EXPECT_EQ(copy.GetDpi(), 72);
    EXPECT_EQ(copy.GetPicture(), image->GetPicture());

    const TGraphic jpeg = *TJpegImage::fromData(EncodeJpeg(quartered(16, 8), 90));
    image->SetPicture(jpeg);
    image->Rotate(BitmapTurn::Right);
    image->Flip(0);
    load(copy, recordOf(*image), CurrentFileVersion);
    EXPECT_EQ(copy.GetPicture(), image->GetPicture());
    // Rotate and Flip on a JPEG show up in the picture block's orientation, so that orientation
    // must survive the record along with the pixels.
    EXPECT_EQ(copy.GetPictureBlock().Orientation(), image->GetPictureBlock().Orientation());
}

TEST_F(BackImage, TurnedPicturesKeepTheirPixelsOverSavesAndLoads) {
    for (const bool jpeg : {false, true}) {
        const QImage source = quartered(16, 8);
        const TGraphic graphic =
            jpeg ? TGraphic(*TJpegImage::fromData(EncodeJpeg(source, 90))) : TGraphic(source);
        TBackImage image;
        image.SetPicture(graphic);
        std::string bytes = recordOf(image);
        bytes.back() = 1; // turned, as a record from the maker's other products says
        TBackImage turned;
        load(turned, bytes, CurrentFileVersion);
        const QImage shown = turned.GetPicture();
        // The flag is applied on load: a 180° turn brings the blue bottom-right quarter to the
        // origin, so red there stays under 40 even with JPEG blur.
        EXPECT_LT(qRed(shown.pixel(0, 0)), 40) << jpeg; // the blue quarter came top-left
        // Two rounds show that saving an already-turned picture does not turn it again: every
        // reload must give the pixels of the first load.
        for (int round = 0; round < 2; ++round) {
            TBackImage again;
            load(again, recordOf(turned), CurrentFileVersion);
            EXPECT_EQ(again.GetPicture(), shown) << jpeg << " round " << round;
            // Assign carries the reloaded copy into turned, so the next round saves what was just
            // loaded.
            turned.Assign(again);
        }
    }
}

TEST_F(BackImage, RenderTable) {
    struct Case {
        const char* name;
        std::uint8_t mode;
        QSize picture;
        std::int32_t dpi;
        std::int32_t color1;
        std::int32_t color2;
        QRect covered; // the cache's pixels that are not white
    } cases[] = {
        {"centred at 72 dpi", BackCentred, {100, 50}, 72, 0, 0, {-16, 16, 133, 67}},
        {"fitted", BackFitted, {400, 100}, 72, 0, 0, {0, 37, 100, 25}},
        {"white", BackColour, {}, 0, 0xFFFFFF, 0, {}},
        {"two whites", BackGradation, {}, 0, 0xFFFFFF, 0xFFFFFF, {}},
        {"colour", BackColour, {}, 0, 0x0000FF, 0, {0, 0, 100, 100}},
    };
    for (const Case& c : cases) {
        const auto image = background();
        if (!c.picture.isEmpty()) {
            QImage picture(c.picture, QImage::Format_RGB888);
            picture.fill(Red);
            image->SetPicture(picture);
            image->SetDpi(c.dpi);
        }
        image->SetMode(c.mode);
        image->SetColor1(c.color1);
        image->SetColor2(c.color2);
        image->UpdateCache(true);
        // A white colour, or a gradation of two whites, paints nothing, so the object reports
        // itself empty instead of giving a cache.
        if (c.covered.isEmpty()) {
            EXPECT_TRUE(image->IsEmpty()) << c.name;
            continue;
        }
        ASSERT_FALSE(image->IsEmpty()) << c.name;
        const QImage& cache = image->GetCache();
        EXPECT_EQ(cache.size(), QSize(100, 100)) << c.name;
        QRect painted;
        for (int y = 0; y < cache.height(); ++y)
            for (int x = 0; x < cache.width(); ++x)
                if (cache.pixel(x, y) != qRgb(255, 255, 255))
                    painted |= QRect(x, y, 1, 1);
        // The expected rectangle is clipped to the cache for pictures larger than the area. A 100
        // x 50 picture at 72 dpi is 133 x 67 at 96, centred at (100 − 133) / 2 ≈ −16 and (100 −
        // 67) / 2 ≈ 16. A 400 x 100 picture fitted becomes 100 x 25, starting at row 37.
        EXPECT_EQ(painted, c.covered.intersected(QRect(0, 0, 100, 100))) << c.name;
    }
}

TEST_F(BackImage, PrintingClipsToThePrintedArea) {
    // Clip side 3: from half the paper's width.
    const auto colour = background();
    colour->SetMode(BackColour);
    colour->SetColor1(0x0000FF);
    colour->PreparePrint(QPoint(0, 0), true, 3);
    EXPECT_EQ(colour->GetPrintRect(), (TRect{50, 0, 100, 100}));
    QImage page(100, 100, QImage::Format_RGB32);
    page.fill(Paper);
    {
        QPainter canvas(&page);
        colour->Print(canvas, 0, 0);
    }
    EXPECT_EQ(page.pixel(49, 50), Paper);
    // 0x0000FF is read with red in the low byte, so it prints as pure red, starting exactly at
    // column 50.
    EXPECT_EQ(page.pixel(50, 50), qRgb(255, 0, 0));

    // Tiled and turned: a whole tile in the bottom-right corner.
    const auto tiled = background();
    tiled->SetPicture(quartered(30, 30));
    tiled->SetMode(BackTiled);
    // At 96 dpi the 30-pixel tile keeps its size, so four tiles, reaching 120, cover the 100-pixel
    // paper on each axis.
    tiled->SetDpi(96);
    std::string bytes = recordOf(*tiled);
    // Setting the last byte marks the record turned, and loading it into the same object applies
    // the turn before printing.
    bytes.back() = 1;
    load(*tiled, bytes, CurrentFileVersion);
    tiled->PreparePrint(QPoint(0, 0), true, 0);
    EXPECT_EQ(tiled->GetTileCount(), QSize(4, 4));
    page.fill(Paper);
    {
        QPainter canvas(&page);
        tiled->Print(canvas, 0, 0);
    }
    // The turned picture is blue top-left: the last tile starts at 70.
    EXPECT_EQ(page.pixel(70, 70), Blue);
    EXPECT_EQ(page.pixel(99, 99), Red);
    // The same on the screen.
    tiled->UpdateCache(true);
    EXPECT_EQ(tiled->GetCache().pixel(70, 70), Blue);

    const auto white = background();
    white->SetMode(BackGradation);
    white->SetColor1(0xFFFFFF);
    white->SetColor2(0xFFFFFF);
    white->PreparePrint(QPoint(0, 0), true, 0);
    // Two identical white colours leave no gradation to print.
    EXPECT_TRUE(white->GetPrintGradation().isNull());
}

} // namespace
