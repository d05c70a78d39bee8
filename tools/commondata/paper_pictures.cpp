/*
 * Draws the paper previews at 96 pixels per inch, converting millimetres to pixels through one
 * helper. DrawPaperPicture sizes the image from the format's tenths of a millimetre and fills it
 * with the paper colour. For the postcard, new-year and envelope styles it then adds red
 * postal-code boxes and a dashed stamp place, plus a tinted strip on new-year cards.
 */
#include "tools/commondata/paper_pictures.h"

#include "layoutobjects/objects/pos_rect.h"

#include <QPainter>
#include <array>
#include <numeric>

namespace {

constexpr double PixelsPerMillimetre = 96.0 / 25.4;
// The height of the pre-printed postal-code boxes, in millimetres.
constexpr double PostalBoxHeight = 8.0;

QRectF millimetres(double left, double top, double width, double height) {
    return QRectF(left * PixelsPerMillimetre, top * PixelsPerMillimetre,
                  width * PixelsPerMillimetre, height * PixelsPerMillimetre);
}

// The seven postal-code boxes at the pitches the postal code object prints with, so that its
// digits land in them; `right` is the right edge of the last box, in millimetres.
void drawPostalBoxes(QPainter& painter, double right, double top) {
    constexpr auto& pitches = PostalBoxPitches[0];
    const double boxWidth = PostalBoxWidths[0] / 10.0;
    // Pitches and widths are tenths of a millimetre; the first box starts at `right` minus the sum
    // of all seven pitches, and each next box starts one pitch further right.
    double left = right - std::accumulate(pitches.begin(), pitches.end(), 0) / 10.0;
    std::array<double, 7> lefts{};
    for (std::size_t i = 0; i < lefts.size(); ++i) {
        lefts[i] = left;
        left += pitches[i] / 10.0;
    }
    painter.setPen(QPen(QColor(220, 40, 40), 1.5));
    painter.setBrush(Qt::NoBrush);
    for (double boxLeft : lefts)
        painter.drawRect(millimetres(boxLeft, top, boxWidth, PostalBoxHeight));
    // The dash between the third and the fourth box, in the middle of their gap.
    const double gapLeft = lefts[2] + boxWidth;
    const double gapRight = lefts[3];
    // The dash covers the middle half of the gap, at the boxes' half height; a 2 mm gap gives a 1
    // mm line starting 0.5 mm into it.
    const double quarter = (gapRight - gapLeft) / 4.0;
    const double middle = (top + PostalBoxHeight / 2.0) * PixelsPerMillimetre;
    painter.drawLine(QPointF((gapLeft + quarter) * PixelsPerMillimetre, middle),
                     QPointF((gapRight - quarter) * PixelsPerMillimetre, middle));
}

void drawStampPlace(QPainter& painter, const QColor& colour) {
    painter.setPen(QPen(colour, 1.0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(millimetres(8.0, 8.0, 22.0, 27.0));
}

} // namespace

QImage DrawPaperPicture(const TPaperFormatRec& format, const QString& style) {
    const bool newYear = style == u"newyear";
    // Tenths of a millimetre to pixels, rounded: width 1000 gives int(377.95 + 0.5) = 378; the
    // std::max below keeps the image at least 1 by 1 for zero or negative sizes.
    const int width = static_cast<int>(format.Width * 96.0 / 254.0 + 0.5);
    const int height = static_cast<int>(format.Height * 96.0 / 254.0 + 0.5);
    QImage picture(std::max(1, width), std::max(1, height), QImage::Format_RGB888);
    const QColor paper = style == u"envelope" ? QColor(245, 236, 214) : QColor(255, 253, 246);
    picture.fill(paper);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double widthMm = format.Width / 10.0;
    if (style == u"postcard" || newYear) {
        drawPostalBoxes(painter, widthMm - 8.0, 12.0);
        drawStampPlace(painter, newYear ? QColor(200, 30, 30) : QColor(150, 150, 150));
        if (newYear) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(250, 220, 220));
            // A 14 mm band across the full width at the bottom edge, drawn after the boxes and the
            // stamp place.
            painter.drawRect(millimetres(0.0, format.Height / 10.0 - 14.0, widthMm, 14.0));
        }
    } else if (style == u"envelope") {
        drawPostalBoxes(painter, widthMm - 8.0, 10.0);
        drawStampPlace(painter, QColor(150, 150, 150));
    }
    return picture;
}
