/*
 * Serves a Qt table model whose rows are record numbers and whose cell texts come on demand from
 * the OnData callback, so the model itself stores no cell text. setColumns resets the whole model,
 * while setRecordNumbers removes the old rows and inserts the new ones. RefreshRows emits
 * dataChanged over every cell so attached views ask OnData again. Cells and headers both take
 * their alignment from columnAlignment, so a column's header and its cells align alike.
 */
#include "common/controls/record_number_model.h"

RecordNumberModel::RecordNumberModel(QObject* parent) : QAbstractTableModel(parent) {}

void RecordNumberModel::setColumns(const QList<ViewColumn>& columns) {
    beginResetModel();
    columns_ = columns;
    endResetModel();
}

// Rows go and come as rows, not as a reset, so the columns and their widths stay.
void RecordNumberModel::setRecordNumbers(const QList<std::int32_t>& recordNumbers) {
    if (!recordNumbers_.isEmpty()) {
        // rowCount() still reports the old size here because the list is cleared only between
        // begin and end; with 3 old rows this removes rows 0 to 2.
        beginRemoveRows({}, 0, rowCount() - 1);
        recordNumbers_.clear();
        endRemoveRows();
    }
    if (!recordNumbers.isEmpty()) {
        beginInsertRows({}, 0, static_cast<int>(recordNumbers.size()) - 1);
        recordNumbers_ = recordNumbers;
        endInsertRows();
    }
}

void RecordNumberModel::RefreshRows() {
    // With no rows or no columns there is no cell range: rowCount() - 1 or columnCount() - 1 would
    // be -1, and index(-1, …) is invalid.
    if (recordNumbers_.isEmpty() || columns_.isEmpty())
        return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int RecordNumberModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(recordNumbers_.size());
}

int RecordNumberModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant RecordNumberModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == Qt::DisplayRole)
        return OnData ? OnData(index.row(), index.column()) : QString();
    if (role == Qt::TextAlignmentRole)
        return columnAlignment(index.column());
    return {};
}

QVariant RecordNumberModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return {};
    if (role == Qt::DisplayRole)
        return columns_.at(section).caption;
    if (role == Qt::TextAlignmentRole)
        return columnAlignment(section);
    return {};
}

Qt::ItemFlags RecordNumberModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// Callers pass a checked column: data through checkIndex, headerData through its own bounds test.
QVariant RecordNumberModel::columnAlignment(int column) const {
    // Item delegates read the alignment as a plain integer.
    return static_cast<int>(horizontalQtAlignment(columns_.at(column).alignment) |
                            Qt::AlignVCenter);
}
