#pragma once

#include "base/ansi_string.h"

#include <array>
#include <cstdint>
#include <vector>

class TableCursor;

inline constexpr int DuplicateItemCount = 4;

// The items of the duplicate view: 1 電話番号, 2 住所, 3 会社名, 4 名前; 0 none.
using TDuplicateItems = std::array<int, 2>;

// One record as the duplicate view compares it.
struct TDuplicateEntry {
    std::int32_t RecNo = 0;
    int Group = 0;
    AnsiString Key1;
    AnsiString Key2;
};

// The duplicate view's rows: the records whose item (or pair of items) has the same content
// as at least one other record of the shown group, in runs of equal keys.
class TDuplicateRows {
public:
    // A record's key for an item: the stored field bytes as the table returns them.
    static AnsiString Key(int item, TableCursor& cursor);
    // Every record of the cursor's table in RecNo order.
    static std::vector<TDuplicateEntry> ReadEntries(TableCursor& cursor,
                                                    const TDuplicateItems& items);
    // The RecNos to show, from entries in RecNo order.
    static std::vector<std::int32_t> Collect(std::vector<TDuplicateEntry> entries, bool twoItems,
                                             int viewGroup);
    // Stored items outside 0..4 read as 0; item 2 means nothing without item 1.
    static TDuplicateItems Checked(int item1, int item2);
};
