#include "shell/books/address_select.h"

#include "base/cp932_codec.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/controls/option_captions.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

namespace {

constexpr HelpTopic AddressSelectHelpContext = HelpTopic::AddressSelect;
constexpr int BookIndexRole = Qt::UserRole;
constexpr int SavedCaptionRole = Qt::UserRole + 1;

// Tab in a caption edit ends it as leaving it by the mouse does, with the focus back on the
// list; the view's own Tab would select the next book and start renaming that one.
class BookCaptionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                static_cast<QWidget*>(parent())->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }
};

} // namespace

TAddressSelect::TAddressSelect(QWidget* owner) : QDialog(owner), rules_(programState(), this) {
    setObjectName("AddressSelect");
    setHelpContext(*this, AddressSelectHelpContext);
    rules_.BookName = programState().AdrsName;

    rbNew = new QRadioButton("新しいアドレス帳を作成する：", this);
    rbNew->setObjectName("rbNew");
    edtNew = new QLineEdit(this);
    edtNew->setObjectName("edtNew");
    rbOpen = new QRadioButton("既存のアドレス帳を開く：", this);
    rbOpen->setObjectName("rbOpen");
    lvAdrs = new QTreeWidget(this);
    lvAdrs->setObjectName("lvAdrs");
    lvAdrs->setHeaderHidden(true);
    lvAdrs->setRootIsDecorated(false);
    lvAdrs->setColumnCount(1);
    lvAdrs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvAdrs->setItemDelegate(new BookCaptionDelegate(lvAdrs));
    lvAdrs->setContextMenuPolicy(Qt::CustomContextMenu);

    const struct {
        QAction*& action;
        const char* name;
        const char* hint;
        QStyle::StandardPixmap glyph;
    } actions[] = {
        {actDelete, "actDelete", "削除", QStyle::SP_TrashIcon},
        {actRename, "actRename", "名前の変更", QStyle::SP_FileDialogDetailedView},
        {actUp, "actUp", "上に移動", QStyle::SP_ArrowUp},
        {actDown, "actDown", "下に移動", QStyle::SP_ArrowDown},
    };
    popup_ = new QMenu(this);
    auto* buttons = new QVBoxLayout;
    for (const auto& entry : actions) {
        entry.action = new QAction(style()->standardIcon(entry.glyph), entry.hint, this);
        entry.action->setObjectName(entry.name);
        entry.action->setToolTip(entry.hint);
        popup_->addAction(entry.action);
        buttons->addWidget(toolButton(entry.action));
    }
    buttons->addStretch();

    btnOk = new QPushButton("OK", this);
    btnOk->setObjectName("btnOk");
    btnOk->setDefault(true);
    btnCancel = new QPushButton("キャンセル", this);
    btnCancel->setObjectName("btnCancel");

    auto* grid = new QGridLayout;
    grid->addWidget(rbNew, 0, 0, 1, 2);
    grid->addWidget(edtNew, 1, 0);
    grid->addWidget(rbOpen, 2, 0, 1, 2);
    grid->addWidget(lvAdrs, 3, 0);
    grid->addLayout(buttons, 3, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(bottom);
    resize(420, 380);

    connectHandler(rbNew, &QRadioButton::clicked, this, [this] { rbClick(rbNew); });
    connectHandler(rbOpen, &QRadioButton::clicked, this, [this] { rbClick(rbOpen); });
    connectHandler(actDelete, &QAction::triggered, this, &TAddressSelect::actDeleteExecute);
    connectHandler(actRename, &QAction::triggered, this, &TAddressSelect::actRenameExecute);
    connectHandler(actUp, &QAction::triggered, this, &TAddressSelect::actUpExecute);
    connectHandler(actDown, &QAction::triggered, this, &TAddressSelect::actDownExecute);
    connectHandler(lvAdrs, &QTreeWidget::itemSelectionChanged, this,
                   &TAddressSelect::lvAdrsSelectItem);
    connectHandler(lvAdrs, &QTreeWidget::itemChanged, this, &TAddressSelect::lvAdrsEdited);
    connectHandler(lvAdrs, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (rbOpen->isChecked() && selectedRow() >= 0)
            btnOkClick();
    });
    connectHandler(lvAdrs, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        popup_->popup(lvAdrs->viewport()->mapToGlobal(at));
    });
    connectHandler(btnOk, &QPushButton::clicked, this, &TAddressSelect::btnOkClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &TAddressSelect::reject);
    for (QWidget* control : {static_cast<QWidget*>(rbNew), static_cast<QWidget*>(rbOpen),
                             static_cast<QWidget*>(edtNew), static_cast<QWidget*>(lvAdrs)})
        control->installEventFilter(this);
    FillList(-1);
}

