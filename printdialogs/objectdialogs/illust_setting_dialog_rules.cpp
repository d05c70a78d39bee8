/*
 * Geometry and key rules behind the picture settings dialog, and the drag that moves or resizes
 * the shape's placement in its preview. TIllustSettingDialogRules turns stored zoom values and box
 * sizes into scale factors and rectangles. It also lays mask thumbnails out in a two-row strip
 * whose selection moves by arrow keys and is scrolled into view. PlacementDrag needs Press before
 * any Step: Press records the start point, the move-or-size mode and the hit zone, and each Step
 * works from the previous point, flipping that zone when edges cross. Released is static and does
 * not use the drag's state.
 */
#include "printdialogs/objectdialogs/illust_setting_dialog_rules.h"

#include "common/text/text_helpers.h"

#include <Qt>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Narrows the rounded long double to 32 bits; used for the edge offset that Shift derives from the
// other axis.
std::int32_t rounded(long double value) {
    return static_cast<std::int32_t>(RoundHalfAway(value));
}

// Pixels kept clear between the selected thumbnail and either visible end of the strip in
// ScrollToShow.
constexpr int StripMargin = 8;

} // namespace

TIllustSettingDialogRules::Zoom TIllustSettingDialogRules::StoredZoom(int value) {
    // Maps 0 to Whole and 1 to FullScale; every other value, negatives included, becomes Double.
    return value == 0 ? Whole : value == 1 ? FullScale : Double;
}

double TIllustSettingDialogRules::ZoomFactor(Zoom zoom, int previewHeight, const TRect& design) {
    switch (zoom) {
    case Whole: {
        const int longer = std::max(design.Width(), design.Height());
        // Example: a 200 x 100 design in a 240-high preview gives 0.9 * 240 / 200 = 1.08. A design
        // whose longer side is 0 or less falls back to 1.0 so nothing divides by zero.
        return longer > 0 ? 0.9 * previewHeight / longer : 1.0;
    }
    case FullScale:
        return 1.0;
    default:
        // Double and any value outside the enum scale by 2.
        return 2.0;
    }
}

TRect TIllustSettingDialogRules::CentredInBox(const QSize& box, int width, int height) {
    // The 4 subtracted leaves room for the box's border. When the object is larger than the box,
    // the offset clamps to 0 so it starts at the edge. Example: a box 244 wide and a width of 100
    // give (244 - 100 - 4) / 2 = 70.
    const int left = std::max(0, (box.width() - width - 4) / 2);
    const int top = std::max(0, (box.height() - height - 4) / 2);
    return {left, top, left + width, top + height};
}

QSize TIllustSettingDialogRules::PaintBoxSize(const QSize& box, int width, int height) {
    // Never smaller than the object, so a larger picture widens or heightens the paint box instead
    // of being cut to the preview.
    return {std::max(box.width() - 4, width), std::max(box.height() - 4, height)};
}

QPoint TIllustSettingDialogRules::ThumbnailPosition(int index, int cell, int gap) {
    // Even indices fill the top row and odd ones the bottom, so index 3 sits in column 1, row 1:
    // with cell 40 and gap 4 that is (2*4 + 40, 2*4 + 40) = (48, 48).
    const int column = index / 2;
    const int row = index % 2;
    return {(column + 1) * gap + column * cell, (row + 1) * gap + row * cell};
}

int TIllustSettingDialogRules::StripWidth(int count, int cell, int gap) {
    // Integer halving counts only complete columns: 5 thumbnails give 2 columns, so the odd last
    // one's column is left out; with cell 40 and gap 4 the width is 3*4 + 2*40 = 92.
    const int columns = count / 2;
    return (columns + 1) * gap + columns * cell;
}

// Left and Right jump a column (two indices); Up and Down step one index. Down from the top of a
// column therefore goes to its bottom, and from the bottom to the next column's top. A move that
// would go below 0 or past `last` leaves the selection unchanged.
int TIllustSettingDialogRules::MovedSelection(int selected, int last, int key) {
    switch (key) {
    case Qt::Key_Left:
        return selected >= 2 ? selected - 2 : selected;
    case Qt::Key_Right:
        return selected < last - 1 ? selected + 2 : selected;
    case Qt::Key_Up:
        return selected > 0 ? selected - 1 : selected;
    case Qt::Key_Down:
        return selected < last ? selected + 1 : selected;
    default:
        return selected;
    }
}

int TIllustSettingDialogRules::ScrollToShow(int selected, int cell, int gap, int scroll,
                                            int visible) {
    // Only the column's x matters; the row does not affect horizontal scrolling.
    const int left = ThumbnailPosition(selected, cell, gap).x();
    // The box starts too far left: scroll so it begins StripMargin in, never below 0.
    if (left - StripMargin < scroll)
        return std::max(0, left - StripMargin);
    // The box ends too far right: scroll just enough to show its right edge plus the margin as the
    // last visible pixel. Example: left 92, cell 40, visible 100 gives 92 + 40 + 8 - 100 = 40.
    if (left + cell + StripMargin > scroll + visible)
        return left + cell + StripMargin - visible;
    // Already fully visible with its margins, so the scroll position stays.
    return scroll;
}

// Starts a drag. dragging_ is cleared here and set only by the caller through SetDragging.
void PlacementDrag::Press(const QPoint& point, bool move, std::uint16_t zone) {
    last_ = point;
    move_ = move;
    zone_ = zone;
    dragging_ = false;
}

