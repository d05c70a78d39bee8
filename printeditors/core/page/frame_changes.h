#pragma once

#include <functional>
#include <memory>

class TDrawRect;
class TEditorPage;
class TUndoDatas;

// Recording changes of frame settings as undo steps.

// The index an undo item gives a frame beside its z-index: its place among the fixed frames of
// the active set, in the list of its kind for a free frame, -1 for the sender block.
int UndoListIndexOf(const TEditorPage& page, const TDrawRect& frame);

// A change of frame settings as one undo step of kind 2: each frame changed through it gets its
// "before" item, then its "after" snapshot once the change is made.
class TFrameChangeStep {
public:
    // With RecordSelection the selection is stored on both sides.
    TFrameChangeStep(TEditorPage& page, bool recordSelection = true);
    ~TFrameChangeStep();
    TFrameChangeStep(const TFrameChangeStep&) = delete;
    TFrameChangeStep& operator=(const TFrameChangeStep&) = delete;

    // Records the frame's state, applies Change and records the state it ends in.
    void Change(TDrawRect& frame, const std::function<void()>& change);
    // The frame's "before" item alone; its index for After.
    int Before(const TDrawRect& frame);
    void After(int item, const TDrawRect& frame);
    TUndoDatas& Step() { return *step_; }
    // The step becomes the newest of the history and the layout is marked modified.
    void Push();

private:
    TEditorPage& page_;
    std::unique_ptr<TUndoDatas> step_;
    bool recordSelection_;
};
