/*
 * Keeps the state of the open address book's list: the rows collected from the address table, a
 * bit array mirroring the Qt selection model, the row the record editor steps through, the visible
 * columns and the sender list. RefreshList drives a rebuild. collectRows picks a filter's own
 * rows, a filtered index walk or a deferred unfiltered walk, and the model swaps them in through
 * replaceRows. Reads go through a shared cursor that Cursor recreates whenever the data module's
 * table object changes. A file-scope QPointer holds the installed book and reads as null once that
 * book is destroyed.
 */
#include "common/data/open_book.h"

#include "base/cp932_codec.h"
#include "common/data/address_record_mapper.h"
#include "common/data/data_module.h"
#include "common/data/open_book_model.h"
#include "common/data/sender_record_mapper.h"
#include "common/data/table_definitions.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QScopedValueRollback>
#include <algorithm>
#include <climits>
#include <exception>

namespace {

QPointer<TOpenBook> installedBook;

} // namespace

TOpenBook* openBook() {
    return installedBook.data();
}

TOpenBook* setOpenBook(TOpenBook* book) {
    TOpenBook* previous = installedBook.data();
    installedBook = book;
    return previous;
}

// Selection changes reach selected_ only through mirrorSelection. The visible columns are derived
// from the default settings so the model has columns before any rebuild.
TOpenBook::TOpenBook(QObject* parent) : QObject(parent) {
    model_ = new TOpenBookModel(*this);
    model_->setParent(this);
    selection_ = new QItemSelectionModel(model_, this);
    connect(selection_, &QItemSelectionModel::selectionChanged, this, &TOpenBook::mirrorSelection);
    columns_ = TListColumns::DefaultColumns();
    takeVisibleColumns();
}

TOpenBook::~TOpenBook() = default;

QAbstractItemModel* TOpenBook::model() const {
    return model_;
}

bool TOpenBook::IsOpen() const {
    // Each link is tested in turn, so a missing data module or table reads as closed instead of
    // being dereferenced.
    return DMZelmot215 && DMZelmot215->AdrsTable && DMZelmot215->AdrsTable->isOpen();
}

TableCursor* TOpenBook::Cursor() {
    if (!IsOpen()) {
        cursor_.reset();
        return nullptr;
    }
    // Comparing the table's address catches a table object replaced under the same data module;
    // the old cursor would still point at the previous table.
    if (!cursor_ || &cursor_->table() != DMZelmot215->AdrsTable.get())
        cursor_ = std::make_unique<TableCursor>(*DMZelmot215->AdrsTable);
    return cursor_.get();
}

void TOpenBook::ForgetRows() {
    // The cursor goes first so nothing reads the closing table. rebuilding_ keeps the clear below
    // from being mirrored as a user's selection.
    cursor_.reset();
    const QScopedValueRollback rebuilding(rebuilding_, true);
    selection_->clear();
    model_->replaceRows(0, [this] {
        rows_ = {};
        rowsOrder_ = {};
        selected_.clear();
        currentRow_ = -1;
        firstSelectedSeen_ = -1;
    });
}

void TOpenBook::NotifyBookSwitched() {
    emit bookSwitched();
}

// selected_ may be empty or shorter than the rows (a new book, or before the first rebuild), so
// rows beyond it read as unselected.
bool TOpenBook::IsRowSelected(int Index) const {
    return Index >= 0 && Index < selected_.size() && selected_.testBit(Index);
}

std::int32_t TOpenBook::GetRowRecNo(int Index) const {
    return rows_.At(Index);
}

int TOpenBook::GetFirstSelectedRow() const {
    for (int row = 0; row < selected_.size(); ++row)
        if (selected_.testBit(row))
            return row;
    return -1;
}

int TOpenBook::GetLastSelectedRow() const {
    // The count skips the backward scan when nothing is selected.
    if (GetSelCount() == 0)
        return -1;
    for (int row = static_cast<int>(selected_.size()) - 1; row >= 0; --row)
        if (selected_.testBit(row))
            return row;
    return -1;
}

