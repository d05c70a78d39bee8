#pragma once

#include <QImage>
#include <QRegion>

// 1-bit masks: Format_Mono, bit 7 the leftmost pixel, 0 black (inside) and 1 white (outside).

// A white mask of the size.
QImage NewWhiteMask(const QSize& size);
// The image as a 1-bit mask: its dark pixels black, the others white.
QImage ReduceToMask(const QImage& image);

// The region of the mask's black pixels: one rectangle per maximal run of black pixels in a
// row, joined in chunks of at most MaxRegionChunk rectangles. Any other image is first reduced
// to a mask.
QRegion BitmapToRegion(const QImage& mask);

constexpr int MaxRegionChunk = 4000;
