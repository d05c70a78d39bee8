/*
 * Builds the range group of three radio options and two range edits with spin arrows, and keeps
 * these widgets in step with a TRecordRangeRules object that holds the actual mode and range. Each
 * change, whether a radio toggle, an arrow click, an up/down key, Enter or leaving an edit, goes
 * through rules_ first; showRange then rewrites both edits from the rules and choiceChanged is
 * emitted. The box filters the events of its own radio buttons and edits. Focus-in remembers an
 * edit's value, focus-out and Enter commit its text, and Enter on an option moves the focus on.
 */
#include "common/controls/record_range.h"

#include "common/controls/enter_moves_focus.h"
#include "common/controls/input_face.h"
#include "common/controls/option_captions.h"
#include "common/controls/radio_group.h"
#include "common/controls/spin_arrows.h"
#include "common/controls/up_down_value.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The edits take up to six digits: lists never reach a million rows.
constexpr int RangeEditLength = 6;

// Both edits share this setup, so neither takes more than RangeEditLength characters.
QLineEdit* rangeEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(RangeEditLength);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(60);
    setInputMethodOff(*edit);
    return edit;
}

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TRecordRangeBox::TRecordRangeBox(const QString& Title, QWidget* parent)
    : QGroupBox(Title, parent), rbList(new QRadioButton("一覧で選択したデータ", this)),
      rbRange(new QRadioButton("数値で範囲を指定", this)),
      rbAll(new QRadioButton("一覧に表示されているすべてのデータ", this)),
      edtRangeBegin(rangeEdit("edtRangeBegin", this)), udRangeBegin(new TSpinArrows(this)),
      lblRangeBegin(new QLabel("件目 ～", this)), edtRangeEnd(rangeEdit("edtRangeEnd", this)),
      udRangeEnd(new TSpinArrows(this)), lblRangeEnd(new QLabel("件目", this)) {
    rbList->setObjectName("rbList");
    rbRange->setObjectName("rbRange");
    rbAll->setObjectName("rbAll");
    udRangeBegin->setObjectName("udRangeBegin");
    udRangeEnd->setObjectName("udRangeEnd");
    makeRadioGroup(this, {rbList, rbRange, rbAll});
    // Tab runs through the options with the range edits right after the range option, which is
    // where they sit in the layout.
    setTabOrder(rbList, rbRange);
    setTabOrder(rbRange, edtRangeBegin);
    setTabOrder(edtRangeBegin, edtRangeEnd);
    setTabOrder(edtRangeEnd, rbAll);

    // The edits row is indented by 20 pixels beneath the options.
    auto* range = new QHBoxLayout;
    range->addSpacing(20);
    for (QWidget* control :
         {static_cast<QWidget*>(edtRangeBegin), static_cast<QWidget*>(udRangeBegin),
          static_cast<QWidget*>(lblRangeBegin), static_cast<QWidget*>(edtRangeEnd),
          static_cast<QWidget*>(udRangeEnd), static_cast<QWidget*>(lblRangeEnd)})
        range->addWidget(control);
    range->addStretch();
    auto* layout = new QGridLayout(this);
    layout->addWidget(rbList, 0, 0);
    layout->addWidget(rbRange, 1, 0);
    layout->addLayout(range, 2, 0);
    layout->addWidget(rbAll, 3, 0);

    // Each button is paired with its mode. The handler acts only when checked is true, so the
    // button being unchecked in the same switch does nothing and the mode is set once.
    const std::pair<QRadioButton*, TDataSelect> options[] = {{rbList, TDataSelect::SelectedRows},
                                                             {rbRange, TDataSelect::NumericRange},
                                                             {rbAll, TDataSelect::AllRows}};
    for (const auto& [button, mode] : options) {
        // mode = mode copies the structured binding into the lambda, because a structured binding
        // cannot be captured directly before C++20.
        connect(button, &QRadioButton::toggled, this, [this, mode = mode](bool checked) {
            if (checked)
                rbDataSelectClick(mode);
        });
        // Filtering the radio buttons lets Enter on them move the focus (see eventFilter).
        button->installEventFilter(this);
    }
    for (QLineEdit* edit : {edtRangeBegin, edtRangeEnd})
        edit->installEventFilter(this);
    connect(udRangeBegin, &TSpinArrows::arrowClicked, this,
            [this](bool up) { stepEdit(edtRangeBegin, up ? 1 : -1); });
    connect(udRangeEnd, &TSpinArrows::arrowClicked, this,
            [this](bool up) { stepEdit(edtRangeEnd, up ? 1 : -1); });

    // Zeros start the box as an empty list: mode SelectedRows, with bounds and range 0 to 0, so
    // both edits show 0.
    Load(0, 0, 0, 0);
}

void TRecordRangeBox::Load(int DataSelect, int BeginPos, int EndPos, int RowCount) {
    rules_.Load(DataSelect, BeginPos, EndPos, RowCount);
    QRadioButton* chosen = rules_.DataSelect() == TDataSelect::NumericRange ? rbRange
                           : rules_.DataSelect() == TDataSelect::AllRows    ? rbAll
                                                                            : rbList;
    chosen->setChecked(true);
    // The toggled handler fired by setChecked finds rules_ already in this mode and returns early,
    // so the caption colour and the enabling have to be done here.
    paintChosenOption(*chosen, {rbList, rbRange, rbAll});
    enableRangeControls();
    showRange();
    emit choiceChanged();
}

