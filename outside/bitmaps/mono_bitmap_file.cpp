/*
 * Writes a picture as a 1-bit Windows BMP: a 14-byte file header, a 40-byte info header, a
 * two-entry palette and the rows bottom-up, each padded to a multiple of four bytes.
 * MonoBitmapFile builds the whole file in memory, and WriteMonoBitmapFile writes those bytes to a
 * path.
 */
#include "outside/bitmaps/mono_bitmap_file.h"

#include "base/little_endian.h"

#include <cmath>
#include <fstream>

namespace {

constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t PaletteSize = 8;

std::int32_t pixelsPerMetre(int dpi) {
    // One inch is 0.0254 metres; for example, 300 dpi gives 300 / 0.0254 = 11811.02, rounded to
    // 11811.
    return static_cast<std::int32_t>(std::lround(dpi / 0.0254));
}

} // namespace

std::string MonoBitmapFile(const MonoPicture& picture, int Resolution) {
    // Rows are padded to whole 32-bit words: a width of 100 gives (100 + 31) / 32 = 4 words, so 16
    // bytes.
    const std::uint32_t stride = ((static_cast<std::uint32_t>(picture.width) + 31) / 32) * 4;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(picture.height);
    const std::uint32_t offset = FileHeaderSize + InfoHeaderSize + PaletteSize;
    LittleEndianWriter w;
    w.writeBytes("BM");
    w.writeUInt32(offset + imageSize);
    w.writeUInt32(0);
    w.writeUInt32(offset);
    w.writeUInt32(InfoHeaderSize);
    w.writeInt32(picture.width);
    w.writeInt32(picture.height);
    w.writeUInt16(1);
    w.writeUInt16(1);
    // Compression 0 stores the rows uncompressed.
    w.writeUInt32(0);
    w.writeUInt32(imageSize);
    w.writeInt32(pixelsPerMetre(Resolution));
    w.writeInt32(pixelsPerMetre(Resolution));
    // Both palette colours are listed as used and important.
    w.writeUInt32(2);
    w.writeUInt32(2);
    // Index 0 is white and index 1 black, so a set pixel in the picture becomes a 1 bit and shows
    // black.
    w.writeUInt32(0x00FFFFFF);
    w.writeUInt32(0x00000000);
    // A positive height means bottom-up rows, so the last picture row is written first.
    for (int y = picture.height - 1; y >= 0; --y) {
        std::string row(stride, '\0');
        for (int x = 0; x < picture.width; ++x)
            if (picture.at(x, y))
                row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
        w.writeBytes(row);
    }
    return w.takeBytes();
}

bool WriteMonoBitmapFile(const std::string& path, const MonoPicture& picture, int Resolution) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // Returns false when the file cannot be opened, and otherwise whether the stream is still good
    // after the write.
    if (!file)
        return false;
    const std::string bytes = MonoBitmapFile(picture, Resolution);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
