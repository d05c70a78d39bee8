/*
 * Turns mouse and key input over the page panel into selection changes, drag feedback and frame
 * moves or resizes. Press updates the selection and, over a current frame, arms a move or a resize
 * from the cursor shape. Move starts the armed drag once the pointer leaves the press point, or
 * draws a rubber band instead. Release drops the feedback onto the frames, takes the frames the
 * band touches, or opens settings after a double click. Phase, DragOrigin, Feedback and
 * FeedbackDrawn carry the drag between calls, and TPointerLink is told of each change.
 */
#include "printeditors/core/view/pointer_controller.h"

#include "common/text/text_helpers.h"
#include "printeditors/core/commands/frame_actions.h"
#include "printeditors/core/frames/frame_moves.h"
#include "printeditors/core/frames/free_frames.h"
#include "printeditors/core/page/editor_page.h"

#include <algorithm>
#include <cstdlib>

namespace {

// RoundHalfAway, then clamped into the int32 range.
std::int32_t rounded(long double value) {
    return SaturatedInt32(RoundHalfAway(value));
}

// Rounds to the nearest multiple of the pitch, halves away from zero: with pitch 10, 37 gives 40,
// 35 gives 40 and -35 gives -40.
std::int32_t snapped(std::int32_t edge, int pitch) {
    return rounded(static_cast<long double>(edge) / pitch) * pitch;
}

TRect normalisedRect(QPoint a, QPoint b) {
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
            std::max(a.y(), b.y())};
}

// The test is strict: rectangles that only share an edge do not intersect.
bool intersects(const TRect& a, const TRect& b) {
    return std::max(a.Left, b.Left) < std::min(a.Right, b.Right) &&
           std::max(a.Top, b.Top) < std::min(a.Bottom, b.Bottom);
}

// The frames must not be empty, because front() is read before the loop.
TRect unionOf(const std::vector<TDrawRect*>& frames) {
    TRect u = frames.front()->GetScreenRect();
    for (const TDrawRect* frame : frames) {
        const TRect r = frame->GetScreenRect();
        u = {std::min(u.Left, r.Left), std::min(u.Top, r.Top), std::max(u.Right, r.Right),
             std::max(u.Bottom, r.Bottom)};
    }
    return u;
}

// One axis of a frame inside the resized group: its start and length scaled from the old
// group span to the new one. A group of zero length on this axis has nothing to scale by:
// every frame takes the new span.
std::pair<std::int32_t, std::int32_t> scaledSpan(std::int32_t start, std::int32_t length,
                                                 std::int32_t oldStart, std::int32_t oldLength,
                                                 std::int32_t newStart, std::int32_t newLength) {
    if (oldLength == 0)
        return {newStart, newLength};
    // A group 100..300 resized to 100..400 scales by 1.5, so a frame at 150 with length 40 becomes
    // 175 with length 60.
    const long double scale = static_cast<long double>(newLength) / oldLength;
    return {newStart + rounded((start - oldStart) * scale), rounded(length * scale)};
}

// One axis of the group, its span from Low to High; the zone codes of its low and high edge.
struct Axis {
    std::int32_t low;
    std::int32_t high;
    std::uint8_t lowZone;
    std::uint8_t highZone;
};

// How far the dragged edge of an axis moved, and the new span's share of the old one (0 when
// the axis is not dragged).
std::pair<int, long double> dragOf(const Axis& old, const Axis& now, std::uint8_t zone) {
    // An axis with neither edge dragged reports no movement and a share of 0.
    if (zone != old.lowZone && zone != old.highZone)
        return {0, 0};
    const int moved = zone == old.lowZone ? now.low - old.low : now.high - old.high;
    // The old span must not be zero; keptProportions is only reached when the group has both width
    // and height. For example, 100..300 growing to 100..350 gives 1.25.
    return {moved, static_cast<long double>(now.high - now.low) / (old.high - old.low)};
}

