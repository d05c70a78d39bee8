#pragma once

#include <climits>
#include <cstdint>

// Rectangles of the design and of paper, below the page objects: paper formats and printers use
// them without the objects.

// The farthest a design coordinate (96-dpi pixels) read from a record or catalogue may lie from
// the paper's corner: over a metre, beyond every paper, and small enough that sizes at any
// printer's resolution stay far inside 32 bits.
inline constexpr std::int32_t MaxDesignCoordinate = 4096;

// The value held to the 32-bit range.
constexpr std::int32_t SaturatedInt32(std::int64_t value) {
    return static_cast<std::int32_t>(value < INT32_MIN   ? INT32_MIN
                                     : value > INT32_MAX ? INT32_MAX
                                                         : value);
}

// A rectangle as the objects store it: right and bottom lie just outside it.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    // Taken in 64 bits: edges far apart give the largest width rather than a wrapped one.
    std::int32_t Width() const { return SaturatedInt32(std::int64_t{Right} - Left); }
    std::int32_t Height() const { return SaturatedInt32(std::int64_t{Bottom} - Top); }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

// The rectangle with its top-left corner at (left, top) and of the given size.
constexpr TRect RectAt(std::int32_t left, std::int32_t top, std::int32_t width,
                       std::int32_t height) {
    return {left, top, left + width, top + height};
}

// The value rounded half away from zero to a 32-bit coordinate.
std::int32_t RoundedCoordinate(long double value);
// Each coordinate times the factor, rounded half away from zero (design to screen and back).
TRect ScaledRect(const TRect& rect, long double factor);
// The rectangle shifted by dx and dy.
TRect MovedRect(const TRect& rect, int dx, int dy);
// Whether the two rectangles share a point; an empty rectangle shares none.
bool Overlaps(const TRect& a, const TRect& b);
