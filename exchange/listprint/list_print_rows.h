#pragma once

#include "common/controls/record_range_rules.h"

#include <cstdint>
#include <vector>

// What the table print reads of the address-book window: its rows and selection (the range
// choice's view of them), each row's record number, and the ids of its visible columns in
// display order.
class TListPrintRows : public TRecordRangeRows {
public:
    virtual ~TListPrintRows() = default;
    virtual std::int32_t GetRowRecNo(int Row) const = 0;
    virtual std::vector<int> VisibleColumnIds() const = 0;
};

// The record numbers of the rows the range choice covers, in display order.
std::vector<std::int32_t> ListPrintRangeRecNos(const TListPrintRows& rows,
                                               const TRecordRangeRules& range);
