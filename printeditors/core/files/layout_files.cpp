/*
 * Reads a layout file and then brings the page into line with it, and saves a layout under a new
 * name. LoadLayoutWithPaper hands LoadLayoutFile a callback that runs once the header is read, so
 * the paper is taken before any frame is read. Once the whole file is read, the follow-up steps
 * run in a fixed order on the same page. SaveLayoutAs only prepares the sender block and leaves
 * the writing to SaveLayoutFile.
 */
#include "printeditors/core/files/layout_files.h"

#include "base/exceptions.h"
#include "layoutobjects/objects/address_rect.h"
#include "layoutobjects/objects/barcode_rect.h"
#include "layoutobjects/objects/corp_rect.h"
#include "layoutobjects/objects/name_rect.h"
#include "printeditors/core/commands/designer_commands.h"
#include "printeditors/core/files/frame_defaults.h"
#include "printeditors/core/files/print_data_file.h"
#include "printeditors/core/fill/frame_filler.h"
#include "printeditors/core/frames/frame_sets.h"
#include "printeditors/core/page/editor_page.h"

namespace {

// Takes the layout's paper as soon as the header named it; what became of it.
TPaperReading readLayoutPaper(TEditorPage& page, const TLayoutLoadContext& context) {
    TEditorPrinter& printer = *context.printer;
    // The designer takes its paper from the catalogue in every case and fits the background only
    // when that paper was actually read.
    if (page.profile().kind == TPrintDataKind::Design) {
        const TPaperReading read = ReadPaperFormat(page, context.exeFolder, printer);
        if (read == TPaperReading::Read)
            FitBackgroundToPaper(page);
        return read;
    }
    // FormatIndex was set from the header before this callback ran. A negative index names one of
    // the user's own formats; when that format cannot be read, the result is Deleted.
    const TPaperReading read =
        page.Paper().FormatIndex >= 0
            ? ReadPaperFormat(page, context.exeFolder, printer)
            : (ReadCustomFormat(page, context.exeFolder, context.dataFolder, printer)
                   ? TPaperReading::Read
                   : TPaperReading::Deleted);
    // Runs whatever became of the paper, so the barcode fit always matches the paper now held.
    MeasureBarcodeFit(page);
    return read;
}

// The label editor's automatic frames work out their font sizes once their records are read.
void resetLabelFontSizes(TEditorPage& page) {
    if (!IsLabelEditor(page.profile().kind))
        return;
    for (const auto& frame : page.AutoFrames())
        if (auto* text = dynamic_cast<TMetaRect*>(frame.get()))
            text->ResetFontSize();
}

// The designer's sender block becomes the style of new ones (upright, without a border) and
// takes the formatting record's name size, ratios and numerals.
void takeOverSenderBlock(TEditorPage& page) {
    if (!page.SenderBlock())
        return;
    TSenderRect& block = *page.SenderBlock();
    LearnSenderBlock(page, block);

    const TDataFormRec& form = page.DataForm();
    for (TDrawRect* name : std::initializer_list<TDrawRect*>{
             &block.GetPersonalName(), &block.GetCompanyName(), &block.GetCorp(),
             block.GetDptmnt(0), block.GetDptmnt(1), &block.GetPost()})
        SetFrameSizeClass(*name, form.SendNameSize);
    TNameRect& personal = block.GetPersonalName();
    personal.SetCorpRatio(NameRatioOf(form.CorpRatio));
    personal.SetDptmntRatio(NameRatioOf(form.DptmntRatio));
    personal.SetPostRatio(NameRatioOf(form.PostRatio));
    block.ResetFontSize();
    const auto vertNumeral = static_cast<std::uint8_t>(form.VertNumeral ? 1 : 0);
    block.GetPersonalAddress().SetVertNumeral(vertNumeral);
    for (int line = 0; line < 3; ++line)
        block.GetCompanyAddress(line)->SetVertNumeral(vertNumeral);
}

} // namespace

std::optional<TPaperReading> LoadLayoutWithPaper(TEditorPage& page, const QString& path,
                                                 const TLayoutLoadContext& context) {
    // Stays Read when the callback never runs, as when the file ends before its header.
    TPaperReading paper = TPaperReading::Read;
    const auto takePaper = [&](const TLayoutReading&) {
        paper = readLayoutPaper(page, context);
        // Thrown from inside the reading before any frame is read. The existing comment in
        // ReadLayoutBytes lets it through to the caller.
        if (paper == TPaperReading::Unreadable)
            throw EInOutError(QStringLiteral("用紙情報ファイルを読み込めません"));
    };
    // False only for a file of the wrong kind; LoadLayoutFile has already shown the message.
    if (!LoadLayoutFile(page, path, context.owner, context.qrFolder, nullptr, takePaper))
        return std::nullopt;

    // The order matters: the frames are complete first, then moved and turned to the paper, and
    // only then used as defaults and filled.
    resetLabelFontSizes(page);
    FollowCatalogueMoves(page);
    PlaceAtPaperDefaults(page, true);
    TurnContactsToPaper(page);
    TakeDefaultsFromLastFrames(page);
    if (TBarcodeRect* barcode = AutomaticBarcode(page))
        HoldBarcodeToPaper(page, *barcode);
    if (page.profile().hasSenderBlock)
        takeOverSenderBlock(page);
    // Filling comes last, so the frames are filled from their final places and styles.
    if (context.filler != nullptr)
        context.filler->RefillFrames();
    return paper;
}

bool SaveLayoutAs(TEditorPage& page, const QString& path, QWidget* owner) {
    // Setting this before writing makes the file hold the block as one whole, even while its
    // children are being edited one by one.
    if (page.SenderBlock())
        page.SenderBlock()->WholeBlock = 1;
    return SaveLayoutFile(page, path, owner);
}
