/*
 * Paints an editor page in the panel's coordinates. It draws the background or paper picture, the
 * border, the frames back to front, the grid dots, the selection's outlines and handles, and the
 * dotted printable area. PaintPage paints nothing while printing or while painting is suspended.
 * Selection outlines use XOR raster operations so they show over any picture. A sender block whose
 * items are edited one by one gets its own selection drawing. PaintPrintableArea is also called on
 * its own.
 */
#include "printeditors/core/view/page_renderer.h"

#include "printeditors/core/page/editor_page.h"

#include <QPainter>
#include <QPen>
#include <array>

namespace {

// The side of a selection handle in pixels.
constexpr int HandleSize = 7;

// The paper picture shows what is printed on the front; an envelope printing only the sender
// prints on the back.
bool showsPaperPicture(const TEditorPage& page, const TPageRenderOptions& options) {
    // Needs both the profile's flag and a cached image; PaintPage only falls back to it when the
    // profile has no background.
    return page.profile().hasPaperPicture && !options.paperImageCache.isNull() &&
           !(page.PaperKind() == TPaperKind::Envelope &&
             page.PrintTarget() == TPrintTarget::SenderOnly);
}

// An outline as the page draws rectangles: right and bottom lie just outside it.
void outline(QPainter& painter, const TRect& rect) {
    // Right and Bottom are exclusive, and a 1-pixel pen covers one pixel beyond the given size. So
    // a rect from 0 to 100 draws pixels 0 to 99.
    painter.drawRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1);
}

void paintGrid(QPainter& painter, const TEditorPage& page) {
    // A grid index of 0, or a pitch that is not positive, draws no grid.
    if (page.GridIndex() == 0 || page.GridPitch() <= 0)
        return;
    // A 3-pixel pen with square caps makes each grid point a 3x3 dot.
    painter.setPen(QPen(QColor::fromRgb(GridColour), 3, Qt::SolidLine, Qt::SquareCap));
    // The inclusive bounds put dots on both the far edge and the near edge.
    for (int i = 0; i <= page.GridColumns(); ++i)
        for (int j = 0; j <= page.GridRows(); ++j)
            painter.drawPoint(i * page.GridPitch(), j * page.GridPitch());
}

// The XOR outline of a selected frame: solid for the current one, dotted (every other pixel)
// for the others. Drawn pixel row by pixel row, as raster operations apply to fills.
void xorOutline(QPainter& painter, const TRect& rect, QRgb colour, bool solid) {
    if (rect.IsEmpty())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QColor pen = QColor::fromRgb(colour);
    // The last pixel column and row inside the rect, since Right and Bottom are exclusive.
    const int right = rect.Right - 1;
    const int bottom = rect.Bottom - 1;
    if (solid) {
        painter.fillRect(QRect(QPoint(rect.Left, rect.Top), QPoint(right, rect.Top)), pen);
        painter.fillRect(QRect(QPoint(rect.Left, bottom), QPoint(right, bottom)), pen);
        // The sides leave out the corner pixels that the top and bottom rows already filled. A
        // pixel XORed twice would cancel out.
        painter.fillRect(QRect(QPoint(rect.Left, rect.Top + 1), QPoint(rect.Left, bottom - 1)),
                         pen);
        painter.fillRect(QRect(QPoint(right, rect.Top + 1), QPoint(right, bottom - 1)), pen);
    } else {
        for (int x = rect.Left; x <= right; x += 2) {
            painter.fillRect(x, rect.Top, 1, 1, pen);
            // A rect one pixel high has a single row, so the second fill is skipped to avoid a
            // double XOR.
            if (bottom != rect.Top)
                painter.fillRect(x, bottom, 1, 1, pen);
        }
        // Starting at Top + 2 keeps the two-pixel rhythm that the corner pixel of the top row
        // began.
        for (int y = rect.Top + 2; y < bottom; y += 2) {
            painter.fillRect(rect.Left, y, 1, 1, pen);
            if (right != rect.Left)
                painter.fillRect(right, y, 1, 1, pen);
        }
    }
    painter.restore();
}

// The eight handles around a rectangle, every corner and edge middle but the centre.
std::array<QPoint, 8> handleCorners(const TRect& rect) {
    // A handle starts 3 pixels before the point, which centres the 7-pixel square on it. Right and
    // Bottom are exclusive, so -4 centres on the last pixel: Left 10 gives 7..13, and Right 50
    // gives 46..52, centred on 49.
    const std::array<int, 3> xs{rect.Left - 3, (rect.Left + rect.Right) / 2 - 3, rect.Right - 4};
    const std::array<int, 3> ys{rect.Top - 3, (rect.Top + rect.Bottom) / 2 - 3, rect.Bottom - 4};
    std::array<QPoint, 8> corners{};
    std::size_t n = 0;
    // Nine combinations less the centre give the eight handles.
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            if (i != 1 || j != 1)
                corners[n++] = QPoint(xs[i], ys[j]);
    return corners;
}

