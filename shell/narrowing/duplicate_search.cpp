/*
 * A fixed-size dialog in which the user picks one or two items for the duplicate view. The
 * constructor fills two combos and starts from no items. SetItems loads a stored choice after
 * running it through TDuplicateRows::Checked and records it as the rules' Given. The view button
 * asks the rules whether the combos' choice repeats an item, equals what was given or differs, and
 * answers with a message, reject or accept. The clear button marks the rules as ended, so that
 * GetItems reports (0, 0) instead of the combos' choice.
 */
#include "shell/narrowing/duplicate_search.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/controls/input_face.h"
#include "printdialogs/objectdialogs/enter_target.h"
#include "shell/narrowing/dialog_parts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr HelpTopic DuplicateSearchHelpContext = HelpTopic::DuplicateSearch;

} // namespace

TDuplicateSearch::TDuplicateSearch(QWidget* owner)
    : QDialog(owner, FixedDialogFlags), cbxItem1(new QComboBox(this)),
      cbxItem2(new QComboBox(this)), btnView(makeDialogButton("btnView", "表示", this)),
      btnClear(makeDialogButton("btnClear", "重複データ表示の解除", this)),
      btnCancel(makeDialogButton("btnCancel", "キャンセル", this)) {
    setObjectName("DuplicateSearch");
    setWindowTitle("重複データの表示");
    setHelpContext(*this, DuplicateSearchHelpContext);
    cbxItem1->setObjectName("cbxItem1");
    cbxItem2->setObjectName("cbxItem2");
    // cbxItem1 has no entry for none, so its index is the item number minus one; ItemsOf adds the
    // one back.
    cbxItem1->addItems(TDuplicateSearchRules::ItemCaptions());
    // This leading entry makes cbxItem2's index equal to the item number itself, with 0 meaning no
    // second item.
    cbxItem2->addItem("（指定しない）");
    cbxItem2->addItems(TDuplicateSearchRules::ItemCaptions());
    for (QComboBox* combo : {cbxItem1, cbxItem2}) {
        setInputMethodOff(*combo);
        combo->setMinimumContentsLength(14);
    }
    btnView->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    // SetFixedSize fixes the dialog at its layout's size hint, which matches the fixed-size frame
    // flags.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new QLabel("指定した項目が重複しているデータのみを表示します", this));
    layout->addWidget(new QLabel(
        "項目を２つ指定した場合、両方の項目内容が重複しているデータが対象になります", this));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("項目１：", this), 0, 0);
    grid->addWidget(cbxItem1, 0, 1);
    grid->addWidget(new QLabel("項目２：", this), 1, 0);
    grid->addWidget(cbxItem2, 1, 1);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(
        "※指定した項目内容が空白（２つ指定した場合両方空白）のデータは表示されません", this));
    layout->addWidget(new QLabel(
        "※重複データを表示している間、アドレス帳一覧画面の並び順の指定は無効になります", this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {btnView, btnClear, btnCancel})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    connectHandler(btnView, &QPushButton::clicked, this, &TDuplicateSearch::btnViewClick);
    connectHandler(btnClear, &QPushButton::clicked, this, &TDuplicateSearch::btnClearClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    focusOnEnter(cbxItem1, [this] { return cbxItem2; });
    focusOnEnter(cbxItem2, [this] { return btnView; });
    // Starts with no items: both combos at index 0, Given (0, 0) and the clear button disabled,
    // until SetItems is called with stored items.
    SetItems({0, 0});
}

void TDuplicateSearch::SetItems(const TDuplicateItems& items) {
    // Checked clears a bad or orphaned second value; e.g. stored (7, 3) arrives as (0, 0).
    const TDuplicateItems checked = TDuplicateRows::Checked(items[0], items[1]);
    rules_.Given = checked;
    // A first item above 0 means a duplicate view is in force, and only then can it be cleared.
    const bool active = checked[0] > 0;
    // e.g. items (2, 4) select index 1 in cbxItem1 and index 4 in cbxItem2.
    cbxItem1->setCurrentIndex(active ? checked[0] - 1 : 0);
    cbxItem2->setCurrentIndex(active ? checked[1] : 0);
    btnClear->setEnabled(active);
}

TDuplicateItems TDuplicateSearch::Chosen() const {
    return TDuplicateSearchRules::ItemsOf(cbxItem1->currentIndex(), cbxItem2->currentIndex());
}

TDuplicateItems TDuplicateSearch::GetItems() const {
    return rules_.Result(Chosen());
}

void TDuplicateSearch::btnViewClick() {
    // SameItem keeps the dialog open with focus on the second combo. Unchanged closes it with
    // reject, the same result as Cancel. Changed accepts.
    switch (rules_.View(Chosen())) {
    case TDuplicateViewOutcome::SameItem:
        AppMessageBox(this, QString::fromUtf8(TDuplicateSearchRules::SameItemMessage), ProductTitle,
                      MessageBoxFlags::Information);
        cbxItem2->setFocus();
        return;
    case TDuplicateViewOutcome::Unchanged:
        reject();
        return;
    case TDuplicateViewOutcome::Changed:
        accept();
        return;
    }
}

void TDuplicateSearch::btnClearClick() {
    // Ended makes GetItems return (0, 0) whatever the combos show.
    rules_.Ended = true;
    accept();
}
