#include "common/controls/sort_list_view.h"

#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// The list shows the current row's focus across the whole row, as a report list does, so no
// cell draws a frame of its own.
class RowFocusDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        cell.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, cell, index);
    }
};

} // namespace

// Qt's header reports no divider drags, so this one finds them from the mouse the way
// QHeaderView itself decides to resize (a left press within the style's grip margin of a
// section's edge, on an interactively sized section) and tells the view of each step after
// the base handling. A double-click on a divider goes to the view only: the header's own
// answer, fitting the column to its contents, is the owner's choice to make.
class TCustomSortListView::DividerHeader : public QHeaderView {
public:
    explicit DividerHeader(TCustomSortListView* view)
        : QHeaderView(Qt::Horizontal, view), view_(view) {}

protected:
    // Qt's header points its arrow down for an ascending sort; the list's arrow points up for
    // ascending and down for descending.
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        if (option->sortIndicator == QStyleOptionHeader::SortDown)
            option->sortIndicator = QStyleOptionHeader::SortUp;
        else if (option->sortIndicator == QStyleOptionHeader::SortUp)
            option->sortIndicator = QStyleOptionHeader::SortDown;
    }

    void mousePressEvent(QMouseEvent* event) override {
        QHeaderView::mousePressEvent(event);
        if (event->button() != Qt::LeftButton || tracked_ != -1)
            return;
        tracked_ = dividerAt(event->position().toPoint().x());
        if (tracked_ != -1)
            view_->dividerBeginTrack(tracked_);
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        QHeaderView::mouseMoveEvent(event);
        if (tracked_ != -1 && (event->buttons() & Qt::LeftButton))
            view_->dividerTrack(tracked_);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        QHeaderView::mouseReleaseEvent(event);
        if (event->button() != Qt::LeftButton || tracked_ == -1)
            return;
        const int column = tracked_;
        tracked_ = -1;
        view_->dividerEndTrack(column);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        const int column = dividerAt(event->position().toPoint().x());
        if (column == -1)
            QHeaderView::mouseDoubleClickEvent(event);
        else
            view_->dividerDoubleClick(column);
    }

private:
    // The column whose right-hand divider lies at the position, or -1.
    int dividerAt(int position) const {
        int visual = visualIndexAt(position);
        if (visual == -1)
            return -1;
        const int logical = logicalIndex(visual);
        const int start = sectionViewportPosition(logical);
        const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
        bool atStart = position < start + grip;
        bool atEnd = position > start + sectionSize(logical) - grip;
        if (isRightToLeft())
            std::swap(atStart, atEnd);
        int column = -1;
        if (atEnd)
            column = logical;
        else if (atStart)
            column = previousVisibleSection(visual);
        return column != -1 && sectionResizeMode(column) == Interactive ? column : -1;
    }

    int previousVisibleSection(int visual) const {
        while (--visual >= 0) {
            if (!isSectionHidden(logicalIndex(visual)))
                return logicalIndex(visual);
        }
        return -1;
    }

    TCustomSortListView* view_;
    int tracked_ = -1;
};

// A table without a grid or row header: unlike a tree view it lays out no item per row, so a
// long list opens at once. Every row is one line of text high.
TCustomSortListView::TCustomSortListView(QWidget* parent)
    : QTableView(parent), header_(new DividerHeader(this)) {
    setHorizontalHeader(header_);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(DoubleClicked | EditKeyPressed);
    setHorizontalScrollMode(ScrollPerPixel);
    setItemDelegate(new RowFocusDelegate(this));
    header_->setSectionsMovable(false);
    header_->setStretchLastSection(false);
    header_->setSectionsClickable(true);
    header_->setSectionResizeMode(QHeaderView::Interactive);
    header_->setHighlightSections(false);
    connect(header_, &QHeaderView::sectionClicked, this, &TCustomSortListView::ColClick);
    connect(header_, &QHeaderView::sectionResized, this, &TCustomSortListView::sectionResized);
    connect(header_, &QHeaderView::sectionCountChanged, this, &TCustomSortListView::UpdateColumns);
    UpdateColumns();
    fitRowHeight();
}

QHeaderView* TCustomSortListView::header() const {
    return header_;
}

void TCustomSortListView::SetShowDragImage(bool Value) {
    showDragImage_ = Value;
}

void TCustomSortListView::SetSortIndex(std::int32_t Value) {
    reportSortChange(sortState_.SetSortIndex(Value, header_->count()));
}

void TCustomSortListView::SetSortDir(TSortDir Value) {
    reportSortChange(sortState_.SetSortDir(Value));
}

void TCustomSortListView::SetSortDirs(TSortDirs Value) {
    reportSortChange(sortState_.SetSortDirs(Value));
}

bool TCustomSortListView::ColumnClick() const {
    return header_->sectionsClickable();
}

void TCustomSortListView::SetColumnClick(bool Value) {
    header_->setSectionsClickable(Value);
}

void TCustomSortListView::reportSortChange(const std::optional<SortChange>& change) {
    if (!change)
        return;
    if (OnSortChange)
        OnSortChange(this, change->oldIndex, change->newIndex);
    UpdateColumns();
}

