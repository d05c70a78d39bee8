/*
 * Changes the paper of an open layout through the paper dialog and refits the page to it.
 * RunPaperChange saves the old format index, size and print target, copies the chosen paper in,
 * and returns Unchanged when nothing differs. Otherwise it reapplies the paper and removes the
 * fixed frames, except in the designer. It then scales the free frames to the new size or pushes
 * them back onto the page. Last, it resizes the designer's background or rebuilds the fixed frames
 * at the format's default rectangles. ScaledToPaper and PushedOntoPage are the geometry behind
 * that refit.
 */
#include "printeditors/core/paper/paper_change.h"

#include "common/text/text_helpers.h"
#include "layoutobjects/objects/barcode_rect.h"
#include "printeditors/core/fill/frame_filler.h"
#include "printeditors/core/frames/frame_sets.h"
#include "printeditors/core/page/editor_page.h"

#include <algorithm>

namespace {

struct PaperSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const PaperSize&, const PaperSize&) = default;
};

bool isDesigner(const TEditorPage& page) {
    return page.profile().kind == TPrintDataKind::Design;
}

// Design-paper editors measure by DesignFormat, others by PaperFormat, so the old and new sizes
// always come from the same record.
PaperSize paperSizeOf(const TEditorPage& page) {
    if (page.profile().designPaper)
        return {page.Paper().DesignFormat.Width, page.Paper().DesignFormat.Height};
    return {page.Paper().PaperFormat.Width, page.Paper().PaperFormat.Height};
}

// The paper records as the dialog hands them over; the picture is the editor's own.
bool samePaper(const TEditorPaper& a, const TEditorPaper& b) {
    return a.PaperFormat == b.PaperFormat && a.SheetFormat == b.SheetFormat &&
           a.DesignFormat == b.DesignFormat && a.HorizontalLayout == b.HorizontalLayout &&
           a.BarcodeNotFitting == b.BarcodeNotFitting && a.BarcodeMaxSize == b.BarcodeMaxSize;
}

// Design-paper editors take only the index and DesignFormat, and their print target stays as it
// was. For the others, BoundFrameCounts clamps the counts here, before rebuildFixedFrames places
// frames by them.
void takeChangedPaper(TEditorPage& page, const TNewLayoutChoice& choice) {
    TEditorPaper& paper = page.Paper();
    paper.FormatIndex = choice.paper.FormatIndex;
    if (page.profile().designPaper) {
        paper.DesignFormat = choice.paper.DesignFormat;
        return;
    }
    paper.PaperFormat = choice.paper.PaperFormat;
    BoundFrameCounts(paper.PaperFormat, page.profile());
    paper.SheetFormat = choice.paper.SheetFormat;
    paper.BarcodeNotFitting = choice.paper.BarcodeNotFitting;
    paper.BarcodeMaxSize = choice.paper.BarcodeMaxSize;
    if (page.profile().labelCell)
        paper.HorizontalLayout = choice.paper.HorizontalLayout;
    page.SetPrintTarget(PrintTargetFor(page, choice));
}

// In the designer, every frame in the z-order counts as free.
bool hasFreeFrames(const TEditorPage& page) {
    if (isDesigner(page))
        return !page.ZOrder().empty();
    return page.HasFreeFrames();
}

void fitFreeFrames(TEditorPage& page, PaperSize before, PaperSize after, TPaperChangeLink& link) {
    // A non-positive old size is skipped, so the scale factors never divide by zero.
    if (!hasFreeFrames(page) || before == after || before.width <= 0 || before.height <= 0)
        return;
    if (link.AskScaleFrames()) {
        // Each edge is multiplied by new over old size. For example, a paper going from 1000 to
        // 1480 wide gives scaleX 1.48, which moves an edge at 500 to 740.
        const double scaleX = static_cast<double>(after.width) / before.width;
        const double scaleY = static_cast<double>(after.height) / before.height;
        for (TDrawRect* frame : page.ZOrder())
            frame->SetRect(ScaledToPaper(frame->GetRect(), scaleX, scaleY));
        return;
    }
    // Without scaling, frames keep their size and are only shifted back inside the page size that
    // ApplyPaper set.
    for (TDrawRect* frame : page.ZOrder()) {
        const TRect rect = frame->GetRect();
        const TRect pushed = PushedOntoPage(rect, page.PageWidth(), page.PageHeight());
        if (pushed != rect)
            frame->SetRect(pushed);
    }
}

template <std::size_t N>
void placeAtDefaults(const TEditorPage& page, const std::vector<std::unique_ptr<TDrawRect>>& frames,
                     std::int32_t count, const std::array<TRect, N>& rectangles) {
    // The count is clamped to between 0 and the smaller of N and the number of frames. A negative
    // count places nothing, and a count of 7 with 5 frames and N of 8 places 5.
    const auto placed = static_cast<std::size_t>(
        std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(std::min(N, frames.size()))));
    for (std::size_t i = 0; i < placed; ++i) {
        // The frame is turned to the paper before it takes its rectangle.
        TurnToPaper(page, *frames[i]);
        frames[i]->SetRect(rectangles[i]);
    }
}

