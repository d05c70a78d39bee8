#pragma once

#include "common/controls/record_range_rules.h"
#include "exchange/fileexport/export_writer.h"

#include <cstdint>
#include <vector>

class Table;

// What the text export reads of the address-book window: its rows in display order with their
// selection and record numbers, its sender list and the open book's table. The address-book
// program implements it; a row outside the list gives the neutral answer (-1, false).
class TFileExportLink : public TRecordRangeRows {
public:
    virtual ~TFileExportLink() = default;
    virtual std::int32_t GetRowRecNo(int Row) const = 0;
    virtual std::vector<TExportSender> Senders() const = 0;
    // The open book's table; nullptr while no book is open.
    virtual Table* AdrsTable() const = 0;
};
