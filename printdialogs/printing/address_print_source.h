#pragma once

#include <cstdint>
#include <optional>

// The address-book window's rows as the address print dialog reads them: rows count from 0 in
// display order, and a row outside the list gives the neutral answer (-1, false). The
// address-book program installs its window here; without one there are no rows.
class TAddressPrintSource {
public:
    virtual ~TAddressPrintSource() = default;

    virtual int GetRowCount() const = 0;
    virtual bool IsRowSelected(int Row) const = 0;
    virtual int GetFirstSelectedRow() const = 0;
    virtual std::int32_t GetRowRecNo(int Row) const = 0;
    // The record's "PrintTarget" in the open address book; nothing when it is not found.
    virtual std::optional<std::int32_t> GetPrintTarget(std::int32_t RecNo) = 0;
};

// Installs the source (nullptr: none) and returns the previous one.
TAddressPrintSource* setAddressPrintSource(TAddressPrintSource* source);
TAddressPrintSource* addressPrintSource();