// The axis rebuilt from the old span: the dragged edge moves, an undragged axis grows by half
// the amount on either side.
Axis rebuilt(Axis axis, std::uint8_t zone, int moved) {
    if (zone == axis.lowZone)
        axis.low += moved;
    else if (zone == axis.highZone)
        axis.high += moved;
    else {
        // Integer halves: moving by 5 shifts each edge by 2, so the axis grows by 4.
        axis.low -= moved / 2;
        axis.high += moved / 2;
    }
    return axis;
}

// The other axis follows the dragged one so that the group keeps its proportions; a side
// handle grows the other axis evenly about the centre.
TRect keptProportions(const TRect& u, const TRect& n, std::uint8_t zx, std::uint8_t zy) {
    const Axis ux{u.Left, u.Right, HitZoneLeft, HitZoneRight};
    const Axis uy{u.Top, u.Bottom, HitZoneTop, HitZoneBottom};
    auto [dx, sx] = dragOf(ux, {n.Left, n.Right, HitZoneLeft, HitZoneRight}, zx);
    auto [dy, sy] = dragOf(uy, {n.Top, n.Bottom, HitZoneTop, HitZoneBottom}, zy);
    const long double aspect = static_cast<long double>(u.Width()) / u.Height();
    // The axis whose span changed by the larger share drives, and the other follows through the
    // aspect ratio. With a 200x100 group (aspect 2) and the right side dragged +40, dy = 20. The y
    // axis has no dragged edge, so it grows by 10 on each side, to 240x120.
    if (std::abs(sx) >= std::abs(sy)) {
        dy = rounded(dx / aspect);
        // The sign flips where the following edge must move the opposite way for the group to grow
        // as a whole. For example, dragging the top-right corner right moves the top up.
        if ((zx == HitZoneRight && zy == HitZoneTop) || (zx == HitZoneLeft && zy != HitZoneTop))
            dy = -dy;
    } else {
        // The mirror of the case above, with x following y.
        dx = rounded(dy * aspect);
        if ((zx != HitZoneLeft && zy == HitZoneTop) || (zx == HitZoneLeft && zy == HitZoneBottom))
            dx = -dx;
    }
    const Axis x = rebuilt(ux, zx, dx);
    const Axis y = rebuilt(uy, zy, dy);
    return {x.low, y.low, x.high, y.high};
}

} // namespace

TPointerController::TPointerController(TEditorPage& page, TPointerLink& link)
    : Page(page), Link(link) {}

// Snapping needs the option on, a shown grid (index not 0) and a positive pitch.
bool TPointerController::snapping() const {
    return SnapToGrid && Page.GridIndex() != 0 && Page.GridPitch() > 0;
}

void TPointerController::hover(QPoint point, Qt::KeyboardModifiers modifiers) {
    if (!Page.CurrentFrame()) {
        CursorState = Qt::ArrowCursor;
        return;
    }
    // With Ctrl held, the cursor stays as it was.
    if (modifiers & Qt::ControlModifier)
        return;
    CursorState = Qt::ArrowCursor;
    // The first selected frame reporting a non-arrow shape at the point sets the cursor.
    for (const TDrawRect* frame : Page.Selection()) {
        const Qt::CursorShape shape = frame->GetCursor(point.x(), point.y());
        if (shape != Qt::ArrowCursor) {
            CursorState = shape;
            return;
        }
    }
}

void TPointerController::Press(QPoint point, Qt::MouseButton button,
                               Qt::KeyboardModifiers modifiers) {
    // A press inside a double-click sequence does nothing; Release then opens the settings.
    if (PreviewMode || DoubleClicked)
        return;
    // Kept for the constraint; ShiftChanged can update it during a drag.
    ShiftConstrain = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    LastPoint = point;
    // A press in item mode that picks no item, or a press with another button, can change the
    // selection but starts no drag.
    if (!selectAt(point, ctrl) || button != Qt::LeftButton)
        return;
    DragOrigin = point;
    FeedbackDrawn = false;
    Feedback.clear();
    // Without a current frame, or with Ctrl (which toggles the selection), only a rubber band can
    // follow.
    if (!Page.CurrentFrame() || ctrl) {
        Phase = TPhase::Pressed;
        return;
    }
    startDrag(point);
}

