/*
 * Registers the new-layout and sender commands in an editor's command table, with the follow-up
 * each one runs. After a change the frame choice is rebuilt, the page is repainted and the user is
 * told of frames that do not print as shown. The dialogs come in through TFillDialogs, which every
 * command lambda shares. The sender path depends on the profile: the designer works on its sender
 * block, the other editors on sender frames.
 */
#include "printeditors/core/fill/fill_commands.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/program_state.h"
#include "layoutobjects/objects/sender_rect.h"
#include "printeditors/core/commands/editor_commands.h"
#include "printeditors/core/fill/frame_filler.h"
#include "printeditors/core/fill/sender_actions.h"
#include "printeditors/core/frames/frame_choice.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/paper/new_layout.h"

namespace {

// A new layout was started: the frame choice lists its frames and the page view fits the new
// paper.
void showNewLayout(TEditorView& view) {
    // The zoom is reset first so that the frame choice, resize and repaint that follow work on the
    // new paper's view.
    view.Page().SetZoom(0.0);
    view.RebuildFrameChoice();
    view.sbxPreviewResize();
    view.RefreshPage();
    TellFramesPrintingAmiss(view);
}

void runNew(TEditorView& view, const TFillDialogs& dialogs) {
    // The link is dereferenced without a check, so the paper callback must always return one.
    const std::unique_ptr<TNewLayoutLink> link = dialogs.paper(view);
    if (RunNewCommand(view.Page(), false, *link, programState().ExeFolder, view.Printer(),
                      view.Filler()))
        showNewLayout(view);
}

bool senderToggleEnabled(TEditorView& view, const TFillDialogs& dialogs) {
    const TEditorPage& page = view.Page();
    // The designer enables the command only while senders exist and no block is placed; the other
    // editors use the sender toggle's own rule.
    if (page.profile().hasSenderBlock)
        return AddSenderBlockEnabled(page, dialogs.senderCount());
    return SenderToggleEnabled(page);
}

void toggleSender(TEditorView& view) {
    TEditorPage& page = view.Page();
    if (page.profile().hasSenderBlock)
        AddSenderBlock(page, page.DefaultSenderBlock(), view.Filler());
    else
        ToggleSenderPrinted(page);
    view.RebuildFrameChoice();
    view.RefreshPage();
    TellFramesPrintingAmiss(view);
}

void editSender(TEditorView& view, const TFillDialogs& dialogs) {
    TEditorPage& page = view.Page();
    TFrameFiller& filler = view.Filler();
    const std::unique_ptr<TSenderDialogLink> link = dialogs.senders(view);
    // Only a sender edit outside the designer that changed the additions leads to the frame
    // warning; the designer path rebuilds the frame choice every time.
    bool contactsChanged = false;
    if (page.profile().hasSenderBlock) {
        // A new sender chosen for the template block marks the frame defaults changed.
        if (EditDesignSender(page, page.DefaultSenderBlock(), filler, filler.Senders(), *link))
            page.SetFrameDefaultsChanged(true);
        view.RebuildFrameChoice();
    } else if (EditSender(page, filler, filler.Book(), *link).additionsChanged) {
        contactsChanged = true;
        view.RebuildFrameChoice();
    }
    view.RefreshPage();
    if (contactsChanged)
        TellFramesPrintingAmiss(view);
}

TSenderRect* senderBlockOf(const TEditorPage& page) {
    return dynamic_cast<TSenderRect*>(page.CurrentFrame());
}

} // namespace

void AddFillCommands(TEditorCommandTable& table, TFillDialogs dialogs) {
    // The dialogs move into one shared const object that every lambda captures by shared pointer,
    // so they live as long as the table's commands.
    const auto shared = std::make_shared<const TFillDialogs>(std::move(dialogs));
    // The empty second member gives the new command no enabled check.
    table.add(TActionId::actNew, {[shared](TEditorView& view, int) { runNew(view, *shared); }, {}});
    table.add(TActionId::actSender,
              {[](TEditorView& view, int) { toggleSender(view); },
               [shared](TEditorView& view) { return senderToggleEnabled(view, *shared); }});
    table.add(TActionId::actSenderEdit,
              {[shared](TEditorView& view, int) { editSender(view, *shared); },
               [](TEditorView& view) {
                   const TEditorPage& page = view.Page();
                   // Outside the label editor, editing senders is always allowed; inside it, only
                   // while the layout prints senders alone.
                   return !IsLabelEditor(page.profile().kind) || LabelSenderEditEnabled(page);
               }});
    table.add(TActionId::actSenderLayout,
              {[](TEditorView& view, int) {
                   // The page is repainted only when the current frame was a sender block and its
                   // mode flipped.
                   if (ToggleSenderBlockChildMode(view.Page()))
                       view.RefreshPage();
               },
               [](TEditorView& view) { return senderBlockOf(view.Page()) != nullptr; }});
}

bool SenderShown(const TEditorPage& page) {
    if (!page.LayoutOpen())
        return false;
    if (page.profile().hasSenderBlock)
        return page.SenderBlock() != nullptr;
    return page.PrintTarget() != TPrintTarget::RecipientOnly;
}

void ReportPaperReading(TEditorView& view, TPaperReading reading) {
    const QString caption = QString::fromUtf8(ProductTitle);
    switch (reading) {
    case TPaperReading::NotCatalogue:
        AppMessageBox(view.Window(), PaperFileMissingMessage, caption, MessageBoxFlags::Stop);
        return;
    case TPaperReading::Deleted:
        AppMessageBox(view.Window(), DeletedPaperMessage(view.Page().profile().kind), caption,
                      MessageBoxFlags::Information);
        view.RunCommand(TActionId::actFormat);
        return;
    case TPaperReading::Read:
    case TPaperReading::Unreadable:
        return;
    }
}

void TellFramesPrintingAmiss(TEditorView& view) {
    const QString told = FramesPrintingAmissMessage(view.Page());
    if (!told.isEmpty())
        AppMessageBox(view.Window(), told, QString::fromUtf8(ProductTitle),
                      MessageBoxFlags::Exclamation);
}
