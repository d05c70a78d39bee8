/*
 * Carries out the arranging commands: centring frames on the page, spacing them evenly, aligning
 * or sizing them to the current frame, and moving them in the stacking order. The first three go
 * through RectStep, which opens one move-and-resize undo step at the first frame it places and
 * records each frame's rectangle before and after. It pushes that step on commit only if some
 * frame was placed, so a command that touches nothing leaves no step. Stacking-order moves build
 * their own z-order step against the page's live order, where index 0 is the top.
 */
#include "printeditors/core/frames/frame_arrange.h"

#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/page/editor_undo.h"

#include <QtGlobal>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// One step of rectangle items, made at the first frame that changes.
class RectStep {
public:
    explicit RectStep(TEditorPage& page) : Page(page) {}

    // Slot 0 holds the rectangle before the change and slot 1 the one after, and the selection is
    // stored as it was before anything moved, so undo restores both. A frame is recorded even when
    // rect equals its current rectangle.
    void place(TDrawRect& frame, const TRect& rect) {
        if (!Step) {
            Step = std::make_unique<TUndoDatas>(UndoActionMoveResize);
            StoreUndoSelection(Page, *Step, 0);
        }
        Step->AddRect(frame.GetRect(), ZIndexOf(Page, &frame), -1, 0);
        frame.SetRect(rect);
        // Reads the rectangle back from the frame instead of reusing rect, so slot 1 holds the
        // frame's rectangle as it stands after SetRect.
        Step->StoreRect(Step->Count() - 1, frame.GetRect(), 1);
    }

    // Pushes nothing when no frame was placed; otherwise the selection after the change becomes
    // the step's second state.
    void commit() {
        if (!Step)
            return;
        StoreUndoSelection(Page, *Step, 1);
        PushUndoStep(Page, std::move(Step));
    }

private:
    TEditorPage& Page;
    std::unique_ptr<TUndoDatas> Step;
};

// Tags 0 and 2 space across and 1 and 3 down; tags 0 and 1 use the whole page, while 2 and 3 use
// the span from the first frame to the last.
bool horizontalSpacing(int tag) {
    return tag == 0 || tag == 2;
}

bool spacingOnPaper(int tag) {
    return tag == 0 || tag == 1;
}

// The near edge along the spacing axis.
std::int32_t nearEdge(const TDrawRect* frame, bool horizontal) {
    const TRect r = frame->GetRect();
    return horizontal ? r.Left : r.Top;
}

// The selected frames by their near edge; equal edges keep their selection order.
std::vector<TDrawRect*> sortedByEdge(const std::vector<TDrawRect*>& selection, bool horizontal) {
    std::vector<TDrawRect*> sorted;
    for (TDrawRect* frame : selection) {
        const std::int32_t edge = nearEdge(frame, horizontal);
        const auto after = std::find_if(sorted.begin(), sorted.end(), [&](const TDrawRect* f) {
            return nearEdge(f, horizontal) > edge;
        });
        sorted.insert(after, frame);
    }
    return sorted;
}

// A span wholly before the page starts at 0; one wholly beyond it ends at the far edge.
void keepOnAxis(std::int32_t& low, std::int32_t& high, std::int32_t extent) {
    const std::int32_t length = high - low;
    if (high < 0) {
        low = 0;
        high = length;
    } else if (low > extent) {
        high = extent;
        low = extent - length;
    }
}

// c is the reference rectangle and r the frame's. Every case but 7 to 9 keeps r's size, and every
// case keeps r's position on the axis it does not align. Centring truncates: a 100-high frame
// against a 255-high reference at top 0 gets top 77.
TRect alignedTo(const TRect& c, const TRect& r, int tag) {
    const std::int32_t w = r.Width(), h = r.Height(), cw = c.Width(), ch = c.Height();
    switch (tag) {
    case 0:
        return RectAt(r.Left, c.Top, w, h);
    case 1:
        return RectAt(r.Left, c.Bottom - h, w, h);
    case 2:
        return RectAt(c.Right - w, r.Top, w, h);
    case 3:
        return RectAt(c.Left, r.Top, w, h);
    case 4:
        return RectAt(r.Left, c.Top + (ch - h) / 2, w, h);
    case 5:
        return RectAt(c.Left + (cw - w) / 2, r.Top, w, h);
    case 6:
        return RectAt(c.Left + (cw - w) / 2, c.Top + (ch - h) / 2, w, h);
    case 7:
        return RectAt(r.Left, r.Top, cw, h);
    case 8:
        return RectAt(r.Left, r.Top, w, ch);
    case 9:
        return RectAt(r.Left, r.Top, cw, ch);
    default:
        return r;
    }
}

} // namespace

bool RectPosEnabled(const TEditorPage& page) {
    return page.CurrentFrame() != nullptr;
}

bool RectUniteEnabled(const TEditorPage& page) {
    return page.Selection().size() >= 2;
}

void RectPositionExecute(TEditorPage& page, int tag) {
    RectStep step(page);
    for (TDrawRect* frame : page.Selection()) {
        const TRect r = frame->GetRect();
        const std::int32_t w = r.Width(), h = r.Height();
        // Tag 0 keeps the left and centres the top, tag 1 keeps the top and centres the left, and
        // tag 2 centres both. For example, a 200-wide frame on a 1000-wide page gets left 400.
        const std::int32_t left = tag == 0 ? r.Left : (page.PageWidth() - w) / 2;
        const std::int32_t top = tag == 1 ? r.Top : (page.PageHeight() - h) / 2;
        step.place(*frame, RectAt(left, top, w, h));
    }
    step.commit();
}

