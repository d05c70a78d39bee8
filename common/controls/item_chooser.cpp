/*
 * Binds an ItemOrder to a check-box list widget. The order lives in items_, but the user edits the
 * ticks in the widget's check boxes. So every read or reordering first copies the ticks back with
 * StoreTicks, and every reordering redraws all rows with ShowRows.
 */
#include "common/controls/item_chooser.h"

#include <QListWidget>

ItemChooser::ItemChooser(QListWidget& list, CaptionOf caption)
    : list_(list), caption_(std::move(caption)) {}

void ItemChooser::SetItems(ItemOrder items) {
    items_ = std::move(items);
    ShowRows(0);
}

const ItemOrder& ItemChooser::Items() {
    StoreTicks();
    return items_;
}

void ItemChooser::MoveUp(int tag) {
    StoreTicks();
    const int row = list_.currentRow();
    // With no current row, row is -1; moveTo leaves it unmoved and ShowRows focuses nothing.
    ShowRows(tag == 1 ? items_.MoveTop(row) : items_.MoveUp(row));
}

void ItemChooser::MoveDown(int tag) {
    StoreTicks();
    const int row = list_.currentRow();
    ShowRows(tag == 1 ? items_.MoveBottom(row) : items_.MoveDown(row));
}

void ItemChooser::TickAll() {
    // Only the check boxes change; items_ catches up at the next StoreTicks.
    for (int row = 0; row < list_.count(); ++row)
        list_.item(row)->setCheckState(Qt::Checked);
}

void ItemChooser::ReSort() {
    StoreTicks();
    items_.ReSort();
    ShowRows(0);
}

void ItemChooser::ToggleFocused() {
    QListWidgetItem* row = list_.currentItem();
    if (row)
        row->setCheckState(row->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

bool ItemChooser::AnyTicked() {
    StoreTicks();
    return items_.AnyChecked();
}

void ItemChooser::StoreTicks() {
    // Stops at the shorter of the widget and items_.
    for (int row = 0; row < list_.count() && row < items_.size(); ++row)
        items_.SetChecked(row, list_.item(row)->checkState() == Qt::Checked);
}

void ItemChooser::ShowRows(int focused) {
    list_.clear();
    for (const OrderedItem& item : items_.items()) {
        auto* row = new QListWidgetItem(caption_(item), &list_);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setCheckState(item.Checked ? Qt::Checked : Qt::Unchecked);
    }
    // A row out of range, as on an empty list, leaves no row focused.
    if (focused >= 0 && focused < list_.count()) {
        list_.setCurrentRow(focused);
        list_.scrollToItem(list_.item(focused));
    }
}
