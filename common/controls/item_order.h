#pragma once

#include <vector>

// One entry of a chooser list: what it stands for, its row in the table that defines the
// items, and whether it is ticked.
struct OrderedItem {
    int Id = 0;
    int TableIndex = 0;
    bool Checked = true;
    friend bool operator==(const OrderedItem&, const OrderedItem&) = default;
};

// The move rules of the dialogs in which the user ticks items and puts them in order (the
// clipboard copy items, the list columns, the export items): top, up, down, bottom, tick all
// and back to the table's order. Positions outside the list move nothing.
class ItemOrder {
public:
    explicit ItemOrder(std::vector<OrderedItem> items) : items_(std::move(items)) {}
    const std::vector<OrderedItem>& items() const { return items_; }
    int size() const { return static_cast<int>(items_.size()); }

    // Each moves the entry at `from` and answers where it is now (`from` when it stays);
    // the entries between keep their order.
    int MoveTop(int from) { return moveTo(from, 0); }
    int MoveUp(int from) { return moveTo(from, from - 1); }
    int MoveDown(int from) { return moveTo(from, from + 1); }
    int MoveBottom(int from) { return moveTo(from, size() - 1); }

    void SetChecked(int index, bool checked);
    void CheckAll();
    bool AnyChecked() const;
    // Back to the table's order; each entry keeps its tick.
    void ReSort();

private:
    int moveTo(int from, int to);
    std::vector<OrderedItem> items_;
};
