/*
 * Runs the printing loop shared by printing and the preview. RunPrintLoop turns the layout if
 * asked and prepares the frames' print resources unless the output draws as on screen; then, for
 * each record, the TPrintRecordFill fills the frames and each print goes into the next sheet cell
 * or page, tracked by CellWalk. PrintRelease, built first, frees the resources, turns the layout
 * back and refills the frames however the loop leaves. GetSheetGeometry converts the sheet format
 * from 0.1 mm to pixels, swapping the axes when the label sheet prints turned.
 */
#include "printeditors/core/printing/print_loop.h"

#include "common/text/text_helpers.h"
#include "layoutobjects/objects/barcode_rect.h"
#include "layoutobjects/objects/meta_rect.h"
#include "printeditors/core/page/editor_page.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Tenths of a millimetre over 254 are inches: 2540 at 96 dpi is 10 inches, 960 pixels.
int scaled(std::int32_t tenths, int dpi) {
    return static_cast<int>(RoundHalfAway(tenths / 254.0L * dpi));
}

bool IsSheet(const TEditorPage& page) {
    const TSheetRec& s = page.Paper().SheetFormat;
    return page.Paper().PaperFormat.SheetIndex >= 1 && s.Columns > 0 && s.Rows > 0;
}

// Every frame the loop prepares for printing: the fixed set and the free lists.
template <typename Action> void forEachPrintedFrame(TEditorPage& page, Action action) {
    for (TDrawRect* frame : page.FixedFrames())
        action(*frame);
    for (TDrawRect* frame : page.FreeFrames())
        action(*frame);
    if (page.SenderBlock())
        action(*page.SenderBlock());
}

void turnFrame(TDrawRect& frame) {
    if (auto* barcode = dynamic_cast<TBarcodeRect*>(&frame))
        barcode->Rotate180();
    else if (auto* picture = dynamic_cast<TIllustRect*>(&frame))
        picture->Rotate(2);
    else if (auto* figure = dynamic_cast<TFigureRect*>(&frame)) {
        if (figure->GetFigureKind() == FigureSector)
            figure->SetSectorDir(static_cast<std::uint8_t>(3 - (figure->GetSectorDir() & 3)));
        if (figure->GetGradation() != 0)
            figure->SetAngle(figure->GetAngle() < 180 ? figure->GetAngle() + 180
                                                      : figure->GetAngle() - 180);
    } else if (auto* qr = dynamic_cast<TQRCodeRect*>(&frame))
        qr->SetUpsideDown(qr->GetUpsideDown() != 0 ? 0 : 1);
    else if (auto* text = dynamic_cast<TMetaRect*>(&frame))
        text->SetUpsideDown(text->GetUpsideDown() != 0 ? 0 : 1);
    else if (auto* block = dynamic_cast<TSenderRect*>(&frame))
        block->SetUpsideDown(block->GetUpsideDown() != 0 ? 0 : 1);
}

// Undoes what printing changed, whether the loop ended or threw.
class PrintRelease {
public:
    PrintRelease(TEditorPage& page, const TPrintState& state, TPrintRecordFill* fill)
        : page_(page), state_(state), fill_(fill) {}
    PrintRelease(const PrintRelease&) = delete;
    PrintRelease& operator=(const PrintRelease&) = delete;
    ~PrintRelease() {
        for (const auto& picture : page_.Pictures())
            picture->FreePrintBitmap();
        for (const auto& figure : page_.Figures())
            figure->FreePrintBitmap();
        for (const auto& qr : page_.QRCodes())
            qr->EndPrint();
        page_.Background().FreePrintBitmap();
        if (state_.Reverse)
            RotateLayout180(page_);
        if (fill_ != nullptr)
            fill_->RestoreFrames();
    }

private:
    TEditorPage& page_;
    const TPrintState& state_;
    TPrintRecordFill* fill_;
};

