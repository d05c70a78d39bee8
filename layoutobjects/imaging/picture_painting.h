#pragma once

#include <QImage>
#include <QSize>

// Pictures painted at their physical size: a picture of `dpi` dots per inch covers
// width / dpi inches, drawn at 96 pixels per inch times the zoom. Stretching never smooths.

// The size of the picture on the target; a dpi that is not positive counts as unknown (72).
QSize PhysicalPictureSize(const QImage& picture, int dpi, double zoom);

// The whole picture at its physical size, centred in the target; a larger picture is cut
// equally on both sides.
void PaintCentredPicture(const QImage& picture, int dpi, QImage& target, double zoom);

// The target covered with tiles of the whole picture at its physical size, from the top-left
// corner, or with `turned` from the bottom-right corner (a page printed turned by 180 degrees
// keeps its tiles in place). A picture too small to have a size paints nothing.
void PaintTiledPicture(const QImage& picture, int dpi, QImage& target, bool turned, double zoom);
