#pragma once

#include "exchange/listprint/list_print_layout.h"

#include <cstdint>
#include <vector>

// What the table print reads of the address-book window: its rows in display order (counted
// from 0; a row outside the list gives -1 or false), their selection and record numbers, and
// the ids of its visible columns in display order.
class TListPrintRows {
public:
    virtual ~TListPrintRows() = default;
    virtual int GetRowCount() const = 0;
    virtual bool IsRowSelected(int Row) const = 0;
    virtual std::int32_t GetRowRecNo(int Row) const = 0;
    virtual int GetFirstSelectedRow() const = 0;
    virtual int GetLastSelectedRow() const = 0;
    virtual std::vector<int> VisibleColumnIds() const = 0;
};

// The record numbers of the range in display order: 0 the selected rows between the first and
// the last selected one, 1 the rows BeginPos to EndPos (1-based, kept inside the list), 2 every
// row.
std::vector<std::int32_t> ListPrintRangeRecNos(const TListPrintRows& rows,
                                               const TListPrintRangeSettings& range);
