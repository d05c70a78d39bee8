/*
 * Builds and drives the read-only report lists of the route windows on top of QTreeWidget.
 * makeRouteList sets up a flat list with single whole-row selection, no editing and no sorting,
 * and gives its columns fixed widths taken from the given captions. The other helpers add a row,
 * select a row by index and read back the index of the selected row. Rows are top-level items
 * only, so a row number is always the item's top-level index.
 */
#include "links/routes/route_lists.h"

#include <QHeaderView>
#include <QTreeWidget>

QTreeWidget* makeRouteList(QWidget* parent, const char* name,
                           std::initializer_list<RouteListColumn> columns, bool header) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(false);
    // Captions and widths are read from the same list in the same order, so the n-th entry both
    // names and sizes column n.
    list->setColumnCount(static_cast<int>(columns.size()));
    list->setHeaderHidden(!header);
    QStringList captions;
    int total = 0;
    for (const RouteListColumn& column : columns) {
        captions << QString::fromUtf8(column.caption);
        total += column.width;
    }
    list->setHeaderLabels(captions);
    list->header()->setSectionsClickable(false);
    list->header()->setSectionsMovable(false);
    list->header()->setStretchLastSection(false);
    int index = 0;
    for (const RouteListColumn& column : columns) {
        list->header()->setSectionResizeMode(index, QHeaderView::Fixed);
        list->setColumnWidth(index++, column.width);
    }
    // The minimum width is the sum of the column widths plus 24 pixels. For example, columns of
    // 120 and 80 give 224. Fixed sections with no stretch keep each column at exactly its width.
    list->setMinimumWidth(total + 24);
    return list;
}

void addRouteListRow(QTreeWidget* list, const QStringList& texts) {
    list->addTopLevelItem(new QTreeWidgetItem(texts));
}

void selectRouteListRow(QTreeWidget* list, int row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    // For a row outside 0..count-1, topLevelItem gives null, so the call leaves the selection
    // unchanged.
    if (!item)
        return;
    list->setCurrentItem(item);
    item->setSelected(true);
    list->scrollToItem(item);
}

int selectedRouteListRow(const QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // Single selection means at most one item is selected, and its top-level index is the row.
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.front());
}

bool isEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