// The header flips its own indicator on a click, so the indicator is set again from the
// state after every click, changed or not.
void TCustomSortListView::ColClick(int column) {
    reportSortChange(sortState_.ColumnClick(column));
    UpdateColumns();
    if (OnColumnClick)
        OnColumnClick(this, column);
}

// Only an ascending or descending sort shows an arrow, and only on the sort column.
void TCustomSortListView::UpdateColumns() {
    const TSortDir dir = sortState_.SortDir();
    const bool shown = dir != TSortDir::sdNone && sortState_.SortIndex() < header_->count();
    header_->setSortIndicatorShown(shown);
    header_->setSortIndicator(shown ? sortState_.SortIndex() : -1,
                              dir == TSortDir::sdDesc ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TCustomSortListView::dividerBeginTrack(int column) {
    TrackWidth = columnWidth(column);
}

void TCustomSortListView::dividerTrack(int column) {
    if (OnDividerMouseDown)
        OnDividerMouseDown(this, column);
}

void TCustomSortListView::dividerEndTrack(int column) {
    if (columnWidth(column) != TrackWidth && OnColumnWidthChange)
        OnColumnWidthChange(this, column, columnWidth(column));
    TrackWidth = -1;
    if (OnDividerMouseUp)
        OnDividerMouseUp(this, column);
}

void TCustomSortListView::dividerDoubleClick(int column) {
    if (OnDividerDblClick)
        OnDividerDblClick(this, column);
}

// Widths that change during a drag are reported once at its end; any other change may be
// refused by the owner, and the column then goes back to its width.
void TCustomSortListView::sectionResized(int column, int oldWidth, int newWidth) {
    if (restoringWidth_ || TrackWidth != -1 || oldWidth == newWidth)
        return;
    bool allowChange = true;
    if (OnColumnWidthChanging)
        OnColumnWidthChanging(this, column, newWidth, allowChange);
    if (!allowChange) {
        restoreWidth(column, oldWidth);
        return;
    }
    if (OnColumnWidthChange)
        OnColumnWidthChange(this, column, columnWidth(column));
}

void TCustomSortListView::restoreWidth(int column, int width) {
    const QScopedValueRollback<bool> restoring(restoringWidth_, true);
    header_->resizeSection(column, width);
}

void TCustomSortListView::startDrag(Qt::DropActions supportedActions) {
    if (showDragImage_) {
        QTableView::startDrag(supportedActions);
        return;
    }
    QModelIndexList indexes;
    for (const QModelIndex& index : selectedIndexes()) {
        if (model()->flags(index) & Qt::ItemIsDragEnabled)
            indexes.append(index);
    }
    if (indexes.isEmpty())
        return;
    QMimeData* data = model()->mimeData(indexes);
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(supportedActions, defaultDropAction());
}

QModelIndex TCustomSortListView::moveCursor(CursorAction cursorAction,
                                            Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    const int column = current.isValid() ? current.column() : 0;
    switch (cursorAction) {
    case MoveHome:
        return rows > 0 ? model()->index(0, column, rootIndex()) : QModelIndex();
    case MoveEnd:
        return rows > 0 ? model()->index(rows - 1, column, rootIndex()) : QModelIndex();
    case MoveLeft:
    case MoveRight: {
        QScrollBar* bar = horizontalScrollBar();
        bar->setValue(bar->value() +
                      (cursorAction == MoveLeft ? -bar->singleStep() : bar->singleStep()));
        return current;
    }
    default:
        return QTableView::moveCursor(cursorAction, modifiers);
    }
}

// The rows' height follows the font and the style.
bool TCustomSortListView::event(QEvent* event) {
    const bool handled = QTableView::event(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Polish:
        fitRowHeight();
        break;
    default:
        break;
    }
    return handled;
}

void TCustomSortListView::fitRowHeight() {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("Ag");
    const QSize size = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this);
    verticalHeader()->setDefaultSectionSize(std::max(size.height(), 1));
}

void TCustomSortListView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    keepTopRowWhole();
}

void TCustomSortListView::updateGeometries() {
    QTableView::updateGeometries();
    keepTopRowWhole();
}

// Scrolled to its end, a table lines its last row up with the bottom and cuts the top row; a
// report list shows whole rows from the top and leaves the rest of the page empty.
void TCustomSortListView::keepTopRowWhole() {
    const QScrollBar* rows = verticalScrollBar();
    if (verticalScrollMode() != ScrollPerItem || rows->maximum() <= 0 ||
        rows->value() != rows->maximum())
        return;
    const int top = verticalHeader()->sectionPosition(rows->value());
    if (verticalHeader()->offset() == top)
        return;
    verticalHeader()->setOffset(top);
    viewport()->update();
}

void TCustomSortListView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    drawCurrentRowFocus();
}

void TCustomSortListView::drawCurrentRowFocus() {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !(hasFocus() || viewport()->hasFocus()))
        return;
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.state |= QStyle::State_KeyboardFocusChange;
    const bool selected = selectionModel() && selectionModel()->isSelected(current);
    focus.backgroundColor = palette().color(selected ? QPalette::Highlight : QPalette::Base);
    focus.rect = QRect(-horizontalOffset(), rowViewportPosition(current.row()), header_->length(),
                       rowHeight(current.row()));
    QPainter painter(viewport());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}
