#pragma once

#include "printdialogs/printdata/print_data_dialog.h"

class QLineEdit;

// "名前を付けて保存": the title a document is saved under, typed or taken from the documents of
// its kind. Documents other than the open one can be renamed and deleted here.
class TPrintDataSaveDialog : public TPrintDataDialog {
    Q_OBJECT

public:
    explicit TPrintDataSaveDialog(QWidget* owner = nullptr);

    // Selects the entry of the open document and puts the caret after its title.
    void SetCurrentName(const QString& Title);
    // The typed title without blanks at either end.
    QString GetTitle() const;

    QLineEdit* edTitle;

    void lvFileSelectItem(QTreeWidgetItem* item) override;
    void done(int result) override;

private:
    bool MayClose();
};
