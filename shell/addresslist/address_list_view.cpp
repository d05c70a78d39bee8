/*
 * Extends the sortable list view with owner-chosen row backgrounds, owner mouse handlers and a
 * skipped relayout when only the order of the rows changes. Model signals and font, style or
 * direction changes clear rowsLaidOut_, and doItemsLayout runs the base layout only when that flag
 * is clear or the row count differs. Painting first tells the owner which rows are shown, then
 * fills their backgrounds across the viewport, then lets the base class draw the cells on top.
 */
#include "shell/addresslist/address_list_view.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

TAddressListView::TAddressListView(QWidget* parent) : TCustomSortListView(parent) {}

int TAddressListView::rowAt(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    return index.isValid() ? index.row() : -1;
}

int TAddressListView::rowHeightOfList() const {
    // At least 1, so visibleRowCount never divides by zero.
    return std::max(verticalHeader()->defaultSectionSize(), 1);
}

int TAddressListView::visibleRowCount() const {
    // A viewport 100 pixels high with rows 22 high shows 4 whole rows.
    return std::max(1, viewport()->height() / rowHeightOfList());
}

void TAddressListView::scrollRows(int rows) {
    QScrollBar* bar = verticalScrollBar();
    // Per-item scrolling counts rows, per-pixel scrolling counts pixels: 3 rows at 22 pixels move
    // the bar by 66.
    const int step =
        verticalScrollMode() == QAbstractItemView::ScrollPerItem ? 1 : rowHeightOfList();
    bar->setValue(bar->value() + rows * step);
}

void TAddressListView::setModel(QAbstractItemModel* model) {
    // The old model's signals are cut and the layout forgotten before the new model is set.
    for (const QMetaObject::Connection& connection : modelConnections_)
        disconnect(connection);
    modelConnections_.clear();
    forgetRowLayout();
    TCustomSortListView::setModel(model);
    if (model)
        followModelChanges(model);
}

void TAddressListView::followModelChanges(QAbstractItemModel* model) {
    using Model = QAbstractItemModel;
    const auto forget = [this] { forgetRowLayout(); };
    modelConnections_ = {
        connect(model, &Model::modelAboutToBeReset, this, forget),
        connect(model, &Model::rowsAboutToBeInserted, this, forget),
        connect(model, &Model::rowsAboutToBeRemoved, this, forget),
        connect(model, &Model::rowsAboutToBeMoved, this, forget),
        connect(model, &Model::columnsAboutToBeInserted, this, forget),
        connect(model, &Model::columnsAboutToBeRemoved, this, forget),
        connect(model, &Model::columnsAboutToBeMoved, this, forget),
        connect(model, &Model::layoutChanged, this,
                [this](const QList<QPersistentModelIndex>& parents, Model::LayoutChangeHint hint) {
                    // No parent named, or the top level, is the same: the list has no other. A
                    // sort that leaves another number of rows is caught when the rows are laid
                    // out.
                    const bool topLevelOnly = std::none_of(
                        parents.begin(), parents.end(),
                        [](const QPersistentModelIndex& parent) { return parent.isValid(); });
                    // Only a sort of the top level keeps the layout; any other layout change
                    // forgets it.
                    if (!topLevelOnly || hint != Model::VerticalSortHint)
                        forgetRowLayout();
                }),
    };
}

void TAddressListView::doItemsLayout() {
    // Laid out already with the same row count: for example, 120 rows re-sorted into 120 rows are
    // only repainted.
    if (rowsLaidOut_ && model() && model()->rowCount() == laidOutRows_) {
        viewport()->update();
        return;
    }
    TCustomSortListView::doItemsLayout();
    // Without a model the flag stays clear, so the next call lays out again.
    rowsLaidOut_ = model() != nullptr;
    laidOutRows_ = model() ? model()->rowCount() : 0;
}

bool TAddressListView::event(QEvent* event) {
    // The rows' height follows the font and the style.
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        forgetRowLayout();
        break;
    default:
        break;
    }
    return TCustomSortListView::event(event);
}

void TAddressListView::paintEvent(QPaintEvent* event) {
    const int rows = model() ? model()->rowCount() : 0;
    if (rows > 0) {
        const QRect area = event->rect();
        const int first = TCustomSortListView::rowAt(area.top());
        if (first >= 0) {
            const int shownLast = TCustomSortListView::rowAt(area.bottom());
            // A bottom edge past the last row gives -1, so painting runs to the last row.
            const int last = shownLast >= 0 ? shownLast : rows - 1;
            // Called before any painting, so the owner can read the texts of these rows before the
            // cells are drawn.
            if (OnRowsToPaint)
                OnRowsToPaint(first, last);
            paintRowBackgrounds(first, last);
        }
    }
    // The backgrounds are filled before the base class draws the cells over them.
    TCustomSortListView::paintEvent(event);
}

// Right of the last column too, where no cell is drawn.
void TAddressListView::paintRowBackgrounds(int first, int last) {
    if (!OnRowBackground)
        return;
    QPainter painter(viewport());
    const int width = viewport()->width();
    for (int row = first; row <= last; ++row)
        painter.fillRect(QRect(0, rowViewportPosition(row), width, rowHeight(row)),
                         OnRowBackground(row));
}

void TAddressListView::mousePressEvent(QMouseEvent* event) {
    // The view handles the press first and the owner hears it afterwards.
    TCustomSortListView::mousePressEvent(event);
    if (OnMouseDown)
        OnMouseDown(event);
}

void TAddressListView::mouseMoveEvent(QMouseEvent* event) {
    // The owner sees the move first; the base class handles it only when there is no handler or
    // the handler answers false.
    if (!OnMouseMove || !OnMouseMove(event))
        TCustomSortListView::mouseMoveEvent(event);
}

void TAddressListView::mouseReleaseEvent(QMouseEvent* event) {
    if (!OnMouseUp || !OnMouseUp(event))
        TCustomSortListView::mouseReleaseEvent(event);
}
