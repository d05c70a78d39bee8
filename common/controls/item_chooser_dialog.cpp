/*
 * Builds the shared item-choosing dialog from an ItemChooserLook: a label, the chooser's list
 * beside the move buttons, then OK and Cancel. Clicks go straight to the ItemChooser, which holds
 * the order and the ticks. The move buttons carry their tag as a widget property, so one handler
 * per direction serves both the one-place button and the to-the-end button. OK closes only when
 * some row is ticked. Enter in the list moves the focus instead of reaching the dialog.
 */
#include "common/controls/item_chooser_dialog.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/controls/named_component.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The tag is kept as the "tag" property and read back when the button is clicked.
QPushButton* plainButton(const char* name, QWidget* parent, const QString& text, int tag = 0) {
    auto* button = named<QPushButton>(name, parent, text);
    button->setProperty("tag", tag);
    return button;
}

} // namespace

TItemChooserDialog::TItemChooserDialog(QWidget* owner, const ItemChooserLook& look)
    : QDialog(owner), chooser_(*new QListWidget(this), look.captionOf),
      nothingTickedMessage_(look.nothingTickedMessage) {
    setObjectName(QString::fromLatin1(look.objectName));
    setWindowTitle(look.caption);
    setFixedSize(look.clientSize);
    layout_ = new QVBoxLayout(this);
    lblItems = named<QLabel>(look.labelName, this, look.labelText);
    layout_->addWidget(lblItems);
    auto* middle = new QHBoxLayout;
    lvItems = chooser_.List();
    lvItems->setObjectName(QString::fromLatin1(look.listName));
    // Only one row can be selected, so each move acts on a single row, the current one.
    lvItems->setSelectionMode(QAbstractItemView::SingleSelection);
    lvItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets eventFilter take Return and Enter from the list.
    lvItems->installEventFilter(this);
    middle->addWidget(lvItems, 1);
    auto* moves = new QVBoxLayout;
    bbtnTop = plainButton("bbtnTop", this, QStringLiteral("最上段"), 1);
    bbtnUp = plainButton("bbtnUp", this, QStringLiteral("上"));
    bbtnDown = plainButton("bbtnDown", this, QStringLiteral("下"));
    bbtnBottom = plainButton("bbtnBottom", this, QStringLiteral("最下段"), 1);
    bbtnAll = plainButton("bbtnAll", this, look.allCaption);
    bbtnReSort = plainButton("bbtnReSort", this, QStringLiteral("並びを戻す"));
    const std::pair<QPushButton*, const char*> glyphs[] = {
        {bbtnTop, "TOP"},       {bbtnUp, "UP"},       {bbtnDown, "DOWN"},
        {bbtnBottom, "BOTTOM"}, {bbtnAll, "ALLVIEW"}, {bbtnReSort, "RESORT"}};
    for (const auto& [button, glyph] : glyphs)
        look.setGlyph(*button, glyph);
    for (QPushButton* button : {bbtnTop, bbtnUp, bbtnDown, bbtnBottom})
        moves->addWidget(button);
    moves->addStretch();
    moves->addWidget(bbtnAll);
    moves->addWidget(bbtnReSort);
    middle->addLayout(moves);
    layout_->addLayout(middle, 1);
    auto* buttons = new QHBoxLayout;
    btnOk = plainButton("btnOk", this, QStringLiteral("OK"));
    btnCancel = plainButton("btnCancel", this, QStringLiteral("キャンセル"));
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout_->addLayout(buttons);

    // Top and Up share one handler and are told apart by tag: 1 for Top, 0 for Up. Down and Bottom
    // below work the same way.
    for (QPushButton* up : {bbtnTop, bbtnUp})
        connectHandler(up, &QPushButton::clicked, this,
                       [this, up] { bbtnItemUpClick(up->property("tag").toInt()); });
    for (QPushButton* down : {bbtnDown, bbtnBottom})
        connectHandler(down, &QPushButton::clicked, this,
                       [this, down] { bbtnItemDownClick(down->property("tag").toInt()); });
    connectHandler(bbtnAll, &QPushButton::clicked, this, &TItemChooserDialog::bbtnAllClick);
    connectHandler(bbtnReSort, &QPushButton::clicked, this, &TItemChooserDialog::bbtnReSortClick);
    connectHandler(btnOk, &QPushButton::clicked, this, &TItemChooserDialog::btnOkClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &TItemChooserDialog::btnCancelClick);
    connectHandler(lvItems, &QListWidget::itemDoubleClicked, this,
                   &TItemChooserDialog::ToggleFocusedRow);
}

void TItemChooserDialog::AddBelowList(QWidget* control) {
    // Inserts before the last item of the layout, the OK and Cancel row. With the label, the list
    // row and the button row, count is 3 and the control goes in at 2. Later calls stack each new
    // control just above the buttons.
    layout_->insertWidget(layout_->count() - 1, control);
}

QWidget* TItemChooserDialog::NextAfterList() {
    // Returns OK here; a derived dialog may send Enter elsewhere, such as to a control it added
    // below the list.
    return btnOk;
}

void TItemChooserDialog::bbtnItemUpClick(int Tag) {
    chooser_.MoveUp(Tag);
}

void TItemChooserDialog::bbtnItemDownClick(int Tag) {
    chooser_.MoveDown(Tag);
}

void TItemChooserDialog::bbtnAllClick() {
    chooser_.TickAll();
}

void TItemChooserDialog::bbtnReSortClick() {
    chooser_.ReSort();
}

void TItemChooserDialog::btnOkClick() {
    if (chooser_.AnyTicked()) {
        accept();
        return;
    }
    AppMessageBox(this, nothingTickedMessage_, ProductTitle, MessageBoxFlags::Information);
    lvItems->setFocus();
}

void TItemChooserDialog::btnCancelClick() {
    reject();
}

void TItemChooserDialog::ToggleFocusedRow() {
    chooser_.ToggleFocused();
}

bool TItemChooserDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvItems && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true consumes the key, so it goes no further than this filter.
            NextAfterList()->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
