/*
 * Copies records from the open address book into another book the user picks from the list. The
 * user also chooses which rows go (those selected, a numeric range or all shown), which phone
 * numbers mark a record as already there, and how same numbers, same customer codes and the dates
 * are handled. The dialog keeps these choices in settings_ and the range in range_, and leaves
 * every decision to TAddressCopyRules. btnCopyClick runs the copy through TAddressCopyRules::Run
 * and saves the settings only when the run completes. The window's place is read on construction
 * and written back on destruction.
 */
#include "shell/maintenance/address_copy.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/modeless_windows.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/app/window_place.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/data/data_module.h"
#include "common/data/open_book.h"
#include "platform/ini_file.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The design size is the default size of the window place when none is stored.
constexpr int DesignWidth = 541;
constexpr int DesignHeight = 497;

// Tool buttons that step a range position up or down by one.
QToolButton* arrow(const char* name, Qt::ArrowType type, QWidget* parent) {
    auto* button = named(new QToolButton(parent), name);
    button->setArrowType(type);
    return button;
}

} // namespace

// The dialog is a top-level window without an owner, and it keeps a pointer to the open book for
// row counts, the selection and record numbers.
TAddressCopy::TAddressCopy(TOpenBook& book)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      book_(&book) {
    setObjectName("AddressCopy");
    setWindowTitle("他のアドレス帳にコピー");
    setHelpContext(*this, TAddressCopyRules::HelpContext);
    lvAdrs = named(new QTreeWidget(this), "lvAdrs");
    lvAdrs->setHeaderHidden(true);
    lvAdrs->setRootIsDecorated(false);
    lvAdrs->setColumnWidth(0, 236);
    rbList = named(new QRadioButton("一覧で選択したデータ", this), "rbList");
    rbRange = named(new QRadioButton("数値で範囲を指定", this), "rbRange");
    rbAll = named(new QRadioButton("一覧に表示されているすべてのデータ", this), "rbAll");
    edtRangeBegin = named(new QLineEdit(this), "edtRangeBegin");
    edtRangeEnd = named(new QLineEdit(this), "edtRangeEnd");
    // Both range edits take at most six characters, have input methods turned off, and are
    // filtered so that focus changes and the arrow and page keys step or check their values.
    for (QLineEdit* edit : {edtRangeBegin, edtRangeEnd}) {
        edit->setMaxLength(6);
        edit->setFixedWidth(64);
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        edit->installEventFilter(this);
    }
    udRangeBeginUp = arrow("udRangeBeginUp", Qt::UpArrow, this);
    udRangeBeginDown = arrow("udRangeBeginDown", Qt::DownArrow, this);
    udRangeEndUp = arrow("udRangeEndUp", Qt::UpArrow, this);
    udRangeEndDown = arrow("udRangeEndDown", Qt::DownArrow, this);
    lblRangeBegin = named(new QLabel("件目 ～", this), "lblRangeBegin");
    lblRangeEnd = named(new QLabel("件目", this), "lblRangeEnd");
    lblDataCount = named(new QLabel("000000 件", this), "lblDataCount");
    chkTel = named(new QCheckBox("電話番号", this), "chkTel");
    chkFax = named(new QCheckBox("FAX番号", this), "chkFax");
    chkPortable1 = named(new QCheckBox("携帯番号１", this), "chkPortable1");
    chkPortable2 = named(new QCheckBox("携帯番号２", this), "chkPortable2");
    rbAnd = named(new QRadioButton("すべての項目が一致", this), "rbAnd");
    rbOr = named(new QRadioButton("いずれかの項目が一致", this), "rbOr");
    rbNewAdd = named(new QRadioButton("新規で登録する", this), "rbNewAdd");
    rbNotAdd = named(new QRadioButton("登録しない", this), "rbNotAdd");
    rbDestUpdate = named(new QRadioButton("コピー先を上書きする", this), "rbDestUpdate");
    rbNotUpdate = named(new QRadioButton("コピーしない", this), "rbNotUpdate");
    chkSameAddDateTime =
        named(new QCheckBox("コピー元の登録日時と同じにする", this), "chkSameAddDateTime");
    chkSameUpdDateTime =
        named(new QCheckBox("コピー元の更新日時と同じにする", this), "chkSameUpdDateTime");
    pgbarAdrsCopy = named(new QProgressBar(this), "pgbarAdrsCopy");
    pgbarAdrsCopy->setTextVisible(false);
    btnCopy = named(new QPushButton("コピー", this), "btnCopy");
    btnCancel = named(new QPushButton("キャンセル", this), "btnCancel");

    auto* selection = new QGroupBox("コピーするデータの選択", this);
    auto* selectionGrid = new QGridLayout(selection);
    selectionGrid->addWidget(rbList, 0, 0, 1, 6);
    selectionGrid->addWidget(rbRange, 1, 0, 1, 6);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addSpacing(20);
    for (QWidget* w : std::initializer_list<QWidget*>{edtRangeBegin, udRangeBeginUp,
                                                      udRangeBeginDown, lblRangeBegin, edtRangeEnd,
                                                      udRangeEndUp, udRangeEndDown, lblRangeEnd})
        rangeRow->addWidget(w);
    rangeRow->addStretch();
    selectionGrid->addLayout(rangeRow, 2, 0, 1, 6);
    selectionGrid->addWidget(rbAll, 3, 0, 1, 6);
    auto* countRow = new QHBoxLayout;
    countRow->addStretch();
    countRow->addWidget(new QLabel("コピー対象件数：", this));
    countRow->addWidget(lblDataCount);
    selectionGrid->addLayout(countRow, 4, 0, 1, 6);
    auto* numbers = new QGroupBox("同一番号のチェック対象：", this);
    auto* numbersGrid = new QGridLayout(numbers);
    numbersGrid->addWidget(chkTel, 0, 0);
    numbersGrid->addWidget(chkFax, 0, 1);
    numbersGrid->addWidget(chkPortable1, 0, 2);
    numbersGrid->addWidget(chkPortable2, 0, 3);
    numbersGrid->addWidget(rbAnd, 1, 0, 1, 2);
    numbersGrid->addWidget(rbOr, 1, 2, 1, 2);
    auto* sameNumber = new QGroupBox("同一番号の登録処理", this);
    auto* sameNumberRow = new QHBoxLayout(sameNumber);
    sameNumberRow->addWidget(rbNewAdd);
    sameNumberRow->addWidget(rbNotAdd);
    auto* sameCode = new QGroupBox("同一顧客コードの上書き処理", this);
    auto* sameCodeRow = new QHBoxLayout(sameCode);
    sameCodeRow->addWidget(rbDestUpdate);
    sameCodeRow->addWidget(rbNotUpdate);
    auto* dates = new QGroupBox("日時の更新", this);
    auto* datesColumn = new QVBoxLayout(dates);
    datesColumn->addWidget(chkSameAddDateTime);
    datesColumn->addWidget(chkSameUpdDateTime);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pgbarAdrsCopy, 1);
    buttons->addWidget(btnCopy);
    buttons->addWidget(btnCancel);
    auto* top = new QHBoxLayout;
    auto* books = new QVBoxLayout;
    books->addWidget(new QLabel("コピー先のアドレス帳を選択してください：", this));
    books->addWidget(lvAdrs, 1);
    top->addLayout(books);
    auto* choices = new QVBoxLayout;
    choices->addWidget(selection);
    choices->addWidget(numbers);
    choices->addWidget(sameNumber);
    choices->addWidget(sameCode);
    choices->addWidget(dates);
    top->addLayout(choices, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // Ids are given in list order within each group, so the id is the stored value: rbOr has id 1
    // and sets BothType to 1, which InitControls reads back as rbOr.
    const std::array<std::vector<QRadioButton*>, 4> groups = {
        std::vector<QRadioButton*>{rbList, rbRange, rbAll},
        {rbAnd, rbOr},
        {rbNewAdd, rbNotAdd},
        {rbDestUpdate, rbNotUpdate}};
    for (int which = 0; which < static_cast<int>(groups.size()); ++which) {
        auto* buttonGroup = new QButtonGroup(this);
        int tag = 0;
        for (QRadioButton* radio : groups[which]) {
            buttonGroup->addButton(radio, tag++);
            radio->installEventFilter(this);
        }
        // which tells the handler which setting the clicked group writes; group 0 goes through
        // SetDataSelect so the range widgets and the count follow.
        connectHandler(buttonGroup, &QButtonGroup::idClicked, this, [this, which](int id) {
            if (which == 0)
                SetDataSelect(id);
            else if (which == 1)
                settings_.BothType = id;
            else if (which == 2)
                settings_.SameNumCheck = id;
            else
                settings_.SameCustomCheck = id;
            // Every choice repaints all option captions, because the caption shows whether the
            // option is checked.
            UpdateChoiceColours();
        });
    }
    const std::array<QCheckBox*, 4> numberBoxes = {chkTel, chkFax, chkPortable1, chkPortable2};
    for (std::size_t i = 0; i < numberBoxes.size(); ++i) {
        // Numbers follows the boxes at once, so the same-number and And/Or buttons can be enabled
        // from the count of numbers to compare.
        connectHandler(numberBoxes[i], &QCheckBox::toggled, this, [this, i](bool on) {
            settings_.Numbers[i] = on;
            UpdateNumberButtons();
            UpdateChoiceColours();
        });
        numberBoxes[i]->installEventFilter(this);
    }
    connectHandler(chkSameAddDateTime, &QCheckBox::toggled, this, [this] {
        // Keeping the source's update time is offered only while the source's registration time is
        // kept.
        chkSameUpdDateTime->setEnabled(chkSameAddDateTime->isChecked());
        UpdateChoiceColours();
    });
    connectHandler(chkSameUpdDateTime, &QCheckBox::toggled, this,
                   [this] { UpdateChoiceColours(); });
    for (QWidget* w : {static_cast<QWidget*>(lvAdrs), static_cast<QWidget*>(chkSameAddDateTime),
                       static_cast<QWidget*>(chkSameUpdDateTime)})
        w->installEventFilter(this);
    connectHandler(udRangeBeginUp, &QToolButton::clicked, this, [this] { RangeStep(true, 1); });
    connectHandler(udRangeBeginDown, &QToolButton::clicked, this, [this] { RangeStep(true, -1); });
    connectHandler(udRangeEndUp, &QToolButton::clicked, this, [this] { RangeStep(false, 1); });
    connectHandler(udRangeEndDown, &QToolButton::clicked, this, [this] { RangeStep(false, -1); });
    connectHandler(btnCopy, &QPushButton::clicked, this, &TAddressCopy::btnCopyClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &TAddressCopy::btnCancelClick);

    // Settings must be loaded before InitControls, which reads the stored positions, the data
    // selection and the radio choices.
    LoadPosition();
    LoadSettings();
    FillBookList();
    InitControls();
    // While the dialog is open, the range and the target count follow the book's rows and
    // selection.
    connectHandler(&book, &TOpenBook::rowsChanged, this, &TAddressCopy::UpdateDataCount);
    connectHandler(&book, &TOpenBook::selectionChanged, this, &TAddressCopy::UpdateDataCount);
}

