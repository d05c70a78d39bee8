/*
 * Wires the editors' formatting, printer setup, paper change, record moves and edit-data commands
 * into the command table. Each command pairs a run function from the core command layer with a
 * windows-side link that shows the real dialog over the editor. The formatting commands build a
 * WindowFormatDialogs for each run, hand it to the core function with the page and the frame
 * filler, and then let showOutcome redraw the window according to the returned outcome. The
 * printer setup and paper change links own a WaitCursor that starts when the dialog is accepted
 * and lasts as long as the link, which lives on the command lambda's stack. The record commands
 * reach the open book through a BookRows built anew for every run and every enabled check.
 */
#include "printeditors/windows/editor_format_wiring.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/centred_dialog.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/data/open_book.h"
#include "platform/printing/printer_setup_dialog.h"
#include "printdialogs/additioninfo/addition_info_dialog.h"
#include "printdialogs/dataform/data_form_dialog.h"
#include "printdialogs/dataform/layout_detail_dialog.h"
#include "printdialogs/paperformat/new_design_dialog.h"
#include "printdialogs/paperformat/new_label_dialog.h"
#include "printdialogs/paperformat/new_layout_dialog.h"
#include "printeditors/core/commands/addition_commands.h"
#include "printeditors/core/commands/editor_commands.h"
#include "printeditors/core/commands/format_commands.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/paper/paper_change.h"
#include "printeditors/core/printing/print_options.h"
#include "printeditors/windows/chosen_paper.h"

#include <QAction>
#include <array>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace {

// The detail dialog's boxes in the order of TShownItems: a plain box, or one of a row of boxes.
struct ShownBox {
    // Getter and setter of a box with no index. Both default to null, and setBox and getBox call
    // through them unchecked, so every entry of shownBoxes must fill both.
    bool (TLayoutDetailDialog::*get)() const = nullptr;
    void (TLayoutDetailDialog::*set)(bool) = nullptr;
};
// A box in a row of boxes: the same getter and setter serve the whole row, and index picks the
// box.
struct IndexedShownBox {
    bool (TLayoutDetailDialog::*get)(int) const = nullptr;
    void (TLayoutDetailDialog::*set)(int, bool) = nullptr;
    int index = 0;
};
using AnyShownBox = std::variant<ShownBox, IndexedShownBox>;

// One side's boxes: postal code, three address lines, name, company, department, position,
// then its row of additions.
void appendSide(std::vector<AnyShownBox>& boxes, ShownBox pos, IndexedShownBox addresses,
                const std::array<ShownBox, 4>& names, IndexedShownBox additions,
                int additionCount) {
    // The order of these appends fixes the indices that EditLayoutDetail pairs with ask.shown, so
    // inserting a box shifts every later index. A side adds 1 + 3 + 4 boxes plus its additions: 8
    // for the recipient and 12 for the sender, whose additionCount is 4.
    boxes.emplace_back(pos);
    // The three address lines are indices 0 to 2 of one getter and setter pair.
    for (int i = 0; i < 3; ++i)
        boxes.emplace_back(IndexedShownBox{addresses.get, addresses.set, i});
    boxes.insert(boxes.end(), names.begin(), names.end());
    // An additionCount of 0 appends nothing, so the empty IndexedShownBox the recipient side
    // passes never reaches the table with its null pointers.
    for (int i = 0; i < additionCount; ++i)
        boxes.emplace_back(IndexedShownBox{additions.get, additions.set, i});
}

// The table is built once, on the first call, as a function-local static, and every dialog
// afterwards shares it: 20 entries, the recipient's 8 followed by the sender's 12.
const std::vector<AnyShownBox>& shownBoxes() {
    using D = TLayoutDetailDialog;
    static const std::vector<AnyShownBox> boxes = [] {
        std::vector<AnyShownBox> all;
        // The recipient side, which has no additions.
        appendSide(all, {&D::GetShowPos, &D::SetShowPos}, {&D::GetShowAddress, &D::SetShowAddress},
                   {{{&D::GetShowName, &D::SetShowName},
                     {&D::GetShowCorp, &D::SetShowCorp},
                     {&D::GetShowDptmnt, &D::SetShowDptmnt},
                     {&D::GetShowPost, &D::SetShowPost}}},
                   {}, 0);
        // The sender side, with its four additions last.
        appendSide(all, {&D::GetShowSenderPos, &D::SetShowSenderPos},
                   {&D::GetShowSenderAddress, &D::SetShowSenderAddress},
                   {{{&D::GetShowSenderName, &D::SetShowSenderName},
                     {&D::GetShowSenderCorp, &D::SetShowSenderCorp},
                     {&D::GetShowSenderDptmnt, &D::SetShowSenderDptmnt},
                     {&D::GetShowSenderPost, &D::SetShowSenderPost}}},
                   {&D::GetShowSenderAddition, &D::SetShowSenderAddition}, 4);
        return all;
    }();
    return boxes;
}

