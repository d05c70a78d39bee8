/*
 * Checks the picture object: its record and older record versions, errors from damaged picture
 * blocks, mirror and turn states, and placement. It also checks masking by shape or transparent
 * colour on screen, on printers and through a PDF file. The fixture registers one mask drawing, so
 * shape index 0 refers to it, and removes printer backends so printing works at 96 dpi. Test
 * pictures are built so that any mirror, turn or mask shows in sampled pixels, and they are drawn
 * onto a green page whose colour marks every pixel left unpainted. Records are written and read
 * with helpers that also check the whole record is consumed.
 */
#include "base/colorref.h"
#include "base/exceptions.h"
#include "layoutobjects/imaging/bitmap_file.h"
#include "layoutobjects/imaging/jpeg_image.h"
#include "layoutobjects/imaging/mask_files.h"
#include "layoutobjects/objects/illust_rect.h"
#include "platform/printing/printer_service.h"
#include "tests/layoutobjects/objects/record_bytes.h"
#include "tests/support/claimed_jpeg_size.h"

#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The colours are all distinct, so each sampled pixel tells where it came from; BlueRef is
// BluePixel as a COLORREF for SetTransparentColor.
const QRgb RedPixel = qRgb(220, 0, 0);
const QRgb BluePixel = qRgb(0, 0, 200);
const QRgb Page = qRgb(0, 255, 0);
constexpr COLORREF BlueRef = makeColorRef(0, 0, 200);

// Laid out at 96 dpi without a printer: printer pixels are design pixels. The mask list holds
// one drawing, black over its left half.
class IllustRect : public testing::Test {
protected:
    // The file is closed before AddMaskFile so its contents are flushed; its black left half is
    // the only drawing of mask 0.
    void SetUp() override {
        const QString path = folder.filePath("half.svg");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                   "<rect width='100' height='100' fill='white'/>"
                   "<rect width='50' height='100' fill='black'/></svg>");
        file.close();
        AddMaskFile(path);
    }
    // Freeing the list keeps one test's mask out of the next.
    void TearDown() override { FreeMaskFiles(); }

    // Held by the fixture so the mask file lasts as long as the test.
    QTemporaryDir folder;
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
};

// RedPixel left half, blue right half: any mirror or turn shows.
QImage halves(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(RedPixel);
    // For an odd width the blue half gets the extra column, since it starts at width / 2 and
    // covers width - width / 2.
    QPainter(&picture).fillRect(width / 2, 0, width - width / 2, height, BluePixel);
    return picture;
}

// A picture whose every mirror and turn differs: a gradient in both directions.
QImage asymmetric() {
    QImage picture(16, 8, QImage::Format_RGB888);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            picture.setPixel(x, y, qRgb(x * 16, y * 32, (x + y) % 2 ? 255 : 0));
    return picture;
}

TGraphic jpegOf(const QImage& picture) {
    // Encoded at quality 90; the result of fromData is dereferenced into the returned graphic.
    return *TJpegImage::fromData(EncodeJpeg(picture, 90));
}

std::string recordOf(const TIllustRect& object) {
    ObjectRecordWriter w;
    object.SaveToStream(w);
    return w.bytes();
}

void load(TIllustRect& object, const std::string& bytes, std::int32_t version) {
    ObjectRecordReader r(bytes, version);
    object.LoadFromStream(r);
    // Every load also checks that the object took the record to its last byte.
    EXPECT_EQ(r.remaining(), 0u);
}

std::unique_ptr<TIllustRect> pictureObject(const QImage& picture, TRect rect) {
    auto object = std::make_unique<TIllustRect>();
    const TGraphic graphic = picture;
    object->SetPicture(&graphic);
    object->SetRect(rect);
    return object;
}

QImage page(int width = 60, int height = 40) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Page);
    return image;
}

QImage drawn(TIllustRect& object) {
    QImage image = page();
    QPainter canvas(&image);
    object.Draw(canvas, 0, 0);
    return image;
}

