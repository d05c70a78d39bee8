/*
 * Exercises loading picture files. ImageFileKind classifies a name by extension, and
 * LoadImageFileWithDpi refuses unknown extensions without opening the file. Otherwise the content
 * picks the reader: a QImage for bitmaps or a TJpegImage that keeps the JPEG bytes, with the
 * resolution reported through an out parameter. Test files are made in memory, either by patching
 * resolution fields in files from WriteBitmapFile and EncodeJpeg or by calling libjpeg directly.
 * The ImageFiles fixture saves them into a temporary folder. Other tests cover the size bound
 * PictureSizeAllowed, JpegFileDpi's segment walk and CMYK decoding.
 */
#include "layoutobjects/imaging/image_files.h"

#include "base/exceptions.h"
#include "layoutobjects/imaging/bitmap_file.h"
#include "layoutobjects/imaging/jpeg_image.h"
#include "tests/support/claimed_jpeg_size.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace {

QImage samplePicture() {
    QImage picture(8, 6, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Red grows by 30 per column and green by 40 per row, staying below 256 (7 × 30 = 210,
            // 5 × 40 = 200).
            picture.setPixelColor(x, y, QColor(x * 30, y * 40, 100));
        }
    }
    return picture;
}

void putLittleEndian32(QByteArray& bytes, qsizetype at, std::int32_t value) {
    for (int i = 0; i < 4; ++i) {
        // Writes the least significant byte first: 3780 (0x0EC4) becomes C4 0E 00 00, and a
        // negative value becomes its two's-complement bytes.
        bytes[at + i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    }
}

QByteArray bitmapWithPelsPerMeter(std::int32_t pelsPerMeter) {
    QByteArray file = WriteBitmapFile(samplePicture());
    // Offset 38 is the horizontal pels per metre: 14 bytes of file header plus 24 bytes into the
    // 40-byte information header.
    putLittleEndian32(file, 38, pelsPerMeter);
    return file;
}

// A bitmap file with the 12-byte header of the first bitmap format: one red pixel.
QByteArray oldStyleBitmap() {
    // bfSize 30 is 14 + 12 + 4, with the one 3-byte pixel padded to a 4-byte row. bfOffBits 26
    // points just past the core header, whose 16-bit width, height, planes and bit count are 1, 1,
    // 1 and 24.
    const char bytes[] = {'B', 'M', 30,     0, 0, 0, 0, 0, 0, 0, 26, 0, 0, 0, // file header
                          12,  0,   0,      0, 1, 0, 1, 0, 1, 0, 24, 0,       // core header
                          0,   0,   '\xFF', 0};                               // blue, green, red
    return QByteArray(bytes, sizeof bytes);
}

// JFIF from libjpeg: FF D8, then the APP0 segment with its X density at byte 14.
QByteArray jpegWithDensity(int units, int density) {
    QByteArray file = EncodeJpeg(samplePicture(), 90);
    // In the JFIF APP0 segment, byte 13 holds the density unit and bytes 14 and 15 hold the X
    // density, high byte first: 300 is written as 01 2C.
    file[13] = static_cast<char>(units);
    file[14] = static_cast<char>(density >> 8);
    file[15] = static_cast<char>(density & 0xFF);
    return file;
}

QByteArray jpegWithoutApp0() {
    const QByteArray file = EncodeJpeg(samplePicture(), 90);
    // The APP0 length counts its own two bytes but not the FF E0 marker, so the segment ends at 4
    // + length; keeping bytes 0 and 1 and resuming there drops it whole.
    const int app0Length = static_cast<uchar>(file[4]) << 8 | static_cast<uchar>(file[5]);
    return file.left(2) + file.mid(4 + app0Length);
}

// A comment segment whose length field is below 2 right after the start of the stream.
QByteArray jpegWithSegmentLength(int length) {
    const QByteArray file = jpegWithoutApp0();
    QByteArray broken = file.left(2);
    // FF FE opens a comment segment with a high length byte of 0, so lengths 0 and 1 fall short of
    // the two bytes the length field itself takes.
    broken.append('\xFF').append('\xFE').append('\0').append(static_cast<char>(length));
    return broken + file.mid(2);
}

class ImageFiles : public testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        // A failed open is reported but the path is still returned, so the test goes on to the
        // loader; the folder and its files go away with the fixture.
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder_;
};

} // namespace

