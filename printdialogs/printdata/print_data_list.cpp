/*
 * Manages the list of one kind's documents in a print-data dialog: filling it from the kind's
 * folder, deleting files, and renaming them. Each action can be started from a tool button, a
 * context-menu action or a key (Delete, F2), and applies only to a selected document other than
 * the open one, CurrentName. Renaming uses an in-place editor whose delegate records the typed
 * text instead of writing it into the item. When the editor closes, a queued call judges that text
 * with TPrintDataTitleRules, and only a successful file rename changes the item. Every completed
 * change sets FilesChanged and runs selectionChanged. selectionChanged updates the buttons and
 * reports the selection through OnSelect.
 */
#include "printdialogs/printdata/print_data_list.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "printdialogs/printdata/print_data_files.h"
#include "printdialogs/printdata/print_data_kind.h"
#include "printdialogs/printdata/print_data_title_rules.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <optional>

namespace {

// The title editor hands what the user typed to the list instead of writing it into the item:
// the list decides whether the file really takes it once the editor has closed.
// While a title is edited, Enter belongs to its editor: the delegate commits on it, and it must
// not go on to the dialog's default button.
class EditorKeyKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main Return key and the keypad Enter key are swallowed; every other event
        // passes on.
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
};

class TitleEditDelegate : public QStyledItemDelegate {
public:
    explicit TitleEditDelegate(QObject* parent)
        : QStyledItemDelegate(parent), keyKeeper_(new EditorKeyKeeper(this)) {}

    // The view installs the delegate's own filter after this one, so the delegate sees Enter
    // first and the keeper takes it away from the editor and its parents.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor != nullptr)
            editor->installEventFilter(keyKeeper_);
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        // Only a QLineEdit's text is kept, with its row; the model is never written, so the item
        // still shows the old title.
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            typed = std::pair{index.row(), edit->text()};
    }

    // Set by setModelData and cleared by the closeEditor handler. It is mutable because
    // setModelData is const.
    mutable std::optional<std::pair<int, QString>> typed;

private:
    EditorKeyKeeper* keyKeeper_;
};

QToolButton* makeListButton(const char* name, const QString& caption, QStyle::StandardPixmap glyph,
                            QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setIcon(parent->style()->standardIcon(glyph));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    // Starts disabled; selectionChanged enables it once a document other than the open one is
    // selected.
    button->setEnabled(false);
    return button;
}

} // namespace

TPrintDataList::TPrintDataList(QDialog* dialog) : QObject(dialog), dialog_(dialog) {
    lvFile = new QTreeWidget(dialog);
    lvFile->setObjectName(QStringLiteral("lvFile"));
    lvFile->setHeaderLabels({QStringLiteral("タイトル"), QStringLiteral("日付")});
    lvFile->setColumnWidth(0, 250);
    lvFile->setColumnWidth(1, 100);
    lvFile->header()->setSectionsClickable(false);
    lvFile->header()->setStretchLastSection(false);
    lvFile->setRootIsDecorated(false);
    lvFile->setAllColumnsShowFocus(true);
    lvFile->setSelectionMode(QAbstractItemView::SingleSelection);
    lvFile->setSelectionBehavior(QAbstractItemView::SelectRows);
    // No click or key opens an editor by itself; editing starts only through StartRename.
    lvFile->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFile->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* delegate = new TitleEditDelegate(lvFile);
    // Only the title column gets the delegate; the date column cannot be edited.
    lvFile->setItemDelegateForColumn(0, delegate);
    // The list's own filter handles Delete and F2 while a row is selected.
    lvFile->installEventFilter(this);

    sbtnDelete = makeListButton("sbtnDelete", QStringLiteral("削除"), QStyle::SP_TrashIcon, dialog);
    sbtnRename = makeListButton("sbtnRename", QStringLiteral("名前の変更"),
                                QStyle::SP_FileDialogDetailedView, dialog);
    pmnFile = new QMenu(dialog);
    pmnFile->setObjectName(QStringLiteral("pmnFile"));
    actDelete = pmnFile->addAction(QStringLiteral("削除(&D)"));
    actRename = pmnFile->addAction(QStringLiteral("名前の変更(&M)"));

    connectHandler(lvFile, &QTreeWidget::itemSelectionChanged, this,
                   &TPrintDataList::selectionChanged);
    connectHandler(lvFile, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu opens only over an item, so its actions always find a selection.
        if (lvFile->itemAt(at) != nullptr)
            pmnFile->popup(lvFile->viewport()->mapToGlobal(at));
    });
    connectHandler(sbtnDelete, &QToolButton::clicked, this, &TPrintDataList::DeleteSelected);
    connectHandler(actDelete, &QAction::triggered, this, &TPrintDataList::DeleteSelected);
    connectHandler(sbtnRename, &QToolButton::clicked, this, &TPrintDataList::StartRename);
    connectHandler(actRename, &QAction::triggered, this, &TPrintDataList::StartRename);
    // The text is judged once the view has closed the editor, so that a refused title can be
    // edited again and messages show over a list that is no longer editing.
    connectHandler(delegate, &QAbstractItemDelegate::closeEditor, this, [this, delegate] {
        // Escape closes the editor without committing, which leaves typed empty, so nothing is
        // renamed. exchange clears typed so that a later close cannot reuse old text.
        if (auto typed = std::exchange(delegate->typed, std::nullopt))
            QMetaObject::invokeMethod(
                this,
                [this, typed = *typed] {
                    // The row and text are captured by value. FinishRename looks the row up again
                    // and returns if it is gone.
                    TZelmotApplication::RunReporting(
                        [&] { FinishRename(typed.first, typed.second); });
                },
                Qt::QueuedConnection);
    });
}