bool TPointerController::selectAt(QPoint point, bool ctrl) {
    // In item mode, a press inside the block picks an item. A press outside it switches the block
    // back to whole and goes on with ordinary selection.
    if (SenderBlockInChildMode(Page)) {
        TSenderRect& block = *Page.SenderBlock();
        if (RectContains(block.GetBlockScreenRect(), point.x(), point.y())) {
            block.HitTest(point.x(), point.y());
            Link.SelectionChanged();
            return block.GetSelected() != nullptr;
        }
        block.WholeBlock = 1;
        Link.SenderBlockWhole();
    }
    // A resize cursor keeps the selection as it is, so the resize applies to the whole group.
    if (CursorState == Qt::ArrowCursor || CursorState == Qt::SizeAllCursor)
        selectionStep(point, ctrl);
    return true;
}

void TPointerController::selectionStep(QPoint point, bool ctrl) {
    int oldCurrent = Page.CurrentIndex();
    // Cleared so that -1 afterwards means this press made no frame current.
    Page.SetCurrentIndex(-1);
    // ZOrder lists the topmost frame first, so the topmost hit frame is found.
    const auto hit =
        std::find_if(Page.ZOrder().begin(), Page.ZOrder().end(),
                     [&](TDrawRect* frame) { return frame->HitTest(point.x(), point.y()); });
    if (hit != Page.ZOrder().end()) {
        const auto selected = std::find(Page.Selection().begin(), Page.Selection().end(), *hit);
        const int index = static_cast<int>(selected - Page.Selection().begin());
        if (selected != Page.Selection().end() && !ctrl) {
            Page.SetCurrentIndex(index);
        } else if (selected != Page.Selection().end()) {
            // Removing an entry at or before the old current shifts the old current down by one.
            // With [A,B,C] and C current, a Ctrl-click on A leaves C at index 1.
            Page.Deselect(*hit);
            if (index <= oldCurrent)
                --oldCurrent;
        } else {
            if (!ctrl)
                Page.ClearSelection();
            Page.AddToSelection(*hit);
            Page.SetCurrentIndex(static_cast<int>(Page.Selection().size()) - 1);
        }
    }
    // Nothing became current: Ctrl restores the adjusted old current, while a plain click clears
    // the selection.
    if (Page.CurrentIndex() == -1) {
        if (ctrl)
            Page.SetCurrentIndex(oldCurrent);
        else
            Page.ClearSelection();
    }
    Link.SelectionChanged();
}

void TPointerController::startDrag(QPoint point) {
    // A press inside a frame with the arrow cursor means a move.
    if (CursorState == Qt::ArrowCursor)
        CursorState = Qt::SizeAllCursor;
    DragCursor = CursorState;
    ZoneX = HitZoneNone;
    ZoneY = HitZoneNone;
    if (DragCursor != Qt::SizeAllCursor)
        for (const TDrawRect* frame : Page.Selection()) {
            const std::uint16_t zone = frame->GetHitZone(point.x(), point.y());
            // The x zone is in the low byte and the y zone in the high byte; the first selected
            // frame with both set decides them.
            if ((zone & 0xFF) != HitZoneNone && (zone >> 8) != HitZoneNone) {
                ZoneX = static_cast<std::uint8_t>(zone & 0xFF);
                ZoneY = static_cast<std::uint8_t>(zone >> 8);
                break;
            }
        }
    // A plain click does not move frames, because dragging only starts in Move once the pointer
    // leaves DragOrigin.
    Phase = TPhase::DragPending;
}

