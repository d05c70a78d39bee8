/*
 * Checks WriteBitmapFile byte for byte against a hand-built 24-bit file for a 3 x 2 picture. It
 * also checks that ReadBitmapFile takes exactly one file's length from a LittleEndianReader, and
 * that it refuses cut, foreign, oversized or empty input. Every channel in the picture differs, so
 * a swapped channel or flipped row changes the bytes.
 */
#include "layoutobjects/imaging/bitmap_file.h"

#include "base/little_endian.h"

#include <QByteArray>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Three by two, every channel of every pixel different.
QImage threeByTwo() {
    QImage picture(3, 2, QImage::Format_RGB888);
    int value = 1;
    for (int y = 0; y < 2; ++y) {
        // The value steps by 3 a pixel, so pixel (0, 1) is 10, 11, 12 and is written as 0C 0B 0A,
        // first in the file because rows run bottom-up.
        for (int x = 0; x < 3; ++x, value += 3) {
            picture.setPixel(x, y, qRgb(value, value + 1, value + 2));
        }
    }
    return picture;
}

QByteArray fromHex(const char* hex) {
    // Spaces are dropped so the expected bytes can be written in readable groups.
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

} // namespace

TEST(BitmapFile, WritesHeadersAndPaddedBottomUpRows) {
    const QByteArray expected = fromHex(
        // file header: "BM", bfSize 78, reserved, bfOffBits 54
        "42 4D 4E 00 00 00 00 00 00 00 36 00 00 00"
        // information header: 40, 3 x 2, 1 plane, 24 bits, BI_RGB, 24 bytes, no resolution
        "28 00 00 00 03 00 00 00 02 00 00 00 01 00 18 00 00 00 00 00 18 00 00 00"
        "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        // the bottom row first, blue green red, padded to 12 bytes
        "0C 0B 0A 0F 0E 0D 12 11 10 00 00 00"
        "03 02 01 06 05 04 09 08 07 00 00 00");
    EXPECT_EQ(WriteBitmapFile(threeByTwo()), expected);
}

TEST(BitmapFile, ReadsAnEmbeddedFileByItsLength) {
    const std::string bytes = WriteBitmapFile(threeByTwo()).toStdString() + "tail";
    LittleEndianReader reader(bytes);
    const auto picture = ReadBitmapFile(reader);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->format(), QImage::Format_RGB888);
    EXPECT_EQ(*picture, threeByTwo());
    // Only the four tail bytes remain, so reading stopped where bfSize said the file ends.
    EXPECT_EQ(reader.remaining(), 4u);
}

TEST(BitmapFile, ShortOrForeignBytesGiveNothing) {
    const std::string file = WriteBitmapFile(threeByTwo()).toStdString();
    std::string hugeLength = file;
    // Byte 5 is the top byte of the little-endian bfSize, so the file claims 0x7F00004E bytes,
    // about 2 GB more than it holds.
    hugeLength[5] = '\x7F';
    const std::string cases[] = {file.substr(0, file.size() - 1), file.substr(0, 4), "XX" + file,
                                 hugeLength, ""};
    for (const std::string& bytes : cases) {
        LittleEndianReader reader(bytes);
        EXPECT_FALSE(ReadBitmapFile(reader).has_value()) << bytes.size();
    }
}

TEST(BitmapFile, NullPictureWritesNothing) {
    EXPECT_TRUE(WriteBitmapFile(QImage()).isEmpty());
}
