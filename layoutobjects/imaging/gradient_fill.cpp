/*
 * Paints a two-colour linear gradation over a 24-bit bitmap. GradientFill converts the bitmap and
 * fills it plainly when both colours match. Otherwise it picks one of three painters: rows for 0
 * and 180 degrees, columns for 90 and 270, and a per-pixel sum of vertical and horizontal steps
 * for every other angle. Each channel starts at colour 1 and moves by a fixed step per pixel
 * towards colour 2.
 */
#include "layoutobjects/imaging/gradient_fill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Red, green, blue as the scan lines of Format_RGB888 hold them.
using Channels = std::array<double, 3>;

// The low byte becomes the first channel, red, followed by green and blue.
Channels channelsOf(COLORREF colour) {
    return {static_cast<double>(colour & 0xFF), static_cast<double>((colour >> 8) & 0xFF),
            static_cast<double>((colour >> 16) & 0xFF)};
}

// (c1 - c2) / divisor per channel, 0 when the divisor is below 1.
Channels stepsOf(const Channels& c1, const Channels& c2, double divisor) {
    // A run of one row or column gets zero steps, so it keeps colour 1 throughout.
    Channels steps{};
    if (divisor >= 1) {
        for (std::size_t i = 0; i < 3; ++i) {
            steps[i] = (c1[i] - c2[i]) / divisor;
        }
    }
    return steps;
}

void setPixel(uchar* pixel, const Channels& c1, const Channels& steps, double count) {
    for (std::size_t i = 0; i < 3; ++i) {
        // Red 200 to 100 over 5 rows gives a step of 25. Counts 0 to 4 then give 200, 175, 150,
        // 125 and 100, so the last row is colour 2.
        pixel[i] = static_cast<uchar>(std::trunc(c1[i] - count * steps[i]));
    }
}

void fillRows(QImage& bitmap, int angle, const Channels& c1, const Channels& c2) {
    const int height = bitmap.height();
    const Channels steps = stepsOf(c1, c2, height - 1);
    for (int d = 0; d < height; ++d) {
        // For 180 the count starts at the bottom row, which puts colour 1 at the bottom.
        uchar* line = bitmap.scanLine(angle == 0 ? d : height - 1 - d);
        setPixel(line, c1, steps, d);
        for (int x = 1; x < bitmap.width(); ++x) {
            // A row has a single colour, so its first pixel is copied across the rest of it.
            std::memcpy(line + 3 * x, line, 3);
        }
    }
}

void copyFirstLineDown(QImage& bitmap) {
    const auto bytes = static_cast<std::size_t>(bitmap.width()) * 3;
    for (int y = 1; y < bitmap.height(); ++y) {
        std::memcpy(bitmap.scanLine(y), bitmap.constScanLine(0), bytes);
    }
}

void fillColumns(QImage& bitmap, int angle, const Channels& c1, const Channels& c2) {
    const int width = bitmap.width();
    const Channels steps = stepsOf(c1, c2, width - 1);
    // For 90, index i runs from the left; for 270 it is placed from the right, which puts colour 1
    // at the right.
    uchar* line = bitmap.scanLine(0);
    for (int i = 0; i < width; ++i) {
        setPixel(line + 3 * (angle == 90 ? i : width - 1 - i), c1, steps, i);
    }
    // Each column has a single colour, so every row is a copy of the first.
    copyFirstLineDown(bitmap);
}

uchar clampedChannel(double value) {
    // The diagonal subtracts two steps per pixel, so values are clamped to 0 to 255 before
    // truncation to a byte.
    return static_cast<uchar>(std::clamp(std::trunc(value), 0.0, 255.0));
}

void fillDiagonal(QImage& bitmap, int angle, const Channels& c1, const Channels& c2) {
    const int width = bitmap.width();
    const int height = bitmap.height();
    // For 45 degrees in a bitmap 100 wide and 50 high, t = 1 and the quadrant is 0, which is not
    // steep. That gives across = 50 + 99 = 149 and down = 100 + 49 = 149.
    const double t = std::tan((angle % 90) * std::numbers::pi / 180);
    const int quadrant = angle / 90;
    const bool steep = quadrant == 1 || quadrant == 3;
    const double across = std::trunc(std::abs(steep ? height * t : height / t)) + width - 1;
    const double down = std::trunc(std::abs(steep ? width / t : width * t)) + height - 1;
    const Channels xSteps = stepsOf(c1, c2, across);
    const Channels ySteps = stepsOf(c1, c2, down);
    // These flags pick the corner where colour 1 starts. For example, 135 degrees is not fromTop
    // but is fromLeft, which gives the bottom-left.
    const bool fromTop = angle < 90 || angle > 270;
    const bool fromLeft = angle < 180;
    for (int d = 0; d < height; ++d) {
        uchar* line = bitmap.scanLine(fromTop ? d : height - 1 - d);
        for (int i = 0; i < width; ++i) {
            const int k = fromLeft ? i : width - 1 - i;
            for (std::size_t c = 0; c < 3; ++c) {
                // Pixel (k, d), counted from that corner, gets colour 1 minus d vertical steps and
                // k horizontal steps.
                line[3 * i + c] = clampedChannel(c1[c] - d * ySteps[c] - k * xSteps[c]);
            }
        }
    }
}

} // namespace

void GradientFill(QImage& bitmap, int angle, COLORREF colour1, COLORREF colour2) {
    if (bitmap.isNull()) {
        return;
    }
    if (bitmap.format() != QImage::Format_RGB888) {
        // Every painter writes three bytes per pixel in RGB order, which needs this format.
        bitmap.convertTo(QImage::Format_RGB888);
    }
    if (colour1 == colour2) {
        bitmap.fill(colorFromColorRef(colour1));
        return;
    }
    const Channels c1 = channelsOf(colour1);
    const Channels c2 = channelsOf(colour2);
    if (angle == 0 || angle == 180) {
        fillRows(bitmap, angle, c1, c2);
    } else if (angle == 90 || angle == 270) {
        fillColumns(bitmap, angle, c1, c2);
    } else {
        fillDiagonal(bitmap, angle, c1, c2);
    }
}
