#include "shell/recordeditor/copy_item_set.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/program_state.h"
#include "common/controls/input_face.h"
#include "shell/recordeditor/editor_glyphs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int HelpContext = 51;

QPushButton* glyphButton(QWidget* parent, const char* name, const QString& text, const char* glyph,
                         int tag) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setProperty("tag", tag);
    setGlyph(*button, glyph);
    return button;
}

} // namespace

TCopyItemSet::TCopyItemSet(QWidget* owner) : QDialog(owner) {
    setObjectName("CopyItemSet");
    setWindowTitle("コピーする項目の設定");
    setProperty("helpContext", HelpContext);
    setFixedSize(345, 369);
    auto* layout = new QVBoxLayout(this);
    lblCopyItem = new QLabel("クリップボードにコピーする項目を設定してください：", this);
    lblCopyItem->setObjectName("lblCopyItem");
    layout->addWidget(lblCopyItem);
    auto* middle = new QHBoxLayout;
    lvCopyItem = new QListWidget(this);
    lvCopyItem->setObjectName("lvCopyItem");
    lvCopyItem->installEventFilter(this);
    middle->addWidget(lvCopyItem, 1);
    auto* moves = new QVBoxLayout;
    bbtnTop = glyphButton(this, "bbtnTop", "最上段", "TOP", 1);
    bbtnUp = glyphButton(this, "bbtnUp", "上", "UP", 0);
    bbtnDown = glyphButton(this, "bbtnDown", "下", "DOWN", 0);
    bbtnBottom = glyphButton(this, "bbtnBottom", "最下段", "BOTTOM", 1);
    bbtnAll = glyphButton(this, "bbtnAll", "すべてコピー", "ALLVIEW", 0);
    bbtnReSort = glyphButton(this, "bbtnReSort", "並びを戻す", "RESORT", 0);
    for (QPushButton* button : {bbtnTop, bbtnUp, bbtnDown, bbtnBottom})
        moves->addWidget(button);
    moves->addStretch();
    moves->addWidget(bbtnAll);
    moves->addWidget(bbtnReSort);
    middle->addLayout(moves);
    layout->addLayout(middle, 1);
    chkLastReturn = new QCheckBox("末尾に改行を入れる", this);
    chkLastReturn->setObjectName("chkLastReturn");
    chkLastReturn->installEventFilter(this);
    layout->addWidget(chkLastReturn);
    auto* buttons = new QHBoxLayout;
    btnOk = new QPushButton("OK", this);
    btnOk->setObjectName("btnOk");
    btnOk->setAutoDefault(false);
    btnCancel = new QPushButton("キャンセル", this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    for (QPushButton* up : {bbtnTop, bbtnUp})
        connectHandler(up, &QPushButton::clicked, this,
                       [this, up] { bbtnItemUpClick(up->property("tag").toInt()); });
    for (QPushButton* down : {bbtnDown, bbtnBottom})
        connectHandler(down, &QPushButton::clicked, this,
                       [this, down] { bbtnItemDownClick(down->property("tag").toInt()); });
    connectHandler(bbtnAll, &QPushButton::clicked, this, &TCopyItemSet::bbtnAllClick);
    connectHandler(bbtnReSort, &QPushButton::clicked, this, &TCopyItemSet::bbtnReSortClick);
    connectHandler(btnOk, &QPushButton::clicked, this, &TCopyItemSet::btnOkClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connectHandler(lvCopyItem, &QListWidget::itemDoubleClicked, this,
                   &TCopyItemSet::lvCopyItemDblClick);
    connectHandler(chkLastReturn, &QCheckBox::toggled, this, &TCopyItemSet::chkLastReturnClick);
}

void TCopyItemSet::SetItems(const TCopyItemOrder& Entries, bool LastReturn) {
    items_ = TCopyItemSetRules::ToItems(Entries);
    ShowRows(0);
    chkLastReturn->setChecked(LastReturn);
    chkLastReturnClick();
}

void TCopyItemSet::GetItems(TCopyItemOrder& Entries, bool& LastReturn) {
    StoreTicks();
    Entries = TCopyItemSetRules::ToEntries(items_);
    LastReturn = chkLastReturn->isChecked();
}

void TCopyItemSet::StoreTicks() {
    for (int row = 0; row < lvCopyItem->count(); ++row)
        items_.SetChecked(row, lvCopyItem->item(row)->checkState() == Qt::Checked);
}

void TCopyItemSet::ShowRows(int focused) {
    lvCopyItem->clear();
    for (const OrderedItem& item : items_.items()) {
        auto* row = new QListWidgetItem(TCopyItemSetRules::Caption(item.TableIndex, programState()),
                                        lvCopyItem);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setCheckState(item.Checked ? Qt::Checked : Qt::Unchecked);
    }
    if (focused >= 0 && focused < lvCopyItem->count()) {
        lvCopyItem->setCurrentRow(focused);
        lvCopyItem->scrollToItem(lvCopyItem->item(focused));
    }
}

void TCopyItemSet::bbtnItemUpClick(int Tag) {
    StoreTicks();
    const int row = lvCopyItem->currentRow();
    ShowRows(Tag == 1 ? items_.MoveTop(row) : items_.MoveUp(row));
}

void TCopyItemSet::bbtnItemDownClick(int Tag) {
    StoreTicks();
    const int row = lvCopyItem->currentRow();
    ShowRows(Tag == 1 ? items_.MoveBottom(row) : items_.MoveDown(row));
}

void TCopyItemSet::bbtnAllClick() {
    for (int row = 0; row < lvCopyItem->count(); ++row)
        lvCopyItem->item(row)->setCheckState(Qt::Checked);
}

void TCopyItemSet::bbtnReSortClick() {
    StoreTicks();
    items_.ReSort();
    ShowRows(0);
}

void TCopyItemSet::btnOkClick() {
    StoreTicks();
    if (items_.AnyChecked()) {
        accept();
        return;
    }
    AppMessageBox(this, TCopyItemSetRules::NothingTickedMessage, ProductTitle,
                  MessageBoxFlags::Information);
    lvCopyItem->setFocus();
}

void TCopyItemSet::lvCopyItemDblClick() {
    QListWidgetItem* row = lvCopyItem->currentItem();
    if (row)
        row->setCheckState(row->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TCopyItemSet::chkLastReturnClick() {
    paintTickedCaption(*chkLastReturn);
}

bool TCopyItemSet::eventFilter(QObject* watched, QEvent* event) {
    // Enter moves on: from the list to the line-break box, from there to "OK".
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == lvCopyItem)
                chkLastReturn->setFocus();
            else if (watched == chkLastReturn)
                btnOk->setFocus();
            return watched == lvCopyItem || watched == chkLastReturn;
        }
    }
    return QDialog::eventFilter(watched, event);
}