QImage printed(TIllustRect& object) {
    object.PreparePrint(QPoint(0, 0), true);
    QImage image = page();
    QPainter canvas(&image);
    object.Print(canvas, 0, 0);
    return image;
}

TEST_F(IllustRect, BitmapRecordByHand) {
    // A 1 by 1 picture in a 10 by 10 object, at 96 dpi so the dpi field reads 60 00 00 00.
    const auto object = pictureObject(QImage(1, 1, QImage::Format_RGB888), {0, 0, 10, 10});
    object->SetDpi(96);
    const QByteArray file = WriteBitmapFile(object->GetBitmap());
    ASSERT_EQ(file.size(), 58);
    // The 17-byte header comes first. Then follow the extension as a length and three bytes, the
    // whole 58-byte bitmap file, dpi 96, and shape index -1 (FF FF FF FF). Last come the placement
    // (equal to the object's rectangle), the transparent-colour field with no colour, 13 zero
    // bytes and the shape-turned byte.
    const std::string expected =
        "00 00 00 00 00 00 00 00 0A 00 00 00 0A 00 00 00 01 03 00 00 00 9D 92 8F " +
        hexBytes(file.toStdString()) +
        " 60 00 00 00 FF FF FF FF 00 00 00 00 00 00 00 00 0A 00 00 00 0A 00 00 00 "
        "FF FF FF 1F 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    EXPECT_EQ(hexBytes(recordOf(*object)), expected);

    TIllustRect copy;
    load(copy, recordOf(*object), CurrentFileVersion);
    // The extension is restored from the record.
    EXPECT_EQ(copy.GetExtension(), "bmp");
    EXPECT_EQ(recordOf(copy), recordOf(*object));

    // Without a picture the extension is empty and no block follows.
    TIllustRect empty;
    // Bytes 17 to 20 are the extension's length, zero when there is no picture.
    EXPECT_EQ(hexBytes(recordOf(empty).substr(17, 4)), "00 00 00 00");
    // Header, extension length, dpi, shape index, placement, transparent colour, 13 bytes and the
    // shape-turned byte, with no picture block in between.
    EXPECT_EQ(recordOf(empty).size(), 17u + 4 + 4 + 4 + 16 + 4 + 13 + 1);
}

TEST_F(IllustRect, OlderVersionsMoveShapesAndLackPlacementAndTurnedByte) {
    // Version 200: no visible byte, no placement, no shape-turned byte.
    const std::string v200 = fromHex("05 00 00 00 06 00 00 00 20 00 00 00 30 00 00 00 "
                                     "00 00 00 00 48 00 00 00 FF FF FF FF FF FF FF 1F") +
                             std::string(13, '\0');
    // The 16 rectangle bytes are followed by extension length 0, dpi 72 (48), shape index -1, the
    // transparent-colour field and 13 zero bytes.
    TIllustRect old;
    load(old, v200, 200);
    // Without a placement field, the placement is the rectangle itself: 5, 6, 32 (20) and 48 (30).
    EXPECT_EQ(old.GetPlacementRect(), (TRect{5, 6, 32, 48}));
    EXPECT_EQ(old.GetDpi(), 72);
    EXPECT_TRUE(old.GetBitmap().isNull());

    struct Case {
        std::int32_t version;
        std::int32_t stored;
        std::int32_t read;
    } cases[] = {{250, 1, 2},
                 {250, 0, 0},
                 {250, -1, -1},
                 {250, 5, 6},
                 {300, 1, 1},
                 {600, 1, 1},
                 // A damaged record: a shape no mask stands at is no shape, and is never counted.
                 {250, INT32_MAX, -1},
                 {250, INT32_MIN, -1},
                 {600, 13, -1},
                 {600, -2, -1}};
    // At version 250 an index of 1 or more is raised by one on reading while 0 and -1 stay; at 300
    // and later the index is read as stored. Out-of-range values read as -1, so INT32_MAX is not
    // raised past the int32 range.
    for (const Case& c : cases) {
        TIllustRect object;
        object.SetShapeIndex(c.stored);
        ObjectRecordWriter w;
        object.SaveToStream(w);
        std::string bytes = w.bytes();
        // Versions up to 300 have no shape-turned byte, so the record's last byte is dropped.
        if (c.version <= 300)
            bytes.pop_back(); // no shape-turned byte
        TIllustRect read;
        load(read, bytes, c.version);
        EXPECT_EQ(read.GetShapeIndex(), c.read) << c.version << " " << c.stored;
    }
}