void TPointerController::Move(QPoint point, Qt::MouseButtons buttons,
                              Qt::KeyboardModifiers modifiers) {
    // Recorded before the early return so ShiftChanged can replay the drag at the latest point.
    LastPoint = point;
    if (PreviewMode || DoubleClicked)
        return;
    if (!buttons.testFlag(Qt::LeftButton)) {
        hover(point, modifiers);
        return;
    }
    if (Phase == TPhase::DragPending && point != DragOrigin)
        Phase = TPhase::Dragging;
    if (Phase == TPhase::Dragging)
        dragOver(point);
    else if (Phase != TPhase::DragPending && !SenderBlockInChildMode(Page))
        rubberBand(point);
}

void TPointerController::rubberBand(QPoint point) {
    // A DragOrigin of -1 marks a finished drag or band, so the band starts from here.
    if (DragOrigin.x() == -1 || DragOrigin.y() == -1)
        DragOrigin = point;
    Feedback = {normalisedRect(DragOrigin, point)};
    FeedbackDrawn = true;
    Link.FeedbackChanged();
}

void TPointerController::Release(QPoint point, Qt::MouseButton, Qt::KeyboardModifiers) {
    LastPoint = point;
    if (PreviewMode)
        return;
    // A drop comes first, then a finished band, then the double click's settings.
    if (Phase == TPhase::Dragging)
        drop();
    else if (FeedbackDrawn)
        takeBandFrames();
    else if (DoubleClicked)
        openSettings();
    Phase = TPhase::Idle;
    DoubleClicked = false;
}

void TPointerController::takeBandFrames() {
    const TRect band = Feedback.front();
    // Walking from the bottom up makes the topmost frame touched by the band the last added, and
    // so the current one.
    for (auto frame = Page.ZOrder().rbegin(); frame != Page.ZOrder().rend(); ++frame) {
        if (Page.IsSelected(*frame) || !intersects((*frame)->GetScreenRect(), band))
            continue;
        Page.AddToSelection(*frame);
        Page.SetCurrentIndex(static_cast<int>(Page.Selection().size()) - 1);
    }
    Feedback.clear();
    FeedbackDrawn = false;
    DragOrigin = {-1, -1};
    Link.SelectionChanged();
}

void TPointerController::dragOver(QPoint point) {
    if (Page.Selection().empty())
        return;
    // Rebuilt from the frames' places on each move, so offsets do not add up.
    Feedback.clear();
    for (const TDrawRect* frame : Page.Selection())
        Feedback.push_back(frame->GetScreenRect());
    const int dx = point.x() - DragOrigin.x();
    const int dy = point.y() - DragOrigin.y();
    if (DragCursor == Qt::SizeAllCursor)
        moveFeedback(dx, dy);
    else
        resizeFeedback(dx, dy);
    FeedbackDrawn = true;
    Link.FeedbackChanged();
}

void TPointerController::moveFeedback(int dx, int dy) {
    if (snapping() && Page.CurrentFrame()) {
        const TRect current = Page.CurrentFrame()->GetScreenRect();
        // The current frame's top-left lands on the grid, and every frame moves by the same
        // offset. With pitch 10, Left 23 and dx 14, 37 snaps to 40, so dx becomes 17.
        dx = snapped(current.Left + dx, Page.GridPitch()) - current.Left;
        dy = snapped(current.Top + dy, Page.GridPitch()) - current.Top;
    }
    if (ShiftConstrain) {
        // Only the larger movement is kept; a tie keeps the vertical one.
        if (std::abs(dx) > std::abs(dy))
            dy = 0;
        else
            dx = 0;
    }
    for (TRect& rect : Feedback)
        rect = MovedRect(rect, dx, dy);
}

