/*
 * Starts an empty layout on the paper that the new command's dialog chose, and builds the preset
 * that dialog opens with. RunNewCommand gets a choice and the save prompt's consent through the
 * window link, then hands them to StartNewLayout. StartNewLayout runs the helpers in a fixed
 * order, each reading what the one before wrote. The print target set while taking the paper
 * decides which first frames are placed, and the picture loaded by ApplyPaper decides the address
 * layout's formatting record. The page stays closed during the rebuild and is opened, unnamed and
 * modified, only at the end.
 */
#include "printeditors/core/paper/new_layout.h"

#include "common/fonts/font_helpers.h"
#include "layoutobjects/objects/barcode_rect.h"
#include "layoutobjects/objects/meta_rect.h"
#include "printeditors/core/fill/frame_filler.h"
#include "printeditors/core/frames/frame_sets.h"
#include "printeditors/core/page/editor_page.h"

#include <algorithm>

namespace {

constexpr int StartFontPoints = 12;
constexpr std::uint8_t ShiftJisCharset = 128;

// The whole chosen paper replaces the page's. The writing flag survives only for editors whose
// profile has labelCell and is reset to 0 for the rest. The print target is derived from the
// choice, not from the page's old target.
void takeNewPaper(TEditorPage& page, const TNewLayoutChoice& choice) {
    page.Paper() = choice.paper;
    if (!page.profile().labelCell)
        page.Paper().HorizontalLayout = 0;
    page.SetPrintTarget(PrintTargetFor(page, choice));
}

TFont startFont() {
    TFont font;
    font.SetName(FallbackFace);
    font.SetSize(StartFontPoints);
    font.SetStyle(TFontStyles{});
    font.SetCharset(ShiftJisCharset);
    return font;
}

// Every text frame of both sets starts in the same font, writing as the paper does.
void startFixedFrames(TEditorPage& page) {
    // Label-cell editors go by the dialog's flag, where only 1 counts as horizontal. All other
    // editors go by the format's Direction, where any non-zero value counts as horizontal.
    const bool horizontal = page.profile().labelCell ? page.Paper().HorizontalLayout == 1
                                                     : page.Paper().PaperFormat.Direction != 0;
    const TFont font = startFont();
    for (const auto* set : {&page.AutoFrames(), &page.IndividualFrames()})
        for (const auto& frame : *set) {
            // Text frames take the shared font and direction, and ResetFontSize runs after
            // SetFont. Barcodes take only the direction, and frames of any other type are left
            // alone.
            if (auto* text = dynamic_cast<TMetaRect*>(frame.get())) {
                text->SetFont(font);
                text->SetHorizontal(horizontal ? 1 : 0);
                text->ResetFontSize();
            } else if (auto* barcode = dynamic_cast<TBarcodeRect*>(frame.get())) {
                barcode->SetHorizontal(horizontal ? 1 : 0);
            }
        }
}

// The first frames of the page, top first: the recipient's postal code, address and name, then
// the sender's when the layout prints it.
void placeFirstFrames(TEditorPage& page) {
    // Indices 0 to 2 are skipped only when the profile has sender frames and the target is
    // SenderOnly. Indices 4 to 6 need sender frames and any target but RecipientOnly, and index 3
    // is never placed here. For example, RecipientAndSender gives 0, 1, 2, 4, 5, 6, and indices
    // past the set's size are skipped.
    std::vector<std::size_t> shown;
    const bool senderFrames = page.profile().hasSenderFrames;
    if (!senderFrames || page.PrintTarget() != TPrintTarget::SenderOnly)
        shown.insert(shown.end(), {0, 1, 2});
    if (senderFrames && page.PrintTarget() != TPrintTarget::RecipientOnly)
        shown.insert(shown.end(), {4, 5, 6});
    for (const std::size_t index : shown)
        if (index < page.AutoFrames().size())
            page.PlaceAtBottom(page.AutoFrames()[index].get());
}

// This must run after ApplyPaper, because the address layout's record depends on whether a paper
// picture was loaded. Design falls back to the message-design record.
TDataFormRec startDataForm(const TEditorPage& page) {
    switch (page.profile().kind) {
    case TPrintDataKind::AddressLayout:
        return TDataFormRec::forAddressLayout(!page.Paper().PaperImage.isNull());
    case TPrintDataKind::LabelSheet:
        return TDataFormRec::forLabelSheet();
    case TPrintDataKind::BusinessCard:
        return TDataFormRec::forBusinessCard();
    case TPrintDataKind::Design:
        break;
    }
    return TDataFormRec::forMessageDesign();
}

} // namespace