// std::visit picks the call form from the alternative held: a ShownBox calls set(shown), and an
// IndexedShownBox calls set(index, shown).
void setBox(TLayoutDetailDialog& dialog, const AnyShownBox& box, bool shown) {
    std::visit(
        [&](const auto& b) {
            if constexpr (std::is_same_v<std::decay_t<decltype(b)>, ShownBox>)
                (dialog.*b.set)(shown);
            else
                (dialog.*b.set)(b.index, shown);
        },
        box);
}

// Mirrors setBox: get() for a plain box, get(index) for a box in a row.
bool getBox(const TLayoutDetailDialog& dialog, const AnyShownBox& box) {
    return std::visit(
        [&](const auto& b) {
            if constexpr (std::is_same_v<std::decay_t<decltype(b)>, ShownBox>)
                return (dialog.*b.get)();
            else
                return (dialog.*b.get)(b.index);
        },
        box);
}

// The three dialogs of the formatting commands, over the editor.
class WindowFormatDialogs : public TFormatDialogs {
public:
    // owner_ is both the parent of each dialog and the widget it is centred over.
    explicit WindowFormatDialogs(QWidget* owner) : owner_(owner) {}

    // Returns nullopt when the dialog is cancelled. On OK it returns a copy of ask.record with the
    // dialog's values written in, so fields the dialog does not write keep their asked values.
    std::optional<TDataFormRec> EditDataForm(const TDataFormAsk& ask) override {
        TDataFormDialog dialog(owner_);
        dialog.SetDataForm(ask.record);
        // Design mode and paper kind are exclusive here: the paper kind is given only outside
        // design mode.
        if (ask.designMode)
            dialog.SetDesignMode(true);
        else
            dialog.SetPaperKind(ask.paperKind);
        if (!execCentredOnOwner(dialog, owner_))
            return std::nullopt;
        TDataFormRec answer = ask.record;
        dialog.GetDataForm(answer);
        return answer;
    }

    std::optional<TLayoutDetailAnswer> EditLayoutDetail(const TLayoutDetailAsk& ask) override {
        TLayoutDetailDialog dialog(owner_);
        if (ask.designMode)
            dialog.SetDesignMode(true);
        else
            dialog.SetPaperKind(ask.paperKind);
        dialog.SetIndividualLayout(ask.individual);
        dialog.SetPrintTarget(ask.printTarget);
        // The boxes touched form the range [first, end). Design mode skips the recipient's boxes,
        // and RecipientOnly stops before the sender's. With both, first equals end and no box is
        // set or read back.
        const std::size_t first = ask.designMode ? RecipientItemCount : 0;
        const std::size_t end = ask.printTarget == TPrintTarget::RecipientOnly
                                    ? RecipientItemCount
                                    : RecipientItemCount + SenderItemCount;
        // The same i indexes ask.shown and shownBoxes(), so ask.shown must have at least end
        // entries.
        for (std::size_t i = first; i < end; ++i)
            setBox(dialog, shownBoxes()[i], ask.shown[i]);
        dialog.SetDetail(ask.record);
        if (!execCentredOnOwner(dialog, owner_))
            return std::nullopt;
        TLayoutDetailAnswer answer;
        answer.record = ask.record;
        dialog.GetDetail(answer.record);
        // answer.shown starts as a copy of ask.shown, so the boxes outside [first, end) come back
        // unchanged.
        answer.shown = ask.shown;
        for (std::size_t i = first; i < end; ++i)
            answer.shown[i] = getBox(dialog, shownBoxes()[i]);
        answer.individual = dialog.IndividualLayout() != 0;
        return answer;
    }