// Walks the cells of the sheet (or the pages of single-page paper) and tells when a page is
// full.
class CellWalk {
public:
    CellWalk(std::optional<TSheetGeometry> sheet, std::int32_t startCell) : sheet_(sheet) {
        if (sheet_) {
            const std::int32_t cells = sheet_->Columns * sheet_->Rows;
            // The 1-based start cell is clamped into the sheet: with 3 columns and 4 rows,
            // StartCell 5 is index 4, column 1, row 1; 0 or less starts at cell 1, and 20 at cell
            // 12.
            const std::int32_t start = std::clamp(startCell, 1, std::max(cells, 1)) - 1;
            column_ = start % sheet_->Columns;
            row_ = start / sheet_->Columns;
        }
    }
    QPoint cellOrigin() const {
        if (!sheet_)
            return {};
        return {(sheet_->CellWidth + sheet_->GapX) * column_ + sheet_->OriginX,
                (sheet_->CellHeight + sheet_->GapY) * row_ + sheet_->OriginY};
    }
    void advance() {
        // Without a sheet every advance marks the page full, so each print gets its own page; with
        // one, the position moves right, wraps to the next row and, after the last row, to the
        // top.
        if (sheet_ && ++column_ < sheet_->Columns)
            return;
        column_ = 0;
        if (sheet_ && ++row_ < sheet_->Rows)
            return;
        row_ = 0;
        pagePending_ = true;
    }
    // Starts a new page when one is full; called only when more output follows.
    void breakPage(TPrintOutput& output) {
        // The break waits until more output follows, so a full last page gets no empty page after
        // it.
        if (!pagePending_)
            return;
        output.NewPage();
        pagePending_ = false;
    }

private:
    std::optional<TSheetGeometry> sheet_;
    int column_ = 0;
    int row_ = 0;
    bool pagePending_ = false;
};

void printFrames(TEditorPage& page, TPrintOutput& output, QPoint at) {
    if (page.profile().hasBackground && page.Background().GetMode() != 0)
        page.Background().Print(output.Canvas(), at.x(), at.y());
    // From ZOrder's end to its start, so the first entry prints last, over the others.
    for (auto it = page.ZOrder().rbegin(); it != page.ZOrder().rend(); ++it)
        (*it)->Print(output.Canvas(), at.x(), at.y());
}

// The offset in 96-dpi pixels, rounded with ties to even.
QPoint screenShift(const TPrintState& state) {
    // Offset.x 50 is 50 / 254 * 96, about 18.9, so 19 pixels.
    return {static_cast<int>(std::nearbyint(state.Offset.x() / 254.0 * 96)),
            static_cast<int>(std::nearbyint(state.Offset.y() / 254.0 * 96))};
}

void drawFrames(TEditorPage& page, TPrintOutput& output, QPoint at) {
    for (auto it = page.ZOrder().rbegin(); it != page.ZOrder().rend(); ++it)
        (*it)->Draw(output.Canvas(), at.x(), at.y());
}

void preparePrint(TEditorPage& page, const TPrintState& state, bool sheet) {
    // The flap joins the vertical offset only for printing; the screen shift leaves it out. Offset
    // (10, 20) with Flap 30 prepares at (10, 50).
    const QPoint offset(state.Offset.x(), state.Offset.y() + state.Flap);
    if (page.profile().hasBackground && page.Background().GetMode() != 0)
        page.Background().PreparePrint(offset, false, 0);
    // A frame prints the drawing it keeps, which otherwise only a paint of the editor's panel
    // makes: a layout printed before anything painted it would print blank frames.
    forEachPrintedFrame(page, [&](TDrawRect& frame) {
        frame.UpdateCache(false);
        frame.PreparePrint(offset, sheet);
    });
    for (const auto& picture : page.Pictures())
        picture->SetLimitedPrinter(state.LimitedPrinter ? 1 : 0);
}

} // namespace

std::optional<TSheetGeometry> GetSheetGeometry(const TEditorPage& page, int dpiX, int dpiY) {
    if (!IsSheet(page))
        return std::nullopt;
    const TSheetRec& s = page.Paper().SheetFormat;
    const TPaperFormatRec& format = page.Paper().PaperFormat;
    TSheetGeometry g;
    g.CellWidth = scaled(format.Width, dpiX);
    g.CellHeight = scaled(format.Height, dpiY);
    if (!SheetPrintsTurned(page)) {
        g.OriginX = scaled(s.OffsetX, dpiX);
        g.OriginY = scaled(s.OffsetY, dpiY);
        g.GapX = scaled(s.SpacingX, dpiX);
        g.GapY = scaled(s.SpacingY, dpiY);
        g.Columns = s.Columns;
        g.Rows = s.Rows;
        return g;
    }
    // Formed in 64 bits so the products of int32 lengths and counts do not overflow before
    // narrowing. The turned vertical origin is what the sheet width leaves after the columns,
    // their gaps and the horizontal offset: SheetWidth 2100, Height 500, 3 columns, SpacingX 50
    // and OffsetX 100 give 2100 - 1500 - 100 - 100 = 400 tenths.
    const std::int64_t originY = std::int64_t{s.SheetWidth} -
                                 std::int64_t{format.Height} * s.Columns -
                                 std::int64_t{s.Columns - 1} * s.SpacingX - s.OffsetX;
    g.OriginX = scaled(s.OffsetY, dpiX);
    g.OriginY = scaled(static_cast<std::int32_t>(originY), dpiY);
    g.GapX = scaled(s.SpacingY, dpiX);
    g.GapY = scaled(s.SpacingX, dpiY);
    g.Columns = s.Rows;
    g.Rows = s.Columns;
    return g;
}

