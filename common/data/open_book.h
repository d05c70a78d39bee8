#pragma once

#include "common/data/list_columns.h"
#include "common/data/list_row_walker.h"
#include "common/data/list_rows.h"

#include <QBitArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractItemModel;
class QItemSelection;
class QItemSelectionModel;
class TableCursor;
class TOpenBookModel;
struct TAddressRecord;

// One sender of Sender.DB as the book offers it to the print editors and the record editor.
struct TSenderEntry {
    QString Title;
    std::int32_t RecNo = 0;
};

// Which records of the table the book shows besides its order: the group choice and the
// narrowing conditions, or the duplicate view. The address-book program supplies one for each
// rebuild of the rows; without one every record is shown.
class TBookRowFilter {
public:
    virtual ~TBookRowFilter() = default;
    // Whether the cursor's current record is shown, asked once per record in the order's walk.
    virtual bool Matches(TableCursor& cursor) = 0;
    // Whether every record is shown: the walk then only lists the index's rowids.
    virtual bool PassesAll() const { return false; }
    // Rows in an order of their own (the duplicate view) in place of the order's walk; nothing
    // when the walk decides.
    virtual std::optional<std::vector<std::int32_t>> CollectRows(TableCursor& /*cursor*/) {
        return std::nullopt;
    }
};
using TBookRowFilterFactory = std::function<std::unique_ptr<TBookRowFilter>()>;

// How a read of a row's or a record's data ended; the callers word the failures.
enum class TBookRead {
    Read,
    // No such row (outside the rows, or before the first and past the last when walking).
    NoRow,
    // The row holds no record (a damaged row number).
    RowWithoutRecord,
    // The record is not in the table (deleted by another user, the table closed).
    NotFound,
};

// The address book the program has open: the book's table and its cursor, the rows in the
// current order and filter, the selection, the row the record editor walks, the visible
// columns, the senders, and the notices every window that works on the book connects to.
// Rows count from 0 in display order; an index outside its list gives the neutral answer
// (-1, false, empty, nothing done). The main form owns it; the list window shows it through
// its item model and selection model, and no window needs another window to reach it.
class TOpenBook : public QObject {
    Q_OBJECT
public:
    static constexpr const char* ReadFailedMessage = "アドレス帳が読み出せませんでした  ";
    static constexpr const char* RowOutOfRangeMessage = "指定したIndexは範囲外です  ";

    explicit TOpenBook(QObject* parent = nullptr);
    ~TOpenBook() override;

    // The view's model: one row per shown record, one column per visible column, cell texts
    // computed when first asked and cached until the next rebuild.
    QAbstractItemModel* model() const;
    TOpenBookModel& listModel() const { return *model_; }
    // The selection, shared by the list view; changes from either side are the book's.
    QItemSelectionModel* selectionModel() const { return selection_; }

    // Whether a book's address table is open.
    bool IsOpen() const;
    // The shared cursor of the open book's table (created on first use); null while no book is
    // open. Reading it moves nobody else's position.
    TableCursor* Cursor();
    // Before the book's table closes: no rows, no cursor, nothing read any more.
    void ForgetRows();
    // After another book or data folder was opened (the table object was replaced).
    void NotifyBookSwitched();

    // Rows. A plain order of every record holds its first rows at once (more than a window shows
    // on any screen, so that paging a little reads nothing more) and collects the rest when
    // anything asks beyond them (TListRows).
    static constexpr int FirstRowsCollected = 1024;
    int GetRowCount() const { return rows_.Count(); }
    int GetSelCount() const { return static_cast<int>(selected_.count(true)); }
    bool IsRowSelected(int Index) const;
    std::int32_t GetRowRecNo(int Index) const;
    int GetFirstSelectedRow() const;
    int GetLastSelectedRow() const;
    // The selected rows in ascending order.
    QList<int> SelectedRows() const;
    // The lowest row showing RecNo; -1 for a negative RecNo or one not shown.
    int FindRowByRecNo(std::int32_t RecNo) const;
    // Every row's record number.
    const QVector<std::int32_t>& Rows() const { return rows_.All(); }
    // The record numbers of the rows up to and including Row at least, for a reader of a few.
    const QVector<std::int32_t>& RowsThrough(int Row) const { return rows_.Through(Row); }
    // The index and direction the rows were collected in (the order set since takes effect at
    // the next rebuild), so that a walk of that index meets them one after the other.
    const TRowsOrder& RowsOrder() const { return rowsOrder_; }
    // The focused row of the selection, -1 for none.
    int GetFocusedRow() const;
    void SetRowSelected(int Index, bool Selected);
    // Selects the row (exclusive: every other row is deselected first; make visible: the views
    // scroll it into view). An index below 0 counts as 0 and one past the end as the last row;
    // with no rows nothing is selected.
    void SelectRow(int Index, bool Exclusive, bool MakeVisible);

    // The order, the group and the filter of the rows; each takes effect at the next rebuild.
    int SortType() const { return sortType_; }
    bool SortDir() const { return sortDir_; }
    void SetOrder(int SortType, bool SortDir);
    int ViewGroup() const { return viewGroup_; }
    void SetViewGroup(int Group);
    void SetRowFilter(TBookRowFilterFactory Factory);
    // Rebuilds the rows from the table in the current order and filter (ReloadRows), keeping the
    // current row on the record it showed (or KeepRecNo when it showed none); the selection is
    // cleared and every cell computed anew. With RebuildColumns the visible columns are taken
    // again from Columns().
    void RefreshList(bool RebuildColumns = false, bool ReloadRows = true,
                     std::int32_t KeepRecNo = -1);

