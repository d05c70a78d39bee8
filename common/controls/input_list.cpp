/*
 * A dialog that edits several input lists, one per tab, with one name edit and one list box shared
 * by all tabs. A tab's entries come from its history data until the tab is first left, and from a
 * working copy after that. Leaving a tab saves its edit text, entries and selection, and returning
 * restores them. Add, update, delete and move run the TInputListRules functions on copies of the
 * listed entries, show the result, and call markChanged on success. OK writes back only the lists
 * whose Changed flag is set; Cancel asks first when any is set.
 */
#include "common/controls/input_list.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/controls/ansi_byte_limit.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/resource_glyphs.h"
#include "common/controls/unkept_characters.h"
#include "common/data/data_module.h"
#include "common/data/history_data.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

using namespace TInputListRules;

namespace {

constexpr HelpTopic InputListHelpContext = HelpTopic::InputList;

// Indices 0 to 2 are the fixed histories, and from 3 on come the keyword histories in order.
// Without the data module there is no history, and the list shows empty.
THistoryData* historyOf(int index) {
    if (!DMZelmot215)
        return nullptr;
    switch (index) {
    case 0:
        return DMZelmot215->DptmntHistory.get();
    case 1:
        return DMZelmot215->PostHistory.get();
    case 2:
        return DMZelmot215->HonorHistory.get();
    default:
        // Tab 4, for example, maps to KeywordHistory[1].
        return DMZelmot215->KeywordHistory.at(static_cast<std::size_t>(index - 3)).get();
    }
}

QPushButton* glyphButton(QWidget* parent, const char* name, const QString& caption,
                         const char* glyph) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    setGlyph(*button, QString::fromLatin1(glyph));
    return button;
}

} // namespace

// Builds the widgets and layout by hand and wires each signal through connectHandler. It filters
// the name edit, list box and tab bar for Enter and the wheel, then fills the tabs in FormCreate.
TInputList::TInputList(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TInputList"));
    setWindowTitle(QStringLiteral("入力リストの編集"));
    setHelpContext(*this, InputListHelpContext);
    tabctlInputList = new QTabBar(this);
    tabctlInputList->setObjectName(QStringLiteral("tabctlInputList"));
    // The tab bar takes no focus, so Tab moves only among the edit, the list and the buttons.
    tabctlInputList->setFocusPolicy(Qt::NoFocus);
    tabctlInputList->setExpanding(false);
    lblName = new QLabel(QStringLiteral("名称："), this);
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    lblName->setBuddy(edtName);
    lblList = new QLabel(QStringLiteral("入力リスト："), this);
    lbxList = new QListWidget(this);
    lbxList->setObjectName(QStringLiteral("lbxList"));
    // Several rows can be selected at once, so delete and the moves act on the whole selection.
    lbxList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lblList->setBuddy(lbxList);
    bbtnAdd = glyphButton(this, "bbtnAdd", QStringLiteral("追加"), "LISTADD");
    bbtnUpdate = glyphButton(this, "bbtnUpdate", QStringLiteral("変更"), "LISTUPD");
    bbtnDelete = glyphButton(this, "bbtnDelete", QStringLiteral("削除"), "LISTDEL");
    bbtnUp = glyphButton(this, "bbtnUp", QStringLiteral("上"), "UP");
    bbtnDown = glyphButton(this, "bbtnDown", QStringLiteral("下"), "DOWN");
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* page = new QGridLayout;
    page->addWidget(lblName, 0, 0);
    page->addWidget(edtName, 1, 0);
    page->addWidget(bbtnAdd, 1, 1);
    page->addWidget(lblList, 2, 0);
    page->addWidget(lbxList, 3, 0, 5, 1);
    page->addWidget(bbtnUpdate, 3, 1);
    page->addWidget(bbtnDelete, 4, 1);
    page->addWidget(bbtnUp, 5, 1);
    page->addWidget(bbtnDown, 6, 1);
    page->setRowStretch(7, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabctlInputList);
    layout->addLayout(page);
    layout->addLayout(bottom);
    resize(420, 400);

    // Qt reports the change only after it has happened. The changing handler therefore runs first,
    // while current_ still names the old tab, and saves it before the change handler loads the new
    // one.
    connectHandler(tabctlInputList, &QTabBar::currentChanged, this, [this] {
        tabctlInputListChanging();
        tabctlInputListChange();
    });
    connectHandler(lbxList, &QListWidget::itemSelectionChanged, this, &TInputList::lbxListClick);
    connectHandler(lbxList, &QListWidget::itemDoubleClicked, this, &TInputList::lbxListDblClick);
    connectHandler(bbtnAdd, &QPushButton::clicked, this, &TInputList::bbtnAddClick);
    connectHandler(bbtnUpdate, &QPushButton::clicked, this, &TInputList::bbtnUpdateClick);
    connectHandler(bbtnDelete, &QPushButton::clicked, this, &TInputList::bbtnDeleteClick);
    connectHandler(bbtnUp, &QPushButton::clicked, this, &TInputList::bbtnUpClick);
    connectHandler(bbtnDown, &QPushButton::clicked, this, &TInputList::bbtnDownClick);
    connectHandler(btnOk, &QPushButton::clicked, this, &TInputList::btnOkClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &TInputList::btnCancelClick);
    // Enter in these controls and the wheel on the tab bar are handled in eventFilter.
    edtName->installEventFilter(this);
    lbxList->installEventFilter(this);
    tabctlInputList->installEventFilter(this);
    FormCreate();
}

