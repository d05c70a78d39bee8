/*
 * Declares the list-columns dialog. Its widgets and click handlers are public, so callers can
 * reach them directly. The column state lives in a THeaderSelectRules member that SetColumns
 * fills, GetColumns reads and rules() exposes.
 */
#pragma once

#include "shell/settings/header_select_rules.h"

#include <QDialog>

class QListWidget;
class QPushButton;

// The list columns dialog: which of the 50 columns the address list shows, and in which order.
class THeaderSelect : public QDialog {
    Q_OBJECT
public:
    explicit THeaderSelect(QWidget* owner);

    QListWidget* lvHeader = nullptr;
    QPushButton *bbtnTop, *bbtnUp, *bbtnDown, *bbtnBottom, *bbtnAll, *bbtnReView, *bbtnReSort;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    void SetColumns(const TColumnSettings& columns);
    void GetColumns(TColumnSettings& columns) const;

    void bbtnTopClick();
    void bbtnUpClick();
    void bbtnDownClick();
    void bbtnBottomClick();
    void bbtnAllClick();
    void bbtnReViewClick();
    void bbtnReSortClick();
    void btnOkClick();

    THeaderSelectRules& rules() { return rules_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList(int focusRow);
    void Move(int (THeaderSelectRules::*move)(int));
    int focusedRow() const;

    THeaderSelectRules rules_;
    // True only while FillList rebuilds the list, so the itemChanged handler ignores the check
    // states that FillList sets itself.
    bool filling_ = false;
};
