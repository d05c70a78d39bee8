#pragma once

#include "shell/narrowing/duplicate_search_rules.h"

#include <QDialog>

class QComboBox;
class QPushButton;

// The duplicate dialog: the one or two items whose equal contents the list shows.
class TDuplicateSearch : public QDialog {
    Q_OBJECT
public:
    explicit TDuplicateSearch(QWidget* owner = nullptr);

    void SetItems(const TDuplicateItems& items);
    TDuplicateItems GetItems() const;

    QComboBox* cbxItem1;
    QComboBox* cbxItem2;
    QPushButton* btnView;
    QPushButton* btnClear;
    QPushButton* btnCancel;

    void btnViewClick();
    void btnClearClick();

private:
    TDuplicateItems Chosen() const;

    TDuplicateSearchRules rules_;
};
