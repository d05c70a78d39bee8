#pragma once

#include "common/controls/item_chooser_dialog.h"
#include "phonesearch/export_line_format.h"

#include <QPointer>
#include <vector>

// "出力項目の設定": the choice and order of the items an export of phone-book hits writes.
class TExportItemSelect : public TItemChooserDialog {
    Q_OBJECT
public:
    static inline const QString NothingTickedMessage =
        QStringLiteral("出力する項目は１つ以上選択してください  ");

    explicit TExportItemSelect(QWidget* owner);

    QLabel* lblExportItem = nullptr;
    QListWidget* lvExportItem = nullptr;

    void SetItems(const std::vector<TExportItemEntry>& Entries);
    void GetItems(std::vector<TExportItemEntry>& Entries);
    void lvExportItemDblClick() { ToggleFocusedRow(); }
};

// The one dialog while it is open.
extern QPointer<TExportItemSelect> ExportItemSelect;
