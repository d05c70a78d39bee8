/*
 * Writes and reads Windows bitmap files embedded in records. WriteBitmapFile converts to RGB888
 * and lays out a 14-byte file header, a 40-byte information header and bottom-up BGR rows.
 * ReadBitmapFile takes the length from bfSize, puts the header bytes it consumed back in front of
 * the rest, and leaves the parsing to Qt's BMP decoder.
 */
#include "layoutobjects/imaging/bitmap_file.h"

#include "base/little_endian.h"

#include <cstdint>
#include <string>

namespace {

constexpr std::int32_t FileHeaderSize = 14;
constexpr std::int32_t InfoHeaderSize = 40;

std::int32_t paddedRowSize(int width) {
    // Three bytes a pixel rounded up to a multiple of four: width 5 gives 15, padded to 16.
    return (width * 3 + 3) / 4 * 4;
}

} // namespace

QByteArray WriteBitmapFile(const QImage& picture) {
    if (picture.isNull()) {
        return {};
    }
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const std::int32_t rowSize = paddedRowSize(rgb.width());
    const std::int32_t imageSize = rowSize * rgb.height();
    LittleEndianWriter writer;
    writer.writeBytes("BM");
    writer.writeInt32(FileHeaderSize + InfoHeaderSize + imageSize); // bfSize
    writer.writeInt32(0);                                           // bfReserved1, bfReserved2
    writer.writeInt32(FileHeaderSize + InfoHeaderSize);             // bfOffBits
    writer.writeInt32(InfoHeaderSize);
    writer.writeInt32(rgb.width());
    writer.writeInt32(rgb.height()); // positive: bottom-up
    writer.writeUInt16(1);           // planes
    writer.writeUInt16(24);          // bits per pixel
    writer.writeInt32(0);            // BI_RGB
    writer.writeInt32(imageSize);
    writer.writeInt32(0); // horizontal pixels per metre: unknown
    writer.writeInt32(0); // vertical pixels per metre
    writer.writeInt32(0); // colours used
    writer.writeInt32(0); // important colours
    // One buffer reused for every row; its padding bytes stay zero because only the first 3 *
    // width are overwritten.
    std::string row(static_cast<std::size_t>(rowSize), '\0');
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const uchar* pixel = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x, pixel += 3) {
            // RGB888 scan lines hold red, green, blue; the file wants blue, green, red.
            row[3 * x] = static_cast<char>(pixel[2]);
            row[3 * x + 1] = static_cast<char>(pixel[1]);
            row[3 * x + 2] = static_cast<char>(pixel[0]);
        }
        writer.writeBytes(row);
    }
    return QByteArray::fromStdString(writer.bytes());
}

std::optional<QImage> ReadBitmapFile(LittleEndianReader& reader) {
    const auto magic = reader.readBytes(2);
    const auto fileSize = reader.readInt32();
    if (!magic || *magic != "BM" || !fileSize || *fileSize < FileHeaderSize) {
        return std::nullopt;
    }
    // The six bytes already read (magic and size) count in bfSize, so only the remainder is read.
    const auto rest = reader.readBytes(static_cast<std::size_t>(*fileSize - 6));
    if (!rest) {
        return std::nullopt;
    }
    QByteArray file;
    file.reserve(*fileSize);
    file.append("BM", 2);
    // The size is written back little-endian so the decoder sees the header exactly as it stood in
    // the record.
    const auto size = static_cast<std::uint32_t>(*fileSize);
    for (int shift = 0; shift < 32; shift += 8) {
        file.append(static_cast<char>((size >> shift) & 0xFF));
    }
    file.append(rest->data(), static_cast<qsizetype>(rest->size()));
    const QImage picture = QImage::fromData(file, "BMP");
    if (picture.isNull()) {
        return std::nullopt;
    }
    return picture.convertToFormat(QImage::Format_RGB888);
}
