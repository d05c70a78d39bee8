/*
 * Turns pictures into 1-bit masks whose colour index 0 is black, and builds a QRegion from a
 * mask's black pixels. BitmapToRegion passes any input through ReduceToMask, collects each row's
 * runs of black pixels as rectangles one pixel high, and unites them chunk by chunk.
 */
#include "layoutobjects/imaging/bitmap_region.h"

#include <QRect>
#include <algorithm>
#include <vector>

namespace {

// Bit 7 of each byte is the leftmost pixel. For example, x = 10 tests byte 1 with 0x80 >> 2 =
// 0x20. A clear bit is index 0, which is black.
bool isBlack(const uchar* line, int x) {
    return (line[x >> 3] & (0x80 >> (x & 7))) == 0;
}

// Rows are scanned left to right. Black pixels at x = 3 to 6 become QRect(3, y, 4, 1). Runs never
// span rows, and two runs in one row never touch.
std::vector<QRect> blackRuns(const QImage& mask) {
    std::vector<QRect> runs;
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* line = mask.constScanLine(y);
        int x = 0;
        while (x < mask.width()) {
            if (!isBlack(line, x)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < mask.width() && isBlack(line, x)) {
                ++x;
            }
            runs.emplace_back(start, y, x - start, 1);
        }
    }
    return runs;
}

} // namespace

QImage NewWhiteMask(const QSize& size) {
    QImage mask(size, QImage::Format_Mono);
    if (!mask.isNull()) {
        mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        // Index 1 is white, so a new mask starts with every pixel outside the region.
        mask.fill(1);
    }
    return mask;
}

QImage ReduceToMask(const QImage& image) {
    if (image.format() == QImage::Format_Mono && image.colorCount() == 2 &&
        image.color(0) == qRgb(0, 0, 0)) {
        // The image already has the mask layout, so it is returned as it is.
        return image;
    }
    QImage mask = image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    // Index 0 must be black whatever table the conversion chose.
    if (mask.color(0) != qRgb(0, 0, 0)) {
        // When the conversion chose a white-then-black table, flipping every bit and then naming
        // index 0 black keeps each pixel's colour.
        mask.invertPixels();
        mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    }
    return mask;
}

QRegion BitmapToRegion(const QImage& mask) {
    if (mask.isNull()) {
        return {};
    }
    // A null mask gives an empty region before anything is scanned.
    const std::vector<QRect> runs = blackRuns(ReduceToMask(mask));
    QRegion region;
    // With 9000 runs, the chunks hold 4000, 4000 and 1000 rectangles.
    for (std::size_t first = 0; first < runs.size(); first += MaxRegionChunk) {
        const auto count =
            static_cast<int>(std::min<std::size_t>(MaxRegionChunk, runs.size() - first));
        QRegion chunk;
        chunk.setRects(runs.data() + first, count);
        region |= chunk;
    }
    return region;
}
