/*
 * Moves and resizes the selected frames by arrow keys or at the end of a drag. Each change goes
 * through a SelectionEdit: before() records a frame's old state, after() holds the frame within
 * ±MaxDesignCoordinate, pulls it back if wholly off the page and records the new state, and
 * commit() pushes everything as one undo step. While the sender block arranges its items one by
 * one, whole frame snapshots replace rectangles in that step.
 */
#include "printeditors/core/frames/frame_moves.h"

#include "common/text/text_helpers.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/page/editor_undo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

constexpr std::int32_t MinimumFrameSize = 10; // design units

std::int32_t rounded(long double value) {
    return SaturatedInt32(RoundHalfAway(value));
}

// The shift of one axis that brings a span wholly off [0, extent] back to the nearest edge.
std::int32_t pullBack(std::int32_t low, std::int32_t high, std::int32_t extent) {
    // Only a span wholly off moves: [-50, -10] shifts by 50 to [0, 40]; with extent 100, [120,
    // 150] shifts by -50 to [70, 100]. A span wider than the extent puts its low edge at 0
    // instead.
    if (high < 0)
        return std::abs(low);
    if (low > extent)
        return high - low > extent ? -low : extent - high;
    return 0;
}

// A key resize by a negative step, or a drag from the far corner, can cross the edges.
TRect normalised(TRect rect) {
    if (rect.Right < rect.Left)
        std::swap(rect.Left, rect.Right);
    if (rect.Bottom < rect.Top)
        std::swap(rect.Top, rect.Bottom);
    return rect;
}

TRect atLeast(TRect rect, std::int32_t minimum) {
    if (rect.Width() < minimum)
        rect.Right = rect.Left + minimum;
    if (rect.Height() < minimum)
        rect.Bottom = rect.Top + minimum;
    return rect;
}

// A resized frame's edges held within the design's coordinates, which is where a layout read
// back holds them, keeping the least frame size.
TRect resizedWithinDesign(TRect rect) {
    rect.Left = std::clamp(rect.Left, -MaxDesignCoordinate, MaxDesignCoordinate);
    rect.Top = std::clamp(rect.Top, -MaxDesignCoordinate, MaxDesignCoordinate);
    rect.Right = std::clamp(rect.Right, -MaxDesignCoordinate, MaxDesignCoordinate);
    rect.Bottom = std::clamp(rect.Bottom, -MaxDesignCoordinate, MaxDesignCoordinate);
    // A frame squeezed against a limit keeps its right or bottom edge: Left = Right =
    // MaxDesignCoordinate gives Left = MaxDesignCoordinate - 10.
    if (rect.Width() < MinimumFrameSize)
        rect.Left = rect.Right - MinimumFrameSize;
    if (rect.Height() < MinimumFrameSize)
        rect.Top = rect.Bottom - MinimumFrameSize;
    return rect;
}

// The shift of one axis that brings a span moved past the design's coordinates back inside.
std::int32_t intoDesign(std::int32_t low, std::int32_t high) {
    // The shift stops where the low edge reaches -MaxDesignCoordinate, so a span wider than the
    // whole range keeps that edge, and movedWithinDesign then clamps the other one.
    if (high > MaxDesignCoordinate)
        return std::max(MaxDesignCoordinate - high, -MaxDesignCoordinate - low);
    if (low < -MaxDesignCoordinate)
        return -MaxDesignCoordinate - low;
    return 0;
}

// A moved frame keeps its size and comes back within the design's coordinates.
TRect movedWithinDesign(const TRect& rect) {
    const TRect shifted =
        MovedRect(rect, intoDesign(rect.Left, rect.Right), intoDesign(rect.Top, rect.Bottom));
    return resizedWithinDesign(shifted);
}

// One undo step over the selected frames' rectangles: rectangle items, or whole snapshots
// while the sender block arranges its items.
class SelectionEdit {
public:
    // Snapshots is declared before Step, so it is already set when Step's action is chosen; the
    // selection before the edit is stored first.
    explicit SelectionEdit(TEditorPage& page)
        : Page(page), Snapshots(SenderBlockInChildMode(page)),
          Step(std::make_unique<TUndoDatas>(Snapshots ? UndoActionChange : UndoActionMoveResize)) {
        StoreUndoSelection(Page, *Step, 0);
    }

    // Call this right before after() for the same frame, because after() writes into the step's
    // last item.
    void before(TDrawRect& frame) {
        const int z = ZIndexOf(Page, &frame);
        if (Snapshots)
            Step->AddObject(frame, z, -1, 0);
        else
            Step->AddRect(frame.GetRect(), z, -1, 0);
    }

    // Holds the frame within the design's coordinates, pulls it back onto the page and records
    // its new state.
    void after(TDrawRect& frame, bool resized) {
        const TRect within =
            resized ? resizedWithinDesign(frame.GetRect()) : movedWithinDesign(frame.GetRect());
        const TRect pulled = PullOntoPage(within, Page.PageWidth(), Page.PageHeight());
        if (pulled != frame.GetRect())
            frame.SetRect(pulled);
        const int last = Step->Count() - 1;
        if (Snapshots)
            Step->StoreObject(last, frame, 1);
        else
            Step->StoreRect(last, frame.GetRect(), 1);
    }