void TInputList::FormCreate() {
    // Blocked so that adding the first tab, which makes it current, does not fire the
    // save-and-load handlers before anything is shown.
    const QSignalBlocker quiet(tabctlInputList);
    for (int i = 0; i < ListCount; ++i) {
        captions_.at(i) = TabCaption(i, programState().KeywordCaptions);
        tabctlInputList->addTab(captions_.at(i));
    }
    // The edit starts with list 0's byte limit. SelectList and each tab change set the limit of
    // the list then shown.
    limitAnsiBytes(*edtName, MaxLengths.at(0));
    UpdateMoveButtons();
}

// Picks the tab to open on without the tab-change handlers, so nothing is saved for the tab being
// left. An index out of range is ignored, and the list itself is shown later by FormShow.
void TInputList::SelectList(int index) {
    if (index < 0 || index >= ListCount)
        return;
    {
        const QSignalBlocker quiet(tabctlInputList);
        tabctlInputList->setCurrentIndex(index);
    }
    current_ = index;
    limitAnsiBytes(*edtName, MaxLengths.at(index));
}

// Bit i of `set` is list i's Changed flag. With lists 0 and 3 changed, set is 0b1001, which is 9.
void TInputList::GetChangedLists(std::uint8_t& set) const {
    set = 0;
    for (int i = 0; i < ListCount; ++i)
        if (Changed.at(i))
            set |= static_cast<std::uint8_t>(1u << i);
}

// Only a show the program asks for runs FormShow, through RunReporting, and not one sent by the
// window system.
void TInputList::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        TZelmotApplication::RunReporting([this] { FormShow(); });
}

void TInputList::FormShow() {
    ShowList();
    edtName->setFocus();
}

// A list already left once uses its working copy. Otherwise the entries are read from its history
// data and converted by toWide.
void TInputList::ShowList(const QList<int>& selected) {
    const std::optional<QStringList>& working = WorkingLists.at(current_);
    if (working) {
        showEntries(*working, selected);
        return;
    }
    QStringList entries;
    if (const THistoryData* history = historyOf(current_))
        for (std::int32_t i = 0; i < history->GetCount(); ++i)
            entries << toWide(history->GetItem(i));
    showEntries(entries, selected);
}

// Signals are blocked while rows are rebuilt and reselected, so no itemSelectionChanged fires.
// Callers that need the move buttons refreshed call UpdateMoveButtons themselves.
void TInputList::showEntries(const QStringList& entries, const QList<int>& selected) {
    lbxList->setUpdatesEnabled(false);
    {
        const QSignalBlocker quiet(lbxList);
        lbxList->clear();
        const int height = fontMetrics().height() + 2;
        for (const QString& entry : entries) {
            auto* item = new QListWidgetItem(entry, lbxList);
            item->setSizeHint(QSize(0, height));
        }
        for (int row : selected)
            lbxList->item(row)->setSelected(true);
        // Puts the current row on the first selected row without changing the selection just made.
        if (!selected.isEmpty())
            lbxList->setCurrentRow(selected.front(), QItemSelectionModel::NoUpdate);
    }
    lbxList->setUpdatesEnabled(true);
}

