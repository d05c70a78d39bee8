/*
 * Exercises the designer page commands ApplyBackground, ClearBackground, ApplySenderSettings and
 * ResetSenderArrangement on a Design page from PageEditTest. SetUp opens the page and wraps it in
 * a TEditorUndo, so a test can run a command, check the page, then Undo and Redo against the undo
 * list that command pushed to. addBlock and addText build the sender block and text frames the
 * commands act on.
 */
#include "printeditors/core/commands/designer_commands.h"

#include "printeditors/core/page/editor_undo.h"
#include "tests/printeditors/core/page_edit_fixture.h"

#include <gtest/gtest.h>

namespace {

class DesignerCommands : public PageEditTest {
protected:
    void SetUp() override {
        openPage(TPrintDataKind::Design);
        // Created after openPage because it binds to *page; Undo and Redo act on the page's own
        // undo list.
        history = std::make_unique<TEditorUndo>(*page, QString());
    }

    // Hands the page a new sender block, matches it to the page zoom and puts it into the z-order,
    // returning the block the page now owns.
    TSenderRect& addBlock(TRect rect) {
        page->SetSenderBlock(std::make_unique<TSenderRect>());
        TSenderRect& block = *page->SenderBlock();
        block.SetZoom(page->Zoom());
        block.SetRect(rect);
        page->PlaceOnTop(&block, false);
        return block;
    }

    // The cast expects addFrame to give a TWordRect for TFrameKind::Text; horizontal 1 is the flag
    // the direction test later sees turned to 0.
    TWordRect* addText(TRect rect, std::uint8_t horizontal) {
        auto* text = static_cast<TWordRect*>(addFrame(TFrameKind::Text, rect));
        text->SetHorizontal(horizontal);
        return text;
    }

