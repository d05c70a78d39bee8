#include "layoutobjects/imaging/resample_scalers.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// An output pixel (row) between two source pixels (rows): (65536 - fraction) of the first and
// fraction of the second. Edge pixels (rows) take one source pixel (row) whole.
struct LinearTap {
    int first;
    int second;
    std::int64_t fraction;
};

// How many output positions at each end are edges: the larger of those at or before the first
// source pixel and those on or after the last one.
int edgeCount(const ResampleAxis& axis, int newLength, int length) {
    int before = 0;
    while (before < newLength && axis.position(before) <= 0) {
        ++before;
    }
    int after = 0;
    if (axis.position(newLength - 1) >= FixedOne) {
        while (after < newLength && (axis.position(newLength - 1 - after) >> 16) >= length - 1) {
            ++after;
        }
    }
    return std::max(before, after);
}

std::vector<LinearTap> tapsOf(const ResampleAxis& axis, int first, int count, int newLength,
                              int length) {
    const int edges = edgeCount(axis, newLength, length);
    std::vector<LinearTap> taps;
    taps.reserve(static_cast<std::size_t>(count));
    for (int i = first; i < first + count; ++i) {
        if (i < edges) {
            taps.push_back({0, 0, 0});
        } else if (i >= newLength - edges) {
            taps.push_back({length - 1, length - 1, 0});
        } else {
            const std::int64_t position = axis.position(i);
            // Inside the edges a position lies after the first source pixel; a source of one
            // pixel still has no second to blend with.
            const int x = std::clamp(static_cast<int>(position >> 16), 0, length - 1);
            taps.push_back({x, std::min(x + 1, length - 1), position & 0xFFFF});
        }
    }
    return taps;
}

std::uint8_t blend(std::int64_t first, std::int64_t second, std::int64_t fraction) {
    return static_cast<std::uint8_t>(((FixedOne - fraction) * first + fraction * second + 32768) >>
                                     16);
}

void blendRow(const std::uint8_t* line, const std::vector<LinearTap>& columns, std::uint8_t* out) {
    for (const LinearTap& column : columns) {
        const std::uint8_t* first = line + column.first * 3;
        const std::uint8_t* second = line + column.second * 3;
        for (int channel = 0; channel < 3; ++channel) {
            *out++ = blend(first[channel], second[channel], column.fraction);
        }
    }
}

} // namespace

void ResampleBilinear(const QImage& source, QImage& destination, int newWidth, int newHeight,
                      const QRect& part, const QPoint& at) {
    const std::vector<LinearTap> columns = tapsOf(ResampleAxis::of(source.width(), newWidth),
                                                  part.x(), part.width(), newWidth, source.width());
    const std::vector<LinearTap> rows = tapsOf(ResampleAxis::of(source.height(), newHeight),
                                               part.y(), part.height(), newHeight, source.height());
    const auto bytes = columns.size() * 3;
    std::vector<std::uint8_t> upper(bytes);
    std::vector<std::uint8_t> lower(bytes);
    for (int j = 0; j < part.height(); ++j) {
        const LinearTap& row = rows[static_cast<std::size_t>(j)];
        std::uint8_t* out = destination.scanLine(at.y() + j) + at.x() * 3;
        blendRow(source.constScanLine(row.first), columns, upper.data());
        if (row.first == row.second && row.fraction == 0) {
            std::copy(upper.begin(), upper.end(), out);
            continue;
        }
        blendRow(source.constScanLine(row.second), columns, lower.data());
        for (std::size_t b = 0; b < bytes; ++b) {
            out[b] = blend(upper[b], lower[b], row.fraction);
        }
    }
}