TEST(ImageFileKind, TellsKindByExtensionInAnyCase) {
    const struct {
        const char* name;
        int kind;
    } cases[] = {
        {"photo.Jpeg", ImageKind::Jpeg},         {"photo.JPG", ImageKind::Jpeg},
        {"photo.jpeg", ImageKind::Jpeg},         {"scan.bmp", ImageKind::Bitmap},
        {"dir.bmp/scan.BmP", ImageKind::Bitmap}, {"logo.gif", ImageKind::Unknown},
        {"photo.jpg.txt", ImageKind::Unknown},   {"photo", ImageKind::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ImageFileKind(QString::fromUtf8(c.name)), c.kind) << c.name;
    }
}

TEST_F(ImageFiles, BitmapResolutionComesFromThePelsPerMetre) {
    const struct {
        QByteArray file;
        int dpi;
    } cases[] = {
        {bitmapWithPelsPerMeter(2835), 72},   {bitmapWithPelsPerMeter(3780), 96},
        {bitmapWithPelsPerMeter(11811), 300}, {bitmapWithPelsPerMeter(0), 72},
        {bitmapWithPelsPerMeter(-3780), 72},  {oldStyleBitmap(), 72},
    };
    // 2835 and 11811 pels per metre round to 72 and 300 dpi (2835 × 0.0254 = 72.0). Zero, a
    // negative value and the 12-byte header, which has no resolution field, all give 72.
    for (const auto& c : cases) {
        int dpi = -1;
        // Every case reuses one path; opening WriteOnly truncates the previous file.
        const auto graphic = LoadImageFileWithDpi(write("picture.bmp", c.file), dpi);
        ASSERT_TRUE(graphic.has_value());
        ASSERT_TRUE(std::holds_alternative<QImage>(*graphic));
        EXPECT_EQ(std::get<QImage>(*graphic).format(), QImage::Format_RGB888);
        EXPECT_EQ(dpi, c.dpi);
    }
}

TEST_F(ImageFiles, OldStyleBitmapLoadsItsPixels) {
    int dpi = 0;
    const auto graphic = LoadImageFileWithDpi(write("old.bmp", oldStyleBitmap()), dpi);
    ASSERT_TRUE(graphic.has_value());
    const QImage& picture = std::get<QImage>(*graphic);
    ASSERT_EQ(picture.size(), QSize(1, 1));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
}

TEST_F(ImageFiles, JpegResolutionComesFromTheApp0Density) {
    const struct {
        const char* what;
        QByteArray file;
        int dpi;
    } cases[] = {
        {"no APP0", jpegWithoutApp0(), 72},
        {"300 dots per cm", jpegWithDensity(2, 300), 300},
        {"96 dots per inch", jpegWithDensity(1, 96), 96},
        {"density 0", jpegWithDensity(1, 0), 72},
        {"aspect ratio 1:1 only", jpegWithDensity(0, 1), 72},
        {"aspect ratio 300:300 only", jpegWithDensity(0, 300), 72},
        {"as the encoder writes it", EncodeJpeg(samplePicture(), 90), 72},
    };
    for (const auto& c : cases) {
        int dpi = -1;
        const auto graphic = LoadImageFileWithDpi(write("photo.jpg", c.file), dpi);
        ASSERT_TRUE(graphic.has_value()) << c.what;
        ASSERT_TRUE(std::holds_alternative<TJpegImage>(*graphic)) << c.what;
        const TJpegImage& jpeg = std::get<TJpegImage>(*graphic);
        // The JPEG is not re-encoded: data() must equal the patched file, density bytes included.
        EXPECT_EQ(jpeg.data(), c.file) << c.what << ": the bytes are kept verbatim";
        EXPECT_EQ(jpeg.picture().size(), QSize(8, 6)) << c.what;
        EXPECT_EQ(jpeg.picture().format(), QImage::Format_RGB888) << c.what;
        EXPECT_EQ(dpi, c.dpi) << c.what;
    }
}

