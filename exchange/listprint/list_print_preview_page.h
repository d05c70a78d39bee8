#pragma once

#include "exchange/listprint/list_print_column_fit.h"
#include "exchange/listprint/list_print_job.h"
#include "exchange/listprint/list_print_page.h"
#include "layoutobjects/rendering/vector_picture.h"

#include <QRect>
#include <QSize>

struct DeviceMetrics;

// One page of the table print as the preview shows it: recorded at the printer's resolution
// and replayed scaled onto the page panel.
struct TListPrintPreviewPage {
    QSize sheet;     // the whole sheet in printer pixels
    QRect printable; // on the sheet, its margins taken as equal on both sides
    QSize paper;     // the sheet in 96-dpi units, the base of the zoom
    int recordsPerPage = 0;
    int pageCount = 0; // 0 when no record is in the range or none fits on a page
    int page = 0;      // 1-based; 0 when there is no page
    std::vector<std::vector<QString>> records; // the cells of the page's records
    TListPrintColumnFit columnFit;             // the columns the page does not hold whole
    VectorPicture picture;                     // the printable area, drawn from its top-left corner
};

// The preview's page device: the printer's resolution and a printable area whose right and
// bottom margins are taken equal to the left and top ones.
TListPrintDevice ListPrintPreviewDevice(const DeviceMetrics& Metrics);

// A row of cells as the preview shows it: protected values masked while they are not
// accessible, and a value that cannot be decrypted left empty, since the preview never refuses.
TListPrintRowTexts ListPrintPreviewRowTexts(bool Accessible);

// Records page Page (kept within 1..page count; 0 when there is none) of the print. The title,
// date and page number are drawn on every page, the table only when the order has items.
// `Measure` (tests) replaces measuring with the text output.
void RenderListPrintPreviewPage(TListPrintPreviewPage& Page, const TListPrintSource& Source,
                                const DeviceMetrics& Metrics, int PageNumber, bool Accessible,
                                TListPrintMeasure* Measure = nullptr);

// Paints the page onto a panel of the given size: a grey frame, the sheet stretched over it with
// the printable area outlined in dotted silver, and the page.
void PaintListPrintPreviewPage(QPainter& Painter, const TListPrintPreviewPage& Page, QSize Panel);