// The JPEG picture block of a record: the stream's length, the stream, then the three
// orientation bytes, with a small stream whose header claims the size.
std::string claimedJpegBlock(int width, int height) {
    // A 16 by 16 grey JPEG whose header is then patched to claim the given size, so a huge picture
    // costs only a few bytes.
    QImage picture(16, 16, QImage::Format_RGB888);
    picture.fill(Qt::gray);
    const QByteArray jpeg = withClaimedJpegSize(EncodeJpeg(picture, 90), width, height);
    ObjectRecordWriter w;
    // The stream's length goes first, as an int32.
    w.writeInt32(static_cast<std::int32_t>(jpeg.size()));
    std::string block = w.bytes();
    block += jpeg.toStdString();
    // The three orientation bytes follow the stream.
    return block + fromHex("00 00 03");
}

TEST_F(IllustRect, UnreadablePictureBlockRaisesItsMessage) {
    const std::string head = fromHex("00 00 00 00 00 00 00 00 0A 00 00 00 0A 00 00 00 01");
    const std::string jpg = fromHex("03 00 00 00 95 8F 98"); // "jpg"
    const std::string bmp = fromHex("03 00 00 00 9D 92 8F");
    // Each case must fail with the general Exception carrying the picture message, even where the
    // bytes run out. At three bytes a pixel, 20000 * 20000 * 3 is 1.2 GB and 60000 * 60000 * 3 is
    // 10.8 GB.
    const std::string cases[] = {
        head + jpg + fromHex("FF FF FF 7F 00 01 02"),    // length beyond the record
        head + jpg + fromHex("FE FF FF FF"),             // negative length
        head + jpg + fromHex("04 00 00 00 01 02 03 04"), // not a JPEG stream
        head + bmp + fromHex("42 4D 3A 00 00 00 00"),    // bitmap cut short
        head + bmp + fromHex("42 4D"),                   // header cut short
        head + jpg + claimedJpegBlock(20000, 20000),     // a header claiming 1.2 GB
        head + jpg + claimedJpegBlock(60000, 60000),     // and 10.8 GB
    };
    for (const std::string& bytes : cases) {
        TIllustRect object;
        ObjectRecordReader r(bytes, CurrentFileVersion);
        try {
            object.LoadFromStream(r);
            // Reaching here means nothing was thrown.
            ADD_FAILURE() << hexBytes(bytes);
        } catch (const EStreamError&) {
            ADD_FAILURE() << "stream error instead of the picture message";
        } catch (const Exception& error) {
            // The message is compared whole, trailing spaces included.
            EXPECT_EQ(error.message(), QStringLiteral("画像が読み込めませんでした  "));
        }
    }
}

