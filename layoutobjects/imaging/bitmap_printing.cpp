/*
 * Prints pictures onto any QPainter without smoothing, and can hide some of their pixels in two
 * ways. The masked prints stretch the picture one band of rows at a time into a premultiplied ARGB
 * image, zero the hidden pixels so they turn fully transparent, and draw each band. The clipped
 * prints turn a 1-bit mask into a clip region instead. Masks come from DrawnMask, which paints in
 * 32-bit bands and reduces each band to one bit a pixel, where a set bit is white and means
 * hidden. Small guards give back the smoothing hint and the painter state.
 */
#include "layoutobjects/imaging/bitmap_printing.h"

#include "layoutobjects/imaging/bitmap_region.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cstring>

namespace {

// Drawing state the stretching changes, given back when it is done.
class UnsmoothedStretch {
public:
    // Remembers the hint before switching it off, so the destructor puts back exactly what the
    // caller had.
    explicit UnsmoothedStretch(QPainter& canvas)
        : canvas_(canvas), smooth_(canvas.testRenderHint(QPainter::SmoothPixmapTransform)) {
        canvas_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    ~UnsmoothedStretch() { canvas_.setRenderHint(QPainter::SmoothPixmapTransform, smooth_); }
    UnsmoothedStretch(const UnsmoothedStretch&) = delete;
    UnsmoothedStretch& operator=(const UnsmoothedStretch&) = delete;

private:
    QPainter& canvas_;
    bool smooth_;
};

// The painter's state, clip included, given back also when printing fails.
class SavedState {
public:
    explicit SavedState(QPainter& canvas) : canvas_(canvas) { canvas_.save(); }
    ~SavedState() { canvas_.restore(); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    QPainter& canvas_;
};

bool isWhite(const uchar* line, int x) {
    // Bit 7 of each byte is the leftmost pixel: x = 10 tests byte 1 with mask 0x20.
    return (line[x >> 3] & (0x80 >> (x & 7))) != 0;
}

// Rows y to y + rows - 1 of the picture stretched to width x height, opaque.
QImage stretchedBand(const QImage& picture, int width, int height, int y, int rows) {
    QImage band(width, rows, QImage::Format_ARGB32_Premultiplied);
    // The destination is shifted up by y, so only rows y to y + rows - 1 of the full stretch fall
    // inside the band.
    band.fill(Qt::black);
    QPainter canvas(&band);
    PrintBitmap(canvas, picture, QRect(0, -y, width, height));
    return band;
}

// Every band of the stretched picture, made see-through where `hidden` says, over the page.
template <typename Hidden>
void printBands(QPainter& canvas, const QImage& picture, const QRect& destination,
                qsizetype bandBytes, Hidden hidden) {
    const int width = destination.width();
    const int height = destination.height();
    if (width <= 0 || height <= 0) {
        return;
    }
    // Bands bound memory: at width 1000 a row is 3000 bytes, so 8388608 bytes give 2796 rows a
    // band.
    const int bandRows = BandRows(width, height, bandBytes);
    for (int y = 0; y < height; y += bandRows) {
        const int rows = std::min(bandRows, height - y);
        QImage band = stretchedBand(picture, width, height, y, rows);
        for (int r = 0; r < rows; ++r) {
            auto* pixel = reinterpret_cast<QRgb*>(band.scanLine(r));
            for (int x = 0; x < width; ++x) {
                // hidden receives the band pixel and its destination coordinates, y + r being the
                // row in the whole picture.
                if (hidden(pixel[x], x, y + r)) {
                    // Zero is transparent black in premultiplied ARGB, so the page shows through
                    // there.
                    pixel[x] = 0;
                }
            }
        }
        canvas.drawImage(destination.topLeft() + QPoint(0, y), band);
    }
}

void printClipped(QPainter& canvas, const QImage& picture, const QRect& destination,
                  const QImage& mask) {
    const QRegion region = BitmapToRegion(mask).translated(destination.topLeft());
    SavedState saved(canvas);
    // An existing clip is intersected rather than replaced, so the picture also stays inside the
    // caller's clip.
    canvas.setClipRegion(region, canvas.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    PrintBitmap(canvas, picture, destination);
}

// The colour as the red, green and blue bits of a pixel, without alpha.
QRgb rgbOf(COLORREF colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF) & RGB_MASK;
}

} // namespace

int BandRows(int width, int height, qsizetype bandBytes) {
    // Same 4-byte padding as a 24-bit bitmap row; width 0 gives 0 bytes and a single band of the
    // whole height.
    const qsizetype rowBytes = (qsizetype{3} * width + 3) / 4 * 4;
    const qsizetype rows = rowBytes > 0 ? bandBytes / rowBytes : height;
    return static_cast<int>(std::clamp<qsizetype>(rows, 1, std::max(height, 1)));
}

QImage DrawnMask(const QSize& size, const MaskDrawing& draw, qsizetype bandBytes) {
    QImage mask = NewWhiteMask(size);
    if (mask.isNull())
        return mask;
    // Drawn a band of rows at a time at 32 bits, each band reduced at once: a page-sized mask
    // never exists at more than one bit a pixel.
    const qsizetype rowBytes = qsizetype{4} * size.width();
    // At least one row, so a band still advances when one row exceeds bandBytes, and at most the
    // height.
    const int bandRows = static_cast<int>(
        std::clamp<qsizetype>(bandBytes / rowBytes, 1, std::max(size.height(), 1)));
    QImage band(size.width(), bandRows, QImage::Format_RGB32);
    if (band.isNull())
        return mask;
    for (int y = 0; y < size.height(); y += bandRows) {
        // Refilled white for each band, so nothing drawn for the previous band remains.
        band.fill(Qt::white);
        {
            QPainter canvas(&band);
            // Shifting up by y puts mask rows y onwards into the band.
            canvas.translate(0, -y);
            draw(canvas);
        }
        const QImage reduced = ReduceToMask(band);
        // The last band may be partly used: height 10 with 4-row bands copies 4, 4, then 2 rows.
        const int rows = std::min(bandRows, size.height() - y);
        for (int r = 0; r < rows; ++r)
            std::memcpy(mask.scanLine(y + r), reduced.constScanLine(r),
                        static_cast<std::size_t>(mask.bytesPerLine()));
    }
    return mask;
}

QImage ShapeMask(const ShapeDrawing& shape, const QSize& size, const QRect& shapeRect,
                 qsizetype bandBytes) {
    return DrawnMask(
        size, [&](QPainter& canvas) { shape(canvas, shapeRect); }, bandBytes);
}

QImage StretchedTransparencyMask(const QImage& picture, COLORREF transparent, const QSize& size,
                                 qsizetype bandBytes) {
    // The small mask is stretched exactly as PrintBitmap stretches the picture, so mask and
    // picture pixels line up.
    const QImage mask = TransparencyMask(picture, transparent);
    return DrawnMask(
        size, [&](QPainter& canvas) { PrintBitmap(canvas, mask, QRect(QPoint(0, 0), size)); },
        bandBytes);
}

QImage TransparencyMask(const QImage& picture, COLORREF transparent) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb key = rgbOf(transparent);
    QImage mask = NewWhiteMask(rgb.size());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* pixel = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* line = mask.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            // Pixels not of the key colour get their bit cleared; key-coloured ones keep the new
            // mask's white.
            if ((pixel[x] & RGB_MASK) != key) {
                line[x >> 3] &= static_cast<uchar>(~(0x80 >> (x & 7)));
            }
        }
    }
    return mask;
}

