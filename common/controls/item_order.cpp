/*
 * Reorders and ticks a vector of OrderedItem in place; each move is one rotation made by moveTo.
 */
#include "common/controls/item_order.h"

#include <algorithm>

int ItemOrder::moveTo(int from, int to) {
    if (from < 0 || from >= size() || to < 0 || to >= size() || from == to)
        return from;
    const auto first = items_.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    return to;
}

void ItemOrder::SetChecked(int index, bool checked) {
    if (index >= 0 && index < size())
        items_[index].Checked = checked;
}

void ItemOrder::CheckAll() {
    for (OrderedItem& item : items_)
        item.Checked = true;
}

bool ItemOrder::AnyChecked() const {
    return std::any_of(items_.begin(), items_.end(),
                       [](const OrderedItem& i) { return i.Checked; });
}

void ItemOrder::ReSort() {
    // The sort is stable, so entries that share a TableIndex keep their current order.
    std::stable_sort(items_.begin(), items_.end(), [](const OrderedItem& a, const OrderedItem& b) {
        return a.TableIndex < b.TableIndex;
    });
}
