#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>

// The scalers behind ResampleBitmap, on Format_RGB888 source and destination whose sizes it
// has checked. Each produces `part` of the source scaled to newWidth x newHeight at `at`.

void ResampleBilinear(const QImage& source, QImage& destination, int newWidth, int newHeight,
                      const QRect& part, const QPoint& at);
void ResampleBicubic(const QImage& source, QImage& destination, int newWidth, int newHeight,
                     const QRect& part, const QPoint& at);
// Only for a new size smaller than the source in both directions.
void ResampleAreaAverage(const QImage& source, QImage& destination, int newWidth, int newHeight,
                         const QRect& part, const QPoint& at);

// Source positions of the output pixels along one direction, in 16.16: output i lies at
// i x step + offset, so that pixel centres line up and the output covers the source exactly.
struct ResampleAxis {
    std::int64_t step;
    std::int64_t offset;

    static ResampleAxis of(int sourceLength, int newLength);
    std::int64_t position(int index) const { return index * step + offset; }
};

constexpr std::int64_t FixedOne = 65536;

// (sum + 1/2) in 16.16 to an 8-bit channel: negative sums 0, larger ones 255.
inline std::uint8_t fixedToChannel(std::int64_t sum) {
    if (sum < 0) {
        return 0;
    }
    const std::int64_t value = (sum + 32768) >> 16;
    return static_cast<std::uint8_t>(value > 255 ? 255 : value);
}
