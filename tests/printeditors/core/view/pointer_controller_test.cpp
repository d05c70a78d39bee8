/*
 * Tests TPointerController by feeding it hovers, presses, moves, releases, keys and double clicks
 * over a page built by the PageEditTest fixture. After each gesture they check the page's
 * selection, current index, frame rectangles and undo list, and the calls the controller made to
 * its TPointerLink. open() must run before any controller call, because it builds the page and the
 * controller bound to it. The RecordingLink outlives each open(), so tests that loop over cases
 * clear its counters themselves.
 */
#include "printeditors/core/view/pointer_controller.h"

#include "layoutobjects/objects/sender_rect.h"
#include "printeditors/core/frames/frame_moves.h"
#include "printeditors/core/page/editor_undo.h"
#include "tests/printeditors/core/page_edit_fixture.h"

#include <gtest/gtest.h>

namespace {

// Counts each callback the controller makes through TPointerLink and keeps the requested settings
// commands in the order they came. Nothing resets it between open() calls.
struct RecordingLink : TPointerLink {
    void SelectionChanged() override { ++selectionChanges; }
    void FeedbackChanged() override { ++feedbackChanges; }
    void FramesChanged() override { ++framesChanges; }
    void OpenFrameSettings(TFrameSettings command) override { settings.push_back(command); }
    void DeleteFrames() override { ++deletes; }
    void SenderBlockWhole() override { ++wholeBlocks; }
    void SenderBlockArranged() override { ++arranged; }

    int selectionChanges = 0;
    int feedbackChanges = 0;
    int framesChanges = 0;
    int deletes = 0;
    int wholeBlocks = 0;
    int arranged = 0;
    std::vector<TFrameSettings> settings;
};

// The modifier set for a gesture with no keys held, used as the default by the helpers below.
constexpr Qt::KeyboardModifiers None = Qt::NoModifier;

class PointerController : public PageEditTest {
protected:
    // Rebuilds the page at the given editor kind and zoom, then replaces the controller so that it
    // points at the new page and the shared link. controller is null until the first call.
    void open(TPrintDataKind kind = TPrintDataKind::AddressLayout, double zoom = 1.0) {
        openPage(kind, zoom);
        controller = std::make_unique<TPointerController>(*page, link);
    }

    // A hover, a press, moves with the left button to each point and a release.
    void drag(QPoint from, std::vector<QPoint> to, Qt::KeyboardModifiers modifiers = None) {
        // The hover comes first, as with a real pointer, so the controller has seen the press
        // point before the button goes down.
        controller->Move(from, Qt::NoButton, modifiers);
        controller->Press(from, Qt::LeftButton, modifiers);
        for (QPoint point : to)
            controller->Move(point, Qt::LeftButton, modifiers);
        // With no moves the release lands on the press point, which is what makes click() a press
        // and release in place.
        controller->Release(to.empty() ? from : to.back(), Qt::LeftButton, modifiers);
    }

    void click(QPoint at, Qt::KeyboardModifiers modifiers = None) { drag(at, {}, modifiers); }

    std::vector<TRect> rects() const {
        std::vector<TRect> result;
        for (const TDrawRect* frame : page->ZOrder())
            result.push_back(frame->GetRect());
        return result;
    }