TAddressCopy::~TAddressCopy() {
    // The window's place is written back however the dialog is closed.
    SavePosition();
}

namespace {

// Window place under the section "ADRS COPY", with the design size as its default.
constexpr WindowPlaceFormat CopyPlace{"ADRS COPY", false, QSize(DesignWidth, DesignHeight)};

} // namespace

void TAddressCopy::LoadPosition() {
    restoreWindowPlace(*this, IniFile(programSettingsFile()), CopyPlace);
}

void TAddressCopy::SavePosition() {
    IniFile ini(programSettingsFile());
    storeWindowPlace(*this, ini, CopyPlace);
}

void TAddressCopy::LoadSettings() {
    settings_ = TAddressCopyRules::LoadSettings(IniFile(programSettingsFile()));
    // Numbers is cleared and then refilled through the toggled handlers: a box set to true writes
    // true and enables the buttons that depend on it, while a box left unchecked emits nothing and
    // keeps false.
    const std::array<bool, 4> numbers = settings_.Numbers;
    settings_.Numbers = {};
    const std::array<QCheckBox*, 4> boxes = {chkTel, chkFax, chkPortable1, chkPortable2};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(numbers[i]);
    chkSameAddDateTime->setChecked(settings_.SameAddDateTime);
    chkSameUpdDateTime->setChecked(settings_.SameUpdDateTime);
    // Needed when the add-time box stays unchecked, because setChecked then emits no toggled
    // signal to disable this box.
    chkSameUpdDateTime->setEnabled(chkSameAddDateTime->isChecked());
}

