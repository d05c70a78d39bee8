#pragma once

#include "common/controls/record_range_rules.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QRadioButton;
class TSpinArrows;

// The record-range group of the text export, the list print and the map-mark export: three
// options (the rows selected in the list, a numeric range, every row shown) and the two range
// edits with their arrows and labels, enabled only while the range is chosen. The chosen
// option's caption is blue. The window shows the count itself: choiceChanged tells it whenever
// the mode or the range changed.
class TRecordRangeBox : public QGroupBox {
    Q_OBJECT

public:
    explicit TRecordRangeBox(const QString& Title, QWidget* parent = nullptr);

    QRadioButton* rbList;
    QRadioButton* rbRange;
    QRadioButton* rbAll;
    QLineEdit* edtRangeBegin;
    TSpinArrows* udRangeBegin;
    QLabel* lblRangeBegin;
    QLineEdit* edtRangeEnd;
    TSpinArrows* udRangeEnd;
    QLabel* lblRangeEnd;

    const TRecordRangeRules& Rules() const { return rules_; }
    // The stored choice, fitted to a list of RowCount rows.
    void Load(int DataSelect, int BeginPos, int EndPos, int RowCount);
    // The address-book window reports its number of rows (see TRecordRangeRules).
    void UpdateDataCount(int RowCount);
    void SetDataSelect(TDataSelect Value);
    void SetRangeBegin(int Value);
    void SetRangeEnd(int Value);
    int TargetCount(const TRecordRangeRows& List) const { return rules_.TargetCount(List); }
    // Where Enter on the first option sends the focus (the next tab stop when none is set).
    void SetListEnterTarget(QWidget* Target) { listEnterTarget_ = Target; }

signals:
    void choiceChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rbDataSelectClick(TDataSelect Value);
    void showRange();
    void enableRangeControls();
    // Takes the edit's text; true when the range changed.
    bool takeEditText(QLineEdit* edit);
    void stepEdit(QLineEdit* edit, int delta);
    bool editKeyPress(QLineEdit* edit, int key);
    void moveFocusOn(QWidget* from);

    TRecordRangeRules rules_;
    QWidget* listEnterTarget_ = nullptr;
};
