#include "layoutobjects/objects/fixed_size_rect.h"

#include "common/text/text_helpers.h"

#include <algorithm>

void TFixedSizeRect::SetRect(const TRect& Rect) {
    TRect rect = Rect;
    if (!SizeIsSet) {
        const QSize size = FixedSize();
        rect.Right = rect.Left + size.width();
        rect.Bottom = rect.Top + size.height();
    }
    SizeIsSet = 0;
    TDrawRect::SetRect(rect);
}

void TFixedSizeRect::SetScreenRect(const TRect& Rect) {
    const auto dx = static_cast<std::int32_t>(RoundHalfAway((Rect.Left - ScreenRect.Left) / Zoom));
    const auto dy = static_cast<std::int32_t>(RoundHalfAway((Rect.Top - ScreenRect.Top) / Zoom));
    SetRectAsIs(
        {DesignRect.Left + dx, DesignRect.Top + dy, DesignRect.Right + dx, DesignRect.Bottom + dy});
}

Qt::CursorShape TFixedSizeRect::GetCursor(int, int) const {
    return Qt::ArrowCursor;
}

void TFixedSizeRect::SetRectAsIs(const TRect& Rect) {
    SizeIsSet = 1;
    SetRect(Rect);
}

namespace {

// The start of a side of the given length centred on [from, to), kept where the whole side lies
// within the coordinates a record can hold, so that the object saves as it reads back.
std::int32_t centredStart(std::int32_t from, std::int32_t length, int side) {
    const std::int64_t start = from + (std::int64_t{length} - side) / 2;
    const std::int64_t last =
        std::max<std::int64_t>(-MaxDesignCoordinate, std::int64_t{MaxDesignCoordinate} - side);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(start, -MaxDesignCoordinate, last));
}

} // namespace

TRect TFixedSizeRect::CentredRect(const TRect& Rect, const QSize& Size) {
    const std::int32_t left = centredStart(Rect.Left, Rect.Width(), Size.width());
    const std::int32_t top = centredStart(Rect.Top, Rect.Height(), Size.height());
    return {left, top, left + Size.width(), top + Size.height()};
}
