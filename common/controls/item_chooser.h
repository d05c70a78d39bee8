#pragma once

#include "common/controls/item_order.h"

#include <QString>
#include <functional>

class QListWidget;

// A list of tickable items in the user's order, as the item dialogs show it (the clipboard copy
// items, the export items): the rows follow the move rules, the ticks are the list's check
// boxes, and the moved row stays focused and selected.
class ItemChooser {
public:
    using CaptionOf = std::function<QString(const OrderedItem&)>;

    ItemChooser(QListWidget& list, CaptionOf caption);
    QListWidget* List() const { return &list_; }

    // Shows the items, row 0 focused.
    void SetItems(ItemOrder items);
    // The items with the ticks the list shows.
    const ItemOrder& Items();

    // tag 1 to the top (bottom), else one place up (down).
    void MoveUp(int tag);
    void MoveDown(int tag);
    void TickAll();
    // Back to the table's order, each row keeping its tick; row 0 focused.
    void ReSort();
    void ToggleFocused();
    bool AnyTicked();

private:
    void StoreTicks();
    void ShowRows(int focused);

    QListWidget& list_;
    CaptionOf caption_;
    ItemOrder items_{std::vector<OrderedItem>{}};
};
