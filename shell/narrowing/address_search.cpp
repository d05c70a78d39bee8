/*
 * Runs the narrowing dialog, which edits a working copy of the address list's conditions held in
 * rules_ that the caller reads back through GetConditions. The constructor creates and wires the
 * widgets, then FormCreate fills the lists, loads the saved patterns and calls PrepareInput, which
 * shows the one input control that suits the chosen item. CurrentInput reads the controls into a
 * TConditionInput, TAddressSearchRules turns that into a stored condition, and FillList redraws
 * the list from rules_ and ends by refreshing the buttons through UpdateButtons. The view type,
 * simple or advanced, is read in FormCreate and written back by the destructor.
 */
#include "shell/narrowing/address_search.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/window_helpers.h"
#include "common/controls/ansi_byte_limit.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/input_face.h"
#include "common/controls/named_component.h"
#include "common/controls/unkept_characters.h"
#include "common/data/address_fields.h"
#include "common/data/data_module.h"
#include "common/data/history_data.h"
#include "platform/ini_file.h"
#include "printdialogs/objectdialogs/enter_target.h"
#include "shell/narrowing/dialog_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr HelpTopic SimpleHelpContext = HelpTopic::Narrowing;
constexpr HelpTopic AdvancedHelpContext = HelpTopic::NarrowingAdvanced;
constexpr int MonthCount = 12;

// The pattern file sits in the program state's data folder; FormCreate reads it and WritePatterns
// rewrites it whole.
QString searchPatternFile() {
    return programState().DataFolder + SearchPatternFileName;
}

// The history list a candidate item offers; null for the other items.
THistoryData* historyOf(int item) {
    // Without the data module no item has a list, so the candidate combo stays empty.
    if (!DMZelmot215)
        return nullptr;
    if (item == 12)
        return DMZelmot215->DptmntHistory.get();
    if (item == 13)
        return DMZelmot215->PostHistory.get();
    // Items 29 to 31 map to keyword histories 0 to 2; item 30, for instance, reads
    // KeywordHistory[1].
    if (item >= 29 && item <= 31)
        return DMZelmot215->KeywordHistory[static_cast<std::size_t>(item - 29)].get();
    return nullptr;
}

// The items whose text input keeps the input method on; PrepareInput turns it off for every other
// item.
bool composesKana(int item) {
    return item == 8 || item == 11 || item == 15 || (item >= 19 && item <= 28) || item == 32;
}

// Returns the box's result, which the callers in this file do not use.
int informationBox(QWidget* owner, const char* text) {
    return AppMessageBox(owner, QString::fromUtf8(text), ProductTitle,
                         MessageBoxFlags::Information);
}

} // namespace