void StartNewLayout(TEditorPage& page, const TNewLayoutChoice& choice, const QString& exeFolder,
                    TEditorPrinter& printer, TFrameFiller& filler) {
    page.ClearLayout();
    page.SetLayoutOpen(false);
    // The paper and print target are taken only after the page is cleared, and the automatic set
    // is made active before any frame is touched.
    takeNewPaper(page, choice);
    UseAutomaticSet(page);

    // ApplyPaper goes first, because FitBackgroundToPaper needs the design size and printable area
    // it sets, and startDataForm needs the picture it loads.
    ApplyPaper(page, exeFolder, printer);
    if (page.profile().hasBackground)
        FitBackgroundToPaper(page);
    startFixedFrames(page);
    placeFirstFrames(page);
    PlaceAtPaperDefaults(page, false);
    page.DataForm() = startDataForm(page);
    page.ApplyDataForm();
    // The designer's frames are never refilled.
    if (page.profile().kind != TPrintDataKind::Design)
        filler.RefillFrames();

    page.SetLayoutOpen(true);
    page.SetFileName(QString());
    page.SetModified(true);
}

// Label editors are checked first, so the format's kind never matters for them. For a postcard, a
// FrameCount above ReturnAddressFrames gives RecipientAndSender, and a count equal to it or below
// gives RecipientOnly.
TPrintTarget PrintTargetFor(const TEditorPage& page, const TNewLayoutChoice& choice) {
    if (IsLabelEditor(page.profile().kind))
        return choice.printSender ? TPrintTarget::SenderOnly : TPrintTarget::RecipientOnly;
    const TPaperFormatRec& format = choice.paper.PaperFormat;
    if (format.Kind == PaperKinds::Envelope)
        return choice.envelopeForSender ? TPrintTarget::SenderOnly : TPrintTarget::RecipientOnly;
    return format.FrameCount > ReturnAddressFrames ? TPrintTarget::RecipientAndSender
                                                   : TPrintTarget::RecipientOnly;
}

TPaperDialogPreset PaperDialogPreset(const TEditorPage& page) {
    TPaperDialogPreset preset;
    // Without an open layout, the dialog starts at record 0.
    if (page.LayoutOpen())
        preset.formatIndex = page.Paper().FormatIndex;
    const bool senderOnly = page.PrintTarget() == TPrintTarget::SenderOnly;
    // For the label editor, printSender follows the target even when no layout is open. The
    // envelope flag needs an open layout, a SenderOnly target and an envelope format, and the
    // designer sets neither flag.
    if (IsLabelEditor(page.profile().kind))
        preset.printSender = senderOnly;
    else if (page.profile().kind == TPrintDataKind::AddressLayout)
        preset.envelopeForSender = page.LayoutOpen() && senderOnly &&
                                   page.Paper().PaperFormat.Kind == PaperKinds::Envelope;
    return preset;
}

bool RunNewCommand(TEditorPage& page, bool previewShown, TNewLayoutLink& link,
                   const QString& exeFolder, TEditorPrinter& printer, TFrameFiller& filler) {
    // The preview only blocks the command for editors whose profile has a preview.
    if (previewShown && page.profile().hasPreview)
        return false;
    // The dialog runs before the save prompt, so cancelling it skips the prompt, and refusing the
    // prompt discards the chosen paper.
    const std::optional<TNewLayoutChoice> choice = link.ChoosePaper(PaperDialogPreset(page));
    if (!choice || !link.QuerySaveChanges())
        return false;
    StartNewLayout(page, *choice, exeFolder, printer, filler);
    return true;
}