    std::unique_ptr<TEditorUndo> history;
};

TEST_F(DesignerCommands, UndoingABackgroundChoiceLeavesNothingSelectedButAClearKeepsTheSelection) {
    TDrawRect* figure = addFigure({0, 0, 40, 40});
    select({figure}, 0);
    TBackImage colour;
    colour.SetMode(4);
    colour.SetColor1(0x123456);
    colour.SetZoom(0.9);
    ApplyBackground(*page, colour);
    EXPECT_EQ(page->Background().GetMode(), 4);
    EXPECT_EQ(page->Background().GetColor1(), 0x123456);
    EXPECT_EQ(page->UndoList().Count(), 1);
    EXPECT_TRUE(page->Modified());

    // Undoing the choice brings back mode 0 and leaves nothing selected, although the figure was
    // selected when the command ran.
    history->Undo();
    EXPECT_EQ(page->Background().GetMode(), 0);
    EXPECT_TRUE(page->Selection().empty());
    EXPECT_EQ(page->CurrentIndex(), -1);
    history->Redo();
    EXPECT_EQ(page->Background().GetMode(), 4);

    select({figure}, 0);
    ASSERT_TRUE(ClearBackground(*page));
    EXPECT_EQ(page->Background().GetMode(), 0);
    // Emptied before undoing, so the checks below show the undo restores the selection the clear
    // recorded: the figure at index 0.
    select({}, -1);
    history->Undo();
    EXPECT_EQ(page->Background().GetMode(), 4);
    EXPECT_EQ(page->Background().GetColor1(), 0x123456);
    EXPECT_EQ(page->Selection(), std::vector<TDrawRect*>{figure});
    EXPECT_EQ(page->CurrentIndex(), 0);

    // Clearing an empty background does nothing.
    history->Redo();
    // The redo leaves mode 0, and this count proves the refused clear adds no undo step.
    const int steps = page->UndoList().Count();
    EXPECT_FALSE(ClearBackground(*page));
    EXPECT_EQ(page->UndoList().Count(), steps);
}

TEST_F(DesignerCommands, SenderSettingsKeepTheBlocksBorderButStoreAnUprightDefaultWithoutOne) {
    TSenderRect& block = addBlock({50, 50, 275, 200});
    block.WholeBlock = 0;
    select({&block}, 0);
    TSenderRect working;
    working.Assign(block);
    working.SetRect({10, 10, 160, 235});
    working.GetFrame().SetBorder(1);
    working.GetFrame().SetFillColor(0xFF0000);
    working.SetUpsideDown(1);

    EXPECT_TRUE(ApplySenderSettings(*page, working));
    EXPECT_EQ(block.WholeBlock, 1);
    // The block keeps its top-left and takes the working size: 160-10=150 wide and 235-10=225 high
    // give {50, 50, 200, 275}.
    EXPECT_EQ(block.GetBlockRect(), (TRect{50, 50, 200, 275}));
    EXPECT_EQ(block.GetFrame().GetBorder(), 1);
    EXPECT_EQ(block.GetUpsideDown(), 1);
    EXPECT_EQ(page->DefaultSenderBlock().GetFrame().GetBorder(), 0);
    EXPECT_EQ(page->DefaultSenderBlock().GetFrame().GetFillColor(), 0);
    EXPECT_EQ(page->DefaultSenderBlock().GetUpsideDown(), 0);
    EXPECT_TRUE(page->FrameDefaultsChanged());
    EXPECT_EQ(page->UndoList().Count(), 1);

    history->Undo();
    EXPECT_EQ(block.GetBlockRect(), (TRect{50, 50, 275, 200}));
    EXPECT_EQ(block.GetFrame().GetBorder(), 0);
}

TEST_F(DesignerCommands, ADirectionChangeOfTheBlockTurnsSelectedTextsAndGivesThemItsFont) {
    TSenderRect& block = addBlock({50, 50, 275, 200});
    block.SetHorizontal(1);
    TWordRect* horizontal = addText({300, 300, 400, 340}, 1);
    TWordRect* unselected = addText({300, 400, 400, 440}, 1);
    TDrawRect* picture = addFrame(TFrameKind::Picture, {0, 400, 50, 450});
    select({&block, horizontal, picture}, 0);

    TSenderRect working;
    working.Assign(block);
    working.SetHorizontal(0);
    TFont font;
    font.SetName(QStringLiteral("ＭＳ 明朝"));
    working.SetFont(font);
    working.GetFrame().SetBorder(1);
    // Returns false here, unlike the direction-keeping case, yet the changes below are still
    // applied.
    EXPECT_FALSE(ApplySenderSettings(*page, working));

    EXPECT_EQ(horizontal->GetHorizontal(), 0);
    // The selected text swaps width and height about its top-left: 100x40 at {300,300} becomes
    // {300,300,340,400}; unselected text is left alone.
    EXPECT_EQ(horizontal->GetRect(), (TRect{300, 300, 340, 400}));
    EXPECT_EQ(horizontal->GetFont().Name(), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(horizontal->GetFrame().GetBorder(), 1);
    EXPECT_EQ(static_cast<TIllustRect*>(picture)->GetFrame().GetBorder(), 1);
    EXPECT_EQ(unselected->GetHorizontal(), 1);
    EXPECT_EQ(unselected->GetRect(), (TRect{300, 400, 400, 440}));
}

TEST_F(DesignerCommands, TheStandardArrangementPutsBackTheItemsOnlyAsOneStep) {
    EXPECT_FALSE(ResetSenderArrangement(*page));
    EXPECT_EQ(page->UndoList().Count(), 0);

    for (const std::uint8_t whole : {0, 1}) {
        TSenderRect& block = addBlock({50, 50, 275, 200});
        block.WholeBlock = whole;
        block.GetFrame().SetBorder(1);
        // Items moved by hand: the block fits itself around them.
        block.GetPersonalName().SetRect({60, 60, 90, 150});
        block.GetPersonalAddress().SetRect({100, 60, 130, 200});
        block.FitToChildren();
        const TRect placed = block.GetBlockRect();
        std::array<TRect, SenderChildCount> defaults{};
        for (std::size_t i = 0; i < SenderChildCount; ++i)
            defaults[i] = SenderBlockLayout[i][block.GetHorizontal() ? 1 : 0];
        // The hand-placed children must differ from SenderBlockLayout for the block's direction,
        // so the reset has something to restore.
        ASSERT_NE(block.GetRelRects(), defaults);

        ASSERT_TRUE(ResetSenderArrangement(*page));
        EXPECT_EQ(block.GetRelRects(), defaults);
        // Only the children's relative rects return; the fitted block rect, WholeBlock and the
        // border-free default stay as they were.
        EXPECT_EQ(block.GetBlockRect(), placed);
        EXPECT_EQ(block.WholeBlock, whole);
        EXPECT_EQ(page->DefaultSenderBlock().GetFrame().GetBorder(), 0);
    }
}

} // namespace
