#pragma once

#include "shell/recordeditor/copy_item_set_rules.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

// The choice and order of the items the record editor copies to the clipboard.
class TCopyItemSet : public QDialog {
    Q_OBJECT
public:
    explicit TCopyItemSet(QWidget* owner);

    QLabel* lblCopyItem;
    QListWidget* lvCopyItem;
    QPushButton *bbtnTop, *bbtnUp, *bbtnDown, *bbtnBottom, *bbtnAll, *bbtnReSort;
    QCheckBox* chkLastReturn;
    QPushButton *btnOk, *btnCancel;

    void SetItems(const TCopyItemOrder& Entries, bool LastReturn);
    void GetItems(TCopyItemOrder& Entries, bool& LastReturn);

    void bbtnItemUpClick(int Tag);   // 1 to the top, 0 one up
    void bbtnItemDownClick(int Tag); // 0 one down, 1 to the bottom
    void bbtnAllClick();
    void bbtnReSortClick();
    void btnOkClick();
    void lvCopyItemDblClick();
    void chkLastReturnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StoreTicks();
    void ShowRows(int focused);

    ItemOrder items_{std::vector<OrderedItem>{}};
};
