#include "tools/commondata/paper_pictures.h"

#include <QPainter>
#include <array>

namespace {

constexpr double PixelsPerMillimetre = 96.0 / 25.4;

QRectF millimetres(double left, double top, double width, double height) {
    return QRectF(left * PixelsPerMillimetre, top * PixelsPerMillimetre,
                  width * PixelsPerMillimetre, height * PixelsPerMillimetre);
}

// The postal-code boxes: three for the first digits at a 7.0 mm pitch, four at 6.8 mm, each
// 5.7 × 8.0 mm; `right` is the right edge of the last box.
void drawPostalBoxes(QPainter& painter, double right, double top) {
    constexpr std::array<double, 7> lefts = {0.0, 7.0, 14.0, 21.8, 28.6, 35.4, 42.2};
    const double first = right - (lefts.back() + 5.7);
    painter.setPen(QPen(QColor(220, 40, 40), 1.5));
    painter.setBrush(Qt::NoBrush);
    for (double left : lefts)
        painter.drawRect(millimetres(first + left, top, 5.7, 8.0));
    painter.drawLine(
        QPointF((first + 19.85) * PixelsPerMillimetre, (top + 4.0) * PixelsPerMillimetre),
        QPointF((first + 21.3) * PixelsPerMillimetre, (top + 4.0) * PixelsPerMillimetre));
}

void drawStampPlace(QPainter& painter, const QColor& colour) {
    painter.setPen(QPen(colour, 1.0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(millimetres(8.0, 8.0, 22.0, 27.0));
}

} // namespace

QImage DrawPaperPicture(const TPaperFormatRec& format, const QString& style) {
    const bool newYear = style == u"newyear";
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
            painter.drawRect(millimetres(0.0, format.Height / 10.0 - 14.0, widthMm, 14.0));
        }
    } else if (style == u"envelope") {
        drawPostalBoxes(painter, widthMm - 8.0, 10.0);
        drawStampPlace(painter, QColor(150, 150, 150));
    }
    return picture;
}