// Lists every book but the one open, those pending deletion and those without a name; the first is
// made current so a destination is chosen by default.
void TAddressCopy::FillBookList() {
    const ProgramState& state = programState();
    lvAdrs->clear();
    for (const AddressBookEntry& book : state.AddressBooks)
        if (book.Name != state.AdrsName && book.State != AddressBookEntry::DeletePending &&
            !book.Name.empty())
            new QTreeWidgetItem(lvAdrs, {toWide(book.Name)});
    if (lvAdrs->topLevelItemCount() > 0)
        lvAdrs->setCurrentItem(lvAdrs->topLevelItem(0));
}

void TAddressCopy::InitControls() {
    TargetCount = 0;
    // The range starts from the book's row count and the stored positions; ApplyRange then writes
    // both edits from it.
    range_ = TAddressCopyRules::InitialRange(book_ ? book_->GetRowCount() : 0, settings_.BeginPos,
                                             settings_.EndPos);
    ApplyRange(true);
    ApplyRange(false);
    const int stored = settings_.DataSelect;
    settings_.DataSelect = -1;
    // DataSelect is reset to -1 first because SetDataSelect returns early on an unchanged value,
    // which would leave the radio button and the range widgets unset.
    SetDataSelect(stored);
    (settings_.BothType == 1 ? rbOr : rbAnd)->setChecked(true);
    (settings_.SameNumCheck == 1 ? rbNotAdd : rbNewAdd)->setChecked(true);
    (settings_.SameCustomCheck == 1 ? rbNotUpdate : rbDestUpdate)->setChecked(true);
    // Enabling and caption colours are set once the stored choices are checked.
    UpdateNumberButtons();
    UpdateChoiceColours();
}

