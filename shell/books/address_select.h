#pragma once

#include "shell/books/address_select_rules.h"

#include <QDialog>
#include <optional>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The address-book chooser: create a book, open another, and delete, rename and reorder the
// books. Deletions and renamings wait in AdrsOp.ini for the next start.
class TAddressSelect : public QDialog {
    Q_OBJECT
public:
    explicit TAddressSelect(QWidget* owner);

    void SetMode(int mode);
    TAddressSelectRules& rules() { return rules_; }

    QRadioButton* rbNew = nullptr;
    QLineEdit* edtNew = nullptr;
    QRadioButton* rbOpen = nullptr;
    QTreeWidget* lvAdrs = nullptr;
    QAction* actDelete = nullptr;
    QAction* actRename = nullptr;
    QAction* actUp = nullptr;
    QAction* actDown = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    void FormShow();
    void rbClick(QRadioButton* clicked);
    void actDeleteExecute();
    void actRenameExecute();
    void actUpExecute();
    void actDownExecute();
    void lvAdrsSelectItem();
    void lvAdrsEdited(QTreeWidgetItem* item);
    void btnOkClick();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* toolButton(QAction* action);
    void FillList(int select);
    QStringList captions() const;
    int selectedRow() const;
    void selectRow(int row);
    void focusNewName();
    bool captionEditorHasFocus() const;
    QTreeWidgetItem* bookItem(int book) const;
    void editBookLater(int book, const QString& text);
    // Checks the caption edit that ended, if any; false when its name was refused or is edited
    // again.
    bool finishRename();

    TAddressSelectRules rules_;
    QMenu* popup_ = nullptr;
    bool filling_ = false;
    // The book whose caption edit ended and waits for its check.
    std::optional<int> pendingRename_;
};