TRect PlacementDrag::sized(const TRect& r, const QPoint& point, bool shift) const {
    // zone_ packs the horizontal hit zone in the low byte and the vertical one in the high byte.
    const std::uint8_t xz = zone_ & 0xFF;
    const std::uint8_t yz = zone_ >> 8;
    const bool xEdge = xz == HitZoneLeft || xz == HitZoneRight;
    const bool yEdge = yz == HitZoneTop || yz == HitZoneBottom;
    // The pointer's distance from each grabbed edge; an axis with no grabbed edge gets 0.
    int dx = xz == HitZoneLeft ? point.x() - r.Left : xz == HitZoneRight ? point.x() - r.Right : 0;
    int dy = yz == HitZoneTop ? point.y() - r.Top : yz == HitZoneBottom ? point.y() - r.Bottom : 0;
    // Shift keeps the width-to-height ratio m. A zero width or height skips it, since m or the
    // ratios would divide by zero.
    if (shift && r.Width() != 0 && r.Height() != 0) {
        const long double m = static_cast<long double>(r.Width()) / r.Height();
        // rx and ry are the new size as a fraction of the old along each grabbed axis, and the
        // axis that changes more drives the other. Example: 100 x 50 grabbed at right and bottom
        // with dx 20, dy 5 gives rx 1.2 and ry 1.1, so dy becomes 20 / 2 = 10.
        const long double rx =
            xEdge ? static_cast<long double>(r.Width() + (xz == HitZoneLeft ? -dx : dx)) / r.Width()
                  : 0;
        const long double ry =
            yEdge
                ? static_cast<long double>(r.Height() + (yz == HitZoneTop ? -dy : dy)) / r.Height()
                : 0;
        if (std::fabs(rx) >= std::fabs(ry)) {
            dy = rounded(dx / m);
            // The sign flips make the derived edge move outward with the driving one: at the
            // top-right corner a rightward dx must grow the top upward, so dy becomes negative.
            if ((xz == HitZoneRight && yz == HitZoneTop) || (xz == HitZoneLeft && yz != HitZoneTop))
                dy = -dy;
        } else {
            // Here the vertical change drives. Example: a bottom-left corner with dy 10 on a 2:1
            // rectangle gives dx = 20, negated to -20 so the left edge moves out.
            dx = rounded(dy * m);
            if ((xz != HitZoneLeft && yz == HitZoneTop) ||
                (xz == HitZoneLeft && yz == HitZoneBottom))
                dx = -dx;
        }
    }
    TRect result = r;
    if (xz == HitZoneLeft) {
        result.Left += dx;
    } else if (xz == HitZoneRight) {
        result.Right += dx;
    } else if (shift) {
        result.Left -= dx / 2;
        result.Right += dx / 2;
    }
    if (yz == HitZoneTop) {
        result.Top += dy;
    } else if (yz == HitZoneBottom) {
        result.Bottom += dy;
    } else if (shift) {
        result.Top -= dy / 2;
        result.Bottom += dy / 2;
    }
    return result;
}

TRect PlacementDrag::Step(const TRect& placement, const QPoint& point, bool shift) {
    TRect result = placement;
    // Move mode shifts by the pointer's travel since the last point, so steps add up; size mode
    // recomputes from the current placement and the pointer.
    if (move_) {
        result = MovedRect(placement, point.x() - last_.x(), point.y() - last_.y());
    } else {
        result = sized(placement, point, shift);
        std::uint8_t xz = zone_ & 0xFF;
        std::uint8_t yz = zone_ >> 8;
        // Edges dragged past each other are swapped back into order and the grabbed zone switches
        // to the opposite edge, so the next step moves the edge now under the pointer.
        if (result.Right < result.Left) {
            std::swap(result.Left, result.Right);
            if (xz == HitZoneLeft || xz == HitZoneRight)
                xz = xz == HitZoneLeft ? HitZoneRight : HitZoneLeft;
        }
        if (result.Bottom < result.Top) {
            std::swap(result.Top, result.Bottom);
            if (yz == HitZoneTop || yz == HitZoneBottom)
                yz = yz == HitZoneTop ? HitZoneBottom : HitZoneTop;
        }
        // Repacks the possibly flipped zones into the same low and high byte layout that Press
        // stored.
        zone_ = static_cast<std::uint16_t>(xz + 256 * yz);
    }
    // Recorded in both modes so that the next move delta starts from here.
    last_ = point;
    return result;
}

namespace {

// One axis of the release: [low, high) of the placement against [objectLow, objectHigh).
std::pair<int, int> broughtBack(int low, int high, int objectLow, int objectHigh) {
    // A placement wholly before the object, touching included, is moved to start at the object's
    // start. One wholly after it is moved to end at the object's end, or to start at its start
    // when longer than the object. Any overlap leaves it. Length is always kept. Example: [300,
    // 350) against [0, 200) gives [150, 200).
    const int length = high - low;
    if (high <= objectLow)
        return {objectLow, objectLow + length};
    if (low >= objectHigh) {
        if (length > objectHigh - objectLow)
            return {objectLow, objectLow + length};
        return {objectHigh - length, objectHigh};
    }
    return {low, high};
}

} // namespace

TRect PlacementDrag::Released(const TRect& placement, const TRect& object) {
    // Each axis is handled on its own, so a placement beside the object horizontally but
    // overlapping it vertically moves only in x.
    const auto [left, right] =
        broughtBack(placement.Left, placement.Right, object.Left, object.Right);
    const auto [top, bottom] =
        broughtBack(placement.Top, placement.Bottom, object.Top, object.Bottom);
    return {left, top, right, bottom};
}
