#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

// Software scaling of 24-bit bitmaps (Format_RGB888) in integer fixed point: positions in 16.16,
// weights in units of 1/65536.

enum class ResampleFilter {
    Bilinear = 0,
    Bicubic = 1,
    // Area averaging when the new size is smaller in both directions, bicubic otherwise.
    Best = 2,
};

// The whole source scaled to newWidth x newHeight, written at the destination's top-left
// corner, or, without a destination, in place of the source.
void ResizeBitmap(QImage& source, QImage* destination, int newWidth, int newHeight,
                  ResampleFilter filter);

// Of the source scaled to newWidth x newHeight, only the part `part` (x from part.x() to
// part.x() + part.width() - 1, likewise y) is produced and written with its top-left corner at
// `at` into the destination, or, without one, into a new bitmap of (at.x() + part.width()) x
// (at.y() + part.height()) that then replaces the source. Nothing happens for a null source,
// a new size or part without pixels, a part beyond the new size, a negative point or a
// destination too small. A source or destination of another format is first converted to
// Format_RGB888.
void ResampleBitmap(QImage& source, QImage* destination, int newWidth, int newHeight,
                    const QRect& part, const QPoint& at, ResampleFilter filter);