void TAddressCopy::SetDataSelect(int value) {
    // Returning on an unchanged value keeps a click on the checked button from recounting.
    if (value == settings_.DataSelect)
        return;
    settings_.DataSelect = value;
    (value == 1 ? rbRange : value == 2 ? rbAll : rbList)->setChecked(true);
    const bool range = value == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{edtRangeBegin, edtRangeEnd, udRangeBeginUp,
                                                      udRangeBeginDown, udRangeEndUp,
                                                      udRangeEndDown, lblRangeBegin, lblRangeEnd})
        w->setEnabled(range);
    UpdateTargetCount();
}

void TAddressCopy::UpdateNumberButtons() {
    // The same-number handling needs at least one number to compare, and And/Or needs two: with
    // only the phone box checked, rbNewAdd and rbNotAdd are on while rbAnd and rbOr are off.
    const int count = settings_.TargetNumberCount();
    rbNewAdd->setEnabled(count > 0);
    rbNotAdd->setEnabled(count > 0);
    rbAnd->setEnabled(count > 1);
    rbOr->setEnabled(count > 1);
}

void TAddressCopy::UpdateChoiceColours() {
    // Goes over every radio button and check box in the dialog, not only the ones that changed.
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        if (qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button))
            paintOptionCaption(*button, button->isChecked());
}

void TAddressCopy::UpdateDataCount() {
    const int rows = book_ ? book_->GetRowCount() : 0;
    // When the row count differs from the range's end limit, ResetRange builds a new range from
    // the count and both edits are rewritten.
    if (rows != range_.EndMax) {
        range_ = TAddressCopyRules::ResetRange(rows);
        edtRangeBegin->setText(QString::number(range_.BeginPos));
        edtRangeEnd->setText(QString::number(range_.EndPos));
    }
    UpdateTargetCount();
}

void TAddressCopy::UpdateTargetCount() {
    const int rows = book_ ? book_->GetRowCount() : 0;
    const int selected = book_ ? book_->GetSelCount() : 0;
    // A selection outside 0 to 2 keeps the previous TargetCount; a count of 0 disables Copy.
    if (settings_.DataSelect >= 0 && settings_.DataSelect <= 2)
        TargetCount = TAddressCopyRules::TargetCount(settings_.DataSelect, range_, selected, rows);
    lblDataCount->setText(QString::number(TargetCount) + " 件");
    btnCopy->setEnabled(TargetCount != 0);
}