QList<int> TOpenBook::SelectedRows() const {
    QList<int> rows;
    rows.reserve(GetSelCount());
    for (int row = 0; row < selected_.size(); ++row)
        if (selected_.testBit(row))
            rows << row;
    return rows;
}

int TOpenBook::FindRowByRecNo(std::int32_t RecNo) const {
    return rows_.Find(RecNo);
}

int TOpenBook::GetFocusedRow() const {
    const QModelIndex current = selection_->currentIndex();
    // The current index can outlive a shrink of the rows, so rows at or past the count read as
    // none.
    return current.isValid() && current.row() < GetRowCount() ? current.row() : -1;
}

void TOpenBook::SetRowSelected(int Index, bool Selected) {
    if (Index < 0 || Index >= GetRowCount())
        return;
    const QModelIndex index = model_->index(Index, 0);
    // Selecting also moves the current index, so GetFocusedRow follows the row last selected;
    // deselecting leaves the current index where it was.
    if (Selected)
        selection_->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    else
        selection_->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void TOpenBook::SelectRow(int Index, bool Exclusive, bool MakeVisible) {
    if (GetRowCount() == 0) {
        // Reset so that the first selection once rows exist again emits listChanged.
        firstSelectedSeen_ = -1;
        return;
    }
    // Index -3 selects row 0; Index 500 with 120 rows selects row 119.
    const int row = std::clamp(Index, 0, GetRowCount() - 1);
    if (Exclusive)
        selection_->clearSelection();
    SetRowSelected(row, true);
    if (MakeVisible)
        emit rowToShow(row);
}

void TOpenBook::mirrorSelection(const QItemSelection& selected, const QItemSelection& deselected) {
    // Changes the selection model makes during a rebuild or ForgetRows are not mirrored; the
    // rebuild sizes selected_ itself.
    if (rebuilding_)
        return;
    // A row count that changed since selected_ was sized restarts it with every bit clear,
    // dropping earlier marks.
    if (selected_.size() != GetRowCount())
        selected_ = QBitArray(GetRowCount());
    auto mark = [this](const QItemSelection& ranges, bool value) {
        for (const QItemSelectionRange& range : ranges)
            for (int row = std::max(range.top(), 0);
                 row <= range.bottom() && row < selected_.size(); ++row)
                selected_.setBit(row, value);
    };
    // Deselected ranges go first, so a row named in both ends up selected.
    mark(deselected, false);
    mark(selected, true);
    emit selectionChanged();
    // An empty selection leaves firstSelectedSeen_ as it was. So after row 2 is deselected and
    // selected again, first is still 2 and no listChanged follows. Selecting row 5 while row 2
    // stays selected emits nothing either.
    if (GetSelCount() == 0)
        return;
    if (const int first = GetFirstSelectedRow(); first != firstSelectedSeen_) {
        firstSelectedSeen_ = first;
        emit listChanged();
    }
}

void TOpenBook::SetOrder(int SortType, bool SortDir) {
    // Clamped to 0..SortOrderCount-1 because collectRows indexes SortOrders with it.
    sortType_ = std::clamp(SortType, 0, SortOrderCount - 1);
    sortDir_ = SortDir;
}

void TOpenBook::SetViewGroup(int Group) {
    // An unknown group falls back to group 0, not to the nearest valid one.
    viewGroup_ = Group >= 0 && Group < GroupComboCount ? Group : 0;
}

void TOpenBook::SetRowFilter(TBookRowFilterFactory Factory) {
    filterFactory_ = std::move(Factory);
}

void TOpenBook::RefreshList(bool RebuildColumns, bool ReloadRows, std::int32_t KeepRecNo) {
    // The current row's record wins. With no current row At(-1) gives -1, and KeepRecNo is used.
    const std::int32_t current = GetRowRecNo(currentRow_);
    rebuildRows(RebuildColumns, ReloadRows, current >= 0 ? current : KeepRecNo);
    if (RebuildColumns)
        emit columnsChanged();
    emit rowsChanged();
}

void TOpenBook::rebuildRows(bool rebuildColumns, bool reloadRows, std::int32_t keepRecNo) {
    const QScopedValueRollback rebuilding(rebuilding_, true);
    // Cleared while the old rows are still shown, so that no selected row follows its record.
    selection_->clear();
    if (rebuildColumns) {
        model_->beginColumnsRebuild();
        takeVisibleColumns();
        model_->endColumnsRebuild();
    }
    // Starts from a copy of the current rows, so a columns-only rebuild keeps them while still
    // clearing the selection; a closed table empties the list whatever was asked.
    TCollectedRows next{rows_, rowsOrder_, currentRow_};
    if (!Cursor())
        next = {};
    else if (reloadRows)
        next = collectRows(keepRecNo);
    model_->replaceRows(next.Rows.Count(), [&] {
        rows_ = std::move(next.Rows);
        rowsOrder_ = next.Order;
        currentRow_ = next.CurrentRow;
        // Resized to the new count so IsRowSelected and mirrorSelection agree with the rows.
        // firstSelectedSeen_ is reset so the first selection after the rebuild emits listChanged.
        selected_ = QBitArray(GetRowCount());
        firstSelectedSeen_ = -1;
    });
}

// The rows are collected through a cursor of their own: the book's cursor has read the shown
// columns, which a walk over it would fetch for every record from the table, not the index.
TOpenBook::TCollectedRows TOpenBook::collectRows(std::int32_t keepRecNo) const {
    TableCursor cursor(*DMZelmot215->AdrsTable);
    std::unique_ptr<TBookRowFilter> filter = filterFactory_ ? filterFactory_() : nullptr;
    // A filter that passes everything is dropped, so the unfiltered path is taken; it reads only
    // rowids and can defer most of them.
    if (filter && filter->PassesAll())
        filter.reset();
    if (filter) {
        // Rows of the filter's own order keep a default TRowsOrder with FollowsIndex false, so
        // TListRowWalker looks up each of them instead of walking.
        if (auto rows = filter->CollectRows(cursor)) {
            TCollectedRows collected{TListRows({rows->begin(), rows->end()}), {}, -1};
            collected.CurrentRow = collected.Rows.Find(keepRecNo);
            return collected;
        }
    }
    // Every other case follows the chosen sort's index, recorded with FollowsIndex true so a
    // walker may step along it.
    TCollectedRows collected{{}, {SortOrders[sortType_].IndexName, sortDir_, true}, -1};
    cursor.setIndexName(collected.Order.IndexName);
    collected.Rows = filter ? walkIndex(cursor, *filter) : walkEveryRecord(cursor, collected.Order);
    // A keepRecNo of -1 returns at once. Otherwise deferred rows are walked in full only when the
    // record is not among the first rows.
    collected.CurrentRow = collected.Rows.Find(keepRecNo);
    return collected;
}

// The record number is the table's rowid: taken with each row, it needs no field read. The rows
// grow as they come: counting the records first would read a whole index once more.
TListRows TOpenBook::walkIndex(TableCursor& cursor, TBookRowFilter& filter) const {
    QVector<std::int32_t> rows;
    auto take = [&] {
        if (filter.Matches(cursor))
            rows << static_cast<std::int32_t>(cursor.rowid());
    };
    // sortDir_ holds the same direction stored in collected.Order: true walks first to last, false
    // last to first.
    if (sortDir_) {
        for (cursor.first(); !cursor.eof(); cursor.next())
            take();
    } else {
        for (cursor.last(); !cursor.bof(); cursor.prior())
            take();
    }
    return TListRows(std::move(rows));
}

// The first rows, and the count of the records only when there are more of them; the rest
// walks the index again from its start when asked for, once the book's table is open again if
// it was closed in between.
TListRows TOpenBook::walkEveryRecord(TableCursor& cursor, const TRowsOrder& order) const {
    const std::vector<std::int64_t> first =
        cursor.rowidsInOrder(order.Ascending, FirstRowsCollected);
    QVector<std::int32_t> rows(first.begin(), first.end());
    // Fewer rowids than asked means the index ended: 300 records give 300 rows and nothing is
    // deferred. With exactly 1024 records the clamped count is 1024 too, and the TListRows
    // constructor drops the walk.
    if (first.size() < static_cast<std::size_t>(FirstRowsCollected))
        return TListRows(std::move(rows));
    // Records another user deleted since the first rows were read leave the rows held whole.
    const auto count = static_cast<int>(
        std::clamp<std::int64_t>(cursor.recordCount(), FirstRowsCollected, INT_MAX));
    // The walk captures this and a copy of the order, not the cursor here, which is gone by then.
    // It reads whatever table the book has open when called.
    return TListRows(std::move(rows), count, [this, order] { return rowidsInOrder(order); });
}

std::optional<std::vector<std::int64_t>> TOpenBook::rowidsInOrder(const TRowsOrder& order) const {
    // Nothing, not an empty list: TListRows then keeps the walk and tries again on the next ask.
    if (!IsOpen())
        return std::nullopt;
    TableCursor cursor(*DMZelmot215->AdrsTable);
    cursor.setIndexName(order.IndexName);
    return cursor.rowidsInOrder(order.Ascending);
}

void TOpenBook::SetCurrentRow(int Row) {
    if (Row >= -1 && Row < GetRowCount())
        currentRow_ = Row;
}

bool TOpenBook::IsAtFirstRow() const {
    // A current row of -1 counts as being at the first row.
    return GetRowCount() == 0 || currentRow_ <= 0;
}

bool TOpenBook::IsAtLastRow() const {
    // With a current row of -1 this is false (unless there are no rows), so ReadNextRecord reads
    // row 0.
    return GetRowCount() == 0 || currentRow_ >= GetRowCount() - 1;
}

TBookRead TOpenBook::ReadRecord(std::int32_t RecNo, TAddressRecord& Record) {
    TableCursor* cursor = Cursor();
    // findKey moves the shared cursor, which Cursor may have just recreated for a replaced table.
    if (!cursor || !cursor->findKey({TableValue(RecNo)}))
        return TBookRead::NotFound;
    Record = ReadAddressRecord(*cursor);
    // ReadRowRecord sets the row again after this; a read by RecNo alone leaves no current row.
    currentRow_ = -1;
    return TBookRead::Read;
}

TBookRead TOpenBook::ReadRowRecord(int Row, TAddressRecord& Record) {
    if (Row < 0 || Row >= GetRowCount())
        return TBookRead::NoRow;
    const std::int32_t recNo = GetRowRecNo(Row);
    // A -1 here is a row TListRows padded when the walk brought fewer records than announced, or
    // could not read the table.
    if (recNo == -1)
        return TBookRead::RowWithoutRecord;
    if (const TBookRead read = ReadRecord(recNo, Record); read != TBookRead::Read)
        return read;
    currentRow_ = Row;
    // Exclusive and made visible, so the list view follows the record editor's position.
    SelectRow(Row, true, true);
    return TBookRead::Read;
}

TBookRead TOpenBook::ReadFirstRecord(TAddressRecord& Record) {
    return ReadRowRecord(0, Record);
}

TBookRead TOpenBook::ReadPriorRecord(TAddressRecord& Record) {
    return IsAtFirstRow() ? TBookRead::NoRow : ReadRowRecord(currentRow_ - 1, Record);
}

TBookRead TOpenBook::ReadNextRecord(TAddressRecord& Record) {
    return IsAtLastRow() ? TBookRead::NoRow : ReadRowRecord(currentRow_ + 1, Record);
}

TBookRead TOpenBook::ReadLastRecord(TAddressRecord& Record) {
    // With no rows this asks for row -1, which ReadRowRecord answers with NoRow.
    return ReadRowRecord(GetRowCount() - 1, Record);
}

std::optional<std::int32_t> TOpenBook::GetPrintTarget(std::int32_t RecNo) {
    TableCursor* cursor = Cursor();
    if (!cursor || !cursor->findKey({TableValue(RecNo)}))
        return std::nullopt;
    return adrsField(*cursor, AdrsField::PrintTarget).asInteger();
}

void TOpenBook::SetColumns(const TColumnSettings& Columns) {
    columns_ = Columns;
}

void TOpenBook::takeVisibleColumns() {
    // Rebuilt in settings order, so hidden columns leave no gap: with settings 0, 3 and 7 visible,
    // GetColumnId(1) reads setting 3's TableIndex.
    visibleColumns_.clear();
    for (int i = 0; i < ColumnCount; ++i)
        if (columns_[i].Visible)
            visibleColumns_ << i;
}

int TOpenBook::GetColumnId(int Index) const {
    if (Index < 0 || Index >= GetColumnCount())
        return -1;
    return columns_[visibleColumns_[Index]].TableIndex;
}

void TOpenBook::LoadSenderList() {
    senders_.clear();
    // With no data module or no sender table the list stays empty, yet sendersChanged still fires
    // so listeners show none.
    if (DMZelmot215) {
        const SenderTableUse senders;
        if (senders.table()) {
            TableCursor cursor(*senders.table());
            for (cursor.first(); !cursor.eof(); cursor.next())
                senders_ << TSenderEntry{
                    toWide(senderField(cursor, SenderField::Title).asString().trimmed()),
                    senderField(cursor, SenderField::RecNo).asInteger()};
        }
    }
    emit sendersChanged();
}

QString TOpenBook::GetSenderTitle(int Index) const {
    return Index >= 0 && Index < GetSenderCount() ? senders_[Index].Title : QString();
}

std::int32_t TOpenBook::GetSenderRecNo(int Index) const {
    return Index >= 0 && Index < GetSenderCount() ? senders_[Index].RecNo : -1;
}

void TOpenBook::SetRecordSender(std::int32_t RecNo, std::int32_t SenderRecNo) {
    if (TableCursor* cursor = Cursor(); cursor && cursor->findKey({TableValue(RecNo)})) {
        std::exception_ptr refused;
        try {
            cursor->edit();
            adrsField(*cursor, AdrsField::Sender).setInteger(SenderRecNo);
            cursor->post();
        } catch (const std::exception&) {
            // The edit is cancelled inside the handler so it does not stay open. The error is held
            // until FlushAfterPost has run, which therefore follows a refused write as well as a
            // posted one.
            cursor->cancel();
            refused = std::current_exception();
        }
        TDMZelmot215::FlushAfterPost(*cursor);
        if (refused)
            std::rethrow_exception(refused);
    }
    // Only the current row's record is announced; setting another record's sender emits nothing.
    if (GetRowRecNo(currentRow_) == RecNo)
        emit recordSenderSet(RecNo, SenderRecNo);
}

void TOpenBook::NotifyRecordsUpdated(const QVector<std::int32_t>& RecNos) {
    emit recordsUpdated(RecNos);
}

void TOpenBook::NotifyRecordsDeleted(const QVector<std::int32_t>& RecNos) {
    emit recordsDeleted(RecNos);
}

void TOpenBook::NotifyListChanged() {
    emit listChanged();
}

void TOpenBook::NotifyKeywordNamesChanged() {
    // The model's captions are refreshed before the signal, so listeners read the new names.
    model_->RefreshCaptions();
    emit keywordNamesChanged();
}

void TOpenBook::NotifyProtectMemoNamesChanged() {
    emit protectMemoNamesChanged();
}

void TOpenBook::NotifyGroupNamesChanged() {
    // Cells are refreshed before the signal, so listeners see the model already updated.
    model_->RefreshCells();
    emit groupNamesChanged();
}