    // The row the record editor walks (-1 none).
    int CurrentRow() const { return currentRow_; }
    // Ignored unless -1 <= Row < GetRowCount().
    void SetCurrentRow(int Row);
    bool IsAtFirstRow() const;
    bool IsAtLastRow() const;
    // Reads a record by its RecNo, also one the rows do not show; the current row is then none.
    TBookRead ReadRecord(std::int32_t RecNo, TAddressRecord& Record);
    // Reads the row's record; on success the row becomes current and is selected alone.
    TBookRead ReadRowRecord(int Row, TAddressRecord& Record);
    TBookRead ReadFirstRecord(TAddressRecord& Record);
    TBookRead ReadPriorRecord(TAddressRecord& Record);
    TBookRead ReadNextRecord(TAddressRecord& Record);
    TBookRead ReadLastRecord(TAddressRecord& Record);
    // The record's print mark; nothing when it is not found.
    std::optional<std::int32_t> GetPrintTarget(std::int32_t RecNo);

    // Columns: all 50 settings in display order, and the visible ones.
    const TColumnSettings& Columns() const { return columns_; }
    void SetColumns(const TColumnSettings& Columns);
    // Indexes into Columns() of the visible columns, in display order.
    const QVector<int>& VisibleColumns() const { return visibleColumns_; }
    int GetColumnCount() const { return static_cast<int>(visibleColumns_.size()); }
    // The column id 0 to 49 of a visible column in display order, -1 outside.
    int GetColumnId(int Index) const;

    // Senders (title and RecNo, in RecNo order).
    void LoadSenderList();
    int GetSenderCount() const { return static_cast<int>(senders_.size()); }
    // The trimmed title, empty outside the list.
    QString GetSenderTitle(int Index) const;
    std::int32_t GetSenderRecNo(int Index) const;
    // Writes the address record's sender and posts it. A write the table refuses (a full disc,
    // a record another user holds) is cancelled and its ETableError passes on: the record keeps
    // its sender and nobody hears of the new one.
    void SetRecordSender(std::int32_t RecNo, std::int32_t SenderRecNo);

    // What the windows that changed the book report, passed on as the signals below.
    void NotifyRecordsUpdated(const QVector<std::int32_t>& RecNos);
    void NotifyRecordsDeleted(const QVector<std::int32_t>& RecNos);
    // The rows were narrowed, their order, group or duplicate view changed, or a batch change
    // wrote them.
    void NotifyListChanged();
    void NotifyKeywordNamesChanged();
    void NotifyProtectMemoNamesChanged();
    void NotifyGroupNamesChanged();

signals:
    // The rows were rebuilt (count, order or filter may differ); the selection is empty.
    void rowsChanged();
    // The selection changed (also the count of selected rows).
    void selectionChanged();
    // The first selected row changed while a row is selected, or NotifyListChanged was called:
    // the print editors refill their frames.
    void listChanged();
    void recordsUpdated(const QVector<std::int32_t>& RecNos);
    void recordsDeleted(const QVector<std::int32_t>& RecNos);
    // Another book (or data folder) is open now.
    void bookSwitched();
    // The visible columns or their order changed.
    void columnsChanged();
    void keywordNamesChanged();
    void protectMemoNamesChanged();
    void groupNamesChanged();
    // The sender list was reloaded.
    void sendersChanged();
    // The sender of the record that is the current row was set.
    void recordSenderSet(std::int32_t RecNo, std::int32_t SenderRecNo);
    // SelectRow asked the views to scroll this row into view.
    void rowToShow(int Row);

private:
    struct TCollectedRows {
        TListRows Rows;
        TRowsOrder Order;
        // The row of the record to keep current, -1 for none.
        int CurrentRow = -1;
    };

    void rebuildRows(bool rebuildColumns, bool reloadRows, std::int32_t keepRecNo);
    TCollectedRows collectRows(std::int32_t keepRecNo) const;
    TListRows walkIndex(TableCursor& cursor, TBookRowFilter& filter) const;
    TListRows walkEveryRecord(TableCursor& cursor, const TRowsOrder& order) const;
    std::optional<std::vector<std::int64_t>> rowidsInOrder(const TRowsOrder& order) const;
    void takeVisibleColumns();
    void mirrorSelection(const QItemSelection& selected, const QItemSelection& deselected);

    TOpenBookModel* model_ = nullptr;
    QItemSelectionModel* selection_ = nullptr;
    std::unique_ptr<TableCursor> cursor_;
    TListRows rows_;
    TRowsOrder rowsOrder_;
    QBitArray selected_;
    // While the rows are rebuilt the selection model's own changes are not the user's.
    bool rebuilding_ = false;
    int firstSelectedSeen_ = -1;
    int currentRow_ = -1;
    int sortType_ = 0;
    bool sortDir_ = true;
    int viewGroup_ = 0;
    TBookRowFilterFactory filterFactory_;
    TColumnSettings columns_{};
    QVector<int> visibleColumns_;
    QVector<TSenderEntry> senders_;
};

// The book the main form has open, else null (windows opened from elsewhere find it here).
TOpenBook* openBook();
// The main form installs its book (nullptr when it goes); returns the previous one.
TOpenBook* setOpenBook(TOpenBook* book);
