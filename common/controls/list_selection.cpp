/*
 * Reads selectedItems rather than currentRow; when several are selected, the first one listed is
 * used.
 */
#include "common/controls/list_selection.h"

#include <QListWidget>

int selectedRow(const QListWidget& list) {
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.first());
}