TEST(JpegFileDpi, SegmentLengthBelowTwoEndsTheWalk) {
    for (const int length : {0, 1}) {
        // With a length below 2, the walk stops and the default of 72 is returned.
        EXPECT_EQ(JpegFileDpi(jpegWithSegmentLength(length)), 72) << length;
    }
}

TEST_F(ImageFiles, JpegWithASegmentLengthBelowTwoStillLoadsWithDpi72) {
    for (const int length : {0, 1}) {
        int dpi = -1;
        const auto graphic =
            LoadImageFileWithDpi(write("broken.jpg", jpegWithSegmentLength(length)), dpi);
        EXPECT_TRUE(graphic.has_value()) << length;
        EXPECT_EQ(dpi, 72) << length;
    }
}

TEST_F(ImageFiles, ContentDecidesHowAFileIsRead) {
    int dpi = 0;
    // The .bmp name passes the extension check, but the JPEG bytes inside are still read as a
    // JPEG, and their 150 dpi density is reported.
    const auto graphic = LoadImageFileWithDpi(write("photo.bmp", jpegWithDensity(1, 150)), dpi);
    ASSERT_TRUE(graphic.has_value());
    EXPECT_TRUE(std::holds_alternative<TJpegImage>(*graphic));
    EXPECT_EQ(dpi, 150);
}

TEST_F(ImageFiles, UnknownExtensionIsNeitherOpenedNorGivesADpi) {
    int dpi = 123;
    // No exception, unlike the missing .jpg below: the unknown extension is turned away before any
    // open, and dpi keeps its 123.
    EXPECT_FALSE(LoadImageFileWithDpi(folder_.filePath("missing.gif"), dpi).has_value());
    EXPECT_EQ(dpi, 123);
}

TEST_F(ImageFiles, MissingPictureFileRaises) {
    int dpi = 0;
    // A known extension with no file behind it raises EInOutError rather than returning nothing.
    EXPECT_THROW(LoadImageFileWithDpi(folder_.filePath("missing.jpg"), dpi), EInOutError);
}

TEST_F(ImageFiles, UndecodableContentGivesNothing) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"text.bmp", QByteArray("just some text")},
        {"empty.jpg", QByteArray()},
        {"cut.jpg", jpegWithDensity(1, 96).left(40)},
        {"cut.bmp", WriteBitmapFile(samplePicture()).left(30)},
    };
    for (const auto& c : cases) {
        int dpi = 0;
        EXPECT_FALSE(LoadImageFileWithDpi(write(c.name, c.bytes), dpi).has_value()) << c.name;
    }
}

// A few kilobytes whose header claims a picture of gigabytes: refused from the header alone,
// before anything of the claimed size is asked for.
TEST_F(ImageFiles, JpegClaimingAHugePictureIsRefused) {
    const QByteArray small = EncodeJpeg(samplePicture(), 90);
    const struct {
        int width;
        int height;
        bool decodes;
    } cases[] = {
        {20000, 20000, false},
        {60000, 60000, false},
        {2000, 1000, true},  // 6 MB: the missing data decodes as grey
        {7000, 7000, false}, // 147 MB
    };
    // At 3 bytes a pixel, 7000 x 7000 is 147,000,000 bytes, above the 134,209,536 that
    // PictureSizeAllowed accepts below, while 2000 x 1000 is 6,000,000.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Only the claimed size changes; the rest stays the few kilobytes of the 8 x 6 picture.
        const QByteArray claimed = withClaimedJpegSize(small, c.width, c.height);
        ASSERT_NE(claimed, small);
        QElapsedTimer timer;
        timer.start();
        const auto jpeg = TJpegImage::fromData(claimed);
        EXPECT_EQ(jpeg.has_value(), c.decodes);
        if (!c.decodes) {
            // A refusal must come within a second, that is, from the header alone.
            EXPECT_LT(timer.elapsed(), 1000);
        }
        int dpi = 0;
        EXPECT_EQ(LoadImageFileWithDpi(write("claimed.jpg", claimed), dpi).has_value(), c.decodes);
    }
}