TEST_F(IllustRect, JpegStatesFollowMirrorsAndTurnsAndReloadTheSamePixels) {
    enum Op { UpDown, LeftRight, TurnLeft, TurnRight, TurnHalf };
    struct Case {
        std::vector<Op> ops;
        JpegOrientation expected;
    } cases[] = {
        {{LeftRight, UpDown}, {0, 0, 2}},
        {{TurnLeft, TurnLeft, TurnLeft, TurnLeft}, {0, 0, 3}},
        {{TurnRight}, {0, 0, 1}},
        {{LeftRight}, {0, 1, 3}},
        {{LeftRight, TurnLeft}, {0, 1, 0}},
        {{TurnLeft, UpDown}, {1, 0, 1}},
        {{UpDown, TurnRight, LeftRight}, {0, 0, 1}},
        {{TurnHalf, UpDown, TurnLeft}, {1, 0, 1}},
        {{TurnRight, LeftRight, UpDown, TurnHalf}, {0, 0, 1}},
    };
    // Flip(0) mirrors up and down and Flip(1) left and right; Rotate gets 0, 1 or 2 for a left,
    // right or half turn. The expected triple lists UpsideDown, LeftRight and Turn.
    for (const Case& c : cases) {
        TIllustRect object;
        const TGraphic graphic = jpegOf(asymmetric());
        object.SetPicture(&graphic);
        object.SetRect({0, 0, 40, 20});
        EXPECT_EQ(object.GetExtension(), "jpg");
        for (const Op op : c.ops) {
            if (op == UpDown || op == LeftRight)
                object.Flip(op == UpDown ? 0 : 1);
            else
                object.Rotate(static_cast<std::uint8_t>(op - TurnLeft));
        }
        const JpegOrientation states = object.GetPictureBlock().Orientation();
        EXPECT_EQ(states, c.expected) << int(states.UpsideDown) << int(states.LeftRight)
                                      << int(states.Turn) << " after " << c.ops.size();
        TIllustRect reloaded;
        load(reloaded, recordOf(object), CurrentFileVersion);
        // The reloaded object rebuilds the same pixels from the stored stream and states, and the
        // stream itself comes back byte for byte.
        EXPECT_EQ(reloaded.GetBitmap(), object.GetBitmap()) << c.ops.size();
        EXPECT_EQ(reloaded.GetPictureBlock().JpegData(), object.GetPictureBlock().JpegData());
        EXPECT_EQ(recordOf(reloaded), recordOf(object));
    }
}

TEST_F(IllustRect, BitmapMirrorsAreStoredAsShownWithoutStates) {
    const auto object = pictureObject(asymmetric(), {0, 0, 40, 20});
    object->Rotate(BitmapTurn::Left);
    object->Flip(1);
    // Turning the 16 by 8 picture left makes it 8 by 16.
    EXPECT_EQ(object->GetBitmap().size(), QSize(8, 16));
    TIllustRect reloaded;
    load(reloaded, recordOf(*object), CurrentFileVersion);
    EXPECT_EQ(reloaded.GetBitmap(), object->GetBitmap());
    // A bitmap record carries no orientation states; the turned pixels are stored as shown.
    EXPECT_EQ(reloaded.GetPictureBlock().Orientation(), JpegOrientation{});

    TIllustRect empty;
    // With no picture, Flip and Rotate leave the bitmap null.
    empty.Flip(0);
    empty.Rotate(BitmapTurn::Right);
    EXPECT_TRUE(empty.GetBitmap().isNull());
}

