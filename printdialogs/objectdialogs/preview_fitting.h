#pragma once

#include "layoutobjects/objects/draw_rect.h"

#include <QColor>
#include <QSize>

class QPainter;

// Where a dialog's working copy stands in its preview: at a zoom that fits the design
// rectangle into 90 % of the preview's client area, and moved (in design units) so that it
// stands centred there.
struct PreviewPlacement {
    double zoom = 1.0;
    TRect rect;
};
PreviewPlacement fitIntoPreview(const TRect& design, const QSize& client);

// Sets the working copy to the placement fitted for its design rectangle.
void placeInPreview(TDrawRect& work, const QSize& client);

// A block turned to the other writing direction: its left and top swap as its width and height
// do, so a block centred in a square preview stays centred, and wholly inside it.
TRect swappedAcrossDiagonal(const TRect& rect);

// The preview of an object that has neither border nor background: a grey dotted line along
// its screen rectangle keeps its extent visible. Parts of an object are outlined in their own
// colour.
void drawPreviewOutline(QPainter& canvas, const TRect& screenRect,
                        const QColor& colour = QColor(128, 128, 128));
