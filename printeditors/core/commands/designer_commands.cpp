/*
 * Implements the designer's background and sender-block commands. Each change is wrapped in a
 * TFrameChangeStep that records before and after states and pushes them as one undo step. The
 * sender commands finish by copying the block into the page's default block through
 * LearnSenderBlock.
 */
#include "printeditors/core/commands/designer_commands.h"

#include "printeditors/core/commands/text_settings.h"
#include "printeditors/core/commands/working_copy.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/page/frame_changes.h"

namespace {

void takeBlockStyle(TWordRect& text, const TSenderRect& block) {
    // The text is turned about its corner only when its direction actually changes; font and
    // border/fill are copied in every case.
    if (text.GetHorizontal() != block.GetHorizontal()) {
        text.SetHorizontal(block.GetHorizontal());
        TurnAboutCorner(text);
    }
    text.SetFont(block.GetFont());
    text.GetFrame().Assign(block.GetFrame());
}

} // namespace

void LearnSenderBlock(TEditorPage& page, const TSenderRect& block) {
    TSenderRect& pattern = page.DefaultSenderBlock();
    pattern.Assign(block);
    // The default block keeps the block's contents but starts with a freshly initialised frame and
    // upright.
    pattern.GetFrame().Init();
    if (pattern.GetUpsideDown())
        pattern.SetUpsideDown(0);
    page.SetFrameDefaultsChanged(true);
}

void ApplyBackground(TEditorPage& page, const TBackImage& working) {
    // Passing false here is what makes this step record no selection.
    TFrameChangeStep step(page, false);
    step.Step().AddBackImage(page.Background(), 0);
    page.Background().Assign(working);
    page.Background().SetZoom(page.Zoom());
    step.Step().StoreObject(0, page.Background(), 1);
    step.Push();
}

bool ClearBackground(TEditorPage& page) {
    // A mode of 0 counts as no background: no undo step is made and false is returned.
    if (page.Background().GetMode() == 0)
        return false;
    TFrameChangeStep step(page);
    step.Step().AddBackImage(page.Background(), 0);
    page.Background().Clear();
    step.Step().StoreObject(0, page.Background(), 1);
    step.Push();
    return true;
}

TSenderRect* CurrentSenderBlock(const TEditorPage& page) {
    return dynamic_cast<TSenderRect*>(page.CurrentFrame());
}

bool ApplySenderSettings(TEditorPage& page, const TSenderRect& working) {
    TSenderRect* block = CurrentSenderBlock(page);
    if (!block)
        return false;
    TFrameChangeStep step(page);
    const int item = step.Before(*block);
    // Read before WholeBlock is forced to 1, so the result reports the block's mode before the
    // command.
    const bool leftChildMode = block->WholeBlock == 0;
    block->WholeBlock = 1;
    TakeOverWorkingCopy(*block, working, page.Zoom());
    // The default is learned after the working copy is taken, so new blocks inherit the new
    // settings; the after state is recorded next.
    LearnSenderBlock(page, *block);
    step.After(item, *block);
    // Pictures in the selection take only the block's border and fill; free texts also take its
    // direction and font.
    for (TDrawRect* frame : page.Selection()) {
        if (auto* picture = dynamic_cast<TIllustRect*>(frame))
            step.Change(*picture, [&] { picture->GetFrame().Assign(block->GetFrame()); });
        else if (auto* text = dynamic_cast<TWordRect*>(frame))
            step.Change(*text, [&] { takeBlockStyle(*text, *block); });
    }
    step.Push();
    return leftChildMode;
}

bool ResetSenderArrangement(TEditorPage& page) {
    TSenderRect* block = page.SenderBlock();
    if (!block)
        return false;
    TFrameChangeStep step(page);
    // The layout reset runs inside Change, so it is recorded as part of this command's single
    // step.
    step.Change(*block, [block] { block->ResetChildLayout(-1); });
    LearnSenderBlock(page, *block);
    step.Push();
    return true;
}
