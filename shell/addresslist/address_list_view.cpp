#include "shell/addresslist/address_list_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

TAddressListView::TAddressListView(QWidget* parent) : TCustomSortListView(parent) {}

int TAddressListView::rowAt(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    return index.isValid() ? index.row() : -1;
}

int TAddressListView::rowHeightOfList() const {
    const int height = model() && model()->rowCount() > 0 ? rowHeight(model()->index(0, 0)) : 0;
    return height > 0 ? height : fontMetrics().height();
}

int TAddressListView::visibleRowCount() const {
    return std::max(1, viewport()->height() / rowHeightOfList());
}

void TAddressListView::scrollRows(int rows) {
    QScrollBar* bar = verticalScrollBar();
    const int step =
        verticalScrollMode() == QAbstractItemView::ScrollPerItem ? 1 : rowHeightOfList();
    bar->setValue(bar->value() + rows * step);
}

void TAddressListView::paintEvent(QPaintEvent* event) {
    if (OnRowsToPaint && model() && model()->rowCount() > 0) {
        const QRect area = event->rect();
        const int first = rowAt(QPoint(0, area.top()));
        if (first >= 0) {
            const int last = rowAt(QPoint(0, area.bottom()));
            OnRowsToPaint(first, last >= 0 ? last : model()->rowCount() - 1);
        }
    }
    TCustomSortListView::paintEvent(event);
}

void TAddressListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    if (OnRowBackground)
        painter->fillRect(option.rect, OnRowBackground(index.row()));
    TCustomSortListView::drawRow(painter, option, index);
}

void TAddressListView::mousePressEvent(QMouseEvent* event) {
    TCustomSortListView::mousePressEvent(event);
    if (OnMouseDown)
        OnMouseDown(event);
}

void TAddressListView::mouseMoveEvent(QMouseEvent* event) {
    if (!OnMouseMove || !OnMouseMove(event))
        TCustomSortListView::mouseMoveEvent(event);
}

void TAddressListView::mouseReleaseEvent(QMouseEvent* event) {
    if (!OnMouseUp || !OnMouseUp(event))
        TCustomSortListView::mouseReleaseEvent(event);
}
