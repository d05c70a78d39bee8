#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class IniFile;

// The settings file's section of the export window: its options, place and output list.
inline constexpr std::string_view FileExportSection = "FILE EXPORT";

// One entry of the export's output list: the item it writes and the output column it starts,
// counted from 1 in list order, or 0 when it is joined to the column of the entry before it.
struct TExportEntry {
    std::int32_t Column = 0;
    std::int32_t Item = 0;
    friend bool operator==(const TExportEntry&, const TExportEntry&) = default;
};

inline constexpr int MaxExportEntries = 150;

// The output list the user composes (`OutputEntries`): at most 150 entries, the first always
// starting a column, the column starts numbered 1, 2, 3 ... in list order after every change.
// Rows are those of the output grid: one per entry and an empty last row (row == Count()).
class TExportLayout {
public:
    const std::vector<TExportEntry>& Entries() const { return entries_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    bool IsFull() const { return Count() >= MaxExportEntries; }

    // セット: a new column for Item before Row. False when the list is full.
    bool SetItem(int Item, int Row);
    // 連結: Item joined to the column of the entry at Row, inserted after it (at the end for the
    // empty last row). False when the list is full.
    bool JoinItem(int Item, int Row);
    // 全セット: every item in item order, each a column of its own.
    void SetAllItems();
    // 削除: removes the entry at Row (the last entry for the empty last row); a joined entry
    // after a removed column start takes over its column.
    void DeleteEntry(int Row);
    // 全削除.
    void Clear();

    // ↑ and ↓: exchange with the neighbour. A joined entry never becomes the first.
    bool CanMoveUp(int Row) const;
    bool CanMoveDown(int Row) const;
    void MoveUp(int Row);
    void MoveDown(int Row);

    // The keys Layout1 to Layout150 of [FILE EXPORT]: one per column, its items in decimal
    // joined with ",". Reading stops at the first missing or empty key; numbers that are no
    // item are passed over, and the list keeps at most 150 entries.
    void Load(const IniFile& Ini);
    void Save(IniFile& Ini) const;

private:
    void renumber();

    std::vector<TExportEntry> entries_;
};