    std::optional<TAdditionAnswer> EditAdditionInfo(const TAdditionAsk& ask) override {
        TAdditionInfoDialog dialog(owner_);
        dialog.SetPaperKind(ask.paperKind);
        // The dialog has four addition slots. Each slot gets its checked state and item id, and
        // text is given only to slots whose itemId is 0.
        if (ask.withAdditions) {
            dialog.FillItemChoices(ask.printTarget);
            for (int i = 0; i < 4; ++i) {
                const TAdditionItem& item = ask.items[static_cast<std::size_t>(i)];
                dialog.SetItemChecked(i, item.checked);
                dialog.SetItemId(i, item.itemId);
                if (item.itemId == 0)
                    dialog.SetItemText(i, item.text);
            }
        }
        if (ask.withBarcode) {
            dialog.SetBarcode(ask.barcode);
            dialog.SetBarcodeSize(ask.barcodeSize);
        }
        // disableBarcode and maxBarcodeSize are optional and reach the dialog only when present.
        if (ask.disableBarcode)
            dialog.DisableBarcode(*ask.disableBarcode);
        if (ask.maxBarcodeSize)
            dialog.SetMaxBarcodeSize(*ask.maxBarcodeSize);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        // All four items and the barcode are read back on OK, whatever withAdditions and
        // withBarcode were.
        TAdditionAnswer answer;
        for (int i = 0; i < 4; ++i)
            answer.items[static_cast<std::size_t>(i)] = {
                dialog.GetItemChecked(i), dialog.GetItemId(i), dialog.GetItemText(i)};
        answer.barcode = dialog.GetBarcode();
        answer.barcodeSize = dialog.GetBarcodeSize();
        return answer;
    }

private:
    QWidget* owner_;
};

// The printer setup dialog of the printer service; the hourglass from OK to the command's end.
class WindowPrinterSetup : public TPrinterSetupLink {
public:
    explicit WindowPrinterSetup(QWidget* owner) : owner_(owner) {}

    // On OK the editor repaints at once, then busy_ holds the wait cursor until this link is
    // destroyed; in actPrintSet that happens at the end of the command lambda.
    bool ShowPrinterSetup() override {
        if (!ExecutePrinterSetupDialog(owner_))
            return false;
        owner_->repaint();
        busy_ = std::make_unique<WaitCursor>();
        return true;
    }
    void ShowNoPrinter(const QString& text) override {
        AppMessageBox(owner_, text, QString::fromUtf8(ProductTitle), MessageBoxFlags::Information);
    }

private:
    QWidget* owner_;
    std::unique_ptr<WaitCursor> busy_;
};

// The address-book window's rows through the open book, and its record command.
class BookRows : public TRecordListLink {
public:
    // Either pointer may be null, and every member checks before using it.
    BookRows(TOpenBook* book, QWidget* addressList) : book_(book), addressList_(addressList) {}

    // Without an open book there are no rows, the first selected row is -1, and SelectRow does
    // nothing.
    int RowCount() const override { return book_ ? book_->GetRowCount() : 0; }
    int FirstSelectedRow() const override { return book_ ? book_->GetFirstSelectedRow() : -1; }
    void SelectRow(int row) override {
        if (book_)
            book_->SelectRow(row, true, true);
    }
    // Triggers the child action named "actInquiry" of the address list. Nothing happens when the
    // list or the action is not there.
    void OpenRecordEditor() override {
        if (!addressList_)
            return;
        if (auto* inquiry = addressList_->findChild<QAction*>(QStringLiteral("actInquiry")))
            inquiry->trigger();
    }

private:
    TOpenBook* book_;
    QWidget* addressList_;
};

// openBook() is read on each call, so a book opened or closed since the last command is seen. The
// view's Owner() serves as the address list.
BookRows rowsOf(TEditorView& view) {
    return BookRows(openBook(), view.Owner());
}

