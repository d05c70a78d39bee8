/*
 * Builds one page of the table print for the preview and paints it onto a panel.
 * RenderListPrintPreviewPage turns the printer's metrics into a page device, counts records per
 * page and pages, keeps the wanted page within range, fetches that page's cell texts through the
 * preview's row function, plans the page and records it into the page's vector picture.
 * PaintListPrintPreviewPage only replays what was recorded, scaled to the panel. The page struct
 * is the only state between the two, so rendering must be redone before painting whenever the
 * source, the metrics or the page number change.
 */
#include "exchange/listprint/list_print_preview_page.h"

#include "common/text/text_helpers.h"
#include "exchange/listprint/list_print_page_rules.h"
#include "platform/printing/printer_driver.h"

#include <QPainter>
#include <algorithm>

// The right and bottom margins are assumed equal to the left and top offsets: a sheet 4960 pixels
// wide with offset 100 gives 4960 - 200 = 4760, floored at 0 when the offsets exceed the sheet.
TListPrintDevice ListPrintPreviewDevice(const DeviceMetrics& Metrics) {
    return {Metrics.dpiX, Metrics.dpiY, std::max(0, Metrics.physicalWidth - 2 * Metrics.offsetX),
            std::max(0, Metrics.physicalHeight - 2 * Metrics.offsetY)};
}

TListPrintRowTexts ListPrintPreviewRowTexts(bool Accessible) {
    // The flag is captured by value, so the returned function stays usable after this call
    // returns.
    return [Accessible](const TListPrintOrder& order, const TAddressRecord& record,
                        const TListPrintCellContext& context) {
        std::vector<QString> cells;
        cells.reserve(order.size());
        for (const TListPrintItem& item : order) {
            QString text;
            try {
                text = ListPrintCellText(item.ItemNo, record, context);
            } catch (const std::exception&) {
                // Printing refuses such a record; the preview shows the cell empty.
            }
            // Every item yields exactly one cell, even one whose text failed, so the cells stay
            // aligned with the order's columns.
            cells.push_back(PreviewCellText(item.ItemNo, text, Accessible));
        }
        return cells;
    };
}

void RenderListPrintPreviewPage(TListPrintPreviewPage& Page, const TListPrintSource& Source,
                                const DeviceMetrics& Metrics, int PageNumber, bool Accessible,
                                TListPrintMeasure* Measure) {
    const TListPrintDevice device = ListPrintPreviewDevice(Metrics);
    TListPrintTextMeasure textMeasure(device);
    // The local text measure lives only for this call; a measure passed in by the caller replaces
    // it.
    TListPrintMeasure& measuring = Measure ? *Measure : textMeasure;
    Page.sheet = QSize(Metrics.physicalWidth, Metrics.physicalHeight);
    Page.printable = QRect(Metrics.offsetX, Metrics.offsetY, device.pageWidth, device.pageHeight);
    // The sheet converted to 96-dpi units: 4960 pixels at 600 dpi gives 4960 * 96 / 600 = 793.6,
    // rounded to 794; a dpi of 0 is treated as 1 so nothing divides by zero.
    Page.paper = QSize(
        static_cast<int>(RoundHalfAway(Metrics.physicalWidth * 96.0L / std::max(1, Metrics.dpiX))),
        static_cast<int>(
            RoundHalfAway(Metrics.physicalHeight * 96.0L / std::max(1, Metrics.dpiY))));
    Page.recordsPerPage = ListPrintRecordsPerPage(Source.layout, device, &measuring);
    Page.pageCount =
        ListPrintPageCount(static_cast<int>(Source.recNos.size()), Page.recordsPerPage);
    // A wanted page of 7 with 5 pages gives 5, one of 0 gives 1, and no pages at all gives 0.
    Page.page = Page.pageCount > 0 ? std::clamp(PageNumber, 1, Page.pageCount) : 0;

    Page.records.clear();
    if (Page.page > 0)
        Page.records = ListPrintPageRecords(Source, Source.recNos, Page.page, Page.recordsPerPage,
                                            ListPrintPreviewRowTexts(Accessible));
    // The plan gets at least page 1, so with no page the title, date and page number are still
    // laid out over an empty record list.
    const TListPrintPageInput input{Source.layout,          Source.order,   Source.table,
                                    std::max(Page.page, 1), Page.pageCount, Page.records};
    const TListPrintPagePlan plan = PlanListPrintPage(input, device, measuring);
    Page.columnFit = ListPrintColumnFit(Source.order, plan);
    // Cleared first so the previous page's drawing does not stay under the new one.
    Page.picture.clear();
    RecordListPrintPage(Page.picture, plan, Source.layout, device);
}

void PaintListPrintPreviewPage(QPainter& Painter, const TListPrintPreviewPage& Page, QSize Panel) {
    Painter.save();
    Painter.fillRect(QRect(QPoint(0, 0), Panel), Qt::white);
    // A sheet with no size skips scaling, which would divide by zero; the panel is then only white
    // with its frame.
    if (Page.sheet.width() > 0 && Page.sheet.height() > 0) {
        // Maps sheet pixels onto the panel: a 4960-pixel sheet on a 794-pixel panel is drawn at
        // about 0.16.
        Painter.scale(static_cast<double>(Panel.width()) / Page.sheet.width(),
                      static_cast<double>(Panel.height()) / Page.sheet.height());
        // A pen of width 0 is cosmetic, one screen pixel wide whatever the scale.
        QPen outline(QColor(192, 192, 192), 0, Qt::DotLine);
        Painter.setPen(outline);
        Painter.setBrush(Qt::NoBrush);
        Painter.drawRect(Page.printable);
        Page.picture.drawAt(Painter, Page.printable.topLeft());
    }
    // The frame is drawn after restoring, in unscaled panel pixels; the -1 keeps its right and
    // bottom edges inside the panel.
    Painter.restore();
    Painter.setPen(QColor(128, 128, 128));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(0, 0, Panel.width() - 1, Panel.height() - 1);
}