TEST_F(IllustRect, ShapeAndTransparentColourExcludeEachOther) {
    const auto object = pictureObject(halves(20, 10), {0, 0, 20, 10});
    object->SetShapeIndex(0);
    EXPECT_TRUE(object->HasShapeMask());
    // Setting a colour clears the shape to -1, and setting a shape below clears the colour.
    object->SetTransparentColor(0x0000FF);
    EXPECT_EQ(object->GetShapeIndex(), -1);
    EXPECT_FALSE(object->HasShapeMask());
    object->SetShapeIndex(0);
    EXPECT_EQ(object->GetTransparentColor(), NoTransparentColor);

    // A new picture drops the colour and keeps the shape.
    object->SetTransparentColor(0x0000FF);
    object->SetShapeIndex(0);
    const TGraphic other = halves(4, 4);
    // The new picture drops the colour set here, while a shape survives SetPicture.
    object->SetTransparentColor(0x00FF00);
    object->SetPicture(&other);
    EXPECT_EQ(object->GetTransparentColor(), NoTransparentColor);
    object->SetShapeIndex(0);
    object->SetPicture(&other);
    EXPECT_EQ(object->GetShapeIndex(), 0);

    // A position beyond the list is kept and written back, without a drawing: it draws whole.
    object->SetShapeIndex(7);
    EXPECT_FALSE(object->HasShapeMask());
    TIllustRect reloaded;
    load(reloaded, recordOf(*object), CurrentFileVersion);
    EXPECT_EQ(reloaded.GetShapeIndex(), 7);
    EXPECT_EQ(drawn(*object).pixel(18, 5), BluePixel);

    // Both stored: the colour wins.
    std::string bytes = recordOf(*object);
    // Counting from the end: one shape-turned byte, 13 bytes, 4 bytes of transparent colour and 16
    // of placement, then the 4-byte shape index.
    const std::size_t shapeAt = bytes.size() - 1 - 13 - 4 - 16 - 4;
    bytes.replace(shapeAt, 4, fromHex("00 00 00 00"));
    // Stored little-endian, 11 22 33 00 reads as 0x332211.
    bytes.replace(bytes.size() - 1 - 13 - 4, 4, fromHex("11 22 33 00"));
    load(reloaded, bytes, CurrentFileVersion);
    // With both a shape and a colour in the record, loading keeps the colour and sets the shape to
    // -1.
    EXPECT_EQ(reloaded.GetShapeIndex(), -1);
    EXPECT_EQ(reloaded.GetTransparentColor(), 0x332211);
}

TEST_F(IllustRect, PlacementKeepsItsPlaceWhenTheObjectMovesOrResizes) {
    TIllustRect object;
    object.SetRect({10, 10, 110, 60});
    EXPECT_EQ(object.GetPlacementRect(), (TRect{10, 10, 110, 60}));
    object.SetZoom(2);
    object.SetPlacementScreenRect({40, 30, 120, 70});
    // Zoom 2 halves the screen rectangle into design units.
    EXPECT_EQ(object.GetPlacementRect(), (TRect{20, 15, 60, 35}));
    object.SetRect({110, 10, 310, 35}); // moved, twice as wide, half as high
    // The placement keeps its offset and size relative to the rectangle, scaled with it. Offset
    // (10, 5) and size 40 by 20 in a 100 by 50 rectangle become offset (20, 2.5) and size 80 by 10
    // in the 200 by 25 one. That gives left 130, top 12.5 rounded to 13, right 210 and bottom 23.
    EXPECT_EQ(object.GetPlacementRect(), (TRect{130, 13, 210, 23}));
    // The screen placement is the design placement doubled.
    EXPECT_EQ(object.GetPlacementScreenRect(), (TRect{260, 26, 420, 46}));
    object.SetScreenRect({0, 0, 400, 100}); // as wide, twice as high on screen
    // The design rectangle becomes {0, 0, 200, 50}, as wide and twice as high, so offset (20, 3)
    // becomes (20, 6) and height 10 becomes 20.
    EXPECT_EQ(object.GetPlacementRect(), (TRect{20, 6, 100, 26}));
    EXPECT_EQ(object.GetPlacementScreenRect(), (TRect{40, 12, 200, 52}));

    // Hit zones and cursors of the placement, not of the object.
    EXPECT_EQ(object.GetPlacementCursor(41, 32), Qt::SizeHorCursor);
    EXPECT_EQ(object.GetPlacementCursor(100, 25), Qt::SizeAllCursor);
    EXPECT_EQ(object.GetPlacementCursor(300, 90), Qt::ArrowCursor);
    // 199 is the placement's last screen column and 12 its top row.
    EXPECT_EQ(object.GetPlacementHitZone(199, 12), HitZoneRight + 256 * HitZoneTop);
}

