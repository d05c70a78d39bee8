#include "layoutobjects/objects/fixed_size_rect.h"

#include "common/text/text_helpers.h"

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

TRect TFixedSizeRect::CentredRect(const TRect& Rect, const QSize& Size) {
    const std::int32_t left = Rect.Left + (Rect.Width() - Size.width()) / 2;
    const std::int32_t top = Rect.Top + (Rect.Height() - Size.height()) / 2;
    return {left, top, left + Size.width(), top + Size.height()};
}
