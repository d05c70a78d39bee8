#pragma once

#include "layoutobjects/printdata/print_kinds.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QDialog;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The list of documents the open and save dialogs share: titles and dates of one kind's folder,
// the "削除" and "名前の変更" buttons with their popup menu, renaming in place and deleting,
// both refused for the document open in the editor. The dialog places the controls.
class TPrintDataList : public QObject {
    Q_OBJECT

public:
    explicit TPrintDataList(QDialog* dialog);

    // The folder follows the kind; the list is filled at once.
    void SetKind(TPrintDataKind kind);
    // Reads the folder anew.
    void FillFileList();
    // Selects, focuses and shows the entries titled exactly `name`; only the first with
    // firstOnly.
    void SetCurrentName(const QString& name, bool firstOnly);

    QStringList Titles() const;
    QTreeWidgetItem* SelectedItem() const;
    QString SelectedTitle() const;
    QString PathOf(const QString& title) const;

    void DeleteSelected();
    void StartRename();
    // The end of editing `row` with the text the user left.
    void FinishRename(int row, const QString& typed);

    TPrintDataKind Kind = TPrintDataKind::AddressLayout;
    QString Folder;
    QString CurrentName;
    bool FilesChanged = false;

    QTreeWidget* lvFile;
    QToolButton* sbtnDelete;
    QToolButton* sbtnRename;
    QMenu* pmnFile;
    QAction* actDelete;
    QAction* actRename;

    // Called after the buttons follow a new selection (nullptr: nothing selected).
    std::function<void(QTreeWidgetItem*)> OnSelect;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectionChanged();
    void message(const QString& text);

    QDialog* dialog_;
};