QStringList TInputList::listedEntries() const {
    QStringList entries;
    for (int i = 0; i < lbxList->count(); ++i)
        entries << lbxList->item(i)->text();
    return entries;
}

QList<int> TInputList::selectedRows() const {
    QList<int> rows;
    for (int i = 0; i < lbxList->count(); ++i)
        if (lbxList->item(i)->isSelected())
            rows << i;
    return rows;
}

void TInputList::UpdateMoveButtons() {
    const MoveButtons state = MoveButtonsFor(lbxList->count(), selectedRows());
    bbtnUp->setEnabled(state.up);
    bbtnDown->setEnabled(state.down);
}

// Focuses the edit with the caret after the last character, as Enter leaves it.
void TInputList::focusName() {
    edtName->setFocus();
    edtName->end(false);
}

bool TInputList::anyChanged() const {
    return std::find(Changed.begin(), Changed.end(), true) != Changed.end();
}

// Returns false for Done. Any other outcome shows its message, focuses `mend` and returns true, so
// the caller just returns.
bool TInputList::refused(EditOutcome outcome, QWidget* mend) {
    if (outcome == EditOutcome::Done)
        return false;
    AppMessageBox(this, Message(outcome), QString::fromUtf8(ProductTitle),
                  MessageBoxFlags::Information);
    mend->setFocus();
    return true;
}

// Stores the tab being left under the old current_, which is why it must run before
// tabctlInputListChange.
void TInputList::tabctlInputListChanging() {
    SavedTexts.at(current_) = edtName->text();
    WorkingLists.at(current_) = listedEntries();
    SavedSelections.at(current_) = selectedRows();
}

// value_or shows no selection for a tab whose selection was never saved.
void TInputList::tabctlInputListChange() {
    current_ = tabctlInputList->currentIndex();
    limitAnsiBytes(*edtName, MaxLengths.at(current_));
    edtName->setText(SavedTexts.at(current_));
    ShowList(SavedSelections.at(current_).value_or(QList<int>()));
    UpdateMoveButtons();
    focusName();
}

// On Enter in the name, with text it adds the entry. With no text, the focus goes to OK when any
// list changed and to Cancel otherwise.
void TInputList::edtNameKeyPress() {
    if (!edtName->text().isEmpty())
        bbtnAddClick();
    else if (anyChanged())
        btnOk->setFocus();
    else
        btnCancel->setFocus();
}

void TInputList::lbxListClick() {
    UpdateMoveButtons();
}

// Copies the current row into the edit for changing it and then pressing update.
void TInputList::lbxListDblClick() {
    if (QListWidgetItem* item = lbxList->currentItem())
        edtName->setText(item->text());
    focusName();
}

void TInputList::lbxListKeyPress() {
    focusName();
}

// Returns nothing when ConfirmKeptCharacters refuses the name, after selecting the offending
// character in the edit. Otherwise it returns the name as it comes back from a toAnsi then toWide
// round trip.
std::optional<QString> TInputList::keptName() {
    const QString name = edtName->text();
    if (const std::optional<UnkeptText> refused =
            ConfirmKeptCharacters(this, {{captions_.at(current_).trimmed(), name}})) {
        SelectUnkeptCharacter(edtName, refused->found);
        return std::nullopt;
    }
    return toWide(toAnsi(name));
}

// On success the edit is cleared for the next entry; on refusal its text stays for mending.
void TInputList::bbtnAddClick() {
    const std::optional<QString> name = keptName();
    if (!name)
        return;
    QStringList entries = listedEntries();
    QList<int> selected;
    if (refused(Add(entries, selected, *name), edtName))
        return;
    showEntries(entries, selected);
    UpdateMoveButtons();
    markChanged();
    edtName->clear();
    edtName->setFocus();
}