    RecordingLink link;
    std::unique_ptr<TPointerController> controller;
};

// current and expectedCurrent are positions in the selection list, not frame numbers, and -1 means
// no current frame. For example, with selection {0, 1, 2} and current 2, a Ctrl press on frame 0
// removes it. That leaves {1, 2}, and frame 2 is still current, now at position 1.
TEST_F(PointerController, PressesPickAndDropFramesAsTheModifiersSay) {
    struct Case {
        const char* name;
        std::vector<int> selected;
        int current;
        bool ctrl;
        QPoint at;
        std::vector<int> expected;
        int expectedCurrent;
    };
    // Each point lies inside one of the three frames below, and empty lies outside all of them.
    const QPoint onA{25, 25}, onB{115, 25}, onC{215, 25}, empty{400, 400};
    const std::vector<Case> cases{
        {"plain press on the empty page deselects", {0, 1}, 1, false, empty, {}, -1},
        {"Ctrl press on the empty page keeps", {0, 1}, 1, true, empty, {0, 1}, 1},
        {"press on another frame selects it alone", {0}, 0, false, onB, {1}, 0},
        {"Ctrl press on another frame adds it", {0}, 0, true, onB, {0, 1}, 1},
        {"press on a selected frame makes it current", {0, 1, 2}, 2, false, onA, {0, 1, 2}, 0},
        {"Ctrl on one before the current keeps that frame", {0, 1, 2}, 2, true, onA, {1, 2}, 1},
        {"Ctrl on the current: the one before it", {0, 1, 2}, 1, true, onB, {0, 2}, 0},
        {"Ctrl on the current first frame: none", {0, 1}, 0, true, onA, {1}, -1},
        {"Ctrl on one after the current", {0, 1, 2}, 0, true, onC, {0, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts on a fresh page, so no selection or undo step carries over from the
        // previous case.
        open();
        const std::vector<TDrawRect*> frames{addFigure({10, 10, 60, 60}),
                                             addFigure({100, 10, 150, 60}),
                                             addFigure({200, 10, 250, 60})};
        std::vector<TDrawRect*> selection;
        for (int i : c.selected)
            selection.push_back(frames[static_cast<std::size_t>(i)]);
        select(selection, c.current);
        click(c.at, c.ctrl ? Qt::ControlModifier : None);
        std::vector<TDrawRect*> expected;
        for (int i : c.expected)
            expected.push_back(frames[static_cast<std::size_t>(i)]);
        EXPECT_EQ(page->Selection(), expected);
        EXPECT_EQ(page->CurrentIndex(), c.expectedCurrent);
        // Each case clicks without moving, so the undo list must stay empty even when the
        // selection changes.
        EXPECT_EQ(page->UndoList().Count(), 0) << "a click without movement records nothing";
    }
}

// The two frames overlap between x 50 and 60. The press at 58 is inside both, but it lies on the
// right-edge handle of the selected lower frame.
TEST_F(PointerController, APressOnAHandleResizesAndNeverChangesTheSelection) {
    open();
    TDrawRect* below = addFigure({10, 10, 60, 60});
    TDrawRect* above = addFigure({50, 10, 100, 60});
    page->PlaceFrames({above, below});
    select({below}, 0);
    controller->Move({58, 35}, Qt::NoButton, None);
    // The horizontal size cursor shows the hover found the handle before the drag starts.
    EXPECT_EQ(controller->Cursor(), Qt::SizeHorCursor);
    drag({58, 35}, {{68, 35}, {78, 35}});
    EXPECT_EQ(page->Selection(), std::vector<TDrawRect*>{below});
    // A drag of 20 pixels at zoom 1 moves the right edge from 60 to 80, and the frame on top is
    // left alone.
    EXPECT_EQ(below->GetRect(), (TRect{10, 10, 80, 60}));
    EXPECT_EQ(above->GetRect(), (TRect{50, 10, 100, 60}));
    EXPECT_EQ(page->UndoList().Count(), 1);
}

// by is the pointer's offset and moved is the frame's expected offset. With the grid at pitch 15
// and snapping on, the dragged corner lands on a grid line. For example, {5, 7} takes the left
// edge from 31 to 36, which goes to 30, and the top from 31 to 38, which goes to 45, giving {-1,
// 14}. When the x and y offsets are equal, Shift keeps the vertical move.
TEST_F(PointerController, DragsMoveFromOnePixelOnAndShiftKeepsToOneAxis) {
    struct Case {
        QPoint by;
        bool shift;
        bool snap;
        QPoint moved; // nothing recorded when (0, 0)
    };
    const std::vector<Case> cases{
        {{0, 0}, false, false, {0, 0}},   {{1, 0}, false, false, {1, 0}},
        {{0, -1}, false, false, {0, -1}}, {{5, 5}, true, false, {0, 5}},
        {{-5, 5}, true, false, {0, 5}},   {{6, -5}, true, false, {6, 0}},
        {{5, 7}, false, true, {-1, 14}},  {{12, 2}, true, true, {14, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.by.x() << ',' << c.by.y() << " shift " << c.shift << " snap " << c.snap);
        open();
        page->SetGridIndex(1);
        page->SetGridPitch(15);
        controller->SnapToGrid = c.snap;
        TDrawRect* frame = addFigure({31, 31, 71, 71});
        select({frame}, 0);
        const QPoint from{45, 45};
        drag(from, {from + c.by}, c.shift ? Qt::ShiftModifier : None);
        // MovedRect shifts the starting rectangle by the expected offset and keeps its size.
        EXPECT_EQ(frame->GetRect(), MovedRect({31, 31, 71, 71}, c.moved.x(), c.moved.y()));
        EXPECT_EQ(page->UndoList().Count(), c.moved.isNull() ? 0 : 1);
        // Feedback must be hidden once the button is released, whatever the case.
        EXPECT_FALSE(controller->FeedbackShown());
    }
}

// The pointer has moved by (10, 8), so the feedback sits at that offset. Pressing Shift then keeps
// only the larger horizontal part, without any further move.
TEST_F(PointerController, ShiftDuringADragRedrawsTheFeedbackAtOnce) {
    open();
    TDrawRect* frame = addFigure({10, 10, 60, 60});
    select({frame}, 0);
    controller->Move({30, 30}, Qt::NoButton, None);
    controller->Press({30, 30}, Qt::LeftButton, None);
    controller->Move({40, 38}, Qt::LeftButton, None);
    ASSERT_TRUE(controller->Dragging());
    EXPECT_EQ(controller->FeedbackRects(), std::vector<TRect>{(TRect{20, 18, 70, 68})});
    controller->ShiftChanged(true);
    EXPECT_EQ(controller->FeedbackRects(), std::vector<TRect>{(TRect{20, 10, 70, 60})});
    // The release carries Shift, so the frame is dropped where the constrained feedback was shown.
    controller->Release({40, 38}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(frame->GetRect(), (TRect{20, 10, 70, 60}));
}

TEST_F(PointerController, ArrowKeysStepToTheNextGridLineOrByOneAndTen) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool snap;
        double zoom;
        TRect from;
        TRect to;
    };
    const std::vector<Case> cases{
        {Qt::Key_Left, None, true, 1.0, {31, 40, 61, 70}, {15, 40, 45, 70}},
        {Qt::Key_Left, None, true, 1.0, {33, 40, 63, 70}, {30, 40, 60, 70}},
        {Qt::Key_Right, None, true, 1.0, {28, 40, 58, 70}, {45, 40, 75, 70}},
        {Qt::Key_Right, None, true, 1.0, {27, 40, 57, 70}, {30, 40, 60, 70}},
        {Qt::Key_Up, None, true, 1.0, {40, 31, 70, 61}, {40, 15, 70, 45}},
        {Qt::Key_Down, Qt::ShiftModifier, true, 1.0, {40, 27, 70, 57}, {40, 30, 70, 60}},
        // At 200 % the left edge lies at 32 pixels: the line at 15 is 17 pixels, 9 units away.
        {Qt::Key_Left, None, true, 2.0, {16, 40, 46, 70}, {7, 40, 37, 70}},
        {Qt::Key_Left, None, false, 1.0, {31, 40, 61, 70}, {30, 40, 60, 70}},
        {Qt::Key_Down, Qt::ShiftModifier, false, 1.0, {31, 40, 61, 70}, {31, 50, 61, 80}},
        // Ctrl moves the right or bottom edge, never below 10 units.
        {Qt::Key_Right, Qt::ControlModifier, true, 1.0, {10, 10, 50, 50}, {10, 10, 60, 50}},
        {Qt::Key_Left,
         Qt::ControlModifier | Qt::ShiftModifier,
         false,
         1.0,
         {10, 10, 25, 50},
         {10, 10, 20, 50}},
        {Qt::Key_Up,
         Qt::ControlModifier | Qt::ShiftModifier,
         false,
         1.0,
         {10, 10, 25, 15},
         {10, 5, 25, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " from " << c.from);
        open(TPrintDataKind::AddressLayout, c.zoom);
        page->SetGridIndex(1);
        page->SetGridPitch(15);
        controller->SnapToGrid = c.snap;
        TDrawRect* frame = addFigure(c.from);
        select({frame}, 0);
        // Arrow keys return false, even though they move the frame.
        EXPECT_FALSE(controller->Key(c.key, c.modifiers));
        EXPECT_EQ(frame->GetRect(), c.to);
        EXPECT_EQ(page->UndoList().Count(), 1);
        EXPECT_EQ(link.framesChanges, 1);
        // The link survives open(), so the counter is cleared for the next case.
        link.framesChanges = 0;
    }
}

// The current frame's right edge snaps from 50 to 60, a step of 10. The other frame's edge at 133
// is not on the grid, but it still moves by the same 10, to 143.
TEST_F(PointerController, CtrlRightWidensEverySelectedFrameByTheCurrentFramesStep) {
    open();
    page->SetGridIndex(1);
    page->SetGridPitch(15);
    controller->SnapToGrid = true;
    TDrawRect* current = addFigure({10, 10, 50, 50});
    TDrawRect* other = addFigure({100, 100, 133, 140});
    select({other, current}, 1);
    controller->Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(current->GetRect(), (TRect{10, 10, 60, 50}));
    EXPECT_EQ(other->GetRect(), (TRect{100, 100, 143, 140}));
    // Both frames' changes go into a single undo step, with one record for each frame.
    const TUndoDatas& step = *page->UndoList().GetItem(0);
    EXPECT_EQ(step.ActionKind, UndoActionMoveResize);
    EXPECT_EQ(step.Count(), 2);
}

TEST_F(PointerController, DeleteGoesToTheDeleteCommandOnlyWithACurrentFrame) {
    open();
    TDrawRect* frame = addFigure({10, 10, 60, 60});
    // With no current frame, Delete is not handled and the delete command is not called.
    EXPECT_FALSE(controller->Key(Qt::Key_Delete, None));
    EXPECT_EQ(link.deletes, 0);
    select({frame}, 0);
    EXPECT_TRUE(controller->Key(Qt::Key_Delete, None));
    EXPECT_EQ(link.deletes, 1);
    // A key with no binding is reported as not handled.
    EXPECT_FALSE(controller->Key(Qt::Key_A, None));
}

// The expected right edge 560 and bottom 800 match the page size passed to PullOntoPage in the
// next test. In the last case the frame ends at x 0, which only touches the left edge, so only its
// vertical position is pulled back.
TEST_F(PointerController, FramesDraggedWhollyOffThePageComeBackToItsEdge) {
    struct Case {
        QPoint by;
        TRect to;
    };
    const std::vector<Case> cases{
        {{0, -100}, {10, 0, 60, 50}},     // wholly above: top edge on 0
        {{0, -35}, {10, -25, 60, 25}},    // half off: stays
        {{600, 0}, {510, 10, 560, 60}},   // wholly right: right edge on the page's
        {{-60, 900}, {-50, 750, 0, 800}}, // touching the left edge stays, below comes back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.by.x() << ',' << c.by.y());
        open();
        TDrawRect* frame = addFigure({10, 10, 60, 60});
        select({frame}, 0);
        drag({30, 30}, {QPoint{30, 30} + c.by});
        EXPECT_EQ(frame->GetRect(), c.to);
    }
}

// A frame is moved only when it lies wholly beyond an edge. Touching an edge, or lying partly on
// the page, leaves it where it is. A frame wider than the page is placed with its left edge on 0.
TEST(PullOntoPage, OnlyFramesWhollyOffMove) {
    struct Case {
        TRect from;
        TRect to;
    };
    const std::vector<Case> cases{
        {{-80, 10, -20, 40}, {0, 10, 60, 40}},
        {{600, 10, 650, 40}, {510, 10, 560, 40}},
        {{600, 10, 1200, 40}, {0, 10, 600, 40}}, // wider than the page: its left edge on 0
        {{-20, -10, 30, 40}, {-20, -10, 30, 40}},
        {{560, 800, 600, 850}, {560, 800, 600, 850}}, // touching the corner
        {{10, 900, 50, 950}, {10, 750, 50, 800}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PullOntoPage(c.from, 560, 800), c.to) << c.from;
}

// At zoom 1.75, 7 pixels is exactly 4 units, and -3 pixels (about -1.71 units) comes out as -2.
// The earlier move to (3, 1) has no effect on where the frames end up.
TEST_F(PointerController, ADragAtAnyZoomIsUndoneAndRedoneToTheSameDesignRectangles) {
    open(TPrintDataKind::AddressLayout, 1.75);
    TDrawRect* a = addFigure({11, 13, 47, 59});
    TDrawRect* b = addFigure({100, 101, 133, 150});
    select({a, b}, 0);
    const TRect screen = a->GetScreenRect();
    const QPoint inside{screen.Left + 15, screen.Top + 20};
    drag(inside, {inside + QPoint{3, 1}, inside + QPoint{7, -3}});
    // 7 and -3 pixels are 4 and -2 design units; the sizes stay.
    EXPECT_EQ(a->GetRect(), (TRect{15, 11, 51, 57}));
    EXPECT_EQ(b->GetRect(), (TRect{104, 99, 137, 148}));
    TEditorUndo history(*page, QString());
    // Three rounds of undo and redo check that each direction gives back the exact design
    // rectangles, with no drift from converting between pixels and units.
    for (int round = 0; round < 3; ++round) {
        history.Undo();
        EXPECT_EQ(a->GetRect(), (TRect{11, 13, 47, 59}));
        EXPECT_EQ(b->GetRect(), (TRect{100, 101, 133, 150}));
        history.Redo();
        EXPECT_EQ(a->GetRect(), (TRect{15, 11, 51, 57}));
        EXPECT_EQ(b->GetRect(), (TRect{104, 99, 137, 148}));
    }
}

// The two frames form a 100 by 50 group, so (100, 50) is its bottom-right corner handle. Without
// Shift, widening by 20 gives 120 by 50, shared in proportion at 60 each. With Shift, the 2:1
// shape is kept, so a width of 120 gives a height of 60. A side handle with Shift ignores the
// sideways 7 and grows the height about the centre, from -5 to 55. Dragging the left edge to 130
// makes the group 100 to 130, mirrored.
TEST_F(PointerController, AGroupResizesInProportionAndShiftKeepsItsShape) {
    struct Case {
        const char* name;
        QPoint handle;
        QPoint by;
        bool shift;
        TRect a;
        TRect b;
    };
    const std::vector<Case> cases{
        {"corner", {100, 50}, {20, 0}, false, {0, 0, 60, 50}, {60, 0, 120, 50}},
        {"corner with Shift", {100, 50}, {20, 0}, true, {0, 0, 60, 60}, {60, 0, 120, 60}},
        {"corner with Shift, mostly down",
         {100, 50},
         {0, 25},
         true,
         {0, 0, 75, 75},
         {75, 0, 150, 75}},
        {"top left corner with Shift",
         {0, 0},
         {-10, 0},
         true,
         {-10, -5, 45, 50},
         {45, -5, 100, 50}},
        {"side with Shift grows about the centre",
         {100, 25},
         {20, 7},
         true,
         {0, -5, 60, 55},
         {60, -5, 120, 55}},
        // The group turns over: the frames swap sides.
        {"left edge past the right one",
         {0, 25},
         {130, 0},
         false,
         {115, 0, 130, 50},
         {100, 0, 115, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        TDrawRect* a = addFigure({0, 0, 50, 50});
        TDrawRect* b = addFigure({50, 0, 100, 50});
        // Frame b, at position 1, is current, and both frames are selected.
        select({a, b}, 1);
        drag(c.handle, {c.handle + c.by}, c.shift ? Qt::ShiftModifier : None);
        EXPECT_EQ(a->GetRect(), c.a);
        EXPECT_EQ(b->GetRect(), c.b);
    }
}

// Shift would normally keep proportions, but a frame with no width or height has none to keep. So
// the dragged edges follow the pointer on their own, as in the first case, where only the left
// edge moves by -30.
TEST_F(PointerController, AFrameWithoutWidthOrHeightResizesWithoutKeepingProportions) {
    struct Case {
        TRect frame;
        QPoint handle;
        QPoint by;
        TRect to;
    };
    const std::vector<Case> cases{
        {{100, 100, 100, 150}, {100, 125}, {-30, 4}, {70, 100, 100, 150}},
        {{100, 100, 160, 100}, {160, 100}, {12, 20}, {100, 100, 172, 120}},
        {{100, 100, 100, 100}, {100, 100}, {5, 5}, {100, 100, 110, 110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame);
        open();
        TDrawRect* frame = addFigure(c.frame);
        select({frame}, 0);
        controller->Move(c.handle, Qt::NoButton, None);
        // The test requires the hover to find a handle even on a zero-sized edge, or the drag
        // would not resize.
        ASSERT_NE(controller->Cursor(), Qt::ArrowCursor);
        drag(c.handle, {c.handle + c.by}, Qt::ShiftModifier);
        EXPECT_EQ(frame->GetRect(), c.to);
    }
}

TEST_F(PointerController, TheRubberBandTakesEveryTouchedFrame) {
    open();
    TDrawRect* a = addFigure({10, 10, 60, 60});
    TDrawRect* b = addFigure({100, 10, 150, 60});
    TDrawRect* c = addFigure({200, 10, 250, 60});
    // Without a current frame a press starts a band; the top-most taken frame is current.
    controller->Press({400, 400}, Qt::LeftButton, None);
    controller->Move({300, 200}, Qt::LeftButton, None);
    controller->Move({120, 50}, Qt::LeftButton, None);
    // The band is normalised from the press at (400, 400) and the last point (120, 50). It touches
    // b and c but not a, whose right edge is at 60.
    EXPECT_EQ(controller->FeedbackRects(), std::vector<TRect>{(TRect{120, 50, 400, 400})});
    controller->Release({120, 50}, Qt::LeftButton, None);
    EXPECT_EQ(page->Selection(), (std::vector<TDrawRect*>{c, b}));
    EXPECT_EQ(page->CurrentIndex(), 1);
    EXPECT_FALSE(controller->FeedbackShown());
    // With Ctrl the selection stays and the band adds to it.
    drag({0, 0}, {{70, 70}}, Qt::ControlModifier);
    EXPECT_EQ(page->Selection(), (std::vector<TDrawRect*>{c, b, a}));
    EXPECT_EQ(page->CurrentIndex(), 2);
    EXPECT_EQ(page->UndoList().Count(), 0);
}

// frame codes from 10 upward go through FrameKindOfCode, codes 0 to 9 through placeFixed, and -1
// means no frame, so the clicks land on empty page. After the first click, the second press moves
// 5 pixels, yet the frame must not move and nothing is recorded. Settings open only on that second
// release.
TEST_F(PointerController, ADoubleClickOpensTheSettingsOfTheCurrentFrameOnTheSecondRelease) {
    struct Case {
        TPrintDataKind editor;
        int frame; // -1 none, 0-9 a fixed frame of the automatic set, 10-12 a free frame
        std::vector<TFrameSettings> opened;
    };
    const std::vector<Case> cases{
        {TPrintDataKind::AddressLayout, 12, {TFrameSettings::Figure}},
        {TPrintDataKind::AddressLayout, 10, {TFrameSettings::Illust}},
        {TPrintDataKind::AddressLayout, 3, {TFrameSettings::Barcode}},
        {TPrintDataKind::AddressLayout, 2, {TFrameSettings::Font}},
        {TPrintDataKind::LabelSheet, 7, {TFrameSettings::Addition}},
        {TPrintDataKind::AddressLayout, -1, {}},
        {TPrintDataKind::Design, -1, {TFrameSettings::BackImage}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.editor) << " frame " << c.frame);
        open(c.editor);
        const TRect rect{20, 20, 120, 80};
        TDrawRect* frame = nullptr;
        if (c.frame >= 10)
            frame = addFrame(FrameKindOfCode(static_cast<std::uint8_t>(c.frame)), rect);
        else if (c.frame >= 0)
            frame = placeFixed(static_cast<std::size_t>(c.frame), rect);
        const TRect before = frame ? frame->GetRect() : TRect{};
        const QPoint at = c.frame >= 0 ? QPoint{25, 25} : QPoint{300, 300};
        click(at);
        // A single click must not open any settings.
        EXPECT_TRUE(link.settings.empty());
        controller->DoubleClick();
        controller->Press(at, Qt::LeftButton, None);
        controller->Move(at + QPoint{5, 5}, Qt::LeftButton, None);
        controller->Release(at + QPoint{5, 5}, Qt::LeftButton, None);
        EXPECT_EQ(link.settings, c.opened);
        if (frame) {
            EXPECT_EQ(frame->GetRect(), before);
        }
        EXPECT_EQ(page->UndoList().Count(), 0);
        // The link persists across cases, so its recorded settings are cleared.
        link.settings.clear();
    }
}

// The block is on top and selected, with WholeBlock set to 0. A drag that starts inside it goes to
// its items. Neither a band nor a block move follows, even though the drag ends outside the block.
TEST_F(PointerController, APressOutsideTheSenderBlockEndsItsItemEditing) {
    open(TPrintDataKind::Design);
    page->SetSenderBlock(std::make_unique<TSenderRect>());
    TSenderRect& block = *page->SenderBlock();
    block.SetZoom(1.0);
    block.SetRect({50, 50, 275, 200});
    TDrawRect* figure = addFigure({300, 300, 350, 350});
    page->PlaceOnTop(&block, false);
    select({&block}, 0);
    block.WholeBlock = 0;
    // Inside the block the press goes to its items: the selection stays.
    drag({60, 190}, {{300, 320}});
    EXPECT_EQ(page->Selection(), std::vector<TDrawRect*>{&block});
    EXPECT_EQ(block.WholeBlock, 0);
    EXPECT_EQ(link.wholeBlocks, 0);
    EXPECT_EQ(block.GetBlockRect(), (TRect{50, 50, 275, 200})) << "no band, no block drag";
    // This click is on the figure, outside the block. It sets WholeBlock back to 1, calls the
    // link's SenderBlockWhole once and selects the figure.
    click({320, 320});
    EXPECT_EQ(block.WholeBlock, 1);
    EXPECT_EQ(link.wholeBlocks, 1);
    EXPECT_EQ(page->Selection(), std::vector<TDrawRect*>{figure});
}

// Moving one item of the laid-out block is recorded as a single UndoActionChange step. The drop
// also calls SenderBlockArranged and FramesChanged once each.
TEST_F(PointerController, ADropOfASenderBlockItemIsOneChangeOfTheWholeBlock) {
    open(TPrintDataKind::Design);
    page->SetSenderBlock(std::make_unique<TSenderRect>());
    TSenderRect& block = *page->SenderBlock();
    block.SetZoom(1.0);
    block.SetRect({50, 50, 275, 200});
    block.LayoutChildren(block.GetBlockRect(), true);
    ASSERT_FALSE(block.GetShownList().empty());
    const TMetaRect* item = block.GetShownList().front();
    const TRect itemRect = item->GetRect();
    page->PlaceAtBottom(&block);
    select({&block}, 0);
    block.WholeBlock = 0;
    // The press point is the item's centre, found by integer halving of its edges.
    const QPoint inside{(itemRect.Left + itemRect.Right) / 2, (itemRect.Top + itemRect.Bottom) / 2};
    drag(inside, {inside + QPoint{10, 5}});
    EXPECT_EQ(block.GetSelected(), item);
    EXPECT_EQ(item->GetRect(), MovedRect(itemRect, 10, 5));
    ASSERT_EQ(page->UndoList().Count(), 1);
    EXPECT_EQ(page->UndoList().GetItem(0)->ActionKind, UndoActionChange);
    EXPECT_EQ(link.arranged, 1);
    EXPECT_EQ(link.framesChanges, 1);
    // The arrow keys do the same, and nothing without a picked item.
    controller->Key(Qt::Key_Left, None);
    EXPECT_EQ(item->GetRect(), MovedRect(itemRect, 9, 5));
    EXPECT_EQ(page->UndoList().GetItem(0)->ActionKind, UndoActionChange);
    EXPECT_EQ(link.arranged, 1) << "only a drop gives the default block its layout";
    TEditorUndo history(*page, QString());
    // Two undos take back the key step and then the drop. The relayout must then give the original
    // block and item rectangles.
    history.Undo();
    history.Undo();
    block.LayoutChildren(block.GetBlockRect(), true);
    EXPECT_EQ(block.GetBlockRect(), (TRect{50, 50, 275, 200}));
    EXPECT_EQ(item->GetRect(), itemRect);
}

// With PreviewMode set, none of the drag, the double click or the extra release may move the
// frame, open settings or change the selection.
TEST_F(PointerController, NothingHappensInThePreview) {
    open();
    TDrawRect* frame = addFigure({10, 10, 60, 60});
    select({frame}, 0);
    controller->PreviewMode = true;
    drag({30, 30}, {{50, 50}});
    controller->DoubleClick();
    controller->Release({50, 50}, Qt::LeftButton, None);
    EXPECT_EQ(frame->GetRect(), (TRect{10, 10, 60, 60}));
    EXPECT_TRUE(link.settings.empty());
    EXPECT_EQ(link.selectionChanges, 0);
}

// Corners give diagonal size cursors, an edge midpoint gives a vertical one, the inside of the
// frame gives the move cursor and the empty page gives the arrow.
TEST_F(PointerController, HoverShowsTheShapeOfTheHandleAndLeavingResetsIt) {
    open();
    TDrawRect* frame = addFigure({10, 10, 60, 60});
    struct Case {
        QPoint at;
        Qt::CursorShape shape;
    };
    select({frame}, 0);
    for (const Case& c : std::vector<Case>{{{10, 10}, Qt::SizeFDiagCursor},
                                           {{60, 10}, Qt::SizeBDiagCursor},
                                           {{35, 60}, Qt::SizeVerCursor},
                                           {{25, 25}, Qt::SizeAllCursor},
                                           {{200, 200}, Qt::ArrowCursor}}) {
        controller->Move(c.at, Qt::NoButton, None);
        EXPECT_EQ(controller->Cursor(), c.shape) << c.at.x() << ',' << c.at.y();
    }
    controller->Move({25, 25}, Qt::NoButton, None);
    // The move to the corner is made with Ctrl held, and the cursor keeps the move shape instead
    // of becoming a corner handle.
    controller->Move({10, 10}, Qt::NoButton, Qt::ControlModifier);
    EXPECT_EQ(controller->Cursor(), Qt::SizeAllCursor) << "Ctrl leaves the shape";
    controller->Leave();
    EXPECT_EQ(controller->Cursor(), Qt::ArrowCursor);
}

} // namespace
