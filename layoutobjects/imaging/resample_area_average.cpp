/*
 * Shrinks an RGB888 image by averaging the source area under each output pixel, with part-covered
 * edge pixels weighted in 1/256 steps. spansOf turns the 16.16 step into covered columns and rows,
 * rowSum and addRow add up one output row's area per channel, and the area is divided out through
 * two fixed-point inverses.
 */
#include "layoutobjects/imaging/resample_scalers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The source pixels (rows) one output pixel (row) covers: the first in part (256 - its start
// fraction, in 1/256), those up to the last whole, the last in part (its end fraction), not at
// all when it lies beyond the source.
struct Span {
    int first;
    std::int64_t firstCoverage;
    int last;
    std::int64_t lastCoverage;
};

// start and end are 16.16 source positions; with a step of 2.5 pixels (163840), output 1 runs from
// 2.5 to 5 and gets source 2 at 128/256, 3 and 4 whole, and 5 not at all.
std::vector<Span> spansOf(std::int64_t step, int first, int count, int length) {
    std::vector<Span> spans;
    spans.reserve(static_cast<std::size_t>(count));
    for (int i = first; i < first + count; ++i) {
        const std::int64_t start = i * step;
        const std::int64_t end = (i + 1) * step;
        Span span{static_cast<int>(start >> 16), 256 - ((start >> 8) & 0xFF),
                  static_cast<int>(end >> 16), (end >> 8) & 0xFF};
        // An end at or past the last source pixel stops the span at length with no coverage, so
        // the whole-pixel loops reach the last pixel and nothing beyond the line is read.
        if (span.last >= length) {
            span.last = length;
            span.lastCoverage = 0;
        }
        spans.push_back(span);
    }
    return spans;
}

// Scales a value by coverage/256, rounding halves up: coverage 128 of 255 gives 128.
std::int64_t partly(std::int64_t coverage, std::int64_t value) {
    return (coverage * value + 128) >> 8;
}

using Sums = std::array<std::int64_t, 3>;

// Per channel, the covered part of one source row under one output column.
Sums rowSum(const std::uint8_t* line, const Span& column) {
    Sums sums{};
    for (std::size_t c = 0; c < 3; ++c) {
        sums[c] = partly(column.firstCoverage, line[column.first * 3 + c]);
    }
    for (int x = column.first + 1; x < column.last; ++x) {
        for (std::size_t c = 0; c < 3; ++c) {
            sums[c] += line[x * 3 + c];
        }
    }
    if (column.lastCoverage != 0) {
        for (std::size_t c = 0; c < 3; ++c) {
            sums[c] += partly(column.lastCoverage, line[column.last * 3 + c]);
        }
    }
    return sums;
}

void addRow(std::vector<Sums>& totals, const std::uint8_t* line, const std::vector<Span>& columns,
            std::int64_t coverage) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Sums sums = rowSum(line, columns[i]);
        for (std::size_t c = 0; c < 3; ++c) {
            // Whole rows are added unscaled, so they pick up no rounding.
            totals[i][c] += coverage == 256 ? sums[c] : partly(coverage, sums[c]);
        }
    }
}

// newLength/sourceLength in 16.16, rounded: 1000 to 400 gives 65536 / 2.5, so 26214.
std::int64_t inverseOf(int sourceLength, int newLength) {
    return static_cast<std::int64_t>(
        std::trunc(65536 / (static_cast<double>(sourceLength) / newLength) + 0.5));
}

} // namespace

void ResampleAreaAverage(const QImage& source, QImage& destination, int newWidth, int newHeight,
                         const QRect& part, const QPoint& at) {
    const std::int64_t xInverse = inverseOf(source.width(), newWidth);
    const std::int64_t yInverse = inverseOf(source.height(), newHeight);
    const std::vector<Span> columns = spansOf(ResampleAxis::of(source.width(), newWidth).step,
                                              part.x(), part.width(), source.width());
    const std::vector<Span> rows = spansOf(ResampleAxis::of(source.height(), newHeight).step,
                                           part.y(), part.height(), source.height());
    std::vector<Sums> totals(columns.size());
    for (int j = 0; j < part.height(); ++j) {
        const Span& row = rows[static_cast<std::size_t>(j)];
        // Totals hold one output row only, so they are cleared before its source rows are added.
        std::fill(totals.begin(), totals.end(), Sums{});
        addRow(totals, source.constScanLine(row.first), columns, row.firstCoverage);
        for (int y = row.first + 1; y < row.last; ++y) {
            addRow(totals, source.constScanLine(y), columns, 256);
        }
        if (row.lastCoverage != 0) {
            addRow(totals, source.constScanLine(row.last), columns, row.lastCoverage);
        }
        std::uint8_t* out = destination.scanLine(at.y() + j) + at.x() * 3;
        for (const Sums& sums : totals) {
            for (const std::int64_t sum : sums) {
                // The area is divided out one axis at a time: for a uniform 200 at scale 2.5, a
                // row adds 200 + 200 + 100 = 500 and three rows add 1250; times 26214 this gives
                // 500, and again 200. Rounding up can pass 255, hence the clamp.
                const std::int64_t across = (sum * xInverse + 32768) >> 16;
                *out++ = static_cast<std::uint8_t>(
                    std::min<std::int64_t>(255, (across * yInverse + 32768) >> 16));
            }
        }
    }
}