void TRecordRangeBox::UpdateDataCount(int RowCount) {
    if (rules_.UpdateDataCount(RowCount))
        showRange();
    // choiceChanged goes out even when the bounds stay, so the window recomputes TargetCount on
    // every report.
    emit choiceChanged();
}

void TRecordRangeBox::SetDataSelect(TDataSelect Value) {
    QRadioButton* buttons[] = {rbList, rbRange, rbAll};
    // The buttons are indexed by the enum's value (0 to 2). Checking a button reaches rules_ only
    // through its toggled handler.
    buttons[static_cast<int>(Value)]->setChecked(true);
}

void TRecordRangeBox::SetRangeBegin(int Value) {
    rules_.SetRangeBegin(Value);
    showRange();
    emit choiceChanged();
}

void TRecordRangeBox::SetRangeEnd(int Value) {
    rules_.SetRangeEnd(Value);
    showRange();
    emit choiceChanged();
}

void TRecordRangeBox::rbDataSelectClick(TDataSelect Value) {
    // Returns early when the mode did not change, as when Load checks the button for the mode it
    // has already set.
    if (!rules_.SetDataSelect(Value))
        return;
    QRadioButton* buttons[] = {rbList, rbRange, rbAll};
    paintChosenOption(*buttons[static_cast<int>(Value)], {rbList, rbRange, rbAll});
    enableRangeControls();
    emit choiceChanged();
}

void TRecordRangeBox::enableRangeControls() {
    const bool range = rules_.DataSelect() == TDataSelect::NumericRange;
    setInputEnabled(*edtRangeBegin, range);
    setInputEnabled(*edtRangeEnd, range);
    for (QWidget* control :
         {static_cast<QWidget*>(udRangeBegin), static_cast<QWidget*>(udRangeEnd),
          static_cast<QWidget*>(lblRangeBegin), static_cast<QWidget*>(lblRangeEnd)})
        control->setEnabled(range);
}

void TRecordRangeBox::showRange() {
    edtRangeBegin->setText(QString::number(rules_.RangeBegin()));
    edtRangeEnd->setText(QString::number(rules_.RangeEnd()));
}

bool TRecordRangeBox::takeEditText(QLineEdit* edit) {
    // The range is compared before and after because a refused text restores the remembered value,
    // and setting one end may move the other. Example: with range 3 to 5 in a 10-row list, typing
    // 8 as the begin gives begin 8 and end raised to 8, so changed is true.
    const std::pair before{rules_.RangeBegin(), rules_.RangeEnd()};
    if (edit == edtRangeBegin)
        rules_.TakeBeginText(edit->text());
    else
        rules_.TakeEndText(edit->text());
    // showRange runs even when nothing changed, so a refused text such as "abc" is replaced by the
    // value held in the rules.
    showRange();
    const bool changed = before != std::pair{rules_.RangeBegin(), rules_.RangeEnd()};
    if (changed) {
        edit->selectAll();
        emit choiceChanged();
    }
    return changed;
}

void TRecordRangeBox::stepEdit(QLineEdit* edit, int delta) {
    // Steps go through SetRangeBegin/SetRangeEnd, so they clamp at the bounds: in a 10-row list,
    // up on an end of 10 leaves 10.
    if (edit == edtRangeBegin)
        SetRangeBegin(rules_.RangeBegin() + delta);
    else
        SetRangeEnd(rules_.RangeEnd() + delta);
}

bool TRecordRangeBox::editKeyPress(QLineEdit* edit, int key) {
    // Enter commits the text and moves the focus only when that changed nothing. A first Enter
    // after typing therefore stays to show the fitted value, and a second one moves on.
    if (isEnter(key)) {
        if (!takeEditText(edit))
            moveFocusOn(edit);
        return true;
    }
    // Keys with a nonzero step from UpDownValue::keyStep step the value; any other key returns
    // false and reaches the edit as usual.
    const int delta = UpDownValue::keyStep(key);
    if (delta == 0)
        return false;
    stepEdit(edit, delta);
    return true;
}

void TRecordRangeBox::moveFocusOn(QWidget* from) {
    // Enter on the list option goes to listEnterTarget_ when the window set one, and to the next
    // tab stop otherwise.
    QWidget* next =
        from == rbList && listEnterTarget_ != nullptr ? listEnterTarget_ : nextTabStop(from);
    if (next != nullptr)
        focusAsByEnter(next);
}

// Returns true for the keys it handled, so the watched widget never receives them.
bool TRecordRangeBox::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Remembering on focus-in gives TakeBeginText/TakeEndText a value to restore when the text
        // is refused.
        if (edit == edtRangeBegin)
            rules_.RememberBegin();
        else if (edit == edtRangeEnd)
            rules_.RememberEnd();
        break;
    case QEvent::FocusOut:
        // Leaving an edit commits its text as Enter does, but without moving the focus.
        if (edit != nullptr)
            takeEditText(edit);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (edit != nullptr)
            return editKeyPress(edit, key);
        // Enter on a radio button moves the focus on; other keys pass through to the base filter.
        if (isEnter(key)) {
            moveFocusOn(static_cast<QWidget*>(watched));
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QGroupBox::eventFilter(watched, event);
}