// The paper dialogs in their change mode; the chosen paper without its picture.
std::optional<TNewLayoutChoice> changePaperInDialog(TEditorView& view,
                                                    const TPaperDialogPreset& preset) {
    const ProgramState& state = programState();
    QWidget* owner = view.Window();
    TNewLayoutChoice choice;
    // Each kind opens its own paper dialog in change mode. A kind not listed below falls through
    // to the nullopt at the end.
    switch (view.Page().profile().kind) {
    case TPrintDataKind::AddressLayout: {
        TNewLayoutDialog dialog(owner, state.ExeFolder, state.DataFolder);
        dialog.SetChangeMode(true);
        dialog.SetFormatIndex(preset.formatIndex);
        // The envelope target is only ever turned on here, never off.
        if (preset.envelopeForSender)
            dialog.SetEnvelopeTarget(true);
        if (!execCentredOnOwner(dialog, owner))
            return std::nullopt;
        choice.paper = chosenPaper(dialog);
        choice.envelopeForSender = dialog.GetEnvelopeTarget() != 0;
        return choice;
    }
    case TPrintDataKind::LabelSheet:
    case TPrintDataKind::BusinessCard: {
        // One dialog serves both label sheets and business cards, told apart by the SetKind call
        // below.
        TNewLabelDialog dialog(owner, state.ExeFolder, state.DataFolder);
        dialog.SetKind(view.Page().profile().kind == TPrintDataKind::LabelSheet ? 2 : 3);
        dialog.SetChangeMode(true);
        dialog.SetFormatIndex(preset.formatIndex);
        dialog.SetPrintSender(preset.printSender);
        if (!execCentredOnOwner(dialog, owner))
            return std::nullopt;
        choice.paper = chosenPaper(dialog);
        // HorizontalLayout comes from the dialog's PaperFormat and overrides whatever chosenPaper
        // set.
        choice.paper.HorizontalLayout = LabelHorizontalLayout(dialog.PaperFormat);
        choice.printSender = dialog.GetPrintSender() != 0;
        return choice;
    }
    case TPrintDataKind::Design: {
        TNewDesignDialog dialog(owner, state.ExeFolder);
        dialog.SetChangeMode(true);
        dialog.SetFormatIndex(preset.formatIndex);
        if (!execCentredOnOwner(dialog, owner))
            return std::nullopt;
        // The designer fills only FormatIndex and DesignFormat, not the whole chosenPaper result.
        choice.paper.FormatIndex = dialog.FormatIndex;
        choice.paper.DesignFormat = dialog.GetFormat();
        return choice;
    }
    }
    return std::nullopt;
}

class WindowPaperChange : public TPaperChangeLink {
public:
    explicit WindowPaperChange(TEditorView& view) : view_(view) {}

    // Follows the same pattern as WindowPrinterSetup: on a choice the window repaints and the wait
    // cursor runs until the link is destroyed.
    std::optional<TNewLayoutChoice> ChangePaper(const TPaperDialogPreset& preset) override {
        std::optional<TNewLayoutChoice> choice = changePaperInDialog(view_, preset);
        if (choice) {
            view_.Window()->repaint();
            busy_ = std::make_unique<WaitCursor>();
        }
        return choice;
    }
    // Only a Yes answer scales the frames.
    bool AskScaleFrames() override {
        return AppMessageBox(view_.Window(), ScaleFramesQuestion, QString::fromUtf8(ProductTitle),
                             MessageBoxFlags::YesNo) == MessageBoxResult::Yes;
    }

private:
    TEditorView& view_;
    std::unique_ptr<WaitCursor> busy_;
};

// After a settings command: the panel laid out anew when frames came or went, else repainted.
void showOutcome(TEditorView& view, const TFormatOutcome& outcome) {
    // framesChanged rebuilds the frame choice, and layoutAgain resets the zoom to 0.0 before
    // resizing the panel. RefreshPage runs in every case.
    if (outcome.framesChanged)
        view.RebuildFrameChoice();
    if (outcome.layoutAgain) {
        view.Page().SetZoom(0.0);
        view.sbxPreviewResize();
    }
    view.RefreshPage();
}

// The sender display follows the print target the new paper gave.
void showChangedPaper(TEditorView& view) {
    // The label editor has no sender display.
    if (QAction* sender = view.findAction(TActionId::actSender))
        sender->setChecked(view.Page().PrintTarget() != TPrintTarget::RecipientOnly);
    // The frame choice is rebuilt and the panel resized after every paper change, whatever the
    // kind.
    view.RebuildFrameChoice();
    view.sbxPreviewResize();
}

