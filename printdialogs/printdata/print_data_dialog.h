#pragma once

#include "layoutobjects/printdata/print_kinds.h"

#include <QDialog>

class QAction;
class QHBoxLayout;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TPrintDataList;

// What the open and save dialogs of the print data share: the list of one kind's documents
// with renaming and deleting, OK and Cancel, the help context by kind.
class TPrintDataDialog : public QDialog {
    Q_OBJECT

public:
    // Stores the kind, sets its help context (address layouts get theirs from SetPaperKind)
    // and fills the list.
    void SetKind(TPrintDataKind Kind);
    // The address layout editor's papers: postcards and envelopes have their own help pages.
    void SetPaperKind(TPaperKind Kind);
    // A document was renamed or deleted while the dialog was open.
    bool FilesChanged() const;

    QTreeWidget* lvFile;
    QToolButton* sbtnDelete;
    QToolButton* sbtnRename;
    QMenu* pmnFile;
    QAction* actDelete;
    QAction* actRename;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // A new selection (nullptr: none), after the buttons followed it.
    virtual void lvFileSelectItem(QTreeWidgetItem* item) = 0;

protected:
    TPrintDataDialog(QWidget* owner, const QString& caption);

    // "保存ファイル一覧" with the two list buttons beside it.
    QHBoxLayout* listHeading();
    QHBoxLayout* okCancelRow();

    TPrintDataList* list_;
};
