#pragma once

#include "exchange/listprint/list_print_items.h"
#include "exchange/listprint/list_print_layout.h"
#include "exchange/listprint/list_print_page.h"

#include <QString>
#include <cstddef>
#include <vector>

// The columns of the order, by index, that the page does not hold whole: cut at its right edge,
// or not printed at all. A spacer and an unknown item show nothing, so nothing of them can go
// missing: they are not counted.
struct TListPrintColumnFit {
    std::vector<std::size_t> cut;
    std::vector<std::size_t> leftOut;
    bool whole() const { return cut.empty() && leftOut.empty(); }
    // The first column counted, the one to look at first; the order's size when there is none.
    std::size_t first(std::size_t orderSize) const;
};

// The columns of a planned page, as they stand in its plan.
TListPrintColumnFit ListPrintColumnFit(const TListPrintOrder& order,
                                       const TListPrintPagePlan& plan);
// The columns of a page of this layout, where no page is planned.
TListPrintColumnFit ListPrintColumnFit(const TListPrintLayout& layout, const TListPrintOrder& order,
                                       const TListPrintDevice& device, TListPrintMeasure& measure);

// Asked before a print whose columns the page does not hold whole: the columns not printed and
// those cut, by the names the item lists show. Yes prints as it stands, No goes back to the
// columns.
QString ListPrintColumnFitQuestion(const TListPrintColumnFit& fit, const TListPrintOrder& order,
                                   const TListPrintItemTable& table);
// The same columns on one line, as the preview notes them; empty when every column fits.
QString ListPrintColumnFitNote(const TListPrintColumnFit& fit, const TListPrintOrder& order,
                               const TListPrintItemTable& table);