void TInputList::bbtnUpdateClick() {
    const std::optional<QString> name = keptName();
    if (!name)
        return;
    QStringList entries = listedEntries();
    const QList<int> selected = selectedRows();
    const EditOutcome outcome = Update(entries, selected, *name);
    // Selection errors send the focus to the list, and the others send it to the name edit.
    const bool listToMend =
        outcome == EditOutcome::NoneSelected || outcome == EditOutcome::ManySelected;
    if (refused(outcome, listToMend ? static_cast<QWidget*>(lbxList) : edtName))
        return;
    // Only the first selected row is rewritten, and only after Update returned Done.
    lbxList->item(selected.front())->setText(entries.at(selected.front()));
    markChanged();
    edtName->clear();
    edtName->setFocus();
}

// Nothing happens, not even a change mark, when DeleteSelected returns false.
void TInputList::bbtnDeleteClick() {
    QStringList entries = listedEntries();
    QList<int> selected = selectedRows();
    if (!DeleteSelected(entries, selected))
        return;
    showEntries(entries, selected);
    UpdateMoveButtons();
    markChanged();
    edtName->setFocus();
}

void TInputList::bbtnUpClick() {
    moveSelected(MoveUp);
}

void TInputList::bbtnDownClick() {
    moveSelected(MoveDown);
}

// Shared by the up and down buttons. `move` rearranges the copies and their selection, and false
// leaves the list and the Changed flags as they were.
void TInputList::moveSelected(bool (*move)(QStringList&, QList<int>&)) {
    QStringList entries = listedEntries();
    QList<int> selected = selectedRows();
    if (!move(entries, selected))
        return;
    showEntries(entries, selected);
    markChanged();
    UpdateMoveButtons();
}

void TInputList::btnOkClick() {
    {
        // The wait cursor is restored before accept closes the dialog.
        const WaitCursor busy;
        SaveLists();
    }
    accept();
}

// The current tab's entries are taken from the list box first, because working copies are saved
// only when a tab is left.
void TInputList::SaveLists() {
    WorkingLists.at(current_) = listedEntries();
    for (int i = 0; i < ListCount; ++i) {
        if (!Changed.at(i))
            continue;
        if (THistoryData* history = historyOf(i))
            StoreList(*history, WorkingLists.at(i).value_or(QStringList()));
    }
}

// Asks only when some list changed, naming the changed lists' captions; any answer but Yes keeps
// the dialog open.
void TInputList::btnCancelClick() {
    if (anyChanged()) {
        QStringList changed;
        for (int i = 0; i < ListCount; ++i)
            if (Changed.at(i))
                changed << captions_.at(i);
        if (AppMessageBox(this, CancelQuestion(changed), QString::fromUtf8(ProductTitle),
                          MessageBoxFlags::YesNoDefaultNo) != MessageBoxResult::Yes)
            return;
    }
    QDialog::reject();
}

// Escape and the window's close button come here, so they ask as the Cancel button does.
void TInputList::reject() {
    TZelmotApplication::RunReporting([this] { btnCancelClick(); });
}

// A wheel over a tab steps the current tab with wrap-around: down (negative delta) goes to the
// next tab, up goes to the previous one. With 5 tabs, down on tab 4 gives (4+1+5)%5 = 0, and up on
// tab 0 gives (0-1+5)%5 = 4. Setting the index runs the save-and-load handlers.
bool TInputList::FormMouseWheel(const QPoint& position, int delta) {
    const int count = tabctlInputList->count();
    for (int i = 0; i < count; ++i) {
        if (!tabctlInputList->tabRect(i).contains(position))
            continue;
        const int step = delta < 0 ? 1 : -1;
        tabctlInputList->setCurrentIndex((tabctlInputList->currentIndex() + step + count) % count);
        return true;
    }
    return false;
}

bool TInputList::eventFilter(QObject* watched, QEvent* event) {
    // The wheel on the tab bar is always eaten, even off the tabs, so QTabBar's own wheel
    // switching never runs.
    if (watched == tabctlInputList && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        FormMouseWheel(wheel->position().toPoint(), wheel->angleDelta().y());
        return true;
    }
    // Only Enter in the name edit or the list is taken here; every other event goes to QDialog.
    if (!isEnterKeyPress(event))
        return QDialog::eventFilter(watched, event);
    if (watched == edtName)
        TZelmotApplication::RunReporting([this] { edtNameKeyPress(); });
    else if (watched == lbxList)
        TZelmotApplication::RunReporting([this] { lbxListKeyPress(); });
    else
        return QDialog::eventFilter(watched, event);
    return true;
}