void TPointerController::resizeFeedback(int dx, int dy) {
    // The resize works on the selection's bounding rect, and each frame is scaled inside it.
    const TRect u = unionOf(Page.Selection());
    TRect n = u;
    const auto moved = [this](std::int32_t edge) {
        return snapping() ? snapped(edge, Page.GridPitch()) : edge;
    };
    if (ZoneX == HitZoneLeft)
        n.Left = moved(u.Left + dx);
    else if (ZoneX == HitZoneRight)
        n.Right = moved(u.Right + dx);
    if (ZoneY == HitZoneTop)
        n.Top = moved(u.Top + dy);
    else if (ZoneY == HitZoneBottom)
        n.Bottom = moved(u.Bottom + dy);
    // A group without width or height has no proportions to keep.
    if (ShiftConstrain && u.Width() != 0 && u.Height() != 0)
        n = keptProportions(u, n, ZoneX, ZoneY);
    // Feedback[i] belongs to Selection()[i], as dragOver built it.
    for (std::size_t i = 0; i < Feedback.size(); ++i) {
        const TRect r = Page.Selection()[i]->GetScreenRect();
        const auto [left, width] =
            scaledSpan(r.Left, r.Width(), u.Left, u.Width(), n.Left, n.Width());
        const auto [top, height] =
            scaledSpan(r.Top, r.Height(), u.Top, u.Height(), n.Top, n.Height());
        Feedback[i] = {left, top, left + width, top + height};
    }
}

void TPointerController::drop() {
    // Read before the drop so the link hears of the arrangement in item mode.
    const bool arranged = SenderBlockInChildMode(Page);
    if (FeedbackDrawn && DropSelection(Page, Feedback)) {
        if (arranged)
            Link.SenderBlockArranged();
        Link.FramesChanged();
    }
    Feedback.clear();
    FeedbackDrawn = false;
    DragOrigin = {-1, -1};
    Link.FeedbackChanged();
}

void TPointerController::openSettings() {
    const TDrawRect* current = Page.CurrentFrame();
    const TPrintDataKind editor = Page.profile().kind;
    if (!current) {
        // A double click on the empty page only opens settings in the designer.
        if (editor == TPrintDataKind::Design)
            Link.OpenFrameSettings(TFrameSettings::BackImage);
        return;
    }
    // The frame kind's own settings come first. Barcodes fall back to settings that depend on the
    // editor, and all other kinds to font settings, except in the designer.
    if (const std::optional<TFrameSettings> settings = FrameSettingsOf(current->FrameKind()))
        Link.OpenFrameSettings(*settings);
    else if (editor == TPrintDataKind::AddressLayout && current->FrameKind() == TFrameKind::Barcode)
        Link.OpenFrameSettings(TFrameSettings::Barcode);
    else if (IsLabelEditor(editor) && current->FrameKind() == TFrameKind::Barcode)
        Link.OpenFrameSettings(TFrameSettings::Addition);
    else if (editor != TPrintDataKind::Design)
        Link.OpenFrameSettings(TFrameSettings::Font);
}

void TPointerController::DoubleClick() {
    if (!PreviewMode)
        DoubleClicked = true;
}

bool TPointerController::Key(int key, Qt::KeyboardModifiers modifiers) {
    // Keys do nothing without a current frame.
    if (!Page.CurrentFrame())
        return false;
    if (key == Qt::Key_Delete) {
        Link.DeleteFrames();
        return true;
    }
    TArrowKey arrow{};
    switch (key) {
    case Qt::Key_Left:
        arrow = TArrowKey::Left;
        break;
    case Qt::Key_Up:
        arrow = TArrowKey::Up;
        break;
    case Qt::Key_Right:
        arrow = TArrowKey::Right;
        break;
    case Qt::Key_Down:
        arrow = TArrowKey::Down;
        break;
    default:
        return false;
    }
    if (MoveSelectionByKey(Page, arrow, modifiers.testFlag(Qt::ControlModifier),
                           modifiers.testFlag(Qt::ShiftModifier), snapping()))
        Link.FramesChanged();
    // Arrow keys return false whether or not the frames moved; only Delete reports the key as
    // handled.
    return false;
}

void TPointerController::ShiftChanged(bool down) {
    ShiftConstrain = down;
    // A change of Shift mid-drag redraws the feedback at once with the new constraint.
    if (Phase == TPhase::Dragging)
        dragOver(LastPoint);
}

void TPointerController::Leave() {
    // The pointer leaving the panel resets the cursor.
    CursorState = Qt::ArrowCursor;
}
