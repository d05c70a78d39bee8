#pragma once

#include "common/controls/sort_state.h"

#include <QTableView>
#include <cstdint>
#include <functional>

// The events of the sortable list view. Sender is the view; Column is a logical column index.
using TSortChangeEvent =
    std::function<void(QObject* Sender, std::int32_t OldIndex, std::int32_t NewIndex)>;
using TDividerDblClickEvent = std::function<void(QObject* Sender, int Column)>;
using TDividerMouseDown = std::function<void(QObject* Sender, int Column)>;
using TDividerMouseUp = std::function<void(QObject* Sender, int Column)>;
using TColumnWidthChangeEvent = std::function<void(QObject* Sender, int Column, int NewWidth)>;
using TColumnWidthChangingEvent =
    std::function<void(QObject* Sender, int Column, int NewWidth, bool& AllowChange)>;
using TLVColumnClickEvent = std::function<void(QObject* Sender, int Column)>;

// A report-style list view that remembers a sort column and direction, shows the direction as
// the header's sort indicator and tells its owner when they change. It orders nothing itself:
// the owner sorts its data. It also reports divider drags, divider double-clicks and column
// width changes, and lets the owner refuse a width change made outside a drag.
//
// Rows are selected whole, one at a time unless the owner widens the selection mode. Any model
// can be shown; owner-data lists use RecordNumberModel. Every event is called only when
// assigned.
class TCustomSortListView : public QTableView {
    Q_OBJECT

public:
    explicit TCustomSortListView(QWidget* parent = nullptr);

    // The column header.
    QHeaderView* header() const;

    bool ShowDragImage() const { return showDragImage_; }
    virtual void SetShowDragImage(bool Value);
    std::int32_t SortIndex() const { return sortState_.SortIndex(); }
    virtual void SetSortIndex(std::int32_t Value);
    TSortDir SortDir() const { return sortState_.SortDir(); }
    virtual void SetSortDir(TSortDir Value);
    TSortDirs SortDirs() const { return sortState_.SortDirs(); }
    virtual void SetSortDirs(TSortDirs Value);

    // Whether header clicks are taken at all (the list view's column-click switch).
    bool ColumnClick() const;
    void SetColumnClick(bool Value);

    TColumnWidthChangeEvent OnColumnWidthChange;
    TColumnWidthChangingEvent OnColumnWidthChanging;
    TDividerDblClickEvent OnDividerDblClick;
    TDividerMouseDown OnDividerMouseDown;
    TDividerMouseUp OnDividerMouseUp;
    TSortChangeEvent OnSortChange;
    // The ordinary column-click event; it follows the sort handling of every click.
    TLVColumnClickEvent OnColumnClick;

protected:
    // Without ShowDragImage a drag shows no picture of the dragged rows.
    void startDrag(Qt::DropActions supportedActions) override;
    // The keys of a report list: Home and End go to the first and last row, Left and Right
    // scroll the columns.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    class DividerHeader;

    void ColClick(int column);
    void dividerBeginTrack(int column);
    void dividerTrack(int column);
    void dividerEndTrack(int column);
    void dividerDoubleClick(int column);
    void sectionResized(int column, int oldWidth, int newWidth);
    void restoreWidth(int column, int width);
    void reportSortChange(const std::optional<SortChange>& change);
    void UpdateColumns();
    void fitRowHeight();
    void keepTopRowWhole();
    void drawCurrentRowFocus();

    DividerHeader* header_;
    SortState sortState_;
    bool showDragImage_ = false;
    // The column's width when a divider drag began; -1 while no drag is in progress.
    int TrackWidth = -1;
    bool restoringWidth_ = false;
};

// The list view on the standard and on the Unicode list of the original toolkit; Qt's views
// hold Unicode text either way, so all names share the one implementation.
using TSortListView = TCustomSortListView;
using TTntCustomSortListView = TCustomSortListView;
using TTntSortListView = TCustomSortListView;
