/*
 * Tests the arranging commands on selected figures. EqualExecute spreads them evenly,
 * RectPositionExecute centres each on the page, RectUniteExecute matches the others to the current
 * frame, and ZOrderExecute restacks them. The tests also check the enabled checks for these
 * commands' menu items. The FrameArrange fixture adds selectFigures, which adds figures in order
 * and selects them with the first current, and rectsOf, which reads their rectangles back in the
 * same order. Most cases also run the command's undo step to confirm that it restores positions,
 * selection and stacking.
 */
#include "printeditors/core/frames/frame_arrange.h"

#include "printeditors/core/page/editor_undo.h"
#include "tests/printeditors/core/page_edit_fixture.h"

#include <gtest/gtest.h>

namespace {

class FrameArrange : public PageEditTest {
protected:
    // Figures at the rectangles, selected in that order, the first current.
    std::vector<TDrawRect*> selectFigures(const std::vector<TRect>& rects) {
        std::vector<TDrawRect*> frames;
        for (const TRect& rect : rects)
            frames.push_back(addFigure(rect));
        select(frames, 0);
        return frames;
    }

    // Returns rectangles in the given order, so results compare directly with each case's lists.
    static std::vector<TRect> rectsOf(const std::vector<TDrawRect*>& frames) {
        std::vector<TRect> rects;
        for (const TDrawRect* frame : frames)
            rects.push_back(frame->GetRect());
        return rects;
    }
};

TEST_F(FrameArrange, EqualSpacingAcrossThePageAndBetweenTheEndFrames) {
    struct Case {
        const char* what;
        int tag;
        std::vector<TRect> rects;    // in selection order
        std::vector<TRect> expected; // the same frames afterwards
    } cases[] = {
        {"three frames that fit: one gap before, between and after",
         0,
         {{300, 5, 400, 15}, {10, 5, 110, 15}, {150, 5, 250, 15}},
         {{395, 5, 495, 15}, {65, 5, 165, 15}, {230, 5, 330, 15}}},
        {"four frames wider than the page overlap evenly from the edge",
         0,
         {{0, 0, 200, 10}, {10, 0, 210, 10}, {20, 0, 220, 10}, {30, 0, 230, 10}},
         {{0, 0, 200, 10}, {120, 0, 320, 10}, {240, 0, 440, 10}, {360, 0, 560, 10}}},
        {"between the end frames: the span ends at the right of the one with the largest left",
         2,
         {{0, 0, 100, 10}, {50, 0, 150, 10}, {300, 0, 350, 10}},
         {{0, 0, 100, 10}, {150, 0, 250, 10}, {300, 0, 350, 10}}},
        {"equal lefts keep their selection order",
         0,
         {{100, 0, 200, 10}, {100, 30, 200, 40}},
         {{120, 0, 220, 10}, {340, 30, 440, 40}}},
        {"a frame that would land below the page comes back with its bottom on the edge",
         3,
         {{7, 0, 17, 10}, {8, 100, 18, 110}, {9, 2000, 19, 2010}},
         {{7, 0, 17, 10}, {8, 790, 18, 800}, {9, 790, 19, 800}}},
        {"down the page when the frames fit",
         1,
         {{0, 500, 10, 600}, {0, 0, 10, 100}},
         {{0, 500, 10, 600}, {0, 200, 10, 300}}},
    };
    // The address page here is 560 x 800. Three 100-wide frames leave 260 free, split into four
    // gaps of 65, so sorted by left they land at 65, 230 and 395. Between the end frames (tag 2)
    // the span runs from 0 to 350, with 100 free over two gaps, which puts the middle frame at
    // 150.
    for (const Case& c : cases) {
        openPage(TPrintDataKind::AddressLayout);
        // An empty folder is enough here; each case has its own undo object on its own page.
        TEditorUndo undo(*page, QString());
        const std::vector<TDrawRect*> frames = selectFigures(c.rects);
        // Each command makes one undo step, and undo returns every frame to its starting
        // rectangle.
        EqualExecute(*page, c.tag);
        EXPECT_EQ(rectsOf(frames), c.expected) << c.what;
        EXPECT_TRUE(page->Modified()) << c.what;
        ASSERT_EQ(page->UndoList().Count(), 1) << c.what;
        undo.Undo();
        EXPECT_EQ(rectsOf(frames), c.rects) << c.what;
    }
}

TEST_F(FrameArrange, CentringPutsEachFrameOnItsOwnAndLetsALargeOneStickOut) {
    struct Case {
        int tag;
        TRect rect, expected;
    } cases[] = {
        {0, {10, 20, 110, 70}, {10, 375, 110, 425}},
        {1, {10, 20, 110, 70}, {230, 20, 330, 70}},
        {2, {10, 20, 110, 70}, {230, 375, 330, 425}},
        {1, {0, 0, 600, 10}, {-20, 0, 580, 10}},
    };
    // The Design page is 560 x 800, so a 100 x 50 frame centres at left 230 and top 375. A
    // 600-wide frame centres at left -20, sticking out 20 on each side. The second selected frame
    // is centred by itself, not moved with the first as a group.
    for (const Case& c : cases) {
        openPage(TPrintDataKind::Design);
        const std::vector<TDrawRect*> frames = selectFigures({c.rect, {0, 0, 100, 100}});
        RectPositionExecute(*page, c.tag);
        EXPECT_EQ(frames[0]->GetRect(), c.expected) << c.tag;
        EXPECT_EQ(page->UndoList().Count(), 1);
    }
    EXPECT_EQ(page->Selection()[1]->GetRect(), (TRect{230, 0, 330, 100})) << "not as a group";
}

TEST_F(FrameArrange, AligningGivesTheOthersTheCurrentFramesEdgeCentreOrSize) {
    const TRect current{100, 100, 300, 200}; // 200 x 100
    const TRect other{10, 20, 60, 100};      // 50 x 80
    const TRect expected[] = {
        {10, 100, 60, 180}, {10, 120, 60, 200},  {250, 20, 300, 100},  {100, 20, 150, 100},
        {10, 110, 60, 190}, {175, 20, 225, 100}, {175, 110, 225, 190}, {10, 20, 210, 100},
        {10, 20, 60, 120},  {10, 20, 210, 120},
    };
    // Each tag changes only the other frame, using the current frame's rectangle. For example, tag
    // 5 centres it across, 200 less half of 50 giving a left of 175, and tag 7 gives it the
    // current width of 200.
    for (int tag = 0; tag < 10; ++tag) {
        openPage(TPrintDataKind::LabelSheet);
        const std::vector<TDrawRect*> frames = selectFigures({other, current});
        // The current frame is the second one selected, so frame 0 is the one aligned.
        page->SetCurrentIndex(1);
        RectUniteExecute(*page, tag);
        EXPECT_EQ(frames[0]->GetRect(), expected[tag]) << tag;
        EXPECT_EQ(frames[1]->GetRect(), current) << tag;
    }
}

TEST_F(FrameArrange, AlignLeftMovesEveryOtherFrameAndKeepsTheirTopsAndSizes) {
    openPage(TPrintDataKind::AddressLayout);
    TEditorUndo undo(*page, QString());
    const std::vector<TDrawRect*> frames =
        selectFigures({{5, 5, 25, 45}, {40, 60, 90, 70}, {300, 400, 310, 500}});
    page->SetCurrentIndex(1);
    // Tag 3 sets every other frame's left to the current frame's 40, keeping their widths of 20
    // and 10.
    RectUniteExecute(*page, 3);
    EXPECT_EQ(rectsOf(frames),
              (std::vector<TRect>{{40, 5, 60, 45}, {40, 60, 90, 70}, {40, 400, 50, 500}}));
    // One step of two rectangle items; undo puts both back and keeps the selection.
    undo.Undo();
    EXPECT_EQ(rectsOf(frames),
              (std::vector<TRect>{{5, 5, 25, 45}, {40, 60, 90, 70}, {300, 400, 310, 500}}));
    EXPECT_EQ(page->Selection(), frames);
    EXPECT_EQ(page->CurrentIndex(), 1);
}

TEST_F(FrameArrange, StackingOrderMovesAndUndoRestoresItExactly) {
    struct Case {
        int tag;
        std::vector<int> selected;
        std::vector<int> expected; // the old z-indexes in their new order
    } cases[] = {
        {ZOrderTop, {5, 3}, {3, 5, 0, 1, 2, 4}},  {ZOrderUp, {3, 5}, {0, 1, 3, 2, 5, 4}},
        {ZOrderDown, {1, 3}, {0, 2, 1, 4, 3, 5}}, {ZOrderBottom, {3, 1}, {0, 2, 4, 5, 1, 3}},
        {ZOrderTop, {0, 1}, {0, 1, 2, 3, 4, 5}}, // nothing moves: no step
    };
    // Index 0 is the top of the stack. Top and bottom move the selection as a block, keeping its
    // stacking order whatever the selection order. Up and down move each selected frame by one
    // place, so 3 and 5 swap with 2 and 4.
    for (const Case& c : cases) {
        openPage(TPrintDataKind::Design);
        TEditorUndo undo(*page, QString());
        // Six figures at distinct places; before records their stacking once all are added.
        for (int i = 0; i < 6; ++i)
            addFigure({i, i, i + 10, i + 10});
        const std::vector<TDrawRect*> before = page->ZOrder();
        std::vector<TDrawRect*> chosen;
        for (int z : c.selected)
            chosen.push_back(before[static_cast<std::size_t>(z)]);
        select(chosen, 0);

        ZOrderExecute(*page, c.tag);
        std::vector<TDrawRect*> expected;
        for (int z : c.expected)
            expected.push_back(before[static_cast<std::size_t>(z)]);
        EXPECT_EQ(page->ZOrder(), expected) << c.tag;
        // Modified is set even when nothing moved, but only a real move records an undo step.
        EXPECT_TRUE(page->Modified());
        const bool moved = expected != before;
        ASSERT_EQ(page->UndoList().Count(), moved ? 1 : 0) << c.tag;
        if (!moved)
            continue;
        undo.Undo();
        EXPECT_EQ(page->ZOrder(), before) << c.tag;
        // Undo also restores the selection in its original order.
        EXPECT_EQ(page->Selection(), chosen) << c.tag;
        undo.Redo();
        EXPECT_EQ(page->ZOrder(), expected) << c.tag;
    }
}

TEST_F(FrameArrange, StackingCommandsNeverPushAFramePastEitherEnd) {
    openPage(TPrintDataKind::AddressLayout);
    for (int i = 0; i < 4; ++i)
        addFigure({0, 0, 10, 10});
    const std::vector<TDrawRect*> z = page->ZOrder();
    struct Case {
        std::vector<TDrawRect*> selected;
        bool parent, top, up, down, bottom;
    } cases[] = {
        {{}, false, false, false, false, false},
        {{z[2], z[0]}, true, false, false, true, true}, // the top one is selected
        {{z[3]}, true, true, true, false, false},
        {{z[1], z[2]}, true, true, true, true, true},
    };
    // z[0] is the top and z[3] the bottom. With the top selected, up and top are off; with the
    // bottom selected, down and bottom are off. The parent menu needs any selection.
    for (const Case& c : cases) {
        select(c.selected, c.selected.empty() ? -1 : 0);
        EXPECT_EQ(ZOrderParentEnabled(*page), c.parent);
        EXPECT_EQ(ZOrderEnabled(*page, ZOrderTop), c.top);
        EXPECT_EQ(ZOrderEnabled(*page, ZOrderUp), c.up);
        EXPECT_EQ(ZOrderEnabled(*page, ZOrderDown), c.down);
        EXPECT_EQ(ZOrderEnabled(*page, ZOrderBottom), c.bottom);
    }
    // Centring is enabled with one selected frame; aligning is not enabled with one, but is with
    // two.
    select({z[1]}, 0);
    EXPECT_TRUE(RectPosEnabled(*page));
    EXPECT_FALSE(RectUniteEnabled(*page));
    select({z[1], z[0]}, 1);
    EXPECT_TRUE(RectUniteEnabled(*page));
}

} // namespace