    void commit() {
        StoreUndoSelection(Page, *Step, 1);
        PushUndoStep(Page, std::move(Step));
    }

private:
    TEditorPage& Page;
    bool Snapshots;
    std::unique_ptr<TUndoDatas> Step;
};

bool horizontalKey(TArrowKey key) {
    return key == TArrowKey::Left || key == TArrowKey::Right;
}

bool backwardKey(TArrowKey key) {
    return key == TArrowKey::Left || key == TArrowKey::Up;
}

// The edge goes to the next grid line in screen pixels, a line within 2 pixels counting as passed,
// and the pixel distance is divided by the zoom. With pitch 20, left from 41 targets 20, left from
// 22 targets 0, and right from 38 targets 60.
std::int32_t snappedKeyStep(const TEditorPage& page, TArrowKey key, bool resize) {
    const TRect screen = page.CurrentFrame()->GetScreenRect();
    const bool horizontal = horizontalKey(key);
    const std::int32_t ref = resize ? (horizontal ? screen.Right : screen.Bottom)
                                    : (horizontal ? screen.Left : screen.Top);
    const long double pitch = page.GridPitch();
    const long double target = backwardKey(key) ? (std::ceil((ref - 2) / pitch) - 1) * pitch
                                                : (std::trunc((ref + 2) / pitch) + 1) * pitch;
    return rounded((target - ref) / page.Zoom());
}

} // namespace

TRect PullOntoPage(const TRect& rect, std::int32_t pageWidth, std::int32_t pageHeight) {
    const std::int32_t dx = pullBack(rect.Left, rect.Right, pageWidth);
    const std::int32_t dy = pullBack(rect.Top, rect.Bottom, pageHeight);
    return dx != 0 || dy != 0 ? MovedRect(rect, dx, dy) : rect;
}

bool SenderBlockInChildMode(const TEditorPage& page) {
    return page.SenderBlock() && page.SenderBlock()->WholeBlock == 0;
}

QPoint ArrowKeyStep(const TEditorPage& page, TArrowKey key, bool resize, bool shift, bool snap) {
    std::int32_t step = shift ? 10 : 1;
    if (backwardKey(key))
        step = -step;
    // Pitch and zoom both divide in snappedKeyStep, and the current frame gives the edge, so
    // snapping needs all three.
    if (snap && page.GridPitch() > 0 && page.Zoom() > 0 && page.CurrentFrame())
        step = snappedKeyStep(page, key, resize);
    return horizontalKey(key) ? QPoint(step, 0) : QPoint(0, step);
}

bool MoveSelectionByKey(TEditorPage& page, TArrowKey key, bool resize, bool shift, bool snap) {
    if (!page.CurrentFrame())
        return false;
    // In child mode nothing moves unless one of the block's items is selected.
    if (SenderBlockInChildMode(page) && page.SenderBlock()->GetSelected() == nullptr)
        return false;
    const QPoint step = ArrowKeyStep(page, key, resize, shift, snap);
    SelectionEdit edit(page);
    for (TDrawRect* frame : page.Selection()) {
        edit.before(*frame);
        TRect rect = frame->GetRect();
        if (resize) {
            rect.Right += step.x();
            rect.Bottom += step.y();
            // The one step is measured from the current frame and applies to every selected frame.
            // Normalising then growing to 10 units keeps a proper frame after a shrinking step.
            rect = atLeast(normalised(rect), MinimumFrameSize);
        } else {
            rect = MovedRect(rect, step.x(), step.y());
        }
        frame->SetRect(rect);
        edit.after(*frame, resize);
    }
    edit.commit();
    return true;
}

bool DropSelection(TEditorPage& page, const std::vector<TRect>& feedback) {
    // Feedback pairs with the selection by index, so the sizes must match. A zero zoom would
    // divide below.
    if (page.Zoom() <= 0 || feedback.size() != page.Selection().size() || page.Selection().empty())
        return false;
    const std::int32_t minimum = rounded(MinimumFrameSize * static_cast<long double>(page.Zoom()));
    SelectionEdit edit(page);
    for (std::size_t i = 0; i < page.Selection().size(); ++i) {
        TDrawRect& frame = *page.Selection()[i];
        const TRect target = atLeast(normalised(feedback[i]), minimum);
        edit.before(frame);
        const TRect screen = frame.GetScreenRect();
        // The same screen size means the drag only moved the frame. The pixel offset is divided by
        // the zoom and the design rectangle shifted, keeping its design size: at zoom 2, a left
        // edge moved from 90 to 100 shifts by 5 units. Any other change takes the screen rectangle
        // as it stands.
        const bool moved = screen.Width() == target.Width() && screen.Height() == target.Height();
        if (moved) {
            const std::int32_t ex = rounded((target.Left - screen.Left) / page.Zoom());
            const std::int32_t ey = rounded((target.Top - screen.Top) / page.Zoom());
            frame.SetRect(MovedRect(frame.GetRect(), ex, ey));
        } else {
            frame.SetScreenRect(target);
        }
        edit.after(frame, !moved);
    }
    edit.commit();
    return true;
}
