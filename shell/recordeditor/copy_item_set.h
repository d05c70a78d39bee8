#pragma once

#include "common/controls/item_chooser_dialog.h"
#include "shell/recordeditor/copy_item_set_rules.h"

class QCheckBox;

// The choice and order of the items the record editor copies to the clipboard.
class TCopyItemSet : public TItemChooserDialog {
    Q_OBJECT
public:
    explicit TCopyItemSet(QWidget* owner);

    QLabel* lblCopyItem;
    QListWidget* lvCopyItem;
    QCheckBox* chkLastReturn;

    void SetItems(const TCopyItemOrder& Entries, bool LastReturn);
    void GetItems(TCopyItemOrder& Entries, bool& LastReturn);

    void chkLastReturnClick();

protected:
    QWidget* NextAfterList() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
