#pragma once

#include <QImage>

// Mirrors and quarter turns of bitmaps of 1 (Format_Mono, bit 7 the leftmost pixel), 8, 16, 24
// and 32 bits per pixel. The result keeps the source's format and colour table; a null image
// for any other format.

namespace BitmapTurn {
constexpr int Left = 0;  // a quarter turn counter-clockwise
constexpr int Right = 1; // a quarter turn clockwise
constexpr int Half = 2;
constexpr int None = 3;
} // namespace BitmapTurn

// Left-right when leftRight is set, upside-down otherwise.
QImage MirrorBitmap(const QImage& bitmap, bool leftRight);
// Width and height are exchanged for the quarter turns; BitmapTurn::None (and any other value
// than the three turns) gives a null image.
QImage RotateBitmap(const QImage& bitmap, int turn);
