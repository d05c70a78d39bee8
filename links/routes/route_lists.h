#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

class QTreeWidget;
class QWidget;

// The read-only report lists of the route windows: fixed column widths, whole-row selection
// of one row, no sorting by a column click.
struct RouteListColumn {
    const char* caption;
    int width;
};

QTreeWidget* makeRouteList(QWidget* parent, const char* name,
                           std::initializer_list<RouteListColumn> columns, bool header = true);
void addRouteListRow(QTreeWidget* list, const QStringList& texts);
// Selects the row, makes it current and scrolls it into view; nothing outside the rows.
void selectRouteListRow(QTreeWidget* list, int row);
// The selected row, or -1.
int selectedRouteListRow(const QTreeWidget* list);
// Enter or Return.
bool isEnterKey(int key);
