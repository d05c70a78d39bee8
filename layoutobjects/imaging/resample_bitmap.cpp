/*
 * Checks a resampling request, makes the images 24-bit RGB and sends the work to a plain row copy
 * or to the bilinear, area-average or bicubic scaler. Each writes the output pixels of `part`,
 * given in new-size coordinates, into the destination from `at`. Without a destination, a black
 * image of size at + part is filled and replaces the source.
 */
#include "layoutobjects/imaging/resample_bitmap.h"

#include "layoutobjects/imaging/resample_scalers.h"

#include <cmath>
#include <cstring>

namespace {

bool partFits(const QRect& part, int newWidth, int newHeight) {
    return part.width() > 0 && part.height() > 0 && part.x() >= 0 && part.y() >= 0 &&
           part.x() + part.width() <= newWidth && part.y() + part.height() <= newHeight;
}

// A null destination fits, since the result is then made just large enough.
bool destinationFits(const QImage* destination, const QRect& part, const QPoint& at) {
    return destination == nullptr || (destination->width() >= at.x() + part.width() &&
                                      destination->height() >= at.y() + part.height());
}

// The copy and the scalers work on three bytes per pixel.
void make24Bit(QImage& bitmap) {
    if (bitmap.format() != QImage::Format_RGB888) {
        bitmap.convertTo(QImage::Format_RGB888);
    }
}

void copyUnscaled(const QImage& source, QImage& destination, const QRect& part, const QPoint& at) {
    const auto bytes = static_cast<std::size_t>(part.width()) * 3;
    for (int row = 0; row < part.height(); ++row) {
        std::memcpy(destination.scanLine(at.y() + row) + at.x() * 3,
                    source.constScanLine(part.y() + row) + part.x() * 3, bytes);
    }
}

void scale(const QImage& source, QImage& destination, int newWidth, int newHeight,
           const QRect& part, const QPoint& at, ResampleFilter filter) {
    // An unchanged size copies rows; Best averages areas only when both sides shrink, and
    // enlarging either side, or any filter other than Bilinear, uses bicubic.
    if (source.size() == QSize(newWidth, newHeight)) {
        copyUnscaled(source, destination, part, at);
    } else if (filter == ResampleFilter::Bilinear) {
        ResampleBilinear(source, destination, newWidth, newHeight, part, at);
    } else if (filter == ResampleFilter::Best && newWidth < source.width() &&
               newHeight < source.height()) {
        ResampleAreaAverage(source, destination, newWidth, newHeight, part, at);
    } else {
        ResampleBicubic(source, destination, newWidth, newHeight, part, at);
    }
}

} // namespace

ResampleAxis ResampleAxis::of(int sourceLength, int newLength) {
    // step is the scale in 16.16; the second value is scale/2 - 1/2 in 16.16, where output pixel
    // 0's centre falls when source pixel centres are whole numbers: 1000 to 400 gives 163840 and
    // 49152.
    const double scale = static_cast<double>(sourceLength) / newLength;
    return {static_cast<std::int64_t>(std::trunc(scale * 65536 + 0.5)),
            static_cast<std::int64_t>(std::trunc((scale * 0.5 - 0.5) * 65536 + 0.5))};
}

void ResizeBitmap(QImage& source, QImage* destination, int newWidth, int newHeight,
                  ResampleFilter filter) {
    ResampleBitmap(source, destination, newWidth, newHeight, QRect(0, 0, newWidth, newHeight),
                   QPoint(0, 0), filter);
}

void ResampleBitmap(QImage& source, QImage* destination, int newWidth, int newHeight,
                    const QRect& part, const QPoint& at, ResampleFilter filter) {
    // A new size without pixels has no scale: the steps would divide by zero.
    if (source.isNull() || newWidth <= 0 || newHeight <= 0 ||
        !partFits(part, newWidth, newHeight) || at.x() < 0 || at.y() < 0 ||
        !destinationFits(destination, part, at)) {
        // A failed check leaves both images untouched.
        return;
    }
    // The source is converted in place, even when a destination is given.
    make24Bit(source);
    if (destination != nullptr) {
        make24Bit(*destination);
        scale(source, *destination, newWidth, newHeight, part, at, filter);
        return;
    }
    QImage result(at.x() + part.width(), at.y() + part.height(), QImage::Format_RGB888);
    if (result.isNull()) {
        return;
    }
    // Pixels left of and above `at` stay black.
    result.fill(Qt::black);
    scale(source, result, newWidth, newHeight, part, at, filter);
    source = std::move(result);
}