void PrintBitmap(QPainter& canvas, const QImage& bitmap, const QRect& destination) {
    UnsmoothedStretch unsmoothed(canvas);
    canvas.drawImage(destination, bitmap);
}

void PrintShapeMasked(QPainter& canvas, const QImage& picture, const ShapeDrawing& shape,
                      const QRect& shapeRect, const QRect& destination, qsizetype bandBytes) {
    if (destination.width() <= 0 || destination.height() <= 0) {
        return;
    }
    // The mask has the destination's size, so the (x, y) the band loop passes index it directly.
    const QImage mask = ShapeMask(shape, destination.size(), shapeRect);
    printBands(canvas, picture, destination, bandBytes,
               [&mask](QRgb, int x, int y) { return isWhite(mask.constScanLine(y), x); });
}

void PrintTransparent(QPainter& canvas, const QImage& picture, COLORREF transparent,
                      const QRect& destination, qsizetype bandBytes) {
    const QRgb key = rgbOf(transparent);
    // Compared on the stretched pixel; unsmoothed stretching copies source colours, so key pixels
    // keep their exact value.
    printBands(canvas, picture, destination, bandBytes,
               [key](QRgb pixel, int, int) { return (pixel & RGB_MASK) == key; });
}

void PrintShapeClipped(QPainter& canvas, const QImage& picture, const ShapeDrawing& shape,
                       const QRect& shapeRect, const QRect& destination) {
    if (destination.width() <= 0 || destination.height() <= 0) {
        return;
    }
    printClipped(canvas, picture, destination, ShapeMask(shape, destination.size(), shapeRect));
}

void PrintTransparentClipped(QPainter& canvas, const QImage& picture, COLORREF transparent,
                             const QRect& destination) {
    if (destination.width() <= 0 || destination.height() <= 0) {
        return;
    }
    // The picture's own mask, stretched over the destination as the picture will be.
    printClipped(canvas, picture, destination,
                 StretchedTransparencyMask(picture, transparent, destination.size()));
}