bool SheetPrintsTurned(const TEditorPage& page) {
    return page.profile().labelCell && page.Paper().PaperFormat.Direction != 0;
}

bool PrintsRecords(const TEditorPage& page) {
    switch (page.profile().kind) {
    case TPrintDataKind::AddressLayout:
        // An address layout prints records for recipient and sender, or for recipients alone on a
        // format of more than 4 frames; label sheets and business cards print records for
        // recipients alone; the designer never does.
        return page.PrintTarget() == TPrintTarget::RecipientAndSender ||
               (page.PrintTarget() == TPrintTarget::RecipientOnly &&
                page.Paper().PaperFormat.FrameCount > 4);
    case TPrintDataKind::LabelSheet:
    case TPrintDataKind::BusinessCard:
        return page.PrintTarget() == TPrintTarget::RecipientOnly;
    case TPrintDataKind::Design:
        return false;
    }
    return false;
}

QString PrintJobTitle(const TEditorPage& page) {
    return page.profile().title;
}

void RotateLayout180(TEditorPage& page) {
    for (TDrawRect* frame : page.ZOrder()) {
        turnFrame(*frame);
        const TRect r = frame->GetRect();
        // Mirrors the rectangle about the page's centre: on a page 1000 wide, left 100 and right
        // 300 become 700 and 900; a second call gives 100 and 300 back.
        frame->SetRect(TRect{page.PageWidth() - r.Right, page.PageHeight() - r.Bottom,
                             page.PageWidth() - r.Left, page.PageHeight() - r.Top});
        frame->UpdateCache(true);
    }
}

int RunPrintLoop(TEditorPage& page, const TPrintState& state, TPrintOutput& output,
                 TPrintRecordFill* fill) {
    // A layout without records, or a loop without a fill, makes one pass that fills nothing; the
    // release then gets no fill, so frames are refilled only after record printing.
    const bool records = PrintsRecords(page) && fill != nullptr;
    PrintRelease release(page, state, records ? fill : nullptr);
    std::optional<TSheetGeometry> sheet = GetSheetGeometry(page, output.DpiX(), output.DpiY());
    if (sheet) {
        // Printer coordinates start at the printable area, so the sheet origin is moved back by
        // the physical offset; the preview's offset is 0.
        sheet->OriginX -= output.PhysicalOffset().x();
        sheet->OriginY -= output.PhysicalOffset().y();
    }
    CellWalk walk(sheet, state.StartCell);
    if (state.Reverse)
        RotateLayout180(page);
    const bool screen = output.DrawsAsOnScreen();
    if (!screen)
        preparePrint(page, state, sheet.has_value());
    const int prints = std::max(state.PrintsPerRecord, 1);
    const int recordCount = records ? static_cast<int>(state.RecordNumbers.size()) : 1;
    int printed = 0;
    for (int index = 0; index < recordCount; ++index) {
        if (records) {
            if (!fill->FillRecord(state.RecordNumbers[static_cast<std::size_t>(index)]))
                continue;
            // Rebuilt after the fill so the fixed frames print the new record's text.
            for (TDrawRect* frame : page.FixedFrames())
                frame->UpdateCache(false);
        }
        for (int p = 0; p < prints; ++p) {
            // Every print but the first asks for a break: a 2-cell sheet with 3 records puts the
            // first two on one sheet, and the third's break finds it full and starts another.
            if (printed > 0 || p > 0)
                walk.breakPage(output);
            const QPoint origin = walk.cellOrigin();
            output.CellStarted(records ? index : -1, p, origin);
            if (screen)
                drawFrames(page, output, origin + screenShift(state));
            else
                printFrames(page, output, origin);
            walk.advance();
        }
        ++printed;
    }
    return printed;
}
