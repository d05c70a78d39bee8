/*
 * Builds one change step of the page's undo history. Each frame gets a before item carrying its
 * z-index and list index, and later an after snapshot stored into that same item. Push stores the
 * selection afterwards and moves the step into the history, so nothing may be recorded on it after
 * Push.
 */
#include "printeditors/core/page/frame_changes.h"

#include "printeditors/core/frames/free_frames.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/page/editor_undo.h"

#include <algorithm>

// Searches the fixed frames first; any other frame takes its index from the free-frame list.
int UndoListIndexOf(const TEditorPage& page, const TDrawRect& frame) {
    const auto fixed = std::find(page.FixedFrames().begin(), page.FixedFrames().end(), &frame);
    if (fixed != page.FixedFrames().end())
        return static_cast<int>(fixed - page.FixedFrames().begin());
    return page.FreeFrameListIndex(&frame);
}

TFrameChangeStep::TFrameChangeStep(TEditorPage& page, bool recordSelection)
    : page_(page), step_(std::make_unique<TUndoDatas>(UndoActionChange)),
      recordSelection_(recordSelection) {
    if (recordSelection_)
        StoreUndoSelection(page_, *step_, 0);
}

TFrameChangeStep::~TFrameChangeStep() = default;

int TFrameChangeStep::Before(const TDrawRect& frame) {
    step_->AddObject(frame, ZIndexOf(page_, &frame), UndoListIndexOf(page_, frame), 0);
    // The new item is the last one, so its index is the count minus one, for example 0 for the
    // first frame.
    return step_->Count() - 1;
}

void TFrameChangeStep::After(int item, const TDrawRect& frame) {
    step_->StoreObject(item, frame, 1);
}

void TFrameChangeStep::Change(TDrawRect& frame, const std::function<void()>& change) {
    const int item = Before(frame);
    change();
    After(item, frame);
}

void TFrameChangeStep::Push() {
    if (recordSelection_)
        StoreUndoSelection(page_, *step_, 1);
    PushUndoStep(page_, std::move(step_));
}