using Run = TFormatOutcome (*)(TEditorPage&, TFormatDialogs&, TFrameFiller&);

// The int action tag is ignored, and a fresh WindowFormatDialogs is made for each run. An empty
// enabled function is passed on as it is.
TEditorCommand formatCommand(Run run, std::function<bool(TEditorView&)> enabled = {}) {
    return {[run](TEditorView& view, int) {
                WindowFormatDialogs dialogs(view.Window());
                showOutcome(view, run(view.Page(), dialogs, view.Filler()));
            },
            std::move(enabled)};
}

// The designer's formatting works on its sender block while it is the current frame.
bool formattingEnabled(TEditorView& view) {
    // No open layout disables every formatting command. Outside the designer they are enabled
    // whenever a layout is open; in the designer only while the sender block is the current frame.
    // The SenderBlock() test keeps a null current frame from matching a null block.
    const TEditorPage& page = view.Page();
    if (!page.LayoutOpen())
        return false;
    return page.profile().kind != TPrintDataKind::Design ||
           (page.SenderBlock() && page.CurrentFrame() == page.SenderBlock());
}

void addRecordCommands(TEditorCommandTable& table) {
    // The four moves share one run lambda. The run takes its tag from the call's int argument,
    // while each enabled check captures its own tag.
    const std::array<std::pair<TActionId, int>, 4> moves = {{{TActionId::actFirst, 0},
                                                             {TActionId::actPrior, 1},
                                                             {TActionId::actNext, 2},
                                                             {TActionId::actLast, 3}}};
    for (const auto& [name, tag] : moves)
        table.add(name, {[](TEditorView& view, int actionTag) {
                             BookRows rows = rowsOf(view);
                             RunMoveCommand(rows, actionTag);
                             // After a move the page is refreshed to show the new row.
                             view.RefreshPage();
                         },
                         [moveTag = tag](TEditorView& view) {
                             const BookRows rows = rowsOf(view);
                             return MoveEnabled(view.Page(), rows, moveTag);
                         }});
    // Edit data uses a fresh BookRows as well; unlike the moves, it does not refresh the page.
    table.add(TActionId::actEditData, {[](TEditorView& view, int) {
                                           BookRows rows = rowsOf(view);
                                           RunEditDataCommand(rows);
                                       },
                                       [](TEditorView& view) {
                                           const BookRows rows = rowsOf(view);
                                           return EditDataEnabled(view.Page(), rows);
                                       }});
}

} // namespace

// Registers the commands. The addition command has no enabled check, and printer setup refreshes
// the page only when the result is Changed.
void AddFormatCommands(TEditorCommandTable& table) {
    table.add(TActionId::actDataForm, formatCommand(&RunDataFormCommand, formattingEnabled));
    table.add(TActionId::actDetail, formatCommand(&RunLayoutDetailCommand, formattingEnabled));
    table.add(TActionId::actBarcodeSet, formatCommand(&RunBarcodeCommand, [](TEditorView& view) {
                  return BarcodeCommandEnabled(view.Page());
              }));
    table.add(TActionId::actAdditionSet, formatCommand(&RunAdditionCommand));
    table.add(TActionId::actPrintSet, {[](TEditorView& view, int) {
                                           WindowPrinterSetup link(view.Window());
                                           if (RunPrinterSetup(view.Page(), view.Printer(), link) ==
                                               TPrinterSetupResult::Changed)
                                               view.RefreshPage();
                                       },
                                       {}});
    table.add(TActionId::actFormat,
              {[](TEditorView& view, int) {
                   // The link lives until the lambda ends, so its wait cursor also covers
                   // showChangedPaper and the RefreshPage that follows. The sender display and the
                   // frame choice are updated only on Changed; the page is refreshed in every
                   // case.
                   WindowPaperChange link(view);
                   if (RunPaperChange(view.Page(), link, programState().ExeFolder, view.Printer(),
                                      view.Filler()) == TPaperChange::Changed)
                       showChangedPaper(view);
                   view.RefreshPage();
               },
               {}});
    addRecordCommands(table);
}