void TAddressCopy::ApplyRange(bool begin) {
    // The rules hold both bounds in range_ and may move either, so both edits are rewritten after
    // either is applied.
    if (begin)
        TAddressCopyRules::ApplyBegin(range_);
    else
        TAddressCopyRules::ApplyEnd(range_);
    edtRangeBegin->setText(QString::number(range_.BeginPos));
    edtRangeEnd->setText(QString::number(range_.EndPos));
    // The count depends on the range only while range mode is chosen.
    if (settings_.DataSelect == 1)
        UpdateTargetCount();
}

void TAddressCopy::RangeExit(bool begin) {
    QLineEdit* edit = begin ? edtRangeBegin : edtRangeEnd;
    int& position = begin ? range_.BeginPos : range_.EndPos;
    // RangeText checks the typed text against the position's limits; text it refuses puts back the
    // position shown before.
    const auto value =
        TAddressCopyRules::RangeText(edit->text(), begin ? range_.BeginMin : range_.EndMin,
                                     begin ? range_.BeginMax : range_.EndMax);
    if (!value) {
        edit->setText(QString::number(position));
        return;
    }
    // An unchanged value leaves the range and the count alone.
    if (*value == position)
        return;
    edit->selectAll();
    position = *value;
    ApplyRange(begin);
}

void TAddressCopy::RangeStep(bool begin, int step) {
    int& position = begin ? range_.BeginPos : range_.EndPos;
    // SteppedPosition keeps the stepped position within its limits; when it cannot move, nothing
    // is applied.
    const int stepped =
        TAddressCopyRules::SteppedPosition(position, step, begin ? range_.BeginMin : range_.EndMin,
                                           begin ? range_.BeginMax : range_.EndMax);
    if (stepped == position)
        return;
    position = stepped;
    ApplyRange(begin);
}

QVector<std::int32_t> TAddressCopy::visitedRecNos() const {
    QVector<std::int32_t> recNos;
    if (!book_)
        return recNos;
    // Selection mode walks from the first to the last selected row and keeps the selected ones; a
    // first row below 0 means nothing is selected and gives an empty list.
    if (settings_.DataSelect == 0) {
        const int first = book_->GetFirstSelectedRow();
        for (int row = first; first >= 0 && row <= book_->GetLastSelectedRow(); ++row)
            if (book_->IsRowSelected(row))
                recNos << book_->GetRowRecNo(row);
    } else {
        // Range positions count from 1 and rows from 0: BeginPos 3 and EndPos 5 visit rows 2 to 4.
        // All mode visits rows 0 to rowCount - 1.
        const int from = settings_.DataSelect == 1 ? range_.BeginPos - 1 : 0;
        const int to = settings_.DataSelect == 1 ? range_.EndPos - 1 : book_->GetRowCount() - 1;
        for (int row = std::max(0, from); row <= to; ++row)
            recNos << book_->GetRowRecNo(row);
    }
    return recNos;
}

int TAddressCopy::message(const QString& text, unsigned flags) {
    // Every message of the dialog has the dialog as owner and the product title as caption.
    return AppMessageBox(this, text, ProductTitle, flags);
}

