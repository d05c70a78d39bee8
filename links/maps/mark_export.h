#pragma once

#include "common/controls/record_range_rules.h"

#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;
class TRecordRangeBox;

// The rows of the address-book list as the map-mark export reads them.
class TMarkExportRows : public TRecordRangeRows {
public:
    // The RecNo of a row, -1 outside the list.
    virtual std::int32_t GetRowRecNo(int Row) const = 0;

protected:
    ~TMarkExportRows() = default;
};

// The modeless map-mark export of the address-book window ("マークファイルの出力"): the marks
// of the chosen rows' records with a position go into an AtlasMate mark file. It frees itself
// when closed or when its owner goes.
class TMarkExport : public QDialog {
    Q_OBJECT
public:
    explicit TMarkExport(const TMarkExportRows& Rows, QWidget* owner = nullptr);
    ~TMarkExport() override;

    TRecordRangeBox* grpRange;
    QLabel* lblDataCount;
    QProgressBar* pgbarExport;
    QPushButton* btnExport;
    QPushButton* btnClose;

    // The list's rows or selection changed: a new number of rows resets the range to all rows;
    // the count is recomputed.
    void UpdateDataCount();
    void btnExportClick();

protected:
    void changeEvent(QEvent* event) override;

private:
    void LoadSettings();
    void SaveSettings(const QString& FileName);
    void SavePosition();
    void ShowCount();
    int message(const QString& text, unsigned flags);

    const TMarkExportRows& rows_;
    QString file_;
};