void EqualExecute(TEditorPage& page, int tag) {
    const bool horizontal = horizontalSpacing(tag);
    const std::vector<TDrawRect*> sorted = sortedByEdge(page.Selection(), horizontal);
    // Reachable only through the enabled parent, so there are at least two frames.
    Q_ASSERT(sorted.size() >= 2);
    const auto n = static_cast<std::int32_t>(sorted.size());
    const auto length = [horizontal](const TDrawRect* f) {
        return horizontal ? f->GetRect().Width() : f->GetRect().Height();
    };
    std::int32_t total = 0;
    for (const TDrawRect* frame : sorted)
        total += length(frame);

    const TRect first = sorted.front()->GetRect();
    const TRect last = sorted.back()->GetRect();
    const std::int32_t extent = horizontal ? page.PageWidth() : page.PageHeight();
    const std::int32_t b = spacingOnPaper(tag) ? 0 : (horizontal ? first.Left : first.Top);
    // Between the end frames (tag 2), a first frame at 100 and a last ending at 700, with three
    // frames 100 wide, give gaps of (600 - 300) / 2 = 150. Truncation can leave the last frame a
    // few units short of its old end.
    const std::int32_t c = spacingOnPaper(tag) ? extent : (horizontal ? last.Right : last.Bottom);
    const bool gapsAtEnds = spacingOnPaper(tag) && c - b > total;
    // Across the paper (tag 0) on a 1000-wide page with widths 100, 200 and 100, the 600 left over
    // splits into four gaps of 150 that include both ends, so the frames land at 150, 400 and 750.
    // Frames wider in total than the page get n - 1 gaps that are zero or negative, and the first
    // frame starts at 0, so they overlap.
    const std::int32_t gap = (c - b - total) / (gapsAtEnds ? n + 1 : n - 1);
    std::int32_t e = spacingOnPaper(tag) ? std::max(gap, 0) : b;

    RectStep step(page);
    for (TDrawRect* frame : sorted) {
        TRect r = frame->GetRect();
        if (horizontal) {
            r = RectAt(e, r.Top, r.Width(), r.Height());
            keepOnAxis(r.Left, r.Right, page.PageWidth());
        } else {
            r = RectAt(r.Left, e, r.Width(), r.Height());
            keepOnAxis(r.Top, r.Bottom, page.PageHeight());
        }
        step.place(*frame, r);
        // The next start follows the placed rectangle after keepOnAxis, so a shift made there
        // carries on to every frame after it.
        e = (horizontal ? r.Right : r.Bottom) + gap;
    }
    step.commit();
}

void RectUniteExecute(TEditorPage& page, int tag) {
    // Without a current frame there is no reference and nothing is recorded. The current frame
    // itself is never moved.
    const TDrawRect* current = page.CurrentFrame();
    if (!current)
        return;
    const TRect reference = current->GetRect();
    RectStep step(page);
    for (TDrawRect* frame : page.Selection())
        if (frame != current)
            step.place(*frame, alignedTo(reference, frame->GetRect(), tag));
    step.commit();
}

bool ZOrderParentEnabled(const TEditorPage& page) {
    return page.CurrentFrame() != nullptr;
}

bool ZOrderEnabled(const TEditorPage& page, int tag) {
    if (!ZOrderParentEnabled(page) || page.ZOrder().empty())
        return false;
    // Index 0 of the order is the top, so the upward commands are blocked once the top-most frame
    // is selected.
    const bool upward = tag == ZOrderTop || tag == ZOrderUp;
    return !page.IsSelected(upward ? page.ZOrder().front() : page.ZOrder().back());
}

void ZOrderExecute(TEditorPage& page, int tag) {
    auto step = std::make_unique<TUndoDatas>(UndoActionZOrder);
    StoreUndoSelection(page, *step, 0);
    // z refers to the page's live order, so each selectedAt check sees the moves already made.
    const std::vector<TDrawRect*>& z = page.ZOrder();
    const auto n = static_cast<std::int32_t>(z.size());
    const auto record = [&](std::int32_t to, std::int32_t from) { step->AddZOrder(to, from, 0); };
    // A frame already in its place is no move.
    const auto moveTo = [&](std::int32_t from, std::int32_t to) {
        if (from == to)
            return;
        record(to, from);
        page.MoveInZOrder(from, to);
    };
    const auto selectedAt = [&](std::int32_t i) {
        return page.IsSelected(z[static_cast<std::size_t>(i)]);
    };
    switch (tag) {
    case ZOrderTop:
        // Selected frames go to places 0, 1, 2 in the order they are met, which keeps their
        // relative order.
        for (std::int32_t i = 0, t = 0; i < n; ++i)
            if (selectedAt(i))
                moveTo(i, t++);
        break;
    case ZOrderUp:
        // Starting at 1 leaves the frame at the top in place. Going up through the indices moves a
        // run of selected frames up one place each in turn, so the run keeps its order.
        for (std::int32_t i = 1; i < n; ++i)
            if (selectedAt(i)) {
                record(i - 1, i);
                page.MoveInZOrder(i, i - 1);
            }
        break;
    case ZOrderDown:
        // This mirrors the upward case: starting at n - 2 leaves the bottom frame in place, and
        // going backwards keeps a selected run in order.
        for (std::int32_t i = n - 2; i >= 0; --i)
            if (selectedAt(i)) {
                record(i + 1, i);
                page.MoveInZOrder(i, i + 1);
            }
        break;
    case ZOrderBottom:
        for (std::int32_t i = n - 1, t = n - 1; i >= 0; --i)
            if (selectedAt(i))
                moveTo(i, t--);
        break;
    default:
        break;
    }
    if (step->Count() > 0) {
        StoreUndoSelection(page, *step, 1);
        page.UndoList().Push(std::move(step));
    }
    // The layout is marked modified even when no step was kept.
    page.MarkModified();
}
