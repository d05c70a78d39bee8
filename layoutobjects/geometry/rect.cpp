/*
 * Rounding, scaling, shifting and overlap tests for TRect coordinates.
 */
#include "layoutobjects/geometry/rect.h"

#include "common/text/text_helpers.h"

std::int32_t RoundedCoordinate(long double value) {
    return static_cast<std::int32_t>(RoundHalfAway(value));
}

TRect ScaledRect(const TRect& rect, long double factor) {
    // Each edge rounds on its own, so width need not scale exactly: Left 1, Right 2 at factor 2.5
    // become 3 and 5.
    return {RoundedCoordinate(rect.Left * factor), RoundedCoordinate(rect.Top * factor),
            RoundedCoordinate(rect.Right * factor), RoundedCoordinate(rect.Bottom * factor)};
}

TRect MovedRect(const TRect& rect, int dx, int dy) {
    return {rect.Left + dx, rect.Top + dy, rect.Right + dx, rect.Bottom + dy};
}

bool Overlaps(const TRect& a, const TRect& b) {
    // Right and bottom lie outside, so rectangles that only touch (a.Right == b.Left) do not
    // overlap.
    return !a.IsEmpty() && !b.IsEmpty() && a.Left < b.Right && b.Left < a.Right &&
           a.Top < b.Bottom && b.Top < a.Bottom;
}