enum class HandleStyle { Hollow, Current, Other };

void paintHandles(QPainter& painter, const TRect& rect, HandleStyle style) {
    painter.save();
    for (const QPoint& corner : handleCorners(rect)) {
        if (style == HandleStyle::Hollow) {
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(Qt::NoBrush);
            // The outline is drawn at size - 1 so a hollow handle covers the same 7x7 square as a
            // filled one.
            painter.drawRect(corner.x(), corner.y(), HandleSize - 1, HandleSize - 1);
        } else {
            const QColor colour =
                style == HandleStyle::Current ? QColor(Qt::black) : QColor(OtherHandleColour);
            painter.fillRect(corner.x(), corner.y(), HandleSize, HandleSize, colour);
        }
    }
    painter.restore();
}

// Barcodes and QR codes can be moved but not resized; the designer has no barcodes.
bool movesOnly(const TEditorPage& page, const TDrawRect& frame) {
    const TFrameKind kind = frame.FrameKind();
    return kind == TFrameKind::QRCode ||
           (kind == TFrameKind::Barcode && page.profile().kind != TPrintDataKind::Design);
}

// A sender block whose items are edited one by one shows the block, the picked item with its
// handles and the other shown items.
void paintSenderChildSelection(QPainter& painter, const TSenderRect& block) {
    constexpr QRgb Cyan = 0xFF00FFFF;
    xorOutline(painter, block.GetScreenRect(), Cyan, true);
    const TMetaRect* picked = block.GetSelected();
    for (const TMetaRect* child : block.GetShownList())
        if (child != picked)
            xorOutline(painter, child->GetScreenRect(), Cyan, false);
    if (picked != nullptr) {
        xorOutline(painter, picked->GetScreenRect(), Cyan, true);
        paintHandles(painter, picked->GetScreenRect(), HandleStyle::Current);
    }
}

void paintSelection(QPainter& painter, const TEditorPage& page) {
    constexpr QRgb Yellow = 0xFFFFFF00;
    if (page.Selection().empty())
        return;
    // Only the first selected frame is checked for a sender block; a WholeBlock of 0 marks
    // item-by-item editing.
    const auto* block = dynamic_cast<const TSenderRect*>(page.Selection().front());
    if (block != nullptr && block->WholeBlock == 0) {
        paintSenderChildSelection(painter, *block);
        return;
    }
    for (std::size_t i = 0; i < page.Selection().size(); ++i) {
        const TDrawRect& frame = *page.Selection()[i];
        // The current frame gets a solid outline, and the others a dotted one.
        const bool current = static_cast<int>(i) == page.CurrentIndex();
        xorOutline(painter, frame.GetScreenRect(), Yellow, current);
        // Frames that can only be moved get hollow handles even when current.
        const HandleStyle style = movesOnly(page, frame) ? HandleStyle::Hollow
                                  : current              ? HandleStyle::Current
                                                         : HandleStyle::Other;
        paintHandles(painter, frame.GetScreenRect(), style);
    }
}

void paintPrintableArea(QPainter& painter, const QRect& area) {
    painter.setPen(QPen(QColor::fromRgb(GridColour), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // Converts to the exclusive right and bottom edges that outline expects.
    outline(painter,
            TRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
}

} // namespace

void PaintPage(QPainter& painter, TEditorPage& page, const TPageRenderOptions& options) {
    if (options.printing || options.paintSuspended)
        return;
    // A background takes precedence over the paper picture.
    if (page.profile().hasBackground)
        page.Background().Draw(painter, 0, 0);
    else if (showsPaperPicture(page, options))
        painter.drawImage(QRect(QPoint(0, 0), options.panelSize), options.paperImageCache);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    outline(painter, TRect{0, 0, options.panelSize.width(), options.panelSize.height()});
    // ZOrder lists the topmost frame first, so walking it in reverse paints the topmost frame
    // last.
    for (auto it = page.ZOrder().rbegin(); it != page.ZOrder().rend(); ++it)
        (*it)->Draw(painter, 0, 0);
    // The grid, selection and printable area come after the frames so they lie over them.
    paintGrid(painter, page);
    paintSelection(painter, page);
    PaintPrintableArea(painter, page.PrintableScreenRect(), options);
}

void PaintPrintableArea(QPainter& painter, const QRect& screenArea,
                        const TPageRenderOptions& options) {
    if (options.showPrintRange && options.printerInstalled)
        paintPrintableArea(painter, screenArea);
}
