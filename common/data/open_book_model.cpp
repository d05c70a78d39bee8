/*
 * Serves a list view the open book's rows, one per shown record, and keeps each row's cell texts
 * in texts_ under its row number once they are computed. Texts are filled either one row at a time
 * by a key search (computeRow) or for a range through one walker (ComputeRows). shownRows_ and
 * shownColumns_ change only between Qt's begin and end notifications: replaceRows handles the rows
 * and beginColumnsRebuild/endColumnsRebuild handle the columns. A cached row counts as computed
 * only while its list has shownColumns_ entries, so rows cached before a column change are
 * recomputed when next asked for.
 */
#include "common/data/open_book_model.h"

#include "common/app/program_state.h"
#include "common/data/address_fields.h"
#include "common/data/list_row_walker.h"
#include "common/data/open_book.h"
#include "common/text/alignment.h"
#include "platform/table/table_cursor.h"

#include <QFontMetrics>
#include <algorithm>
#include <optional>
#include <unordered_set>

namespace {

// Center and Right map to their own alignments; Left, and any value the switch does not list, fall
// through to left justification.
TAlignment columnAlignment(const TColumnSetting& setting) {
    switch (ListColumns[setting.TableIndex].Align) {
    case ColumnAlign::Center:
        return TAlignment::taCenter;
    case ColumnAlign::Right:
        return TAlignment::taRightJustify;
    case ColumnAlign::Left:
        break;
    }
    return TAlignment::taLeftJustify;
}

// The symbol column's text is "mark,$colour"; the list shows (and measures) the mark.
QString shownText(const TColumnSetting& setting, const QString& text) {
    // section(',', 0, 0) keeps the text before the first comma, or the whole text when there is no
    // comma.
    return setting.Id == TListColumns::SymbolColumnId ? text.section(',', 0, 0) : text;
}

// A long-lived empty list, so that RowTexts can return a reference for out-of-range rows that
// stays valid.
const QStringList noTexts;

} // namespace

TOpenBookModel::TOpenBookModel(TOpenBook& book) : book_(book) {}

const QStringList& TOpenBookModel::RowTexts(int Row) {
    if (Row < 0 || Row >= shownRows_)
        return noTexts;
    // operator[] inserts an empty list for a row that has not been asked for yet; that list fails
    // the size check below.
    QStringList& texts = texts_[Row];
    // A row whose record could not be read stays empty, so its record is searched for again on
    // every call.
    if (texts.size() != shownColumns_)
        computeRow(Row);
    return texts;
}

// Clamps the range to the shown rows, so -5..1000 over 20 rows covers rows 0..19.
void TOpenBookModel::ComputeRows(int First, int Last) {
    const int first = std::max(First, 0);
    const int last = std::min(Last, shownRows_ - 1);
    TableCursor* cursor = book_.Cursor();
    if (!cursor || first > last)
        return;
    // The walker is built only when the first uncomputed row is found, so a range that is already
    // cached costs no walk.
    std::optional<TListRowWalker> walker;
    for (int row = first; row <= last; ++row) {
        const auto known = texts_.constFind(row);
        if (known != texts_.cend() && known->size() == shownColumns_)
            continue;
        if (!walker)
            walker.emplace(cursor->table(), book_.RowsThrough(last), book_.RowsOrder());
        QStringList& texts = texts_[row];
        texts.clear();
        // When MoveTo fails, the row's list stays empty and a later RowTexts retries it with
        // computeRow.
        if (walker->MoveTo(row))
            fillTexts(row, walker->Cursor(), texts);
    }
}

void TOpenBookModel::computeRow(int row) {
    QStringList& texts = texts_[row];
    texts.clear();
    TableCursor* cursor = book_.Cursor();
    // With no cursor, or no record under the row's RecNo, the list is left empty.
    if (cursor && cursor->findKey({TableValue(book_.GetRowRecNo(row))}))
        fillTexts(row, *cursor, texts);
}

void TOpenBookModel::fillTexts(int row, TableCursor& record, QStringList& texts) {
    // Counts every fill, recomputations included.
    ++computedRows_;
    const ProgramState& state = programState();
    const QVector<int>& visible = book_.VisibleColumns();
    // visible[c] maps a shown column to its setting in the book's columns, so visible must hold at
    // least shownColumns_ entries.
    for (int c = 0; c < shownColumns_; ++c)
        texts << TListColumns::CellText(record, book_.Columns()[visible[c]].Id, row, state,
                                        fieldKey_);
}

void TOpenBookModel::SetMeasureFont(const QFont& Font, int Gap) {
    font_ = Font;
    gap_ = Gap;
}

// Each width is the largest of the caption and every cached text of the column, plus the gap on
// both sides. For example, a caption of 40 px, a longest text of 62 px and a gap of 4 give 70.
// Only rows computed so far are measured.
QVector<int> TOpenBookModel::FitWidths() const {
    const QFontMetrics metrics(font_);
    QVector<int> widths;
    const QVector<int>& visible = book_.VisibleColumns();
    for (int c = 0; c < shownColumns_ && c < visible.size(); ++c) {
        const TColumnSetting& setting = book_.Columns()[visible[c]];
        int width = metrics.horizontalAdvance(TListColumns::ColumnCaption(setting, programState()));
        for (const QStringList& texts : texts_)
            if (c < texts.size())
                width = std::max(width, metrics.horizontalAdvance(shownText(setting, texts[c])));
        widths << width + 2 * gap_;
    }
    return widths;
}

void TOpenBookModel::RefreshCaptions() {
    // With no columns there is no valid section range to announce.
    if (shownColumns_ > 0)
        emit headerDataChanged(Qt::Horizontal, 0, shownColumns_ - 1);
}