TEST_F(IllustRect, ScreenShowsOnlyTheShapeOrAllButTheTransparentColour) {
    const auto object = pictureObject(halves(20, 10), {10, 10, 50, 30});
    // The 20 by 10 picture is stretched over 40 by 20: red on x 10 to 29, blue on x 30 to 49.
    EXPECT_EQ(drawn(*object).pixel(15, 20), RedPixel);
    EXPECT_EQ(drawn(*object).pixel(45, 20), BluePixel);
    EXPECT_EQ(drawn(*object).pixel(5, 20), Page);

    // With blue transparent, the right half shows the page and a mask bitmap is built.
    object->SetTransparentColor(BlueRef);
    QImage image = drawn(*object);
    EXPECT_EQ(image.pixel(15, 20), RedPixel);
    EXPECT_EQ(image.pixel(45, 20), Page);
    EXPECT_FALSE(object->GetMaskBitmap().isNull());

    // The shape's left half lies over the object's left quarter.
    object->SetShapeIndex(0);
    // Setting the shape cleared the colour. The placement covers the object's left half, and the
    // shape's black left half covers x 10 to 19, so only that part shows; the white half at 25 and
    // everything outside the placement show the page.
    object->SetPlacementScreenRect({10, 10, 30, 30});
    image = drawn(*object);
    EXPECT_EQ(image.pixel(12, 20), RedPixel);
    EXPECT_EQ(image.pixel(25, 20), Page);
    EXPECT_EQ(image.pixel(45, 20), Page);

    // High quality resamples the same picture.
    object->SetShapeIndex(-1);
    object->SetHighQuality(1);
    EXPECT_EQ(drawn(*object).pixel(14, 20), RedPixel);
    // With neither a shape nor a colour, no mask bitmap remains.
    EXPECT_TRUE(object->GetMaskBitmap().isNull());
}

TEST_F(IllustRect, FrameOnlyWhenItLeavesNoRoomForThePicture) {
    const auto object = pictureObject(halves(20, 10), {10, 10, 14, 14});
    // A 4 by 4 object whose frame, at width index 2, leaves no room inside, on screen and on paper
    // alike.
    object->GetFrame().SetBorder(1);
    object->GetFrame().SetWidthIndex(2);
    object->GetFrame().SetBorderColor(0x000000);
    const QImage screen = drawn(*object);
    const QImage paper = printed(*object);
    for (const QImage& image : {screen, paper})
        for (int y = 10; y < 14; ++y)
            for (int x = 10; x < 14; ++x)
                EXPECT_NE(image.pixel(x, y), RedPixel) << x << "," << y;
}

TEST_F(IllustRect, PrintingMasksAsTheScreenDoesWhateverThePrinter) {
    const auto object = pictureObject(halves(20, 10), {10, 10, 50, 30});
    object->SetTransparentColor(BlueRef);
    // The limited-printer setting must not change what masking shows.
    for (const std::uint8_t limited : {0, 1}) {
        object->SetLimitedPrinter(limited);
        const QImage image = printed(*object);
        EXPECT_EQ(image.pixel(15, 20), RedPixel) << int(limited);
        EXPECT_EQ(image.pixel(45, 20), Page) << int(limited);
    }
    object->SetShapeIndex(0);
    object->SetPlacementScreenRect({30, 10, 50, 30}); // right half: shape over x 30-39
    QImage both[2];
    for (const std::uint8_t limited : {0, 1}) {
        object->SetLimitedPrinter(limited);
        both[limited] = printed(*object);
        EXPECT_EQ(both[limited].pixel(35, 20), BluePixel) << int(limited);
        EXPECT_EQ(both[limited].pixel(45, 20), Page) << int(limited);
        EXPECT_EQ(both[limited].pixel(15, 20), Page) << int(limited);
    }
    // Both printer settings and the screen drawing must give the same image.
    EXPECT_EQ(both[0], both[1]);
    EXPECT_EQ(both[0], drawn(*object));
}