// Every widget is created with a name and a parent before BuildLayout places it; FormCreate runs
// last, after the handlers are connected.
TAddressSearch::TAddressSearch(QWidget* owner) : QDialog(owner, FixedDialogFlags) {
    setObjectName("AddressSearch");
    pnlPattern = named<QWidget>("pnlPattern", this);
    cbxPattern = named<QComboBox>("cbxPattern", pnlPattern);
    bbtnViewPattern = makeDialogButton("bbtnViewPattern", "表示", pnlPattern);
    bbtnSavePattern = makeDialogButton("bbtnSavePattern", "保存", pnlPattern);
    bbtnDeletePattern = makeDialogButton("bbtnDeletePattern", "削除", pnlPattern);
    pnlItem = named<QWidget>("pnlItem", this);
    cbxItem = named<QComboBox>("cbxItem", pnlItem);
    edtContent = named<QLineEdit>("edtContent", pnlItem);
    cbxContentRW = named<QComboBox>("cbxContentRW", pnlItem);
    cbxContentRO = named<QComboBox>("cbxContentRO", pnlItem);
    cbxYear1 = named<QComboBox>("cbxYear1", pnlItem);
    cbxMonth1 = named<QComboBox>("cbxMonth1", pnlItem);
    lblRange = named<QLabel>("lblRange", pnlItem, "～");
    cbxYear2 = named<QComboBox>("cbxYear2", pnlItem);
    cbxMonth2 = named<QComboBox>("cbxMonth2", pnlItem);
    cbxCondition = named<QComboBox>("cbxCondition", pnlItem);
    chkNotCondition = named<QCheckBox>("chkNotCondition", pnlItem, "以外を検索");
    pnlList = named<QWidget>("pnlList", this);
    lvCondition = named<QTreeWidget>("lvCondition", pnlList);
    bbtnAdd = makeDialogButton("bbtnAdd", "追加", pnlList);
    bbtnUpdate = makeDialogButton("bbtnUpdate", "変更", pnlList);
    bbtnDelete = makeDialogButton("bbtnDelete", "削除", pnlList);
    bbtnClear = makeDialogButton("bbtnClear", "クリア", pnlList);
    lblLimit =
        named<QLabel>("lblLimit", pnlList, QString::fromUtf8(TAddressSearchRules::LimitNote));
    rbAnd = named<QRadioButton>("rbAnd", pnlList, "すべて一致");
    rbOr = named<QRadioButton>("rbOr", pnlList, "いずれかに一致");
    btnSwitchView = makeDialogButton("btnSwitchView", QString(), this);
    btnView = makeDialogButton("btnView", "絞り込む", this);
    btnClear = makeDialogButton("btnClear", "絞り込みの解除", this);
    btnCancel = makeDialogButton("btnCancel", "キャンセル", this);
    btnView->setDefault(true);
    BuildLayout();

    // Filling or setting cbxItem would also fire this, so FormCreate and LoadInput block its
    // signals around their own changes.
    connectHandler(cbxItem, &QComboBox::currentIndexChanged, this, &TAddressSearch::cbxItemChange);
    connectHandler(bbtnAdd, &QPushButton::clicked, this, &TAddressSearch::bbtnAddClick);
    connectHandler(bbtnUpdate, &QPushButton::clicked, this, &TAddressSearch::bbtnUpdateClick);
    connectHandler(bbtnDelete, &QPushButton::clicked, this, &TAddressSearch::bbtnDeleteClick);
    connectHandler(bbtnClear, &QPushButton::clicked, this, &TAddressSearch::bbtnClearClick);
    connectHandler(lvCondition, &QTreeWidget::itemDoubleClicked, this,
                   &TAddressSearch::lvConditionDblClick);
    // Each selection change re-checks whether 変更 and 削除 apply.
    connectHandler(lvCondition, &QTreeWidget::itemSelectionChanged, this,
                   &TAddressSearch::UpdateButtons);
    connectHandler(bbtnViewPattern, &QPushButton::clicked, this,
                   &TAddressSearch::bbtnViewPatternClick);
    connectHandler(bbtnSavePattern, &QPushButton::clicked, this,
                   &TAddressSearch::bbtnSavePatternClick);
    connectHandler(bbtnDeletePattern, &QPushButton::clicked, this,
                   &TAddressSearch::bbtnDeletePatternClick);
    connectHandler(btnSwitchView, &QPushButton::clicked, this, &TAddressSearch::btnSwitchViewClick);
    connectHandler(btnView, &QPushButton::clicked, this, &TAddressSearch::btnViewClick);
    connectHandler(btnClear, &QPushButton::clicked, this, &TAddressSearch::btnClearClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connectHandler(rbAnd, &QRadioButton::toggled, this, &TAddressSearch::PaintChoices);
    connectHandler(chkNotCondition, &QCheckBox::toggled, this,
                   [this] { paintTickedCaption(*chkNotCondition); });
    SetupEnterKeys();
    FormCreate();
}

// Saves the view type so the next dialog opens in the same one; FormCreate reads it back.
TAddressSearch::~TAddressSearch() {
    IniFile(programSettingsFile()).WriteInteger("ADRS SCH", "ViewType", viewType_);
}

void TAddressSearch::BuildLayout() {
    auto* patternRow = new QHBoxLayout(pnlPattern);
    patternRow->addWidget(new QLabel("パターン名：", pnlPattern));
    patternRow->addWidget(cbxPattern, 1);
    for (QPushButton* button : {bbtnViewPattern, bbtnSavePattern, bbtnDeletePattern})
        patternRow->addWidget(button);
    // The pattern name can be typed or picked; its length is capped in characters by
    // PatternNameLength.
    cbxPattern->setEditable(true);
    cbxPattern->lineEdit()->setMaxLength(TAddressSearchRules::PatternNameLength);
    cbxPattern->setMinimumContentsLength(20);

    auto* itemGrid = new QGridLayout(pnlItem);
    itemGrid->addWidget(new QLabel("項目：", pnlItem), 0, 0);
    itemGrid->addWidget(cbxItem, 0, 1, 1, 5);
    itemGrid->addWidget(new QLabel("内容：", pnlItem), 1, 0);
    auto* valueRow = new QHBoxLayout;
    // PrepareInput shows only one input of this row at a time; the two text inputs take the spare
    // width.
    for (QWidget* input :
         std::initializer_list<QWidget*>{edtContent, cbxContentRW, cbxContentRO, cbxYear1,
                                         cbxMonth1, lblRange, cbxYear2, cbxMonth2})
        valueRow->addWidget(input, input == edtContent || input == cbxContentRW ? 1 : 0);
    valueRow->addStretch();
    itemGrid->addLayout(valueRow, 1, 1, 1, 5);
    auto* conditionRow = new QHBoxLayout;
    conditionRow->addWidget(cbxCondition);
    conditionRow->addWidget(chkNotCondition);
    conditionRow->addStretch();
    itemGrid->addLayout(conditionRow, 2, 1, 1, 5);
    cbxItem->setMinimumContentsLength(22);
    edtContent->setMinimumWidth(300);
    cbxContentRW->setEditable(true);

    auto* listGrid = new QGridLayout(pnlList);
    lvCondition->setColumnCount(3);
    lvCondition->setHeaderLabels({"項目", "内容", "条件"});
    lvCondition->setRootIsDecorated(false);
    lvCondition->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvCondition->setMinimumHeight(180);
    lvCondition->header()->resizeSection(0, 120);
    lvCondition->header()->resizeSection(1, 220);
    // The list spans rows 0 to 4 beside the four list buttons, with the limit note and then the
    // join choice below it.
    listGrid->addWidget(lvCondition, 0, 0, 5, 1);
    listGrid->addWidget(bbtnAdd, 0, 1);
    listGrid->addWidget(bbtnUpdate, 1, 1);
    listGrid->addWidget(bbtnDelete, 2, 1);
    listGrid->addWidget(bbtnClear, 3, 1);
    listGrid->addWidget(lblLimit, 5, 0);
    auto* joinRow = new QHBoxLayout;
    joinRow->addWidget(rbAnd);
    joinRow->addWidget(rbOr);
    joinRow->addStretch();
    listGrid->addLayout(joinRow, 6, 0, 1, 2);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(btnSwitchView);
    buttonRow->addStretch();
    for (QPushButton* button : {btnView, btnClear, btnCancel})
        buttonRow->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    // The fixed-size constraint lets the dialog shrink and grow with the panels that ShowView
    // hides or shows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(pnlPattern);
    layout->addWidget(pnlItem);
    layout->addWidget(pnlList);
    layout->addLayout(buttonRow);
}

void TAddressSearch::FormCreate() {
    const ProgramState& state = programState();
    // Any stored value other than 1, or none at all, opens the simple view.
    viewType_ = IniFile(programSettingsFile()).ReadInteger("ADRS SCH", "ViewType", 0) == 1 ? 1 : 0;
    {
        // Blocking keeps cbxItemChange from running while the list fills; PrepareInput(0) below
        // sets the first item's input explicitly.
        const QSignalBlocker block(cbxItem);
        for (int item = 0; item < NarrowItemCount; ++item)
            cbxItem->addItem(TAddressSearchRules::ItemCaption(item, state));
        cbxItem->setCurrentIndex(0);
    }
    cbxItem->setMaxVisibleItems(10);
    for (const char* caption : TAddressSearchRules::MatchCaptions)
        cbxCondition->addItem(QString::fromUtf8(caption));
    // Index i of a year list stands for FirstYear - i, which is how CurrentInput reads it.
    for (QComboBox* years : {cbxYear1, cbxYear2}) {
        for (int i = 0; i < TAddressSearchRules::YearCount; ++i)
            years->addItem(TAddressSearchRules::YearCaption(i));
        years->setMaxVisibleItems(TAddressSearchRules::YearCount);
    }
    for (QComboBox* months : {cbxMonth1, cbxMonth2}) {
        for (int month = 1; month <= MonthCount; ++month)
            months->addItem(QString("%1月").arg(month));
        months->setMaxVisibleItems(MonthCount);
    }
    // These lists only pick fixed entries, so the input method is turned off for them.
    for (QComboBox* list :
         {cbxItem, cbxContentRO, cbxYear1, cbxMonth1, cbxYear2, cbxMonth2, cbxCondition})
        setInputMethodOff(*list);
    chkNotCondition->setChecked(false);
    rbAnd->setChecked(true);
    PaintChoices();
    // The patterns are loaded before FillPatternCombo lists them; with an empty name it selects
    // none.
    rules_.Patterns = ReadSearchPatterns(searchPatternFile());
    FillPatternCombo(QString());
    // shownItem_ starts at -1, so this call is what first prepares the input for item 0.
    PrepareInput(0);
    FillList(-1);
    ShowView();
}

void TAddressSearch::ShowView() {
    // Only viewType_ 1 is advanced; the simple view hides the pattern and list panels and edits
    // just the one condition on screen.
    const bool advanced = viewType_ == 1;
    pnlPattern->setVisible(advanced);
    pnlList->setVisible(advanced);
    setWindowTitle(advanced ? "絞り込み - 高度な設定" : "絞り込み");
    setHelpContext(*this, advanced ? AdvancedHelpContext : SimpleHelpContext);
    btnSwitchView->setText(advanced ? "通常の設定方法に戻す" : "高度な設定方法に切り替える");
    // adjustSize applies the new size at once, before the dialog is centred again over its owner.
    adjustSize();
    if (parentWidget())
        CenterFormOnOwner(this, parentWidget());
}

void TAddressSearch::PrepareInput(int item) {
    shownItem_ = item;
    // The input widget follows the field's FilterFieldKind, while the match and negation controls
    // follow the item's NarrowKind.
    const int kind = NarrowKindOfItem(item);
    const FilterFieldKind input = FilterFields[static_cast<std::size_t>(item)].Kind;
    const int maxLength = FilterFields[static_cast<std::size_t>(item)].MaxLength;
    edtContent->setVisible(input == FilterFieldKind::Text);
    cbxContentRW->setVisible(input == FilterFieldKind::TextWithHistory);
    cbxContentRO->setVisible(input == FilterFieldKind::Choice);
    for (QWidget* range :
         std::initializer_list<QWidget*>{cbxYear1, cbxMonth1, lblRange, cbxYear2, cbxMonth2})
        range->setVisible(input == FilterFieldKind::YearMonthRange);
    cbxCondition->setVisible(kind == NarrowKind::Text);
    chkNotCondition->setVisible(kind == NarrowKind::Choice);
    if (input == FilterFieldKind::Text) {
        // The name items hold wide text: their limit counts characters, not code-page bytes.
        const bool wide = IsWideNarrowItem(item);
        limitAnsiBytes(*edtContent, wide ? 0 : maxLength);
        if (wide)
            edtContent->setMaxLength(maxLength);
        edtContent->clear();
        // The input method is on only for the items that composesKana lists.
        edtContent->setAttribute(Qt::WA_InputMethodEnabled, composesKana(item));
    } else if (input == FilterFieldKind::TextWithHistory) {
        cbxContentRW->clear();
        // Candidates come from the item's history list in its stored order; an item without one
        // gets an empty list.
        if (THistoryData* history = historyOf(item))
            for (std::int32_t i = 0; i < history->GetCount(); ++i)
                cbxContentRW->addItem(toWide(history->GetItem(i)));
        // The editable combo's text is limited in code-page bytes through its line edit.
        limitAnsiBytes(*cbxContentRW->lineEdit(), maxLength);
        cbxContentRW->setEditText(QString());
        cbxContentRW->setAttribute(Qt::WA_InputMethodEnabled, composesKana(item));
    } else if (input == FilterFieldKind::Choice) {
        cbxContentRO->clear();
        for (std::string_view choice : NarrowChoices(item))
            cbxContentRO->addItem(
                QString::fromUtf8(choice.data(), static_cast<qsizetype>(choice.size())));
        cbxContentRO->setCurrentIndex(0);
        // Negation is reset whenever a choice item is shown, so it does not carry over from the
        // previous item.
        chkNotCondition->setChecked(false);
    } else {
        // The default range runs from January of LastYear to December of FirstYear; BuildCondition
        // orders the two ends, so either order is accepted.
        cbxYear1->setCurrentIndex(TAddressSearchRules::YearIndex(TAddressSearchRules::LastYear));
        cbxMonth1->setCurrentIndex(0);
        cbxYear2->setCurrentIndex(TAddressSearchRules::YearIndex(TAddressSearchRules::FirstYear));
        cbxMonth2->setCurrentIndex(MonthCount - 1);
    }
}

void TAddressSearch::cbxItemChange() {
    const int item = cbxItem->currentIndex();
    // -1 arrives while the combo is empty, and re-picking the shown item would wipe what was
    // typed.
    if (item < 0 || item == shownItem_)
        return;
    PrepareInput(item);
}

// Every control is read whatever the item; BuildCondition and LoadInput use only the fields of the
// item's kind.
TConditionInput TAddressSearch::CurrentInput() const {
    TConditionInput input;
    input.Item = shownItem_;
    // isVisibleTo asks about pnlItem rather than the screen, so the answer is the same before the
    // dialog is first shown.
    input.Text =
        cbxContentRW->isVisibleTo(pnlItem) ? cbxContentRW->currentText() : edtContent->text();
    input.Choice = cbxContentRO->currentIndex();
    // Year index 0 is FirstYear, so index 2 gives FirstYear - 2; month index 0 gives month 1.
    input.FromYear = TAddressSearchRules::FirstYear - cbxYear1->currentIndex();
    input.FromMonth = cbxMonth1->currentIndex() + 1;
    input.ToYear = TAddressSearchRules::FirstYear - cbxYear2->currentIndex();
    input.ToMonth = cbxMonth2->currentIndex() + 1;
    input.MatchIndex = cbxCondition->currentIndex();
    // A hidden negation box, as for text and range items, never negates.
    input.Negate = chkNotCondition->isVisibleTo(pnlItem) && chkNotCondition->isChecked();
    return input;
}

void TAddressSearch::LoadInput(const TConditionInput& input) {
    {
        // Blocking keeps cbxItemChange from preparing the input on its own; PrepareInput below
        // runs even for an unchanged item, resetting its input.
        const QSignalBlocker block(cbxItem);
        cbxItem->setCurrentIndex(input.Item);
    }
    PrepareInput(input.Item);
    const int kind = NarrowKindOfItem(input.Item);
    // Stored years and months outside the lists are clamped to the nearest entry; a month of 13
    // selects index 11, December.
    auto yearIndex = [](int year) {
        return std::clamp(TAddressSearchRules::YearIndex(year), 0,
                          TAddressSearchRules::YearCount - 1);
    };
    auto monthIndex = [](int month) { return std::clamp(month - 1, 0, MonthCount - 1); };
    if (kind == NarrowKind::Choice) {
        cbxContentRO->setCurrentIndex(input.Choice);
        chkNotCondition->setChecked(input.Negate);
    } else if (kind == NarrowKind::YearMonthRange) {
        cbxYear1->setCurrentIndex(yearIndex(input.FromYear));
        cbxMonth1->setCurrentIndex(monthIndex(input.FromMonth));
        cbxYear2->setCurrentIndex(yearIndex(input.ToYear));
        cbxMonth2->setCurrentIndex(monthIndex(input.ToMonth));
    } else {
        // The text goes to whichever text control PrepareInput showed for the item.
        if (cbxContentRW->isVisibleTo(pnlItem))
            cbxContentRW->setEditText(input.Text);
        else
            edtContent->setText(input.Text);
        cbxCondition->setCurrentIndex(input.MatchIndex);
    }
}

void TAddressSearch::FillList(int selectRow) {
    const ProgramState& state = programState();
    // Blocking keeps clearing and refilling from calling UpdateButtons for each row; it is called
    // once at the end.
    const QSignalBlocker block(lvCondition);
    lvCondition->clear();
    for (const TNarrowCondition& condition : rules_.Conditions.Items)
        new QTreeWidgetItem(lvCondition, TAddressSearchRules::RowTexts(condition, state));
    // topLevelItem gives null for -1 or any row past the end, so those leave nothing selected.
    if (QTreeWidgetItem* row = lvCondition->topLevelItem(selectRow)) {
        lvCondition->setCurrentItem(row);
        row->setSelected(true);
        lvCondition->scrollToItem(row);
    }
    UpdateButtons();
}

void TAddressSearch::FillPatternCombo(const QString& select) {
    cbxPattern->clear();
    for (const TSearchPattern& pattern : rules_.Patterns)
        cbxPattern->addItem(toWide(pattern.Name));
    // FindPattern compares the trimmed name; -1 leaves no entry selected and empties the edit
    // text.
    const int index = rules_.FindPattern(select);
    cbxPattern->setCurrentIndex(index);
    cbxPattern->setEditText(index >= 0 ? cbxPattern->itemText(index) : QString());
    UpdateButtons();
}

// Recomputes every button's enabled state from rules_ and the list selection; FillList and
// FillPatternCombo end by calling it.
void TAddressSearch::UpdateButtons() {
    const int rows = static_cast<int>(rules_.Conditions.Items.size());
    const int selected = static_cast<int>(lvCondition->selectedItems().size());
    bbtnSavePattern->setEnabled(rows > 0);
    // CanAdd decides when the list is full.
    bbtnAdd->setEnabled(rules_.CanAdd());
    bbtnUpdate->setEnabled(selected == 1);
    bbtnDelete->setEnabled(selected >= 1);
    bbtnClear->setEnabled(rows > 0);
    // 絞り込みの解除 applies only when the dialog was opened with conditions, as SetConditions records.
    btnClear->setEnabled(openedWithConditions_);
    const bool patterns = !rules_.Patterns.empty();
    bbtnViewPattern->setEnabled(patterns);
    bbtnDeletePattern->setEnabled(patterns);
}

// Both captions are repainted, since toggling one radio button also changes the other.
void TAddressSearch::PaintChoices() {
    paintTickedCaption(*rbAnd);
    paintTickedCaption(*rbOr);
}

// openedWithConditions_ is set before FillList, whose UpdateButtons uses it to enable 絞り込みの解除.
void TAddressSearch::SetConditions(const TNarrowConditions& conditions) {
    rules_.Conditions = conditions;
    openedWithConditions_ = !conditions.Items.empty();
    rbAnd->setChecked(conditions.MatchAll);
    rbOr->setChecked(!conditions.MatchAll);
    FillList(-1);
    // The first condition is loaded into the input area, which is what the simple view shows and
    // hands back.
    if (!conditions.Items.empty())
        LoadInput(TAddressSearchRules::InputOf(conditions.Items.front()));
}

TNarrowConditions TAddressSearch::GetConditions() const {
    TNarrowConditions conditions = rules_.Conditions;
    // The join is taken from the radio buttons at the time of the call, not from the copy in
    // rules_.
    conditions.MatchAll = rbAnd->isChecked();
    return conditions;
}

// Only text stored as code-page text is checked; choice, range and wide items pass straight
// through.
bool TAddressSearch::ConfirmConditionText(const TConditionInput& input) {
    if (!TAddressSearchRules::KeepsTextAsAnsi(input))
        return true;
    // A value means the user declined the characters found; its found member locates the first of
    // them.
    const std::optional<UnkeptText> refused = ConfirmKeptCharacters(
        this, {{TAddressSearchRules::ItemCaption(input.Item, programState()), input.Text}});
    if (!refused)
        return true;
    // The unkept character is selected in whichever text control is shown, so the user can edit
    // it.
    SelectUnkeptCharacter(cbxContentRW->isVisibleTo(pnlItem) ? static_cast<QWidget*>(cbxContentRW)
                                                             : edtContent,
                          refused->found);
    return false;
}

void TAddressSearch::bbtnAddClick() {
    const TConditionInput input = CurrentInput();
    if (ConfirmConditionText(input))
        AddCondition(input);
}

void TAddressSearch::AddCondition(const TConditionInput& input) {
    // Add returns -1 when the list is full or an equal condition is already listed; the list then
    // stays as it was, with no message.
    const int row = rules_.Add(TAddressSearchRules::BuildCondition(input));
    if (row < 0)
        return;
    lvCondition->clearSelection();
    FillList(row);
    lvCondition->setFocus();
}

void TAddressSearch::bbtnUpdateClick() {
    // Only a single selected row can be replaced, matching when UpdateButtons enables 変更.
    const QList<QTreeWidgetItem*> selected = lvCondition->selectedItems();
    if (selected.size() != 1)
        return;
    const int row = lvCondition->indexOfTopLevelItem(selected.first());
    const TConditionInput input = CurrentInput();
    if (!ConfirmConditionText(input))
        return;
    // Replace refuses a condition equal to any row, the replaced one included, so an unchanged
    // edit does nothing.
    if (!rules_.Replace(row, TAddressSearchRules::BuildCondition(input)))
        return;
    FillList(row);
    lvCondition->setFocus();
}

void TAddressSearch::bbtnDeleteClick() {
    QList<int> rows;
    // Rows are gathered by index; Delete sorts and deduplicates them and returns the row to select
    // afterwards.
    for (QTreeWidgetItem* item : lvCondition->selectedItems())
        rows << lvCondition->indexOfTopLevelItem(item);
    if (rows.isEmpty())
        return;
    FillList(rules_.Delete(rows));
}

void TAddressSearch::bbtnClearClick() {
    // Only the conditions are cleared; the join choice and the input area stay as they are.
    rules_.Conditions.Items.clear();
    FillList(-1);
}

void TAddressSearch::lvConditionDblClick() {
    // currentItem is the row double-clicked; a row outside the conditions is ignored.
    const int row = lvCondition->indexOfTopLevelItem(lvCondition->currentItem());
    if (row < 0 || row >= static_cast<int>(rules_.Conditions.Items.size()))
        return;
    LoadInput(TAddressSearchRules::InputOf(rules_.Conditions.Items[static_cast<std::size_t>(row)]));
}

void TAddressSearch::bbtnViewPatternClick() {
    // On success ViewPattern has already replaced rules_.Conditions with the pattern's conditions.
    const TPatternOutcome outcome = rules_.ViewPattern(cbxPattern->currentText());
    if (outcome.Message) {
        informationBox(this, outcome.Message);
        // Messages are compared by pointer with the constants of TAddressSearchRules; only a
        // missing name sends focus back to the name box.
        if (outcome.Message == TAddressSearchRules::ViewNameMissing)
            cbxPattern->setFocus();
        return;
    }
    // The pattern's join choice is shown on the radio buttons; openedWithConditions_ is left as it
    // was.
    rbAnd->setChecked(rules_.Conditions.MatchAll);
    rbOr->setChecked(!rules_.Conditions.MatchAll);
    FillList(-1);
}

// The whole pattern list is written; a failure shows PatternSaveFailed with the stop icon and
// returns false.
bool TAddressSearch::WritePatterns() {
    if (WriteSearchPatterns(searchPatternFile(), rules_.Patterns))
        return true;
    AppMessageBox(this, QString::fromUtf8(TAddressSearchRules::PatternSaveFailed), ProductTitle,
                  MessageBoxFlags::Stop);
    return false;
}

void TAddressSearch::bbtnSavePatternClick() {
    const QString name = cbxPattern->currentText();
    // Patterns are found by their names, so "?" cannot stand in for a character of one.
    if (const std::optional<UnkeptCharacter> found = FirstUnkeptCharacter(name)) {
        AppMessageBox(this, UnkeptCharacterRefusal("パターン名", found->character), ProductTitle,
                      MessageBoxFlags::Information);
        SelectUnkeptCharacter(cbxPattern, *found);
        return;
    }
    // SavePattern copies Conditions, so the join choice on screen is stored into them first.
    rules_.Conditions.MatchAll = rbAnd->isChecked();
    // The copy lets a failed file write restore the list in memory, keeping it the same as the
    // file.
    const std::vector<TSearchPattern> before = rules_.Patterns;
    const TPatternOutcome outcome = rules_.SavePattern(name);
    if (outcome.Message) {
        // PatternSaveFailed, returned when no new pattern fits, shows the stop icon; the other
        // messages are informational.
        AppMessageBox(this, QString::fromUtf8(outcome.Message), ProductTitle,
                      outcome.Message == TAddressSearchRules::PatternSaveFailed
                          ? MessageBoxFlags::Stop
                          : MessageBoxFlags::Information);
        return;
    }
    if (!WritePatterns())
        rules_.Patterns = before;
    // The saved name is selected again; after a new pattern is rolled back the name is not found
    // and the box empties.
    FillPatternCombo(name);
}

void TAddressSearch::bbtnDeletePatternClick() {
    const QString name = cbxPattern->currentText();
    // An empty name is caught before the question is asked.
    if (name.trimmed().isEmpty()) {
        informationBox(this, TAddressSearchRules::DeleteNameMissing);
        return;
    }
    if (AppMessageBox(this, QString::fromUtf8(TAddressSearchRules::DeletePatternQuestion),
                      ProductTitle, MessageBoxFlags::YesNo) != MessageBoxResult::Yes)
        return;
    const std::vector<TSearchPattern> before = rules_.Patterns;
    // Deleting a name that is not saved changes nothing, but the list is still written.
    rules_.DeletePattern(name);
    if (!WritePatterns())
        rules_.Patterns = before;
    FillPatternCombo(QString());
    cbxPattern->setFocus();
}

void TAddressSearch::btnSwitchViewClick() {
    // The new view type is persisted only by the destructor.
    viewType_ = viewType_ == 1 ? 0 : 1;
    ShowView();
    cbxItem->setFocus();
}

void TAddressSearch::btnViewClick() {
    if (viewType_ == 0) {
        // The simple view hands back exactly the one condition on screen; a No to its
        // characters goes back to them with the conditions and the dialog as they were.
        const TConditionInput input = CurrentInput();
        if (!ConfirmConditionText(input))
            return;
        // Clearing first keeps conditions left from the advanced view out of the result, so it
        // holds only the one on screen.
        rules_.Conditions.Items.clear();
        FillList(-1);
        AddCondition(input);
    }
    // Both views end here; the advanced view returns the list as it stands.
    accept();
}

void TAddressSearch::btnClearClick() {
    // The emptied list, read through GetConditions, releases the narrowing.
    rules_.Conditions.Items.clear();
    FillList(-1);
    accept();
}

void TAddressSearch::SetupEnterKeys() {
    // Enter moves through the item and value inputs in turn.
    moveFocusOnEnter({cbxItem, edtContent, cbxContentRW, cbxContentRO, cbxYear1, cbxMonth1,
                      cbxYear2, cbxMonth2});
    focusOnEnter(cbxPattern, [this] { return cbxItem; });
    for (QWidget* last : std::initializer_list<QWidget*>{cbxCondition, chkNotCondition})
        focusOnEnter(last, [this, last]() -> QWidget* {
            return viewType_ == 0 ? btnView : nextTabStop(last);
        });
    // From the list, Enter goes to whichever join choice is checked.
    focusOnEnter(lvCondition, [this]() -> QWidget* { return rbAnd->isChecked() ? rbAnd : rbOr; });
    for (QWidget* join : std::initializer_list<QWidget*>{rbAnd, rbOr})
        focusOnEnter(join, [this] { return btnView; });
}
