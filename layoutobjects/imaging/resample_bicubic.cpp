/*
 * Scales an RGB888 image with a four-tap cubic kernel, one axis after the other. Taps and weights
 * for each output row and column come once per call from a 256-entry weight table. Each output row
 * first mixes four source rows into a byte buffer of just the needed columns, then each output
 * pixel mixes four buffer pixels.
 */
#include "layoutobjects/imaging/resample_scalers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Weights of the taps x - 1, x, x + 1 and x + 2, in units of 1/65536.
using CubicWeights = std::array<std::int32_t, 4>;
// One entry per 1/256 of a pixel.
using CubicWeightTable = std::array<CubicWeights, 256>;

// The Keys cubic convolution kernel with a = -1.
double kernel(double distance) {
    const double d = std::abs(distance);
    if (d < 1) {
        // Below distance 1 the kernel falls from 1 to 0; from 1 to 2 it is negative, so a result
        // can overshoot its neighbours.
        return 1 - 2 * d * d + d * d * d;
    }
    if (d < 2) {
        return 4 - 8 * d + 5 * d * d - d * d * d;
    }
    return 0;
}

std::int32_t fixedWeight(double weight) {
    // Adds 0.5 and truncates toward zero; at fraction 0.5 the inner taps get 40960 and the outer
    // ones -8191.
    return static_cast<std::int32_t>(std::trunc(65536 * weight + 0.5));
}

// t is 1 + the fraction: the distance to the tap x - 1.
CubicWeights CubicWeight(double t) {
    return {fixedWeight(kernel(t)), fixedWeight(kernel(t - 1)), fixedWeight(kernel(2 - t)),
            fixedWeight(kernel(3 - t))};
}

CubicWeightTable weightTable() {
    CubicWeightTable table{};
    // Entry k is for fraction k/256; entry 0 is {0, 65536, 0, 0}, so a whole-pixel position copies
    // that pixel.
    double t = 1.0;
    for (CubicWeights& entry : table) {
        entry = CubicWeight(t);
        t += 1.0 / 256;
    }
    return table;
}

// The four source pixels (rows) of one output pixel (row) and their weights. A pixel taken
// directly has the whole weight on one tap, which gives it back unchanged.
struct CubicTaps {
    std::array<int, 4> index;
    CubicWeights weight;
};

CubicTaps tapsAt(std::int64_t position, int length, const CubicWeightTable& table) {
    const auto x = static_cast<int>(position >> 16);
    // x is the whole source pixel; the top 8 bits of the 16-bit fraction pick the table entry.
    const CubicWeights& weights = table[static_cast<std::size_t>((position & 0xFFFF) >> 8)];
    CubicTaps taps;
    // At or before the first pixel it is taken whole; before FixedOne the missing x - 1 tap reads
    // pixel 0; at or past the last pixel that pixel is taken whole; next to it the missing x + 2
    // tap reads x + 1.
    if (position <= 0) {
        taps = {{0, 0, 0, 0}, {0, 65536, 0, 0}};
    } else if (position < FixedOne) {
        taps = {{0, 0, 1, 2}, weights};
    } else if (x >= length - 1) {
        taps = {{0, length - 1, 0, 0}, {0, 65536, 0, 0}};
    } else if (x == length - 2) {
        taps = {{x - 1, x, x + 1, x + 1}, weights};
    } else {
        taps = {{x - 1, x, x + 1, x + 2}, weights};
    }
    // Sources of one or two pixels have fewer taps than the kernel reaches.
    for (int& index : taps.index) {
        index = std::clamp(index, 0, length - 1);
    }
    return taps;
}

std::vector<CubicTaps> tapsOf(const ResampleAxis& axis, int first, int count, int length,
                              const CubicWeightTable& table) {
    std::vector<CubicTaps> taps;
    taps.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        taps.push_back(tapsAt(axis.position(first + i), length, table));
    }
    return taps;
}

} // namespace

void ResampleBicubic(const QImage& source, QImage& destination, int newWidth, int newHeight,
                     const QRect& part, const QPoint& at) {
    const CubicWeightTable table = weightTable();
    const ResampleAxis xAxis = ResampleAxis::of(source.width(), newWidth);
    const ResampleAxis yAxis = ResampleAxis::of(source.height(), newHeight);
    const std::vector<CubicTaps> rows =
        tapsOf(yAxis, part.y(), part.height(), source.height(), table);
    std::vector<CubicTaps> columns = tapsOf(xAxis, part.x(), part.width(), source.width(), table);

    // The row buffer holds only the source columns the part needs.
    const auto firstColumn =
        static_cast<int>(std::max<std::int64_t>(0, (xAxis.position(part.x()) - FixedOne) >> 16));
    const auto lastColumn = static_cast<int>(std::min<std::int64_t>(
        source.width() - 1, (xAxis.position(part.x() + part.width()) + 2 * FixedOne) >> 16));
    for (CubicTaps& column : columns) {
        for (int& index : column.index) {
            index = std::clamp(index, firstColumn, lastColumn) - firstColumn;
        }
    }
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(lastColumn - firstColumn + 1) * 3);

    for (int j = 0; j < part.height(); ++j) {
        const CubicTaps& row = rows[static_cast<std::size_t>(j)];
        std::array<const std::uint8_t*, 4> lines;
        for (std::size_t k = 0; k < 4; ++k) {
            lines[k] = source.constScanLine(row.index[k]) + firstColumn * 3;
        }
        // Each buffer byte mixes the same byte of four source rows; being stored as a byte, it
        // enters the horizontal pass as a channel value.
        for (std::size_t b = 0; b < buffer.size(); ++b) {
            const std::int64_t sum = std::int64_t{row.weight[0]} * lines[0][b] +
                                     std::int64_t{row.weight[1]} * lines[1][b] +
                                     std::int64_t{row.weight[2]} * lines[2][b] +
                                     std::int64_t{row.weight[3]} * lines[3][b];
            buffer[b] = fixedToChannel(sum);
        }
        std::uint8_t* out = destination.scanLine(at.y() + j) + at.x() * 3;
        for (const CubicTaps& column : columns) {
            for (int channel = 0; channel < 3; ++channel, ++out) {
                const std::int64_t sum =
                    std::int64_t{column.weight[0]} * buffer[column.index[0] * 3 + channel] +
                    std::int64_t{column.weight[1]} * buffer[column.index[1] * 3 + channel] +
                    std::int64_t{column.weight[2]} * buffer[column.index[2] * 3 + channel] +
                    std::int64_t{column.weight[3]} * buffer[column.index[3] * 3 + channel];
                *out = fixedToChannel(sum);
            }
        }
    }
}
