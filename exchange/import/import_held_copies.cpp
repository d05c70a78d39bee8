#include "exchange/import/import_held_copies.h"

#include "common/app/app_message_box.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/window_helpers.h"
#include "exchange/backup/held_safety_copies.h"
#include "exchange/import/file_import_rules.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString shownText(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A column whose texts wrap within its width, each row as tall as its lines: the tree view weighs
// a row without the widths of its columns, and would cut a long name short.
class WrappedColumnDelegate : public QStyledItemDelegate {
public:
    explicit WrappedColumnDelegate(QTreeView* view) : QStyledItemDelegate(view), view_(view) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem inColumn = option;
        inColumn.rect.setSize(
            {view_->columnWidth(index.column()), std::max(option.rect.height(), 1)});
        return QStyledItemDelegate::sizeHint(inColumn, index);
    }

private:
    QTreeView* view_;
};

} // namespace

TImportHeldCopies::TImportHeldCopies(QWidget* owner, const ProgramState& state,
                                     const QString& openBook)
    : QDialog(owner), state_(state), openBook_(openBook) {
    setWindowTitle(QStringLiteral("取り込み前のデータ"));
    // The guide tells of these copies where it tells how to restore one.
    setHelpContext(*this, HelpTopic::Restore);
    // A book's name in the message or the list may be as long as a book's name can be: both
    // wrap it within the window rather than widen the window past the screen.
    lblMessage = new QLabel(this);
    lblMessage->setWordWrap(true);
    lvCopies = new QTreeWidget(this);
    lvCopies->setHeaderLabels({QStringLiteral("アドレス帳"), QStringLiteral("フォルダー"),
                               QStringLiteral("取り込み日時")});
    lvCopies->setRootIsDecorated(false);
    lvCopies->setSelectionMode(QAbstractItemView::SingleSelection);
    lvCopies->setWordWrap(true);
    lvCopies->setItemDelegateForColumn(0, new WrappedColumnDelegate(lvCopies));
    // The folder and the time keep their widths; the book takes the rest, its rows growing as
    // it narrows.
    QHeaderView* columns = lvCopies->header();
    columns->setStretchLastSection(false);
    columns->setSectionResizeMode(QHeaderView::ResizeToContents);
    columns->setSectionResizeMode(0, QHeaderView::Stretch);
    // Laid out again once the header is done resizing, not inside it.
    connectHandler(columns, &QHeaderView::sectionResized, lvCopies, &QTreeView::doItemsLayout,
                   Qt::QueuedConnection);
    auto* hint = new QLabel(QStringLiteral("復元する必要のないデータは選んで「解放」を押すと"
                                           "解放できます"),
                            this);
    btnRelease = new QPushButton(QStringLiteral("解放"), this);
    btnImport = new QPushButton(QStringLiteral("取り込み"), this);
    btnCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    btnRelease->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    connectHandler(btnRelease, &QPushButton::clicked, this, &TImportHeldCopies::btnReleaseClick);
    connectHandler(btnImport, &QPushButton::clicked, this, &QDialog::accept);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connectHandler(lvCopies, &QTreeWidget::itemSelectionChanged, this,
                   &TImportHeldCopies::setButtons);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnRelease);
    buttons->addStretch();
    buttons->addWidget(btnImport);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addWidget(lvCopies, 1);
    layout->addWidget(hint);
    layout->addLayout(buttons);
    resize(ScaleToScreenDpi(560, true), ScaleToScreenDpi(420, true));
    showChoice();
}

void TImportHeldCopies::showChoice() {
    choice_ = ChooseImportSafetyFolder(state_);
    lblMessage->setText(shownText(HeldCopiesReviewText(choice_, openBook_)));
    lvCopies->clear();
    for (const HeldImportSafetyCopy& copy : choice_.Held) {
        new QTreeWidgetItem(lvCopies, {HeldCopyBookText(copy), copy.Folder.chopped(1),
                                       SafetyCopyRunTimeText(copy.Made)});
    }
    if (lvCopies->topLevelItemCount() > 0)
        lvCopies->setCurrentItem(lvCopies->topLevelItem(0));
    setButtons();
    (btnImport->isEnabled() ? static_cast<QWidget*>(btnImport) : lvCopies)->setFocus();
}

void TImportHeldCopies::setButtons() {
    btnRelease->setEnabled(lvCopies->currentItem() != nullptr);
    btnImport->setEnabled(!choice_.Folder.isEmpty());
    btnImport->setDefault(btnImport->isEnabled());
}

void TImportHeldCopies::btnReleaseClick() {
    const int row = lvCopies->indexOfTopLevelItem(lvCopies->currentItem());
    if (row < 0 || row >= static_cast<int>(choice_.Held.size()))
        return;
    const HeldImportSafetyCopy copy = choice_.Held[static_cast<std::size_t>(row)];
    if (AppMessageBox(this, ReleaseHeldCopyQuestion(copy), QString::fromUtf8(FileImportCaption),
                      MessageBoxFlags::YesNoDefaultNo) != MessageBoxResult::Yes)
        return;
    if (!ReleaseHeldCopy(state_, copy))
        AppMessageBox(this, HeldCopiesUnwrittenText(state_), QString::fromUtf8(FileImportCaption),
                      MessageBoxFlags::Stop);
    showChoice();
}