TEST_F(IllustRect, PrintCopyOnlyWhenThePrintedAreaIsNarrowerAndLower) {
    struct Case {
        TRect rect;
        bool transparent;
        QSize copy;
    } cases[] = {
        {{0, 0, 50, 40}, false, {50, 40}}, {{0, 0, 50, 120}, false, {0, 0}},
        {{0, 0, 150, 40}, false, {0, 0}},  {{0, 0, 100, 80}, false, {0, 0}},
        {{0, 0, 50, 40}, true, {0, 0}},
    };
    // A print copy is made only when the object is strictly narrower and lower than the 100 by 80
    // picture and no colour is transparent. A 50 by 40 object gets a 50 by 40 copy, while a
    // taller, wider or equal size, or a transparent colour, gets none.
    for (const Case& c : cases) {
        const auto object = pictureObject(halves(100, 80), c.rect);
        if (c.transparent)
            object->SetTransparentColor(BlueRef);
        object->PreparePrint(QPoint(0, 0), true);
        EXPECT_EQ(object->GetPrintCopy().size(), c.copy)
            << c.rect.Width() << "x" << c.rect.Height();
        // FreePrintBitmap releases the copy.
        object->FreePrintBitmap();
        EXPECT_TRUE(object->GetPrintCopy().isNull());
    }
}

// Prints through a PDF file and reads the page back onto green paper.
QImage throughPdf(TIllustRect& object) {
    QTemporaryDir folder;
    const QString file = folder.filePath("picture.pdf");
    object.PreparePrint(QPoint(0, 0), true);
    {
        // The writer and painter are destroyed at the end of this block, which finishes the page
        // and the file before it is loaded.
        QPdfWriter writer(file);
        writer.setResolution(96);
        // 45 by 30 points at 96 dpi is 60 by 40 pixels (45 / 72 * 96 = 60), the size of the paper
        // image.
        writer.setPageSize(QPageSize(QSizeF(45, 30), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter canvas(&writer);
        object.Print(canvas, 0, 0);
    }
    QPdfDocument document;
    EXPECT_EQ(document.load(file), QPdfDocument::Error::None);
    QImage paper = page();
    // The rendered page is drawn over the green paper, so a pixel the printout left unpainted
    // reads green in the checks.
    QPainter(&paper).drawImage(0, 0, document.render(0, paper.size()));
    return paper;
}

// A difference under 24 in each channel allows for the colour shifts of the PDF round trip.
bool near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24 &&
           std::abs(qBlue(a) - qBlue(b)) < 24;
}

TEST_F(IllustRect, MaskedThroughThePdfPrinter) {
    const auto object = pictureObject(halves(20, 10), {10, 10, 50, 30});
    object->SetTransparentColor(BlueRef);
    QImage image = throughPdf(*object);
    EXPECT_TRUE(near(image.pixel(15, 20), RedPixel)) << std::hex << image.pixel(15, 20);
    EXPECT_TRUE(near(image.pixel(45, 20), Page)) << std::hex << image.pixel(45, 20);

    object->SetShapeIndex(0);
    object->SetPlacementScreenRect({30, 10, 50, 30});
    image = throughPdf(*object);
    EXPECT_TRUE(near(image.pixel(35, 20), BluePixel)) << std::hex << image.pixel(35, 20);
    EXPECT_TRUE(near(image.pixel(15, 20), Page)) << std::hex << image.pixel(15, 20);
}

TEST_F(IllustRect, AssignCopiesPictureStatesAndSettings) {
    const auto source = pictureObject(asymmetric(), {0, 0, 40, 20});
    const TGraphic graphic = jpegOf(asymmetric());
    source->SetPicture(&graphic);
    source->Flip(1);
    source->SetShapeIndex(0);
    source->SetDpi(300);
    source->GetFrame().SetFill(1);
    TIllustRect copy;
    // Assign copies the JPEG with its flip, the shape index, the dpi and the frame fill, so the
    // two records match byte for byte.
    copy.Assign(*source);
    EXPECT_EQ(recordOf(copy), recordOf(*source));
    EXPECT_TRUE(copy.HasShapeMask());
    EXPECT_EQ(copy.GetBitmap(), source->GetBitmap());
}

} // namespace
