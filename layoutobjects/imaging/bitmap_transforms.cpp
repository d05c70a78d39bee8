/*
 * Mirrors and rotates bitmaps by copying each source pixel to a place that a small lambda
 * computes. transform first rejects unsupported formats. It then makes a blank result with the
 * source's format, colour table and resolution, swapping width and height for quarter turns. Next
 * it gathers row pointers for both images. Finally it moves whole pixels of 1 to 4 bytes, or
 * single bits for 1-bit images. MirrorBitmap and RotateBitmap only choose the lambda and whether
 * the sides are exchanged.
 */
#include "layoutobjects/imaging/bitmap_transforms.h"

#include <cstring>
#include <vector>

namespace {

// Among 1-bit images only Format_Mono is accepted, because moveBits reads bit 7 as the leftmost
// pixel.
bool transformable(const QImage& bitmap) {
    if (bitmap.isNull()) {
        return false;
    }
    switch (bitmap.depth()) {
    case 1:
        return bitmap.format() == QImage::Format_Mono;
    case 8:
    case 16:
    case 24:
    case 32:
        return true;
    default:
        return false;
    }
}

QImage emptyCopy(const QImage& source, int width, int height) {
    QImage result(width, height, source.format());
    if (result.isNull()) {
        return result;
    }
    result.setColorTable(source.colorTable());
    result.setDotsPerMeterX(source.dotsPerMeterX());
    result.setDotsPerMeterY(source.dotsPerMeterY());
    // Padding bits of 1-bit rows stay defined.
    result.fill(0);
    return result;
}

struct ScanLines {
    std::vector<const uchar*> source;
    std::vector<uchar*> result;
};

// Every row pointer of both images is taken once here, so the pixel loops index vectors instead of
// asking the images for each pixel.
ScanLines collectScanLines(const QImage& source, QImage& result) {
    ScanLines lines;
    lines.source.reserve(static_cast<std::size_t>(source.height()));
    for (int y = 0; y < source.height(); ++y) {
        lines.source.push_back(source.constScanLine(y));
    }
    lines.result.reserve(static_cast<std::size_t>(result.height()));
    for (int y = 0; y < result.height(); ++y) {
        lines.result.push_back(result.scanLine(y));
    }
    return lines;
}

// Copies every source pixel (row, column) to place(row, column) = {row, column} in the result.
template <int Bytes, typename Place>
void movePixels(const ScanLines& lines, int width, int height, Place place) {
    for (int r = 0; r < height; ++r) {
        const uchar* from = lines.source[static_cast<std::size_t>(r)];
        // from advances Bytes per column. At depth 24 each pixel is 3 bytes, so column 5 starts at
        // byte 15.
        for (int c = 0; c < width; ++c, from += Bytes) {
            const auto [row, column] = place(r, c);
            std::memcpy(lines.result[static_cast<std::size_t>(row)] + column * Bytes, from, Bytes);
        }
    }
}

template <typename Place>
void moveBits(const ScanLines& lines, int width, int height, Place place) {
    for (int r = 0; r < height; ++r) {
        const uchar* from = lines.source[static_cast<std::size_t>(r)];
        for (int c = 0; c < width; ++c) {
            const auto [row, column] = place(r, c);
            // Target bit for the column: column 10 lands in byte 1 under mask 0x20. The bit is set
            // or cleared explicitly, so its earlier value never matters.
            uchar& to = lines.result[static_cast<std::size_t>(row)][column >> 3];
            const uchar bit = static_cast<uchar>(0x80 >> (column & 7));
            if (from[c >> 3] & (0x80 >> (c & 7))) {
                to |= bit;
            } else {
                to &= static_cast<uchar>(~bit);
            }
        }
    }
}

// With exchangeSides set, a source 4 wide and 3 high gets a result 3 wide and 4 high.
template <typename Place> QImage transform(const QImage& source, bool exchangeSides, Place place) {
    if (!transformable(source)) {
        return {};
    }
    const int width = source.width();
    const int height = source.height();
    QImage result =
        exchangeSides ? emptyCopy(source, height, width) : emptyCopy(source, width, height);
    if (result.isNull()) {
        return result;
    }
    const ScanLines lines = collectScanLines(source, result);
    switch (source.depth()) {
    case 1:
        moveBits(lines, width, height, place);
        break;
    case 8:
        movePixels<1>(lines, width, height, place);
        break;
    case 16:
        movePixels<2>(lines, width, height, place);
        break;
    case 24:
        movePixels<3>(lines, width, height, place);
        break;
    // Only depth 32 reaches here, since transformable admits just 1, 8, 16, 24 and 32.
    default:
        movePixels<4>(lines, width, height, place);
        break;
    }
    return result;
}

struct Place {
    int row;
    int column;
};

} // namespace

QImage MirrorBitmap(const QImage& bitmap, bool leftRight) {
    const int width = bitmap.width();
    const int height = bitmap.height();
    if (leftRight) {
        // In a row 5 wide, column 0 goes to column 4 and column 4 to column 0. The row stays the
        // same.
        return transform(bitmap, false, [=](int r, int c) { return Place{r, width - 1 - c}; });
    }
    return transform(bitmap, false, [=](int r, int c) { return Place{height - 1 - r, c}; });
}

QImage RotateBitmap(const QImage& bitmap, int turn) {
    const int width = bitmap.width();
    const int height = bitmap.height();
    switch (turn) {
    case BitmapTurn::Left:
        // Pixel (r, c) goes to (width - 1 - c, r). In a source 4 wide and 3 high, the top-right
        // pixel (0, 3) lands at (0, 0), the top-left of the 3-wide result.
        return transform(bitmap, true, [=](int r, int c) { return Place{width - 1 - c, r}; });
    case BitmapTurn::Right:
        // Pixel (r, c) goes to (c, height - 1 - r). In a source 3 high, the top-left pixel lands
        // in column 2 of the first row, the result's top-right.
        return transform(bitmap, true, [=](int r, int c) { return Place{c, height - 1 - r}; });
    case BitmapTurn::Half:
        return transform(bitmap, false, [=](int r, int c) {
            return Place{height - 1 - r, width - 1 - c};
        });
    default:
        // BitmapTurn::None and every value other than the three turns end here.
        return {};
    }
}
