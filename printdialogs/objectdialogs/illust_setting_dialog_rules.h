#pragma once

#include "layoutobjects/objects/draw_rect.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>

// What the picture settings dialog decides, without its widgets.
class TIllustSettingDialogRules {
public:
    // The zoom buttons: "全体", "ｘ１", "ｘ２".
    enum Zoom { Whole = 0, FullScale = 1, Double = 2 };
    // The stored zoom: 0 and 1 as they are, any other value "ｘ２".
    static Zoom StoredZoom(int value);
    // "全体" fits the design's longer side into 90 % of the preview's height.
    static double ZoomFactor(Zoom zoom, int previewHeight, const TRect& design);
    // The object's screen rectangle of W x H in the preview box: centred while it is smaller.
    static TRect CentredInBox(const QSize& box, int width, int height);
    // The paint box: the preview box less 4 pixels, or the picture when it is larger.
    static QSize PaintBoxSize(const QSize& box, int width, int height);

    // The mask thumbnails: two rows filled column by column, cell side c, gap g.
    static QPoint ThumbnailPosition(int index, int cell, int gap);
    // The strip's width: the completely filled columns of `count` thumbnails.
    static int StripWidth(int count, int cell, int gap);
    // The selection after an arrow key (Qt::Key_Left, ...) with `last` the last index.
    static int MovedSelection(int selected, int last, int key);
    // The strip's new scroll position so that the selected box keeps 8 pixels of margin on both
    // sides, for a strip showing `visible` pixels from `scroll`.
    static int ScrollToShow(int selected, int cell, int gap, int scroll, int visible);
};

// Dragging the shape's placement in the preview: moving it, or moving the edges its hit zone
// names, Shift keeping the width-to-height ratio; edges dragged past each other change places.
class PlacementDrag {
public:
    // A press at the point; `move` for the move cursor, else the sizing zone (a hit zone).
    void Press(const QPoint& point, bool move, std::uint16_t zone);
    // A step of the drag to the point: the new placement for the current one.
    TRect Step(const TRect& placement, const QPoint& point, bool shift);
    // The placement when the drag ends, brought back over the object in an axis it lies wholly
    // beside.
    static TRect Released(const TRect& placement, const TRect& object);

    bool Dragging() const { return dragging_; }
    void SetDragging(bool value) { dragging_ = value; }

private:
    TRect sized(const TRect& r, const QPoint& point, bool shift) const;

    QPoint last_;
    bool move_ = false;
    bool dragging_ = false;
    std::uint16_t zone_ = HitZoneNone + 256 * HitZoneNone;
};