TEST(PictureSizeAllowed, BoundsTheDecodedBytes) {
    EXPECT_TRUE(PictureSizeAllowed(1, 1));
    EXPECT_TRUE(PictureSizeAllowed(4096, 10922)); // 12288-byte rows: 134,209,536 bytes
    // One more row is 12288 × 10923 = 134,221,824 bytes, past the bound.
    EXPECT_FALSE(PictureSizeAllowed(4096, 10923));
    // Zero, negative and huge dimensions are refused as well.
    EXPECT_FALSE(PictureSizeAllowed(0, 10));
    EXPECT_FALSE(PictureSizeAllowed(10, -1));
    EXPECT_FALSE(PictureSizeAllowed(qint64{1} << 40, 1));
}

TEST(TJpegImage, DecodesWhatEncodeJpegWrote) {
    const QImage picture = samplePicture();
    // Even quality 100 loses a little, hence the tolerance of 24 per channel below.
    const auto jpeg = TJpegImage::fromData(EncodeJpeg(picture, 100));
    ASSERT_TRUE(jpeg.has_value());
    const QImage decoded = jpeg->picture();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor a = picture.pixelColor(x, y);
            const QColor b = decoded.pixelColor(x, y);
            EXPECT_NEAR(a.red(), b.red(), 24);
            EXPECT_NEAR(a.green(), b.green(), 24);
            EXPECT_NEAR(a.blue(), b.blue(), 24);
        }
    }
    // A start-of-image marker followed by junk must give nothing rather than a partial picture.
    EXPECT_FALSE(TJpegImage::fromData(QByteArray("\xFF\xD8 not really")).has_value());
}

namespace {

// A 2 x 2 CMYK JPEG as Adobe programs write it: samples inverted (255 = no ink). The pixels are
// red, green, blue and black.
QByteArray adobeCmykJpeg() {
    // Each row holds two pixels of four inverted samples C, M, Y, K. Red is 255 0 0 255: no cyan,
    // full magenta and yellow, no black.
    const unsigned char pixels[2][8] = {{255, 0, 0, 255, 0, 255, 0, 255},
                                        {0, 0, 255, 255, 255, 255, 255, 0}};
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 2;
    info.image_height = 2;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (const auto& row : pixels) {
        JSAMPROW line = const_cast<unsigned char*>(row);
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray file(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    // jpeg_mem_dest allocated the buffer with malloc, so it is freed once the bytes are copied
    // into the QByteArray.
    std::free(buffer);
    return file;
}

} // namespace

TEST(TJpegImage, AdobeCmykDecodesToRgb) {
    const auto jpeg = TJpegImage::fromData(adobeCmykJpeg());
    ASSERT_TRUE(jpeg.has_value());
    const QImage& picture = jpeg->picture();
    const QColor expected[] = {Qt::red, Qt::green, Qt::blue, Qt::black};
    for (int i = 0; i < 4; ++i) {
        // Pixel i sits at column i % 2, row i / 2, matching the order of the pixels array.
        const QColor colour = picture.pixelColor(i % 2, i / 2);
        EXPECT_NEAR(colour.red(), expected[i].red(), 24) << i;
        EXPECT_NEAR(colour.green(), expected[i].green(), 24) << i;
        EXPECT_NEAR(colour.blue(), expected[i].blue(), 24) << i;
    }
}
