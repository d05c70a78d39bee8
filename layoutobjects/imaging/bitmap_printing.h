#pragma once

#include "base/colorref.h"

#include <QImage>
#include <QRect>
#include <QtGlobal>
#include <functional>

class QPainter;

// Printing pictures onto any painter (printer, PDF, image). Stretching never smooths. Masks are
// made by alpha compositing: printers and PDF have no raster operations. Pixels outside the
// shape, or of the transparent colour, leave the page as it was.

// Draws a shape in black, stretched into the rectangle, on the painter of a white mask.
using ShapeDrawing = std::function<void(QPainter& canvas, const QRect& rectangle)>;

// The most 24-bit picture data the masked prints hold at once: they print in bands of rows.
constexpr qsizetype MaxBandBytes = 8388608;

// Rows per band for a destination of the size: as many 24-bit rows (padded to 4 bytes) as fit
// into bandBytes, at least one, at most the height.
int BandRows(int width, int height, qsizetype bandBytes);

// Draws in black on a white mask's painter.
using MaskDrawing = std::function<void(QPainter& canvas)>;

// The 1-bit mask of the size that the drawing makes, drawn in bands of rows so that no more
// than bandBytes of 32-bit drawing exist at once.
QImage DrawnMask(const QSize& size, const MaskDrawing& draw, qsizetype bandBytes = MaxBandBytes);
// The 1-bit mask of a width x height destination with the shape stretched into shapeRect.
QImage ShapeMask(const ShapeDrawing& shape, const QSize& size, const QRect& shapeRect,
                 qsizetype bandBytes = MaxBandBytes);
// The picture's pixels of the transparent colour white, all others black (1-bit).
QImage TransparencyMask(const QImage& picture, COLORREF transparent);
// The same stretched to the size, as the picture stretched to it is seen.
QImage StretchedTransparencyMask(const QImage& picture, COLORREF transparent, const QSize& size,
                                 qsizetype bandBytes = MaxBandBytes);

// The whole bitmap stretched into the destination.
void PrintBitmap(QPainter& canvas, const QImage& bitmap, const QRect& destination);

// The picture stretched into the destination, seen only inside the shape, which is stretched
// into shapeRect (relative to the destination's top-left corner).
void PrintShapeMasked(QPainter& canvas, const QImage& picture, const ShapeDrawing& shape,
                      const QRect& shapeRect, const QRect& destination,
                      qsizetype bandBytes = MaxBandBytes);
// The picture stretched into the destination, except its pixels of the transparent colour.
void PrintTransparent(QPainter& canvas, const QImage& picture, COLORREF transparent,
                      const QRect& destination, qsizetype bandBytes = MaxBandBytes);

// The same pages through a clip region, for printers that cannot take masked pictures. The
// painter's own clip is narrowed while the picture prints and then given back.
void PrintShapeClipped(QPainter& canvas, const QImage& picture, const ShapeDrawing& shape,
                       const QRect& shapeRect, const QRect& destination);
void PrintTransparentClipped(QPainter& canvas, const QImage& picture, COLORREF transparent,
                             const QRect& destination);
