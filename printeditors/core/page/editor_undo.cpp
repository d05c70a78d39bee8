/*
 * Replays the page's undo history onto the page. The constructor hooks applyUndoData into the
 * history's OnUndo, so the history can hand each stored item to it to be applied by action kind.
 * Undo and Redo then pass the step to finish, which rebuilds the selection from the side applied
 * (0 for undo, 1 for redo) and reports what the window must refresh. The item handlers set
 * RefillAfterUndo and SenderBlockWhole during one call, and finish clears them, so they carry only
 * that call's effects. The free functions record steps: StoreUndoSelection saves the selection by
 * z-index, and PushUndoStep adds the step to the history.
 */
#include "printeditors/core/page/editor_undo.h"

#include "printeditors/core/frames/free_frames.h"
#include "printeditors/core/page/editor_page.h"

#include <algorithm>

namespace {

// Bounds-checked lookup: a z-index outside the current z-order gives nullptr, so callers skip
// items whose stored index no longer fits the page.
TDrawRect* frameAt(const TEditorPage& page, int zIndex) {
    return zIndex >= 0 && zIndex < static_cast<int>(page.ZOrder().size())
               ? page.ZOrder()[static_cast<std::size_t>(zIndex)]
               : nullptr;
}

// Does the same check for an index into the fixed frames.
TDrawRect* fixedAt(const TEditorPage& page, int index) {
    return index >= 0 && index < static_cast<int>(page.FixedFrames().size())
               ? page.FixedFrames()[static_cast<std::size_t>(index)]
               : nullptr;
}

} // namespace

// Searches the z-order linearly and gives -1 for a frame that is not in it.
int ZIndexOf(const TEditorPage& page, const TDrawRect* frame) {
    const auto found = std::find(page.ZOrder().begin(), page.ZOrder().end(), frame);
    return found == page.ZOrder().end() ? -1 : static_cast<int>(found - page.ZOrder().begin());
}

void StoreUndoSelection(const TEditorPage& page, TUndoDatas& step, int side) {
    // Writes the count before the entries. A selected frame missing from the z-order is stored as
    // -1, and finish later drops it because frameAt rejects it.
    step.SetSelectionCount(side, static_cast<int>(page.Selection().size()));
    for (std::size_t i = 0; i < page.Selection().size(); ++i)
        step.SetSelection(side, static_cast<int>(i), ZIndexOf(page, page.Selection()[i]));
    step.SetFocusIndex(side, page.CurrentIndex());
}

void PushUndoStep(TEditorPage& page, std::unique_ptr<TUndoDatas> step) {
    page.UndoList().Push(std::move(step));
    page.MarkModified();
}

TEditorUndo::TEditorUndo(TEditorPage& page, QString settingsFolder)
    : Page(page), SettingsFolder(std::move(settingsFolder)) {
    // Sends every item the history applies to applyUndoData, which dispatches it by action kind.
    Page.UndoList().OnUndo = [this](TUndoList&, std::uint8_t kind, TUndoData& item,
                                    std::uint8_t direction) {
        applyUndoData(kind, item, direction);
    };
}

TEditorUndo::~TEditorUndo() {
    // The lambda captures this, so it is cleared here so that the history never calls into a
    // destroyed object.
    Page.UndoList().OnUndo = nullptr;
}

bool TEditorUndo::UndoEnabled() const {
    // Undo is possible while Position is below the last index; with 3 steps, for example, Position
    // must be 1 or less.
    return Page.UndoList().Position < Page.UndoList().Count() - 1;
}

bool TEditorUndo::RedoEnabled() const {
    // Redo needs a Position of 0 or more, so -1 means nothing is left to redo.
    return Page.UndoList().Position >= 0;
}

TUndoOutcome TEditorUndo::Undo() {
    if (!UndoEnabled())
        return {};
    Page.UndoList().Undo();
    // After the history's Undo, the step just undone is read at Position, and its before side (0)
    // supplies the selection to restore.
    return finish(Page.UndoList().GetItem(Page.UndoList().Position), 0);
}

TUndoOutcome TEditorUndo::Redo() {
    if (!RedoEnabled())
        return {};
    Page.UndoList().Redo();
    // After the history's Redo, the redone step sits one above Position, and its after side (1)
    // supplies the selection.
    return finish(Page.UndoList().GetItem(Page.UndoList().Position + 1), 1);
}

