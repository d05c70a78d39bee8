/*
 * Paints a picture on a target image at its physical size, either once and centred or as tiles
 * over the whole target. Both painters take the size from PhysicalPictureSize and draw each placed
 * rectangle with PrintBitmap through one QPainter on the target.
 */
#include "layoutobjects/imaging/picture_painting.h"

#include "common/text/text_helpers.h"
#include "layoutobjects/imaging/bitmap_printing.h"
#include "layoutobjects/imaging/image_files.h"

#include <QPainter>

namespace {

// Rounds up for a positive divisor: 1000 and 300 give 4, so a partly covered last row or column
// still gets a tile.
int ceilDivide(int value, int divisor) {
    return (value + divisor - 1) / divisor;
}

} // namespace

QSize PhysicalPictureSize(const QImage& picture, int dpi, double zoom) {
    const double dotsPerInch = dpi > 0 ? dpi : UnknownDpi;
    const auto height = RoundHalfAway(picture.height() / dotsPerInch * 96 * zoom);
    const auto width = RoundHalfAway(zoom * (picture.width() / dotsPerInch * 96));
    return {static_cast<int>(width), static_cast<int>(height)};
}

void PaintCentredPicture(const QImage& picture, int dpi, QImage& target, double zoom) {
    const QSize size = PhysicalPictureSize(picture, dpi, zoom);
    const int x = (target.width() - size.width()) / 2;
    const int y = (target.height() - size.height()) / 2;
    QPainter canvas(&target);
    PrintBitmap(canvas, picture, QRect(QPoint(x, y), size));
}

void PaintTiledPicture(const QImage& picture, int dpi, QImage& target, bool turned, double zoom) {
    const QSize size = PhysicalPictureSize(picture, dpi, zoom);
    const int w = size.width();
    const int h = size.height();
    if (w <= 0 || h <= 0) {
        return;
    }
    const int rows = ceilDivide(target.height(), h);
    const int columns = ceilDivide(target.width(), w);
    QPainter canvas(&target);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            // Turned tiles are laid from the bottom-right: a 1000 wide target with 300 wide tiles
            // gets columns at 700, 400, 100 and -200, and the last one is cut at the left.
            const QPoint corner =
                turned ? QPoint(target.width() - (i + 1) * w, target.height() - (j + 1) * h)
                       : QPoint(i * w, j * h);
            PrintBitmap(canvas, picture, QRect(corner, size));
        }
    }
}
