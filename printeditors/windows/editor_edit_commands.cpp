/*
 * Registers undo, redo, copy, paste and delete in the command table, each as an execute function
 * paired with an enabled test. Undo and redo share one execute function, told apart by the tag
 * from the action rows. Copy and paste go through the program-wide object clipboard, and the
 * commands that change the page end with RefreshPage. Undo, redo, copy and paste return at once
 * while the preview is shown.
 */
#include "printeditors/windows/editor_edit_commands.h"

#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "printeditors/core/commands/editor_commands.h"
#include "printeditors/core/fill/frame_filler.h"
#include "printeditors/core/frames/frame_clipboard.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/page/editor_undo.h"

#include <QAction>

namespace {

// Undo (Tag 0) and redo (Tag 1): the frames' texts are filled again when the step touched
// what they show, and the designer's sender block may have gone back to whole-block editing.
void undoExecute(TEditorView& view, int tag) {
    if (view.PreviewShown())
        return;
    // The wait cursor stays up for the undo step and for any refill that follows it.
    const WaitCursor wait;
    // Tag 1 redoes; any other tag undoes.
    const TUndoOutcome outcome = tag == 1 ? view.Undo().Redo() : view.Undo().Undo();
    if (outcome.refill)
        view.Filler().RefillFrames();
    // The inner if, without braces, belongs to this test. Its null check covers a window where no
    // sender-layout action is found.
    if (outcome.senderBlockWhole)
        // Only the designer places the sender's items one by one.
        if (QAction* layout = view.findAction(TActionId::actSenderLayout))
            layout->setChecked(false);
    view.RefreshPage();
}

void copyExecute(TEditorView& view, int) {
    if (!view.PreviewShown())
        CopyFrames(view.Page(), programState().ObjectClipboard);
}

void pasteExecute(TEditorView& view, int) {
    // An empty optional means nothing has been copied, so paste does nothing.
    const std::optional<QByteArray>& clipboard = programState().ObjectClipboard;
    if (view.PreviewShown() || !clipboard)
        return;
    PasteFrames(view.Page(), *clipboard, programState().SettingsFolder);
    view.RefreshPage();
}

void deleteExecute(TEditorView& view, int) {
    DeleteFrames(view.Page());
    view.RefreshPage();
}

} // namespace

// Undo and redo register the same execute function with different enabled tests; the tag that
// separates them comes from their action rows.
void AddEditCommands(TEditorCommandTable& table) {
    table.add(TActionId::actUndo,
              {undoExecute, [](TEditorView& view) { return view.Undo().UndoEnabled(); }});
    table.add(TActionId::actRedo,
              {undoExecute, [](TEditorView& view) { return view.Undo().RedoEnabled(); }});
    table.add(TActionId::actCopy,
              {copyExecute, [](TEditorView& view) { return CopyFramesEnabled(view.Page()); }});
    table.add(TActionId::actPaste, {pasteExecute, [](TEditorView& view) {
                                        return PasteFramesEnabled(view.Page(),
                                                                  programState().ObjectClipboard);
                                    }});
    table.add(TActionId::actDelete,
              {deleteExecute, [](TEditorView& view) { return DeleteFramesEnabled(view.Page()); }});
}
