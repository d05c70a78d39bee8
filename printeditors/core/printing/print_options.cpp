/*
 * Handles an editor's printer setup and its address-book record commands. RunPrinterSetup takes
 * over the printer chosen in the platform dialog and recomputes the printable area, its rectangle
 * at the page's zoom and, for the designer, the background's paint area. The record commands pick
 * a row from the book's selection and select it through TRecordListLink.
 */
#include "printeditors/core/printing/print_options.h"

#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/paper/editor_paper.h"
#include "printeditors/core/printing/print_loop.h"

#include <algorithm>

namespace {

int scaledDown(int length, double zoom) {
    // The cast truncates: 101 at zoom 0.5 gives 50.
    return static_cast<int>(length * zoom);
}

} // namespace

TPrinterSetupResult RunPrinterSetup(TEditorPage& page, TEditorPrinter& printer,
                                    TPrinterSetupLink& link) {
    const bool designer = page.profile().kind == TPrintDataKind::Design;
    if (!printer.Installed()) {
        if (designer)
            link.ShowNoPrinter(DesignerNoPrinterMessage);
        page.SetPrintableRect(QRect(0, 0, page.PageWidth(), page.PageHeight()));
        return TPrinterSetupResult::NoPrinter;
    }
    // Read before the dialog so a change of resolution can be detected afterwards.
    const TPrinterPage before = printer.Page();
    if (!link.ShowPrinterSetup())
        return TPrinterSetupResult::Cancelled;
    printer.UpdateFromPrinter();
    const TPrinterPage after = printer.Page();
    page.SetPrintableRect(PrintableRectOfPage(page, after));
    if (designer) {
        const QRect area = page.PrintableRect();
        page.Background().SetPaintArea(
            TRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
    }
    page.SetPrintableScreenRect(PrintableScreenRectOf(page));
    // The text caches are drawn at the printer's resolution.
    if (after.dpiX != before.dpiX || after.dpiY != before.dpiY)
        for (TDrawRect* frame : page.ZOrder())
            frame->UpdateCache(true);
    return TPrinterSetupResult::Changed;
}

QRect PrintableScreenRectOf(const TEditorPage& page) {
    return ScreenRectAtZoom(page.PrintableRect(), page.Zoom());
}

QRect ScreenRectAtZoom(const QRect& printable, double zoom) {
    // QRect's right() is left + width - 1, so the exclusive end is scaled and 1 taken off: left 0
    // and width 101 at zoom 0.5 give right 49.
    return QRect(QPoint(scaledDown(printable.left(), zoom), scaledDown(printable.top(), zoom)),
                 QPoint(scaledDown(printable.right() + 1, zoom) - 1,
                        scaledDown(printable.bottom() + 1, zoom) - 1));
}

bool EditDataEnabled(const TEditorPage& page, const TRecordListLink& rows) {
    return page.LayoutOpen() && PrintsRecords(page) && rows.RowCount() > 0;
}

bool MoveEnabled(const TEditorPage& page, const TRecordListLink& rows, int tag) {
    if (!EditDataEnabled(page, rows))
        return false;
    const int first = rows.FirstSelectedRow();
    // Tags 0 and 1 need a row before the selection, others one after it; with no selection (-1)
    // only the upward ones are off.
    if (tag == 0 || tag == 1)
        return first > 0;
    return first < rows.RowCount() - 1;
}

int MoveTarget(const TRecordListLink& rows, int tag) {
    // Five rows with row 4 selected: tag 2 clamps 5 to 4. With no rows every tag gives 0.
    const int last = std::max(rows.RowCount() - 1, 0);
    switch (tag) {
    case 0:
        return 0;
    case 1:
        return std::clamp(rows.FirstSelectedRow() - 1, 0, last);
    case 2:
        return std::clamp(rows.FirstSelectedRow() + 1, 0, last);
    default:
        return last;
    }
}

void RunMoveCommand(TRecordListLink& rows, int tag) {
    rows.SelectRow(MoveTarget(rows, tag));
}

void RunEditDataCommand(TRecordListLink& rows) {
    rows.SelectRow(std::max(rows.FirstSelectedRow(), 0));
    rows.OpenRecordEditor();
}
