/*
 * Builds the list-columns dialog around its own THeaderSelectRules. SetColumns loads the settings
 * and fills a checkable list, and each side button changes rules_ and then refills the list
 * through FillList. GetColumns hands the edited settings back. Every row is rebuilt from rules_,
 * so the list is only a view: check-box changes flow back through the itemChanged handler, which
 * the filling_ flag silences while FillList creates items. OK refuses to close while no column is
 * checked.
 */
#include "shell/settings/header_select.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr HelpTopic HeaderSelectHelpContext = HelpTopic::HeaderSelect;

} // namespace

THeaderSelect::THeaderSelect(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      lvHeader(new QListWidget(this)), bbtnTop(new QPushButton("最上段", this)),
      bbtnUp(new QPushButton("上", this)), bbtnDown(new QPushButton("下", this)),
      bbtnBottom(new QPushButton("最下段", this)), bbtnAll(new QPushButton("すべて表示", this)),
      bbtnReView(new QPushButton("表示を戻す", this)),
      bbtnReSort(new QPushButton("並びを戻す", this)), btnOk(new QPushButton("OK", this)),
      btnCancel(new QPushButton("キャンセル", this)) {
    setObjectName("HeaderSelect");
    setWindowTitle("表示項目の設定");
    setHelpContext(*this, HeaderSelectHelpContext);
    lvHeader->setObjectName("lvHeader");
    for (auto [button, name] :
         std::initializer_list<std::pair<QPushButton*, const char*>>{{bbtnTop, "bbtnTop"},
                                                                     {bbtnUp, "bbtnUp"},
                                                                     {bbtnDown, "bbtnDown"},
                                                                     {bbtnBottom, "bbtnBottom"},
                                                                     {bbtnAll, "bbtnAll"},
                                                                     {bbtnReView, "bbtnReView"},
                                                                     {bbtnReSort, "bbtnReSort"},
                                                                     {btnOk, "btnOk"},
                                                                     {btnCancel, "btnCancel"}}) {
        button->setObjectName(name);
    }
    // With OK as the default button, Enter would normally close the dialog; the list's event
    // filter below intercepts Enter before that happens.
    btnOk->setDefault(true);
    lvHeader->setMinimumSize(220, 320);
    // Lets eventFilter see key presses in the list before the list or the default button handles
    // them.
    lvHeader->installEventFilter(this);

    auto* side = new QVBoxLayout;
    for (QPushButton* button : {bbtnTop, bbtnUp, bbtnDown, bbtnBottom})
        side->addWidget(button);
    side->addSpacing(12);
    for (QPushButton* button : {bbtnAll, bbtnReView, bbtnReSort})
        side->addWidget(button);
    side->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(lvHeader, 1);
    body->addLayout(side);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("表示する項目を設定してください：", this));
    layout->addLayout(body);
    layout->addLayout(buttons);

    connectHandler(bbtnTop, &QPushButton::clicked, this, &THeaderSelect::bbtnTopClick);
    connectHandler(bbtnUp, &QPushButton::clicked, this, &THeaderSelect::bbtnUpClick);
    connectHandler(bbtnDown, &QPushButton::clicked, this, &THeaderSelect::bbtnDownClick);
    connectHandler(bbtnBottom, &QPushButton::clicked, this, &THeaderSelect::bbtnBottomClick);
    connectHandler(bbtnAll, &QPushButton::clicked, this, &THeaderSelect::bbtnAllClick);
    connectHandler(bbtnReView, &QPushButton::clicked, this, &THeaderSelect::bbtnReViewClick);
    connectHandler(bbtnReSort, &QPushButton::clicked, this, &THeaderSelect::bbtnReSortClick);
    connectHandler(btnOk, &QPushButton::clicked, this, &THeaderSelect::btnOkClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The row index matches the index into rules_.Columns, because FillList adds one item per
    // column in the same order. During a refill filling_ is true, so the check states FillList
    // sets are not written back.
    connectHandler(lvHeader, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!filling_)
            rules_.Columns[lvHeader->row(item)].Visible = item->checkState() == Qt::Checked;
    });
    // A double-click toggles the check of the focused row.
    connectHandler(lvHeader, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* item) {
        // Changing the check state fires itemChanged, so the toggle reaches rules_ through the
        // handler above.
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
}

// A freshly loaded set of columns always focuses the first row.
void THeaderSelect::SetColumns(const TColumnSettings& columns) {
    rules_.Columns = columns;
    FillList(0);
}

void THeaderSelect::GetColumns(TColumnSettings& columns) const {
    columns = rules_.Columns;
}

// The list is cleared and rebuilt whole after every change, so row i always shows Columns[i] with
// its caption and mark.
void THeaderSelect::FillList(int focusRow) {
    filling_ = true;
    lvHeader->clear();
    for (const TColumnSetting& column : rules_.Columns) {
        auto* item =
            new QListWidgetItem(TListColumns::ColumnCaption(column, programState()), lvHeader);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(column.Visible ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
    // Focus and scrolling come after filling_ is reset; the target row is the one the caller
    // chose, for instance the row a moved column now occupies.
    lvHeader->setCurrentRow(focusRow);
    lvHeader->scrollToItem(lvHeader->currentItem());
}

int THeaderSelect::focusedRow() const {
    return lvHeader->currentRow();
}

// Applies one of the rules' move members to the focused row and refills with the row it answers,
// so the focus follows the moved column. Example: focus on row 3, MoveUp answers 2, and row 2 is
// focused after the refill. With no focused row (-1) nothing changes.
void THeaderSelect::Move(int (THeaderSelectRules::*move)(int)) {
    const int row = focusedRow();
    if (row < 0)
        return;
    FillList((rules_.*move)(row));
}

void THeaderSelect::bbtnTopClick() {
    Move(&THeaderSelectRules::MoveTop);
}

void THeaderSelect::bbtnUpClick() {
    Move(&THeaderSelectRules::MoveUp);
}

void THeaderSelect::bbtnDownClick() {
    Move(&THeaderSelectRules::MoveDown);
}

void THeaderSelect::bbtnBottomClick() {
    Move(&THeaderSelectRules::MoveBottom);
}

void THeaderSelect::bbtnAllClick() {
    rules_.ShowAll();
    // The focused row is read before FillList clears the list; std::max puts the focus on row 0
    // when no row was focused.
    FillList(std::max(focusedRow(), 0));
}

void THeaderSelect::bbtnReViewClick() {
    rules_.ResetVisibility();
    FillList(std::max(focusedRow(), 0));
}

void THeaderSelect::bbtnReSortClick() {
    // The wait cursor stays for the sort and the full refill; the focus then returns to the top
    // row.
    const WaitCursor wait;
    rules_.ResetOrder();
    FillList(0);
}

void THeaderSelect::btnOkClick() {
    // When no column is checked, the dialog stays open and the focus goes back to the list.
    if (!rules_.AnyVisible()) {
        AppMessageBox(this, QString::fromUtf8(THeaderSelectRules::NothingShownMessage),
                      ProductTitle, MessageBoxFlags::Information);
        lvHeader->setFocus();
        return;
    }
    accept();
}

// Enter in the list moves the focus to OK.
bool THeaderSelect::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvHeader && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            btnOk->setFocus();
            // Returning true swallows the key, so neither the list nor the default OK button acts
            // on it; other keys and objects pass to QDialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
