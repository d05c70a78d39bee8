/*
 * Shows the paper dialog of the editor's kind for the new command and the sender dialogs for the
 * sender commands, and registers both with the fill commands. TNewLayoutDialogs picks a dialog
 * from the page profile's kind, presets it and turns an accepted dialog into a TNewLayoutChoice,
 * while a cancelled dialog gives nullopt. TSenderDialogs works on the book from openBook() and
 * does nothing when none is open. AddEditorFillCommands gives AddFillCommands factories that build
 * these for each editor view.
 */
#include "printeditors/windows/fill_dialogs.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/centred_dialog.h"
#include "common/app/program_state.h"
#include "common/app/window_place.h"
#include "common/data/data_module.h"
#include "common/data/open_book.h"
#include "platform/table/table_error.h"
#include "printdialogs/paperformat/new_design_dialog.h"
#include "printdialogs/paperformat/new_label_dialog.h"
#include "printdialogs/paperformat/new_layout_dialog.h"
#include "printdialogs/senders/sender_form.h"
#include "printeditors/core/commands/editor_commands.h"
#include "printeditors/core/fill/fill_commands.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/windows/chosen_paper.h"

TNewLayoutDialogs::TNewLayoutDialogs(TEditorView& view) : view_(view) {}

TNewLayoutDialogs::~TNewLayoutDialogs() = default;

std::optional<TNewLayoutChoice> TNewLayoutDialogs::ChoosePaper(const TPaperDialogPreset& preset) {
    // Label sheets and business cards share the label dialog; a kind outside the four listed falls
    // through to nullopt.
    switch (view_.Page().profile().kind) {
    case TPrintDataKind::AddressLayout:
        return chooseLayoutPaper(preset);
    case TPrintDataKind::LabelSheet:
    case TPrintDataKind::BusinessCard:
        return chooseLabelPaper(preset);
    case TPrintDataKind::Design:
        return chooseDesignPaper(preset);
    }
    return std::nullopt;
}

bool TNewLayoutDialogs::QuerySaveChanges() {
    return view_.QuerySaveChanges();
}

std::optional<TNewLayoutChoice>
TNewLayoutDialogs::chooseLayoutPaper(const TPaperDialogPreset& preset) {
    const ProgramState& state = programState();
    TNewLayoutDialog dialog(view_.Window(), state.ExeFolder, state.DataFolder);
    dialog.SetFormatIndex(preset.formatIndex);
    if (preset.envelopeForSender)
        dialog.SetEnvelopeTarget(true);
    // Cancelling gives nullopt before any choice field is filled.
    if (!execCentredOnOwner(dialog, view_.Window()))
        return std::nullopt;
    TNewLayoutChoice choice;
    choice.paper = chosenPaper(dialog);
    // The dialog reports its envelope choice as a number, and only 1 counts as true.
    choice.envelopeForSender = dialog.GetEnvelopeTarget() == 1;
    return choice;
}

std::optional<TNewLayoutChoice>
TNewLayoutDialogs::chooseLabelPaper(const TPaperDialogPreset& preset) {
    const ProgramState& state = programState();
    // The label dialog is created on the heap so that it can outlive this call.
    auto dialog =
        std::make_unique<TNewLabelDialog>(view_.Window(), state.ExeFolder, state.DataFolder);
    dialog->SetKind(view_.Page().profile().kind == TPrintDataKind::BusinessCard
                        ? PaperKinds::BusinessCard
                        : PaperKinds::LabelSheet);
    dialog->SetFormatIndex(preset.formatIndex);
    dialog->SetPrintSender(preset.printSender);
    if (!execCentredOnOwner(*dialog, view_.Window()))
        return std::nullopt;
    TNewLayoutChoice choice;
    choice.paper = chosenPaper(*dialog);
    // The horizontal layout is computed from the chosen format and its orientation, not read
    // directly from the dialog.
    choice.paper.HorizontalLayout =
        LabelHorizontalLayout(dialog->PaperFormat, dialog->IsLandscapeFormat() == 1);
    choice.printSender = dialog->GetPrintSender() == 1;
    // Moved into labelDialog_, the dialog stays open as long as this object lives, while the
    // layout and design dialogs are destroyed when their functions return.
    labelDialog_ = std::move(dialog);
    return choice;
}

std::optional<TNewLayoutChoice>
TNewLayoutDialogs::chooseDesignPaper(const TPaperDialogPreset& preset) {
    TNewDesignDialog dialog(view_.Window(), programState().ExeFolder);
    dialog.SetFormatIndex(preset.formatIndex);
    if (!execCentredOnOwner(dialog, view_.Window()))
        return std::nullopt;
    TNewLayoutChoice choice;
    // The design dialog supplies only its format index and design format; the other paper fields
    // keep their defaults.
    choice.paper.FormatIndex = dialog.FormatIndex;
    choice.paper.DesignFormat = dialog.GetFormat();
    return choice;
}

std::optional<std::int32_t> TSenderDialogs::ChooseSender(std::int32_t current) {
    // This object is held until the function returns, so it lasts for the whole time the sender
    // form is open.
    const SenderTableUse senders;
    TSenderForm form(owner_);
    form.CurrentRecNo = current;
    placeCentredOnOwner(form, owner_);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    // CurrentRecNo starts at current and is read back only when the form is accepted.
    return form.CurrentRecNo;
}

void TSenderDialogs::ReloadSenderList() {
    if (TOpenBook* book = openBook())
        book->LoadSenderList();
}

bool TSenderDialogs::SetRecordSender(std::int32_t recNo, std::int32_t senderRecNo) {
    TOpenBook* book = openBook();
    // With no open book there is no record to update, and that counts as success.
    if (!book)
        return true;
    try {
        book->SetRecordSender(recNo, senderRecNo);
        return true;
    } catch (const ETableError& error) {
        AppMessageBox(owner_, RecordSenderFailedMessage(error.cause()),
                      QString::fromUtf8(ProductTitle), MessageBoxFlags::Stop);
        return false;
    }
}

void AddEditorFillCommands(TEditorCommandTable& table) {
    AddFillCommands(table, {[](TEditorView& view) -> std::unique_ptr<TNewLayoutLink> {
                                return std::make_unique<TNewLayoutDialogs>(view);
                            },
                            [](TEditorView& view) -> std::unique_ptr<TSenderDialogLink> {
                                return std::make_unique<TSenderDialogs>(view.Window());
                            },
                            [] {
                                const TOpenBook* book = openBook();
                                // The sender count is 0 while no book is open.
                                return book ? book->GetSenderCount() : 0;
                            }});
}