// A sender-only envelope prints no recipient barcode.
void hideBarcodeOfSenderOnly(TEditorPage& page) {
    if (!page.profile().hasSenderFrames || page.PrintTarget() != TPrintTarget::SenderOnly)
        return;
    // Only visible barcodes are touched, and each one is cleared as well as hidden.
    for (const auto& frame : page.AutoFrames())
        if (auto* barcode = dynamic_cast<TBarcodeRect*>(frame.get());
            barcode && barcode->GetVisible()) {
            barcode->Clear();
            barcode->SetVisible(0);
        }
}

void rebuildFixedFrames(TEditorPage& page, TFrameFiller& filler) {
    // Both sets get their default rectangles, including the inactive one. Hiding and fitting the
    // barcode come after the placement and before the active set is laid out and refilled.
    if (page.IndividualLayout())
        SelectFrameSetQuietly(page, false);
    else
        UseAutomaticSet(page);
    const TPaperFormatRec& format = page.Paper().PaperFormat;
    placeAtDefaults(page, page.AutoFrames(), format.FrameCount, format.Frames);
    placeAtDefaults(page, page.IndividualFrames(), format.IndividualFrameCount,
                    format.IndividualFrames);
    hideBarcodeOfSenderOnly(page);
    FitBarcodeToPaper(page);
    PlaceActiveSet(page);
    filler.RefillFrames();
    page.ClearSelection();
}

void designerPaper(TEditorPage& page) {
    page.Background().SetPaperSize(page.Paper().DesignFormat.Width,
                                   page.Paper().DesignFormat.Height);
    const QRect area = page.PrintableRect();
    // The right and bottom edges are left plus width and top plus height. For example, left 10
    // with width 100 gives right 110.
    page.Background().SetPaintArea(
        TRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
}

// Returns the shift that brings the span back inside the range 0 to length. For example, low -5
// gives +5, and low 900 with high 1050 on length 1000 gives -50. A span longer than the page is
// aligned to 0 at its low edge.
std::int32_t pushBack(std::int32_t low, std::int32_t high, std::int32_t length) {
    if (low < 0)
        return -low;
    if (high > length)
        return high - low > length ? -low : length - high;
    return 0;
}

std::int32_t scaled(std::int32_t edge, double scale) {
    // Rounds half away from zero in long double, then clamps to plus or minus MaxDesignCoordinate
    // so the narrowing cast cannot overflow.
    const std::int64_t value = RoundHalfAway(static_cast<long double>(edge) * scale);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, -MaxDesignCoordinate, MaxDesignCoordinate));
}

} // namespace

TRect ScaledToPaper(const TRect& rect, double scaleX, double scaleY) {
    return TRect{scaled(rect.Left, scaleX), scaled(rect.Top, scaleY), scaled(rect.Right, scaleX),
                 scaled(rect.Bottom, scaleY)};
}

TRect PushedOntoPage(const TRect& rect, std::int32_t pageWidth, std::int32_t pageHeight) {
    const std::int32_t dx = pushBack(rect.Left, rect.Right, pageWidth);
    const std::int32_t dy = pushBack(rect.Top, rect.Bottom, pageHeight);
    // A rectangle already inside the page is returned unchanged.
    return dx != 0 || dy != 0 ? MovedRect(rect, dx, dy) : rect;
}

TPaperChange RunPaperChange(TEditorPage& page, TPaperChangeLink& link, const QString& exeFolder,
                            TEditorPrinter& printer, TFrameFiller& filler) {
    // These values are saved before the dialog, because takeChangedPaper overwrites them.
    const std::int32_t formatBefore = page.Paper().FormatIndex;
    const PaperSize sizeBefore = paperSizeOf(page);
    const TPrintTarget targetBefore = page.PrintTarget();
    const std::optional<TNewLayoutChoice> choice = link.ChangePaper(PaperDialogPreset(page));
    if (!choice)
        return TPaperChange::Cancelled;
    // The snapshot is taken after the dialog returns and before the choice is copied in. It is
    // what samePaper compares against.
    const TEditorPaper paperBefore = page.Paper();
    takeChangedPaper(page, *choice);
    // A user format edited in the dialog comes back under the same index with other values: the
    // page is rebuilt for it all the same.
    if (page.Paper().FormatIndex == formatBefore && page.PrintTarget() == targetBefore &&
        samePaper(page.Paper(), paperBefore))
        return TPaperChange::Unchanged;

    ApplyPaper(page, exeFolder, printer);
    // The loop walks a copy of the fixed-frame list while removing those frames from the page.
    if (!isDesigner(page))
        for (TDrawRect* frame : std::vector<TDrawRect*>(page.FixedFrames()))
            page.RemoveFromPage(frame);
    // The new size is read after takeChangedPaper, so the free frames fit the paper just chosen.
    fitFreeFrames(page, sizeBefore, paperSizeOf(page), link);
    if (page.profile().designPaper)
        designerPaper(page);
    else
        rebuildFixedFrames(page, filler);
    // The undo list is cleared because its entries refer to the page as it was before the change.
    page.UndoList().Clear();
    page.SetZoom(0.0);
    page.MarkModified();
    return TPaperChange::Changed;
}
