#pragma once

#include "common/text/alignment.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

// One column of an owner-data list: its header caption and the alignment of its texts.
struct ViewColumn {
    QString caption;
    TAlignment alignment = TAlignment::taLeftJustify;
};

// The model of an owner-data list view: it holds one record number per row and nothing else.
// The owner computes (and caches, if it likes) the text of a cell when the view asks for it
// through OnData, and forgets its cache when it calls RefreshRows.
class RecordNumberModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using TDataEvent = std::function<QString(int Row, int Column)>;

    explicit RecordNumberModel(QObject* parent = nullptr);

    void setColumns(const QList<ViewColumn>& columns);
    const QList<ViewColumn>& columns() const { return columns_; }

    void setRecordNumbers(const QList<std::int32_t>& recordNumbers);
    const QList<std::int32_t>& recordNumbers() const { return recordNumbers_; }
    std::int32_t recordNumber(int row) const { return recordNumbers_.at(row); }

    // Every shown cell is asked for again.
    void RefreshRows();

    TDataEvent OnData;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QVariant columnAlignment(int column) const;

    QList<ViewColumn> columns_;
    QList<std::int32_t> recordNumbers_;
};