void TPrintDataList::SetKind(TPrintDataKind kind) {
    Kind = kind;
    // Folder must be set before filling, since ListPrintDataFiles and PathOf read it.
    Folder = printDataFolder(kind);
    FillFileList();
}

void TPrintDataList::FillFileList() {
    // Any old items and their selection go before the kind's files are listed.
    lvFile->clear();
    for (const TPrintDataEntry& entry : ListPrintDataFiles(Folder, Kind)) {
        auto* item = new QTreeWidgetItem(lvFile, {entry.Title, entry.Date});
        // The editable flag is needed for editItem to open an editor despite NoEditTriggers.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
}

// CurrentName is the title that may be neither deleted nor renamed. With firstOnly false, each
// matching item becomes current in turn, so the last one stays current.
void TPrintDataList::SetCurrentName(const QString& name, bool firstOnly) {
    CurrentName = name;
    for (int i = 0; i < lvFile->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvFile->topLevelItem(i);
        if (item->text(0) != name)
            continue;
        lvFile->setCurrentItem(item);
        lvFile->scrollToItem(item);
        if (firstOnly)
            break;
    }
    // Runs even without a match, so the buttons follow the new name.
    selectionChanged();
}

QStringList TPrintDataList::Titles() const {
    QStringList titles;
    for (int i = 0; i < lvFile->topLevelItemCount(); ++i)
        titles << lvFile->topLevelItem(i)->text(0);
    return titles;
}

QTreeWidgetItem* TPrintDataList::SelectedItem() const {
    const QList<QTreeWidgetItem*> selected = lvFile->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QString TPrintDataList::SelectedTitle() const {
    QTreeWidgetItem* item = SelectedItem();
    return item != nullptr ? item->text(0) : QString();
}

QString TPrintDataList::PathOf(const QString& title) const {
    return PrintDataPath(Folder, title, Kind);
}

void TPrintDataList::DeleteSelected() {
    QTreeWidgetItem* item = SelectedItem();
    if (item == nullptr)
        return;
    // The open document is refused before the confirmation is asked.
    if (!TPrintDataTitleRules::MayDelete(item->text(0), CurrentName)) {
        message(TPrintDataTitleRules::OpenFileDeleteMessage);
        return;
    }
    // The question defaults to No, so pressing Enter keeps the file.
    if (AppMessageBox(dialog_, TPrintDataTitleRules::DeleteQuestion,
                      QString::fromUtf8(ProductTitle),
                      MessageBoxFlags::YesNoDefaultNo) == MessageBoxResult::No)
        return;
    const QString path = PathOf(item->text(0));
    // A failed remove of a file that no longer exists still counts as deleted, and its item is
    // removed.
    if (!QFile::remove(path) && QFile::exists(path)) {
        message(TPrintDataTitleRules::DeleteFailedMessage);
        return;
    }
    // Deleting the item takes it out of the tree.
    delete item;
    FilesChanged = true;
    selectionChanged();
}

void TPrintDataList::StartRename() {
    if (QTreeWidgetItem* item = SelectedItem())
        lvFile->editItem(item, 0);
}

void TPrintDataList::FinishRename(int row, const QString& typed) {
    QTreeWidgetItem* item = lvFile->topLevelItem(row);
    if (item == nullptr)
        return;
    const TPrintDataTitleRules::RenameDecision decision =
        TPrintDataTitleRules::DecideRename(Titles(), row, typed, CurrentName);
    switch (decision.Outcome) {
    case TPrintDataTitleRules::Rename::Unchanged:
        return;
    case TPrintDataTitleRules::Rename::OpenDocument:
        message(TPrintDataTitleRules::OpenFileRenameMessage);
        return;
    case TPrintDataTitleRules::Rename::Forbidden:
    case TPrintDataTitleRules::Rename::Exists:
        message(decision.Outcome == TPrintDataTitleRules::Rename::Forbidden
                    ? TPrintDataTitleRules::ForbiddenCharacterMessage()
                    : TPrintDataTitleRules::TitleExistsMessage);
        // The editor reopens on the same item. Because setModelData never wrote the item, it
        // starts from the old title.
        lvFile->editItem(item, 0);
        return;
    case TPrintDataTitleRules::Rename::Rename:
        // A file of that name that is no listed document is not overwritten either.
        if (!QFile::rename(PathOf(item->text(0)), PathOf(decision.NewTitle))) {
            message(TPrintDataTitleRules::RenameFailedMessage);
            return;
        }
        // The item takes the new title only once the file has been renamed.
        item->setText(0, decision.NewTitle);
        FilesChanged = true;
        selectionChanged();
        return;
    }
}

bool TPrintDataList::eventFilter(QObject* watched, QEvent* event) {
    // Keys reach the list itself only while no title is being edited: the editor takes them
    // otherwise, Enter and Escape included.
    if (watched == lvFile && event->type() == QEvent::KeyPress && SelectedItem() != nullptr) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete) {
            DeleteSelected();
            return true;
        }
        if (key == Qt::Key_F2) {
            StartRename();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TPrintDataList::selectionChanged() {
    QTreeWidgetItem* item = SelectedItem();
    // The open document cannot be deleted or renamed, so both buttons stay off while it is
    // selected.
    const bool mayChange = item != nullptr && item->text(0) != CurrentName;
    sbtnDelete->setEnabled(mayChange);
    sbtnRename->setEnabled(mayChange);
    // OnSelect may be empty; the dialog sets it to call lvFileSelectItem.
    if (OnSelect)
        OnSelect(item);
}

void TPrintDataList::message(const QString& text) {
    // All of the list's notices use an information box titled with the product title, over the
    // dialog.
    AppMessageBox(dialog_, text, QString::fromUtf8(ProductTitle), MessageBoxFlags::Information);
}