void TAddressCopy::btnCopyClick() {
    const QTreeWidgetItem* chosen = lvAdrs->currentItem();
    // Without a destination the copy does not start, and the focus goes to the list so one can be
    // picked.
    if (!chosen) {
        message(QString::fromUtf8(TAddressCopyRules::NoBookMessage), MessageBoxFlags::Information);
        lvAdrs->setFocus();
        return;
    }
    if (message(QString::fromUtf8(TAddressCopyRules::StartQuestion), MessageBoxFlags::YesNo) !=
        MessageBoxResult::Yes)
        return;
    // Overwriting asks a second time, with No as the default answer.
    if (rbDestUpdate->isChecked() &&
        message(QString::fromUtf8(TAddressCopyRules::OverwriteQuestion),
                MessageBoxFlags::Exclamation | MessageBoxFlags::YesNoDefaultNo) !=
            MessageBoxResult::Yes)
        return;
    // The wait cursor is held in an optional so it can be dropped before the closing messages.
    std::optional<WaitCursor> wait(std::in_place);
    // The range's upper end is at least 1, so a count of 0 does not give Qt's 0 to 0 busy bar.
    pgbarAdrsCopy->setRange(0, std::max(TargetCount, 1));
    pgbarAdrsCopy->setValue(0);
    // Repainting shows the emptied bar before the copy blocks the event loop.
    repaint();
    const ProgramState& state = programState();
    const AnsiString name = toAnsi(chosen->text(0));
    // The destination is found by its name converted to ANSI, the form the book list was built
    // from.
    const auto book = std::find_if(state.AddressBooks.begin(), state.AddressBooks.end(),
                                   [&](const AddressBookEntry& b) { return b.Name == name; });
    // A book that is not found or cannot be opened ends the click without a message; the wait
    // cursor goes with the optional.
    if (book == state.AddressBooks.end() || !DMZelmot215->OpenSubAdrsTable(book->Folder))
        return;
    // counts is declared outside the block so it outlives the guard that closes the destination
    // table when the block ends; the guard's deleter runs only because the pointer it holds is not
    // null.
    AddressCopyCounts counts;
    {
        // The destination is closed however the run ends.
        const std::unique_ptr<void, void (*)(void*)> closeDestination(
            DMZelmot215, [](void*) { DMZelmot215->CloseSubAdrsTable(); });
        TableCursor source(*DMZelmot215->AdrsTable);
        TableCursor destination(*DMZelmot215->SubAdrsTable);
        // Run gets the record numbers to visit, the settings, the destination's record count
        // before the copy, a clock, a callback that reports the limit, and one that moves the bar
        // forward a step per record.
        counts = TAddressCopyRules::Run(
            source, destination, visitedRecNos(), settings_, destination.recordCount(),
            [] { return currentDateTime(); },
            [this] {
                message(QString::fromUtf8(TAddressCopyRules::LimitMessage),
                        MessageBoxFlags::Information);
            },
            [this] { pgbarAdrsCopy->setValue(pgbarAdrsCopy->value() + 1); });
    }
    // A non-empty StopCause means the run stopped early; the settings are then not saved.
    if (!counts.StopCause.isEmpty()) {
        // The dialog stays with its choices, so the copy can be run again once the cause is
        // put right.
        wait.reset();
        message(TAddressCopyRules::StoppedMessage(TargetCount, counts), MessageBoxFlags::Stop);
        return;
    }
    // The positions and the date boxes are taken into settings_ only here, because they are not
    // kept there while they change.
    settings_.BeginPos = range_.BeginPos;
    settings_.EndPos = range_.EndPos;
    settings_.SameAddDateTime = chkSameAddDateTime->isChecked();
    settings_.SameUpdDateTime = chkSameUpdDateTime->isChecked();
    IniFile ini(programSettingsFile());
    TAddressCopyRules::SaveSettings(ini, settings_);
    wait.reset();
    message(TAddressCopyRules::CompletionMessage(TargetCount, counts),
            MessageBoxFlags::Information);
    // After a complete copy the dialog closes.
    close();
}

void TAddressCopy::btnCancelClick() {
    // Cancel closes the dialog; the destructor still stores the window place.
    close();
}

bool TAddressCopy::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool rangeBox = watched == edtRangeBegin || watched == edtRangeEnd;
    const bool begin = watched == edtRangeBegin;
    // Leaving a range edit checks and applies what was typed.
    if (rangeBox && event->type() == QEvent::FocusIn)
        onEnter_ = begin ? range_.BeginPos : range_.EndPos;
    if (rangeBox && event->type() == QEvent::FocusOut)
        RangeExit(begin);
    if (!widget || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (rangeBox) {
        // In a range edit, Up and Down step by 1 and Page Up and Page Down by 10, and the key is
        // consumed.
        const int step = key == Qt::Key_Up         ? 1
                         : key == Qt::Key_Down     ? -1
                         : key == Qt::Key_PageUp   ? 10
                         : key == Qt::Key_PageDown ? -10
                                                   : 0;
        if (step != 0) {
            RangeStep(begin, step);
            return true;
        }
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    // Enter in a range edit applies the value; when the value changes, the focus stays so the new
    // value can be seen, otherwise it moves on.
    if (rangeBox) {
        const int before = begin ? range_.BeginPos : range_.EndPos;
        RangeExit(begin);
        if ((begin ? range_.BeginPos : range_.EndPos) != before)
            return true;
    }
    // Enter on rbList jumps to the phone box, past the range widgets; elsewhere it moves to the
    // next tab stop. Enter is always consumed here, so it moves the focus instead of reaching the
    // dialog.
    if (watched == rbList)
        focusAsByEnter(chkTel);
    else if (QWidget* next = nextTabStop(widget))
        focusAsByEnter(next);
    return true;
}
