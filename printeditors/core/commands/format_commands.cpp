/*
 * Runs the formatting and layout-detail commands. Each command builds an ask record from the page,
 * hands it to TFormatDialogs and, once confirmed, writes the answer back into the page's data
 * form, its frames and the filler. In the designer both commands act on the sender block, and only
 * while it is the current frame; they read and write its company-group flags and size classes. In
 * the other editors the dialog's boxes map to frames of the individual set through
 * ShownItemFrames, and the sender boxes count only while sender frames print. After a
 * layout-detail change, syncIndividualSet puts frames on or off the page to match their visible
 * flags. Every confirmed command marks the page modified.
 */
#include "printeditors/core/commands/format_commands.h"

#include "layoutobjects/objects/addition_rect.h"
#include "layoutobjects/objects/address_rect.h"
#include "layoutobjects/objects/corp_rect.h"
#include "layoutobjects/objects/name_rect.h"
#include "printeditors/core/commands/designer_commands.h"
#include "printeditors/core/fill/frame_filler.h"
#include "printeditors/core/frames/frame_sets.h"
#include "printeditors/core/page/editor_page.h"

namespace {

// Twenty boxes, 8 recipient plus 12 sender, each with one entry in the frame tables below.
constexpr std::size_t ShownItemCount = RecipientItemCount + SenderItemCount;
// The individual sets' frames of the dialog's boxes, in the dialog's order.
constexpr std::array<int, ShownItemCount> LayoutShownFrames = {
    0, 1, 2, 3, 7, 4, 5, 6, 9, 10, 11, 12, 16, 13, 14, 15, 17, 18, 19, 20};
// Label editors map only the eight recipient boxes. Each sender box is -1, so shownItemFrame gives
// null and the box is neither handed over nor taken back. In both tables box 4 (name) lies on
// frame 7 and boxes 5 to 7 on frames 4 to 6.
constexpr std::array<int, ShownItemCount> LabelShownFrames = {
    0, 1, 2, 3, 7, 4, 5, 6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// The address layout editor's recipient frames of the individual set, barcode included.
constexpr std::size_t IndividualRecipientFrames = 9;

// Design, and any kind the switch does not name, falls out of the switch to MessageDesign.
DataFormEditor formEditorOf(const TEditorPage& page) {
    switch (page.profile().kind) {
    case TPrintDataKind::AddressLayout:
        return DataFormEditor::AddressLayout;
    case TPrintDataKind::LabelSheet:
    case TPrintDataKind::BusinessCard:
        return DataFormEditor::LabelAndCard;
    case TPrintDataKind::Design:
        break;
    }
    return DataFormEditor::MessageDesign;
}

bool isDesigner(const TEditorPage& page) {
    return page.profile().kind == TPrintDataKind::Design;
}

// The designer's commands work on its sender block while it is the current frame.
TSenderRect* currentSenderBlock(const TEditorPage& page) {
    // Null when no frame is current or when the current frame is some frame other than the sender
    // block.
    TDrawRect* current = page.CurrentFrame();
    if (current == nullptr || current != page.SenderBlock())
        return nullptr;
    return page.SenderBlock();
}

// Sender boxes need a profile with sender frames and a paper format with more frames than
// ReturnAddressFrames.
bool printsSenderItems(const TEditorPage& page) {
    return page.profile().hasSenderFrames &&
           page.Paper().PaperFormat.FrameCount > ReturnAddressFrames;
}

// Whether box `item` is handed to and taken from the dialog.
bool itemInUse(const TEditorPage& page, std::size_t item) {
    // Recipient boxes 0 to 7 are always in use; boxes 8 to 19 are in use only while sender items
    // print.
    return item < RecipientItemCount || printsSenderItems(page);
}

TDrawRect* shownItemFrame(const TEditorPage& page, std::size_t item) {
    // A -1 entry or an index past the set's end gives null. The designer's table is all -1, so it
    // never gets a frame.
    const int index = ShownItemFrames(page)[item];
    if (index < 0 || static_cast<std::size_t>(index) >= page.IndividualFrames().size())
        return nullptr;
    return page.IndividualFrames()[static_cast<std::size_t>(index)].get();
}

void setVertNumeralOfBlock(TSenderRect& block, bool vertical) {
    // Stored as a 0 or 1 byte on the personal address and on each of the three company addresses.
    const auto value = static_cast<std::uint8_t>(vertical ? 1 : 0);
    block.GetPersonalAddress().SetVertNumeral(value);
    for (int i = 0; i < 3; ++i)
        block.GetCompanyAddress(i)->SetVertNumeral(value);
}

// The sender items of the company group, in the dialog's order.
TShownItems companyItemsOf(const TSenderRect& block) {
    TShownItems shown{};
    // Writing starts at box 8, the first sender box; the recipient boxes stay false. Box offsets
    // are 0 postal code, 1 to 3 address lines, 4 company name, 5 company, 6 department 0, 7
    // position, 8 to 11 contacts.
    auto* sender = shown.data() + RecipientItemCount;
    sender[0] = block.GetCompanyPosVisible() != 0;
    for (int i = 0; i < 3; ++i)
        sender[1 + i] = block.GetCompanyAddressVisible(i) != 0;
    sender[4] = block.GetCompanyNameVisible() != 0;
    sender[5] = block.GetCorpVisible() != 0;
    sender[6] = block.GetDptmntVisible(0) != 0;
    sender[7] = block.GetPostVisible() != 0;
    for (int i = 0; i < 4; ++i)
        sender[8 + i] = block.GetCompanyAdditionVisible(i) != 0;
    return shown;
}

void takeCompanyItems(TSenderRect& block, const TShownItems& shown) {
    // Reads the same offsets that companyItemsOf writes, so a round trip keeps every flag.
    const auto flag = [&](std::size_t i) {
        return static_cast<std::uint8_t>(shown[RecipientItemCount + i] ? 1 : 0);
    };
    block.SetCompanyPosVisible(flag(0));
    for (int i = 0; i < 3; ++i)
        block.SetCompanyAddressVisible(i, flag(1 + static_cast<std::size_t>(i)));
    block.SetCompanyNameVisible(flag(4));
    block.SetCorpVisible(flag(5));
    block.SetDptmntVisible(0, flag(6));
    block.SetPostVisible(flag(7));
    for (int i = 0; i < 4; ++i)
        block.SetCompanyAdditionVisible(i, flag(8 + static_cast<std::size_t>(i)));
}

// The block's lines take the sender's size classes, its personal name the three ratios.
void applyDetailToBlock(TSenderRect& block, const TDataFormRec& form) {
    // All six name-class lines take SendNameSize. Department 1 is included, though only department
    // 0 has a visibility box.
    for (TDrawRect* name : std::initializer_list<TDrawRect*>{
             &block.GetPersonalName(), &block.GetCompanyName(), &block.GetCorp(),
             block.GetDptmnt(0), block.GetDptmnt(1), &block.GetPost()})
        SetFrameSizeClass(*name, form.SendNameSize);
    SetFrameSizeClass(block.GetPersonalAddress(), form.SendAddressSize);
    for (int i = 0; i < 3; ++i)
        SetFrameSizeClass(*block.GetCompanyAddress(i), form.SendAddressSize);
    for (int i = 0; i < 2; ++i)
        SetFrameSizeClass(*block.GetPersonalAddition(i), form.SendAdditionSize);
    for (int i = 0; i < 4; ++i)
        SetFrameSizeClass(*block.GetCompanyAddition(i), form.SendAdditionSize);
    // The three ratios go only to the personal name, each converted through NameRatioOf.
    TNameRect& name = block.GetPersonalName();
    name.SetCorpRatio(NameRatioOf(form.CorpRatio));
    name.SetDptmntRatio(NameRatioOf(form.DptmntRatio));
    name.SetPostRatio(NameRatioOf(form.PostRatio));
}

TLayoutDetailAsk detailAsk(const TEditorPage& page) {
    TLayoutDetailAsk ask;
    ask.paperKind = page.PaperKind();
    ask.individual = page.IndividualLayout() != 0;
    // Label editors, and pages that print no sender items, ask only for the recipient.
    ask.printTarget = IsLabelEditor(page.profile().kind) || !printsSenderItems(page)
                          ? TPrintTarget::RecipientOnly
                          : TPrintTarget::RecipientAndSender;
    // Boxes without a frame, or not in use, keep the default false.
    for (std::size_t item = 0; item < ShownItemCount; ++item)
        if (const TDrawRect* frame = shownItemFrame(page, item); frame && itemInUse(page, item))
            ask.shown[item] = frame->GetVisible() != 0;
    ask.record = page.DataForm();
    return ask;
}

// The individual set's frames [from, to) that the page shows or hides as their flags say; true
// when one came or went.
bool syncShownFrames(TEditorPage& page, std::size_t from, std::size_t to) {
    bool changed = false;
    // The end is clamped to the set's size, so a set shorter than 9 frames stops early. Only a
    // mismatch is acted on: a visible frame off the page takes the page zoom and goes on top, and
    // a hidden frame on the page is removed.
    for (std::size_t i = from; i < std::min(to, page.IndividualFrames().size()); ++i) {
        TDrawRect* frame = page.IndividualFrames()[i].get();
        const bool onPage = page.IsOnPage(frame);
        if (frame->GetVisible() != 0 && !onPage) {
            frame->SetZoom(page.Zoom());
            page.PlaceOnTop(frame, false);
            changed = true;
        } else if (frame->GetVisible() == 0 && onPage) {
            page.RemoveFromPage(frame);
            changed = true;
        }
    }
    return changed;
}

bool syncIndividualSet(TEditorPage& page) {
    const std::size_t all = page.IndividualFrames().size();
    // Label editors sync the whole set. The others split it at frame 9, syncing the recipient part
    // unless only the sender prints and the sender part unless only the recipient prints.
    if (IsLabelEditor(page.profile().kind))
        return syncShownFrames(page, 0, all);
    bool changed = false;
    if (page.PrintTarget() != TPrintTarget::SenderOnly)
        changed = syncShownFrames(page, 0, IndividualRecipientFrames);
    if (page.PrintTarget() != TPrintTarget::RecipientOnly)
        changed = syncShownFrames(page, IndividualRecipientFrames, all) || changed;
    return changed;
}

TFormatOutcome designerDetail(TEditorPage& page, TSenderRect& block, TFormatDialogs& dialogs,
                              TFrameFiller& filler) {
    TLayoutDetailAsk ask;
    ask.designMode = true;
    // Group 0 on the block is read as the individual layout.
    ask.individual = block.GetGroup() == 0;
    ask.printTarget = TPrintTarget::SenderOnly;
    ask.shown = companyItemsOf(block);
    ask.record = page.DataForm();
    const std::optional<TLayoutDetailAnswer> answer = dialogs.EditLayoutDetail(ask);
    if (!answer)
        return {};
    // Only the fields that belong to the message designer are taken back.
    takeBackLayoutDetail(DataFormEditor::MessageDesign, answer->record, page.DataForm());
    applyDetailToBlock(block, page.DataForm());
    // The block is in group 0 while its company flags are written, and moves to group 1 only when
    // the answer chose the automatic layout.
    block.SetGroup(0);
    takeCompanyItems(block, answer->shown);
    if (!answer->individual)
        block.SetGroup(1);
    // The selection is cleared when the automatic layout is chosen or when the choice differs from
    // what was asked.
    if (!answer->individual || answer->individual != ask.individual)
        block.ClearSelected();
    block.ResetFontSize();
    LearnSenderBlock(page, block);
    // Sender frames are filled only when the block has a non-empty title.
    if (!block.Title.isEmpty())
        filler.FillSenderFrames();
    page.MarkModified();
    // Confirmed, with layoutAgain false; framesChanged keeps its default false.
    return {true, false};
}

} // namespace

std::array<int, ShownItemCount> ShownItemFrames(const TEditorPage& page) {
    // The address layout table is returned for address layouts, the label table for label editors,
    // and all -1 for every other kind.
    if (page.profile().kind == TPrintDataKind::AddressLayout)
        return LayoutShownFrames;
    if (IsLabelEditor(page.profile().kind))
        return LabelShownFrames;
    std::array<int, ShownItemCount> none{};
    none.fill(-1);
    return none;
}

TFormatOutcome RunDataFormCommand(TEditorPage& page, TFormatDialogs& dialogs,
                                  TFrameFiller& filler) {
    TSenderRect* block = currentSenderBlock(page);
    // The designer without a current sender block returns an unconfirmed outcome before any dialog
    // is shown.
    if (isDesigner(page) && block == nullptr)
        return {};
    TDataFormAsk ask{page.DataForm(), page.PaperKind(), isDesigner(page)};
    const std::optional<TDataFormRec> answer = dialogs.EditDataForm(ask);
    if (!answer)
        return {};
    takeBackDataForm(formEditorOf(page), *answer, page.DataForm());
    // With the sender block current, only the block's vertical-numeral setting is updated;
    // otherwise the page applies the whole data form.
    if (block)
        setVertNumeralOfBlock(*block, page.DataForm().VertNumeral);
    else
        page.ApplyDataForm();
    filler.RefillFrames();
    page.MarkModified();
    return {true, false};
}

TFormatOutcome RunLayoutDetailCommand(TEditorPage& page, TFormatDialogs& dialogs,
                                      TFrameFiller& filler) {
    if (isDesigner(page)) {
        TSenderRect* block = currentSenderBlock(page);
        return block ? designerDetail(page, *block, dialogs, filler) : TFormatOutcome{};
    }
    const TLayoutDetailAsk ask = detailAsk(page);
    const std::optional<TLayoutDetailAnswer> answer = dialogs.EditLayoutDetail(ask);
    if (!answer)
        return {};
    takeBackLayoutDetail(formEditorOf(page), answer->record, page.DataForm());
    // The data form is applied first; the frames' visible flags are set after it.
    page.ApplyDataForm();
    for (std::size_t item = 0; item < ShownItemCount; ++item)
        if (TDrawRect* frame = shownItemFrame(page, item); frame && itemInUse(page, item))
            frame->SetVisible(answer->shown[item] ? 1 : 0);

    TFormatOutcome outcome{true, false};
    // When the layout choice stays the same, frames are synced only while the individual layout is
    // on. The selection is cleared only if a frame came or went. When the choice switches, the
    // frame set is swapped, the frames are refilled, and the selection and the undo history are
    // both cleared.
    if (answer->individual == ask.individual) {
        if (page.IndividualLayout() && syncIndividualSet(page)) {
            page.ClearSelection();
            outcome.layoutAgain = outcome.framesChanged = true;
        }
        filler.RefillFrames();
    } else {
        SelectFrameSet(page, answer->individual);
        filler.RefillFrames();
        page.ClearSelection();
        page.UndoList().Clear();
        outcome.layoutAgain = outcome.framesChanged = true;
    }
    page.MarkModified();
    return outcome;
}
