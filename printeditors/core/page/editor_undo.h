#pragma once

#include "layoutobjects/objects/undo_list.h"

#include <QString>
#include <cstdint>
#include <memory>

class TEditorPage;

// The undo history of a page: how an edit is recorded as a step, and how a step is undone and
// redone.

// The frame's index in the z-order, -1 when it is not on the page.
int ZIndexOf(const TEditorPage& page, const TDrawRect* frame);
// Copies the page's selection (the z-indexes of the selected frames and the current one) into
// side 0 (before) or 1 (after) of an undo step.
void StoreUndoSelection(const TEditorPage& page, TUndoDatas& step, int side);
// The end of every recorded edit: the step becomes the newest of the history (what was undone
// is gone) and the layout is marked modified.
void PushUndoStep(TEditorPage& page, std::unique_ptr<TUndoDatas> step);

// What the window does after a step was applied.
struct TUndoOutcome {
    bool applied = false;
    // Frames came or went: the frame choice is built again.
    bool framesChanged = false;
    // Fixed frames, the sender block or the sender display changed: the texts are filled again.
    bool refill = false;
    // The designer's sender block went back to whole-block editing ("各情報を個別に配置" off).
    bool senderBlockWhole = false;
};

// Undo and redo of one editor: applies the stored steps of the page's history to the page and
// puts back the selection of the side applied. The editor keeps one while its page lives.
class TEditorUndo {
public:
    TEditorUndo(TEditorPage& page, QString settingsFolder);
    ~TEditorUndo();
    TEditorUndo(const TEditorUndo&) = delete;
    TEditorUndo& operator=(const TEditorUndo&) = delete;

    bool UndoEnabled() const;
    bool RedoEnabled() const;
    TUndoOutcome Undo();
    TUndoOutcome Redo();

private:
    TUndoOutcome finish(const TUndoDatas* step, int side);
    void applyUndoData(std::uint8_t kind, TUndoData& item, std::uint8_t direction);
    void addOrRemove(bool bringBack, TDrawRectUndoData& item, std::uint8_t direction);
    void addOrRemoveFixed(bool bringBack, TDrawRectUndoData& item, std::uint8_t direction);
    void addOrRemoveSenderBlock(bool bringBack, TDrawRectUndoData& item, std::uint8_t direction);
    void change(TUndoData& item, std::uint8_t direction);
    void changeFixed(TDrawRectUndoData& item, std::uint8_t direction);
    void moveOrResize(const TRectUndoData& item, std::uint8_t direction);
    void reorder(const TZOrderUndoData& item, std::uint8_t direction);
    void loadSnapshot(TDrawRect& frame, UndoStream& stream);

    TEditorPage& Page;
    QString SettingsFolder;
    bool RefillAfterUndo = false;
    bool SenderBlockWhole = false;
};