void TOpenBookModel::RefreshCells() {
    // The cache is emptied before dataChanged, so the views' requests that follow compute fresh
    // texts.
    forgetTexts();
    if (shownRows_ > 0 && shownColumns_ > 0)
        emit dataChanged(index(0, 0), index(shownRows_ - 1, shownColumns_ - 1));
}

void TOpenBookModel::replaceRows(int NewCount, const std::function<void()>& Replace) {
    // An unchanged, non-zero count takes the reorder path; going from zero rows to zero rows only
    // runs Replace and announces nothing.
    if (NewCount == shownRows_ && NewCount > 0) {
        reorderRows(Replace);
        return;
    }
    if (shownRows_ > 0) {
        beginRemoveRows({}, 0, shownRows_ - 1);
        // shownRows_ changes between begin and end, so rowCount agrees with what the view is being
        // told.
        shownRows_ = 0;
        endRemoveRows();
    }
    // The old rows' texts are dropped before Replace, so none of them can be shown for a new row.
    forgetTexts();
    Replace();
    if (NewCount > 0) {
        beginInsertRows({}, 0, NewCount - 1);
        shownRows_ = NewCount;
        endInsertRows();
    }
}

void TOpenBookModel::reorderRows(const std::function<void()>& replace) {
    emit layoutAboutToBeChanged({}, VerticalSortHint);
    // Every persistent index is turned into its RecNo before Replace, because row numbers mean
    // other records afterwards.
    const QModelIndexList held = persistentIndexList();
    std::vector<std::int32_t> heldRecNos;
    heldRecNos.reserve(static_cast<std::size_t>(held.size()));
    for (const QModelIndex& index : held)
        heldRecNos.push_back(book_.GetRowRecNo(index.row()));
    forgetTexts();
    replace();
    const std::unordered_map<std::int32_t, int> newRows = firstRowsOf(heldRecNos);
    QModelIndexList moved;
    moved.reserve(held.size());
    for (qsizetype i = 0; i < held.size(); ++i) {
        const auto found = newRows.find(heldRecNos[static_cast<std::size_t>(i)]);
        // Each held index moves to the first row of its record and keeps its column. For example,
        // row 3 holding RecNo 17, which now first appears on row 9, becomes index(9, column). A
        // record that is no longer shown gets an invalid index.
        moved << (found != newRows.end() ? index(found->second, held[i].column()) : QModelIndex());
    }
    changePersistentIndexList(held, moved);
    emit layoutChanged({}, VerticalSortHint);
}

// The first row of each of a few records, in one pass over the rows.
std::unordered_map<std::int32_t, int>
TOpenBookModel::firstRowsOf(const std::vector<std::int32_t>& recNos) const {
    std::unordered_map<std::int32_t, int> rows;
    // A set, so duplicate RecNos among the held indexes are looked for only once.
    std::unordered_set<std::int32_t> wanted(recNos.begin(), recNos.end());
    // A row without a record is found in no row.
    wanted.erase(-1);
    // Row by row: the rows not collected yet are collected only when a record is not among
    // those before them.
    for (int row = 0; row < book_.GetRowCount() && rows.size() < wanted.size(); ++row)
        if (const std::int32_t recNo = book_.GetRowRecNo(row); wanted.count(recNo))
            rows.try_emplace(recNo, row);
    return rows;
}

void TOpenBookModel::forgetTexts() {
    texts_.clear();
    // Resets the field key reader together with the cache, so both cover the same computed rows.
    fieldKey_.Forget();
}

void TOpenBookModel::beginColumnsRebuild() {
    beginResetModel();
}

void TOpenBookModel::endColumnsRebuild() {
    // The column count is taken from the book only inside the reset, so views pick up the new
    // count after endResetModel.
    shownColumns_ = book_.GetColumnCount();
    endResetModel();
}

QModelIndex TOpenBookModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || column < 0 || row >= shownRows_ || column >= shownColumns_)
        return {};
    return createIndex(row, column);
}

int TOpenBookModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownRows_;
}

int TOpenBookModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownColumns_;
}

QVariant TOpenBookModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // Alignment is answered without computing the row's texts.
    if (role == Qt::TextAlignmentRole)
        return alignment(index.column());
    if (role != Qt::DisplayRole && role != CellTextRole)
        return {};
    // Computing a row's texts fills the cache; the model's state a view sees stays the same.
    const QStringList& texts = const_cast<TOpenBookModel*>(this)->RowTexts(index.row());
    // An unreadable row's list is empty, so each of its cells shows an empty string.
    if (index.column() >= texts.size())
        return QString();
    const QString& text = texts.at(index.column());
    if (role == CellTextRole)
        return text;
    // DisplayRole passes through shownText, so the symbol column shows only its mark while
    // CellTextRole keeps the whole text.
    return shownText(book_.Columns()[book_.VisibleColumns()[index.column()]], text);
}

QVariant TOpenBookModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // There are no vertical headers.
    if (orientation != Qt::Horizontal || section < 0 || section >= shownColumns_)
        return {};
    if (role == Qt::DisplayRole)
        return TListColumns::ColumnCaption(book_.Columns()[book_.VisibleColumns()[section]],
                                           programState());
    if (role == Qt::TextAlignmentRole)
        return alignment(section);
    return {};
}

Qt::ItemFlags TOpenBookModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

int TOpenBookModel::alignment(int column) const {
    // Item delegates read the alignment as a plain integer.
    const TColumnSetting& setting = book_.Columns()[book_.VisibleColumns()[column]];
    // The column's horizontal alignment is combined with vertical centering.
    return static_cast<int>(horizontalQtAlignment(columnAlignment(setting)) | Qt::AlignVCenter);
}
