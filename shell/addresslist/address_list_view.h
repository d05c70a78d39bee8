#pragma once

#include "common/controls/sort_list_view.h"

#include <QColor>
#include <QMetaObject>
#include <functional>
#include <vector>

class QMouseEvent;

// The address list's view: the sortable list view whose row backgrounds its owner chooses (the
// cells are drawn by the owner's delegate, over the whole width). The owner hears
// every mouse press after the view's own handling, and may take over moves and releases (a
// handler that answers true has taken the event; the view's own handling is skipped).
//
// A new order of the same rows keeps the rows' layout: the list is flat and every row is as
// high as the others, so what the view would lay out again (the scroll bars' ranges and steps,
// the headers' geometry) comes out the same, and only the rows are painted again. Rows and
// columns added, removed or moved, a reset, and a new font or style are laid out anew.
class TAddressListView : public TCustomSortListView {
    Q_OBJECT
public:
    using TMouseEvent = std::function<bool(QMouseEvent* Event)>;

    explicit TAddressListView(QWidget* parent = nullptr);

    // The background of a row, also right of its last column.
    std::function<QColor(int Row)> OnRowBackground;
    std::function<void(QMouseEvent* Event)> OnMouseDown;
    TMouseEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    // The rows First to Last are about to be painted: their texts can be read together.
    std::function<void(int First, int Last)> OnRowsToPaint;

    // The row under a point of the viewport, -1 for none.
    int rowAt(const QPoint& point) const;
    // How many rows the viewport shows whole (at least 1).
    int visibleRowCount() const;
    int rowHeightOfList() const;
    void scrollRows(int rows);

    void setModel(QAbstractItemModel* model) override;
    void doItemsLayout() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintRowBackgrounds(int first, int last);
    void followModelChanges(QAbstractItemModel* model);
    void forgetRowLayout() { rowsLaidOut_ = false; }

    std::vector<QMetaObject::Connection> modelConnections_;
    // The rows were laid out for the model's present rows but perhaps for another order.
    bool rowsLaidOut_ = false;
    int laidOutRows_ = 0;
};
