#include "printeditors/core/view/drag_feedback.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdlib>

void PaintDragFeedback(QPainter& painter, const std::vector<TRect>& rects) {
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // A rectangle is drawn one pixel wider and higher than its size: the outline keeps to the
    // pixels inside the frame.
    for (const TRect& rect : rects)
        painter.drawRect(QRect(std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom),
                               std::abs(rect.Width()) - 1, std::abs(rect.Height()) - 1));
    painter.restore();
}