TUndoOutcome TEditorUndo::finish(const TUndoDatas* step, int side) {
    TUndoOutcome outcome;
    outcome.applied = step != nullptr;
    // The flags are copied into the outcome and reset before anything else, so a step that cannot
    // be found still clears what the item handlers set.
    outcome.refill = RefillAfterUndo;
    outcome.senderBlockWhole = SenderBlockWhole;
    RefillAfterUndo = false;
    SenderBlockWhole = false;
    if (step == nullptr)
        return outcome;
    // Only adds and deletes change which frames exist; changes, moves and reorders leave the frame
    // choice as it is.
    outcome.framesChanged =
        step->ActionKind == UndoActionAdd || step->ActionKind == UndoActionDelete;
    std::vector<TDrawRect*> selection;
    // Stored z-indexes that no longer name a frame are skipped rather than selected.
    for (int i = 0; i < step->GetSelectionCount(side); ++i)
        if (TDrawRect* frame = frameAt(Page, step->GetSelection(side, i)))
            selection.push_back(frame);
    Page.SetSelection(selection, step->GetFocusIndex(side));
    Page.MarkModified();
    return outcome;
}

void TEditorUndo::applyUndoData(std::uint8_t kind, TUndoData& item, std::uint8_t direction) {
    switch (kind) {
    case UndoActionAdd:
    case UndoActionDelete:
        if (auto* snapshot = dynamic_cast<TDrawRectUndoData*>(&item)) {
            // Decides whether the frame should exist after this pass. An add redone (direction 1)
            // or a delete undone (direction 0) gives true; an add undone or a delete redone gives
            // false.
            const bool bringBack = (kind == UndoActionAdd) == (direction == 1);
            addOrRemove(bringBack, *snapshot, direction);
        }
        break;
    case UndoActionChange:
        change(item, direction);
        break;
    case UndoActionMoveResize:
        if (const auto* rect = dynamic_cast<const TRectUndoData*>(&item))
            moveOrResize(*rect, direction);
        break;
    case UndoActionZOrder:
        if (const auto* order = dynamic_cast<const TZOrderUndoData*>(&item))
            reorder(*order, direction);
        break;
    default:
        break;
    }
}

void TEditorUndo::loadSnapshot(TDrawRect& frame, UndoStream& stream) {
    // Reads the record into the existing frame, then sets the page's current zoom on it so the
    // frame is drawn at the page's zoom.
    stream.ReadRecord([&frame](ObjectRecordReader& reader) { frame.LoadFromStream(reader); });
    frame.SetZoom(Page.Zoom());
}

void TEditorUndo::addOrRemove(bool bringBack, TDrawRectUndoData& item, std::uint8_t direction) {
    // The kind comes from the snapshot of the side being applied. Fixed kinds and the sender block
    // have their own paths, and any other kind that is not free is ignored.
    const TFrameKind kind = FrameKindOfCode(item.GetObjectKind(direction));
    if (IsFixedFrameKind(kind)) {
        addOrRemoveFixed(bringBack, item, direction);
        return;
    }
    if (kind == TFrameKind::SenderBlock) {
        addOrRemoveSenderBlock(bringBack, item, direction);
        return;
    }
    if (!IsFreeFrameKind(kind))
        return;
    if (!bringBack) {
        // A free frame is found by its kind and its place in that kind's list, not by z-index.
        Page.DeleteFrame(Page.FreeFrameAt(kind, item.ListIndex));
        return;
    }
    std::unique_ptr<TDrawRect> frame = NewFreeFrame(kind, SettingsFolder);
    loadSnapshot(*frame, item.GetStream(direction));
    // A reference is kept before the unique_ptr moves into the page, because frame is empty
    // afterwards and PlaceAt still needs the inserted frame.
    TDrawRect& placed = *frame;
    Page.InsertFreeFrame(std::move(frame), item.ListIndex);
    Page.PlaceAt(&placed, item.ZIndex);
}

void TEditorUndo::addOrRemoveFixed(bool bringBack, TDrawRectUndoData& item,
                                   std::uint8_t direction) {
    // Fixed frames are never created or destroyed here. They are found by list index, and a stale
    // index is ignored.
    TDrawRect* frame = fixedAt(Page, item.ListIndex);
    if (frame == nullptr)
        return;
    const bool labelEditor = IsLabelEditor(Page.profile().kind);
    if (bringBack) {
        loadSnapshot(*frame, item.GetStream(direction));
        Page.PlaceAt(frame, item.ZIndex);
        // A label editor stops here, with the print target and refill flag left alone.
        if (labelEditor)
            return;
        // A frame recorded while shown came from the switch of the sender display; a deleted
        // frame was recorded hidden.
        if (frame->GetVisible()) {
            Page.SetPrintTarget(TPrintTarget::RecipientAndSender);
            RefillAfterUndo = true;
        } else {
            frame->SetVisible(1);
        }
        return;
    }
    // Removal takes the frame off the page; a label editor only hides it as well.
    Page.RemoveFromPage(frame);
    if (labelEditor) {
        frame->SetVisible(0);
        return;
    }
    // Reloads the other side's snapshot. Its stream is rewound after reading so the record can be
    // read from its start the next time it is used.
    UndoStream& recorded = item.GetStream(1 - direction);
    loadSnapshot(*frame, recorded);
    recorded.Rewind();
    // A snapshot that is shown marks a frame of the sender display, so the print target goes back
    // to recipient only.
    if (frame->GetVisible())
        Page.SetPrintTarget(TPrintTarget::RecipientOnly);
}

