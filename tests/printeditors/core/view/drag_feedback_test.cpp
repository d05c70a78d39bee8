/*
 * Paints the drag outline on a coloured image and checks that each side has inverted pixels in a
 * dotted pattern, while pixels inside and outside the outline stay untouched.
 */
#include "printeditors/core/view/drag_feedback.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(DragFeedback, TheOutlineInvertsThePageAndLeavesTheInside) {
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x40, 0x80));
    {
        QPainter painter(&image);
        PaintDragFeedback(painter, {{10, 5, 50, 35}});
    }
    EXPECT_EQ(image.pixel(30, 20), qRgb(0x20, 0x40, 0x80)) << "no fill";
    EXPECT_EQ(image.pixel(5, 5), qRgb(0x20, 0x40, 0x80));
    // Each side is dotted: some of its pixels inverted, not all of them.
    const QRgb invertedColour = qRgb(0xDF, 0xBF, 0x7F);
    const auto invertedOn = [&](QPoint from, QPoint step, int count) {
        int inverted = 0;
        for (QPoint p = from; count-- > 0; p += step)
            inverted += image.pixel(p) == invertedColour ? 1 : 0;
        return inverted;
    };
    // Each side is sampled without its corners: rows 5 and 34 from x 11 for 38 pixels, and columns
    // 10 and 49 from y 6 for 28, so the right and bottom edges lie one pixel in from 50 and 35.
    for (const auto& [from, step, count] :
         {std::tuple{QPoint(11, 5), QPoint(1, 0), 38}, std::tuple{QPoint(11, 34), QPoint(1, 0), 38},
          std::tuple{QPoint(10, 6), QPoint(0, 1), 28},
          std::tuple{QPoint(49, 6), QPoint(0, 1), 28}}) {
        const int inverted = invertedOn(from, step, count);
        // More than a quarter and fewer than all pixels inverted means a dotted line.
        EXPECT_GT(inverted, count / 4) << from.x() << ',' << from.y();
        EXPECT_LT(inverted, count) << from.x() << ',' << from.y();
    }
}

} // namespace
