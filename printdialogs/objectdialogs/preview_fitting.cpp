/*
 * Fits a design rectangle into a preview and draws dotted outlines there. fitIntoPreview computes
 * the zoom and a design-unit offset that centres the rectangle, and placeInPreview applies both to
 * a TDrawRect.
 */
#include "printdialogs/objectdialogs/preview_fitting.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

PreviewPlacement fitIntoPreview(const TRect& design, const QSize& client) {
    const int width = design.Width();
    const int height = design.Height();
    PreviewPlacement placement;
    if (width > 0 && height > 0)
        placement.zoom = std::min(0.9 * client.height() / height, 0.9 * client.width() / width);
    // The client size is turned into design units and the leftover split evenly: 240 / 1.08 rounds
    // to 222, so dx = (222 - 200) / 2 = 11 and dy = (222 - 100) / 2 = 61.
    const int dx = (static_cast<int>(std::lround(client.width() / placement.zoom)) - width) / 2;
    const int dy = (static_cast<int>(std::lround(client.height() / placement.zoom)) - height) / 2;
    placement.rect = {dx, dy, dx + width, dy + height};
    return placement;
}

void placeInPreview(TDrawRect& work, const QSize& client) {
    const PreviewPlacement placement = fitIntoPreview(work.GetRect(), client);
    work.SetZoom(placement.zoom);
    work.SetRect(placement.rect);
}

TRect swappedAcrossDiagonal(const TRect& rect) {
    return {rect.Top, rect.Left, rect.Top + rect.Height(), rect.Left + rect.Width()};
}

void drawPreviewOutline(QPainter& canvas, const TRect& screenRect, const QColor& colour) {
    // save and restore keep the caller's pen and brush as they were.
    canvas.save();
    canvas.setPen(QPen(colour, 1, Qt::DotLine));
    canvas.setBrush(Qt::NoBrush);
    // One is taken off each size because a one-pixel pen's drawRect covers one pixel more than the
    // size given.
    canvas.drawRect(screenRect.Left, screenRect.Top, screenRect.Width() - 1,
                    screenRect.Height() - 1);
    canvas.restore();
}
