#pragma once

#include "layoutobjects/objects/draw_rect.h"

#include <QSize>

// A page object whose size follows from its content (a barcode, a QR code): the user can move it
// but never resize it.
class TFixedSizeRect : public TDrawRect {
public:
    // A rectangle of another size than FixedSize keeps only its top-left corner, unless the
    // object sets its own size through SetRectAsIs.
    void SetRect(const TRect& Rect) override;
    // Only moves, by the screen offset at the zoom, whatever size the screen rectangle has.
    void SetScreenRect(const TRect& Rect) override;
    // No resize handle anywhere.
    Qt::CursorShape GetCursor(int X, int Y) const override;

protected:
    // The size the object takes at a rectangle given from outside.
    virtual QSize FixedSize() const = 0;
    void SetRectAsIs(const TRect& Rect);
    // Rect resized to Size about its centre (offsets truncated toward zero), moved back within
    // ±MaxDesignCoordinate where it would grow past it.
    static TRect CentredRect(const TRect& Rect, const QSize& Size);

private:
    std::uint8_t SizeIsSet = 0;
};