void TEditorUndo::addOrRemoveSenderBlock(bool bringBack, TDrawRectUndoData& item,
                                         std::uint8_t direction) {
    if (!bringBack) {
        // Removal deletes the page's sender block outright; bringing it back reuses a block that
        // is still there or creates one.
        Page.DeleteFrame(Page.SenderBlock());
        return;
    }
    TSenderRect& block = Page.SenderBlock() != nullptr
                             ? *Page.SenderBlock()
                             : Page.SetSenderBlock(std::make_unique<TSenderRect>());
    item.GetStream(direction).ReadRecord(
        [&block](ObjectRecordReader& reader) { block.LoadFromStream(reader); });
    // The font is scaled to the page extent before the zoom is set and the block is placed. The
    // refill flag makes the window fill the texts again.
    block.ScaleFont(PageExtent());
    block.SetZoom(Page.Zoom());
    Page.PlaceAt(&block, item.ZIndex);
    RefillAfterUndo = true;
}

void TEditorUndo::change(TUndoData& item, std::uint8_t direction) {
    // Background items load into the page's background only when the profile has one; otherwise
    // the item is skipped.
    if (item.Target == UndoTargetBackground) {
        if (auto* background = dynamic_cast<TObjectUndoData*>(&item);
            background && Page.profile().hasBackground)
            background->GetStream(direction).ReadRecord(
                [this](ObjectRecordReader& reader) { Page.Background().LoadFromStream(reader); });
        return;
    }
    auto* snapshot = dynamic_cast<TDrawRectUndoData*>(&item);
    if (snapshot == nullptr)
        return;
    const bool designer = Page.profile().kind == TPrintDataKind::Design;
    // Outside the designer, fixed frames are found by list index through changeFixed. All other
    // frames, and every frame in the designer, are found by z-index.
    if (!designer && IsFixedFrameKind(FrameKindOfCode(snapshot->GetObjectKind(direction)))) {
        changeFixed(*snapshot, direction);
        return;
    }
    if (TDrawRect* frame = frameAt(Page, snapshot->ZIndex))
        loadSnapshot(*frame, snapshot->GetStream(direction));
}

void TEditorUndo::changeFixed(TDrawRectUndoData& item, std::uint8_t direction) {
    TDrawRect* frame = fixedAt(Page, item.ListIndex);
    if (frame == nullptr)
        return;
    // Visibility is compared across the load. A frame that became visible is placed at its stored
    // z-index when that index is 0 or more, and one that became hidden is taken off the page.
    const std::uint8_t wasShown = frame->GetVisible();
    loadSnapshot(*frame, item.GetStream(direction));
    if (frame->GetVisible() != wasShown) {
        if (frame->GetVisible() && item.ZIndex >= 0)
            Page.PlaceAt(frame, item.ZIndex);
        else if (!frame->GetVisible())
            Page.RemoveFromPage(frame);
    }
    // A change to an addition or barcode frame asks for the texts to be filled again.
    if (frame->FrameKind() == TFrameKind::Addition || frame->FrameKind() == TFrameKind::Barcode)
        RefillAfterUndo = true;
}

void TEditorUndo::moveOrResize(const TRectUndoData& item, std::uint8_t direction) {
    // A ZIndex of 0 or more finds the frame in the z-order; otherwise FixedIndex names a fixed
    // frame that is not in it.
    TDrawRect* frame =
        item.ZIndex >= 0 ? frameAt(Page, item.ZIndex) : fixedAt(Page, item.FixedIndex);
    if (frame == nullptr)
        return;
    // Restoring a rect on a sender block in per-item mode first switches the block back to
    // whole-block and reports that in the outcome.
    if (auto* block = dynamic_cast<TSenderRect*>(frame); block && !block->WholeBlock) {
        block->WholeBlock = 1;
        SenderBlockWhole = true;
    }
    frame->SetRect(item.GetRect(direction));
}

void TEditorUndo::reorder(const TZOrderUndoData& item, std::uint8_t direction) {
    // Undo moves the frame from its new place back to the old one, and redo repeats the original
    // move: with Old 2 and New 5, undo calls MoveInZOrder(5, 2).
    if (direction == 0)
        Page.MoveInZOrder(item.NewIndex, item.OldIndex);
    else
        Page.MoveInZOrder(item.OldIndex, item.NewIndex);
}
