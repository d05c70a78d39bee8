#pragma once

#include "printdialogs/printing/address_print_source.h"

#include <map>
#include <set>
#include <vector>

// Rows of an address list for the address print dialog: record numbers in display order,
// the selected rows and the print marks of the records.
struct FakeAddressRows : TAddressPrintSource {
    std::vector<std::int32_t> recNos;
    std::set<int> selected;
    std::map<std::int32_t, std::int32_t> printTargets;

    // Rows 0..count-1 with record numbers 101, 102, ...
    explicit FakeAddressRows(int count = 0) {
        for (int i = 0; i < count; ++i)
            recNos.push_back(101 + i);
    }

    int GetRowCount() const override { return static_cast<int>(recNos.size()); }
    bool IsRowSelected(int row) const override { return selected.count(row) > 0; }
    int GetFirstSelectedRow() const override { return selected.empty() ? -1 : *selected.begin(); }
    std::int32_t GetRowRecNo(int row) const override {
        return row >= 0 && row < GetRowCount() ? recNos[static_cast<std::size_t>(row)] : -1;
    }
    std::optional<std::int32_t> GetPrintTarget(std::int32_t recNo) override {
        const auto found = printTargets.find(recNo);
        if (found != printTargets.end())
            return found->second;
        return recNo >= 101 && recNo < 101 + GetRowCount() ? std::optional<std::int32_t>(0)
                                                           : std::nullopt;
    }
};
