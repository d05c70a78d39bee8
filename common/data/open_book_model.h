#pragma once

#include "common/codecs/machine_keys.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class TOpenBook;
class TableCursor;

// The open book's rows as a list view shows them: one row per shown record, one column per
// visible column. The texts of a row are computed from the table the first time any of its
// cells is asked for and kept until the rows or columns are rebuilt, so a list of any length
// reads only the rows it shows. The symbol column's display text is the mark alone; its whole
// text ("mark,$colour") is the cell's CellTextRole.
class TOpenBookModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int CellTextRole = Qt::UserRole + 1;

    explicit TOpenBookModel(TOpenBook& book);

    // The texts of the row's visible columns, valid until the next call; empty when the row's
    // record cannot be read.
    const QStringList& RowTexts(int Row);
    // Computes the texts of the rows First to Last not computed yet through one walk of the
    // index the rows were collected in (a view asks before it paints them), instead of one
    // search of the table per row.
    void ComputeRows(int First, int Last);
    // How many rows were computed since the model was made.
    int ComputedRowCount() const { return computedRows_; }

    // The widths that fit each visible column's caption and the texts computed so far, in the
    // font given here (the list's) with Gap pixels on either side. They are measured when
    // asked (a divider's double-click), not as each row is shown.
    void SetMeasureFont(const QFont& Font, int Gap);
    QVector<int> FitWidths() const;
    // The captions were renamed (keyword captions): headers and fit widths again.
    void RefreshCaptions();
    // Every shown cell is asked for again (the texts are computed anew).
    void RefreshCells();

    // The tree view asks for the index of every row at each layout of the list: made here
    // without the general form's two calls back for the row and column counts.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    friend class TOpenBook;
    // The book replaces its rows inside Replace, which leaves NewCount rows. The columns and
    // their widths stay. The same number of rows is announced as a new order of the rows (a
    // view keeps its scroll bars; whatever holds a row follows its record); any other as every
    // row removed and the new ones inserted.
    void replaceRows(int NewCount, const std::function<void()>& Replace);
    void beginColumnsRebuild();
    void endColumnsRebuild();

    void reorderRows(const std::function<void()>& replace);
    std::unordered_map<std::int32_t, int>
    firstRowsOf(const std::vector<std::int32_t>& recNos) const;
    void computeRow(int row);
    void fillTexts(int row, TableCursor& record, QStringList& texts);
    void forgetTexts();
    int alignment(int column) const;

    TOpenBook& book_;
    int shownRows_ = 0;
    int shownColumns_ = 0;
    // Only the rows shown so far, so that a rebuild of any length allocates nothing per row.
    QHash<int, QStringList> texts_;
    // Read once for the rows computed since the last rebuild, not for each protected cell.
    TFieldKeyReader fieldKey_;
    QFont font_;
    int gap_ = 0;
    int computedRows_ = 0;
};