QToolButton* TAddressSelect::toolButton(QAction* action) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString("sbtn") + action->objectName().mid(3));
    button->setDefaultAction(action);
    return button;
}

void TAddressSelect::SetMode(int mode) {
    rules_.SetMode(mode);
    setWindowTitle(rules_.Caption());
    if (rules_.CreateChecked()) {
        rbNew->setChecked(true);
        edtNew->setText(toWide(rules_.BookName));
        paintChosenOption(*rbNew, {rbNew, rbOpen});
    } else {
        rbOpen->setChecked(true);
        paintChosenOption(*rbOpen, {rbNew, rbOpen});
    }
}

void TAddressSelect::FillList(int select) {
    filling_ = true;
    lvAdrs->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    for (const TAddressSelectRules::Item& entry : rules_.Items()) {
        auto* item = new QTreeWidgetItem(lvAdrs, {entry.caption});
        item->setIcon(0, icon);
        item->setData(0, BookIndexRole, entry.index);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    filling_ = false;
    if (select >= 0)
        selectRow(select);
    lvAdrsSelectItem();
}

QStringList TAddressSelect::captions() const {
    QStringList list;
    for (int row = 0; row < lvAdrs->topLevelItemCount(); ++row)
        list << lvAdrs->topLevelItem(row)->text(0);
    return list;
}

int TAddressSelect::selectedRow() const {
    const QList<QTreeWidgetItem*> selected = lvAdrs->selectedItems();
    return selected.isEmpty() ? -1 : lvAdrs->indexOfTopLevelItem(selected.first());
}

void TAddressSelect::selectRow(int row) {
    lvAdrs->clearSelection();
    if (QTreeWidgetItem* item = lvAdrs->topLevelItem(row)) {
        item->setSelected(true);
        lvAdrs->setCurrentItem(item);
        lvAdrs->scrollToItem(item);
    }
}

void TAddressSelect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TAddressSelect::FormShow() {
    if (rbOpen->isChecked())
        lvAdrs->setFocus();
    else
        focusNewName();
    const int count = lvAdrs->topLevelItemCount();
    if (count > 0) {
        const QStringList list = captions();
        int row = 0;
        for (int i = 0; i < count; ++i)
            if (equalsAnsiNoCase(toAnsi(list[i]).view(), rules_.BookName.view())) {
                row = i;
                break;
            }
        selectRow(row);
        return;
    }
    rbOpen->setEnabled(false);
    lvAdrs->setEnabled(false);
    QPalette palette = lvAdrs->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    lvAdrs->setPalette(palette);
    for (QAction* action : {actDelete, actRename, actUp, actDown})
        action->setEnabled(false);
}

bool TAddressSelect::captionEditorHasFocus() const {
    const QWidget* focused = QApplication::focusWidget();
    return focused && focused != lvAdrs && lvAdrs->isAncestorOf(focused);
}

void TAddressSelect::focusNewName() {
    edtNew->setFocus();
    edtNew->setCursorPosition(edtNew->text().size());
}

void TAddressSelect::rbClick(QRadioButton* clicked) {
    paintChosenOption(*clicked, {rbNew, rbOpen});
    if (!isVisible())
        return;
    if (clicked == rbNew)
        focusNewName();
    else
        lvAdrs->setFocus();
}

void TAddressSelect::lvAdrsSelectItem() {
    if (filling_)
        return;
    const int row = selectedRow();
    actUp->setEnabled(row > 0);
    actDown->setEnabled(row >= 0 && row < lvAdrs->topLevelItemCount() - 1);
}

void TAddressSelect::actDeleteExecute() {
    const int row = selectedRow();
    if (row < 0 || !rules_.DeleteBook(lvAdrs->topLevelItem(row)->text(0)))
        return;
    delete lvAdrs->takeTopLevelItem(row);
    const int count = lvAdrs->topLevelItemCount();
    if (count > 0)
        selectRow(std::min(row, count - 1));
    lvAdrsSelectItem();
}

void TAddressSelect::actRenameExecute() {
    const int row = selectedRow();
    if (row < 0)
        return;
    const QTreeWidgetItem* item = lvAdrs->topLevelItem(row);
    editBookLater(item->data(0, BookIndexRole).toInt(), item->text(0));
}

QTreeWidgetItem* TAddressSelect::bookItem(int book) const {
    for (int row = 0; row < lvAdrs->topLevelItemCount(); ++row)
        if (lvAdrs->topLevelItem(row)->data(0, BookIndexRole).toInt() == book)
            return lvAdrs->topLevelItem(row);
    return nullptr;
}

// The caption edit starts after the current one has closed. The item is found again by its book
// then, since the list may have been refilled in between. The text to edit (a name cut to fit, to
// be edited again) is the editor's alone: the item keeps the book's own caption, so an edit that
// ends unchanged or by Escape leaves the list naming the book as it is, and a changed one is
// checked against that caption.
void TAddressSelect::editBookLater(int book, const QString& text) {
    QTimer::singleShot(0, lvAdrs, [this, book, text] {
        QTreeWidgetItem* item = bookItem(book);
        if (!item)
            return;
        if (!item->data(0, SavedCaptionRole).isValid()) {
            filling_ = true;
            item->setData(0, SavedCaptionRole, item->text(0));
            filling_ = false;
        }
        lvAdrs->editItem(item, 0);
        const QModelIndex index = lvAdrs->model()->index(lvAdrs->indexOfTopLevelItem(item), 0);
        auto* editor = qobject_cast<QLineEdit*>(lvAdrs->indexWidget(index));
        if (editor && editor->text() != text) {
            editor->setText(text);
            editor->selectAll();
        }
    });
}

// The view reports the new caption while it commits the edit, before it has closed the editor:
// a message box run here would let its event loop close and delete the editor under the view.
// The rename is checked once the edit has ended.
void TAddressSelect::lvAdrsEdited(QTreeWidgetItem* item) {
    if (filling_)
        return;
    pendingRename_ = item->data(0, BookIndexRole).toInt();
    QMetaObject::invokeMethod(
        this, [this] { finishRename(); }, Qt::QueuedConnection);
}

bool TAddressSelect::finishRename() {
    using Outcome = TAddressSelectRules::RenameOutcome;
    const std::optional<int> book = std::exchange(pendingRename_, std::nullopt);
    QTreeWidgetItem* item = book ? bookItem(*book) : nullptr;
    if (!item)
        return true;
    const QVariant saved = item->data(0, SavedCaptionRole);
    const QString oldCaption = saved.isValid() ? saved.toString() : item->text(0);
    const QString typed = item->text(0);
    // The list names the book as it is, also behind the refusal; a name to edit again goes to
    // the editor only.
    filling_ = true;
    item->setText(0, oldCaption);
    item->setData(0, SavedCaptionRole, QVariant());
    filling_ = false;
    const auto result = rules_.RenameBook(oldCaption, typed, captions());
    // The message box may have let the list change: the item is found again.
    item = bookItem(*book);
    if (!item)
        return false;
    if (result.outcome == Outcome::Renamed) {
        filling_ = true;
        item->setText(0, result.caption);
        filling_ = false;
    }
    if (result.outcome == Outcome::EditAgain)
        editBookLater(*book, result.caption);
    return result.outcome == Outcome::Unchanged || result.outcome == Outcome::Renamed;
}

void TAddressSelect::actUpExecute() {
    const int row = selectedRow();
    if (rules_.MoveBook(row, -1))
        FillList(row - 1);
}

void TAddressSelect::actDownExecute() {
    const int row = selectedRow();
    if (rules_.MoveBook(row, 1))
        FillList(row + 1);
}

void TAddressSelect::btnOkClick() {
    using Outcome = TAddressSelectRules::OkOutcome;
    // A click on OK ends a caption edit first; a refused name keeps the dialog open.
    if (!finishRename())
        return;
    Outcome outcome;
    if (rbNew->isChecked()) {
        outcome = rules_.AcceptNew(edtNew->text(), captions());
    } else {
        const int row = selectedRow();
        const QString caption = row >= 0 ? lvAdrs->topLevelItem(row)->text(0) : QString();
        outcome = rules_.AcceptOpen(row >= 0 ? &caption : nullptr);
    }
    if (outcome == Outcome::Close)
        accept();
    else if (outcome == Outcome::FocusNewName)
        focusNewName();
    else
        lvAdrs->setFocus();
}

void TAddressSelect::reject() {
    if (!finishRename())
        return;
    if (rules_.CancelAllowed())
        QDialog::reject();
}

bool TAddressSelect::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == edtNew && !rbNew->isChecked()) {
            rbNew->setChecked(true);
            paintChosenOption(*rbNew, {rbNew, rbOpen});
        } else if (watched == lvAdrs && !rbOpen->isChecked()) {
            rbOpen->setChecked(true);
            paintChosenOption(*rbOpen, {rbNew, rbOpen});
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    // The keys of a caption edit are the editor's: Enter ends the edit there, and reaching the
    // list it would also move the focus away from the editor while the view closes it.
    if (watched == lvAdrs && captionEditorHasFocus())
        return true;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == lvAdrs && key == Qt::Key_F2) {
        actRenameExecute();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Enter in the name of the new book presses OK, as in every dialog whose one text field
    // holds all it asks for.
    if (watched == rbNew)
        focusNewName();
    else if (watched == rbOpen)
        lvAdrs->setFocus();
    else if (watched == edtNew)
        btnOk->click();
    else
        btnOk->setFocus();
    return true;
}
