/*
 * Runs the batch-edit dialog, which writes the ticked items into every record selected in the open
 * address list. The constructor builds and lays out the controls. It wires each item box to
 * CheckBoxClick and each radio to RadioClick, and routes Enter through eventFilter. InitControls
 * then greys every value control until its box is ticked. On Start, btnStartClick checks the
 * keyword texts and asks for confirmation. It then hands the ticks (Items), the values
 * (BuildTargetRecord) and the selected record numbers to TBatchChangeRules::Run. Finally it
 * flushes the changed records and tells the book and the record editor about them.
 */
#include "shell/maintenance/batch_change.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/color_dialog.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/modeless_windows.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/stored_byte_limit.h"
#include "common/controls/unkept_characters.h"
#include "common/data/address_fields.h"
#include "common/data/address_record.h"
#include "common/data/data_module.h"
#include "common/data/history_data.h"
#include "common/data/open_book.h"
#include "common/text/text_helpers.h"
#include "phonesearch/dictionaries/continual_adrs_search.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"
#include "shell/windowlinks/window_links.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Fills an address record for the record editor with only the fields a batch change can write;
// every other field is left as a default-constructed TAddressRecord has it.
TAddressRecord asAddressRecord(const BatchChangeTarget& target) {
    TAddressRecord record;
    record.Group = target.Group;
    record.PrivCorp = target.PrivCorp;
    record.IgnoreName = target.IgnoreName;
    record.PrintTarget = target.PrintTarget;
    record.Sender = target.Sender;
    // Keywords and Keyword share their indexing, so keyword k of the target lands in keyword k of
    // the record.
    for (std::size_t k = 0; k < target.Keywords.size(); ++k)
        record.Keyword[k] = target.Keywords[k];
    record.SymbolMark = target.SymbolMark;
    record.SymbolColor = static_cast<std::int32_t>(target.SymbolColor);
    record.JisCode = target.JisCode;
    record.KajoCode = target.KajoCode;
    return record;
}

// The record editor showing a changed row of the list takes the written values over, so its
// next save does not put the old ones back.
std::function<void(std::int32_t, const BatchChangeTarget&)>
tellRecordEditor(const BatchChangeItems& items) {
    // The ticked flags are taken once, when the callback is made, and are passed with every
    // changed record so the editor knows which fields to take over. Only an editor currently
    // showing recNo is touched; with no editor or another record shown, nothing happens.
    return [changed = items.asArray()](std::int32_t recNo, const BatchChangeTarget& target) {
        TRecordEditorLink* editor = listRecordEditor();
        if (editor && editor->GetCurrentRecNo() == recNo)
            editor->ApplyBatchChange(asAddressRecord(target), changed);
    };
}

// Enables or disables a field and sets its background to match. An enabled field gets the
// application's base colour and a disabled one its button colour, so a field whose item is
// unticked looks greyed out.
void paintBase(QWidget* control, bool enabled) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, enabled ? QApplication::palette().base().color()
                                             : QApplication::palette().button().color());
    control->setPalette(palette);
    control->setEnabled(enabled);
}

} // namespace

TBatchChange::TBatchChange(TOpenBook& book, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      book_(book) {
    setObjectName("BatchChange");
    setWindowTitle("アドレス帳の一括編集");
    setHelpContext(*this, TBatchChangeRules::HelpContext);
    chkGroup = named(new QCheckBox("グループ", this), "chkGroup");
    cbxGroup = named(new QComboBox(this), "cbxGroup");
    chkGetJisCode = named(new QCheckBox("市町村コードを取得", this), "chkGetJisCode");
    lblGetJisCode =
        named(new QLabel("※市町村コードを取得するには、住所欄が入力されている必要があります", this),
              "lblGetJisCode");
    chkPrivCorp = named(new QCheckBox("個人と会社の切り替え", this), "chkPrivCorp");
    rbPriv = named(new QRadioButton("個人", this), "rbPriv");
    rbCorp = named(new QRadioButton("会社", this), "rbCorp");
    chkIgnoreName = named(new QCheckBox("宛名の印刷に名前を使用しない", this), "chkIgnoreName");
    rbIgnoreNameTrue = named(new QRadioButton("チェックする", this), "rbIgnoreNameTrue");
    rbIgnoreNameFalse = named(new QRadioButton("チェックしない", this), "rbIgnoreNameFalse");
    chkPrintTarget = named(new QCheckBox("印刷指定", this), "chkPrintTarget");
    rbPrintTarget = named(new QRadioButton("印刷対象", this), "rbPrintTarget");
    rbPrintException = named(new QRadioButton("印刷除外", this), "rbPrintException");
    rbPrintUnspec = named(new QRadioButton("指定なし", this), "rbPrintUnspec");
    chkSender = named(new QCheckBox("差出人", this), "chkSender");
    cbxSender = named(new QComboBox(this), "cbxSender");
    // Keywords 1 to 5 are plain line edits. Keywords 6 to 8 are editable combos filled from the
    // keyword history, set to NoInsert so a typed value is not added to the list.
    // setStoredByteLimit limits both kinds to KeywordMaxBytes.
    for (int i = 0; i < 8; ++i) {
        chkKeyword[i] = named(new QCheckBox(this), QString("chkKeyword%1").arg(i + 1));
        if (i < 5) {
            edtKeyword[i] = named(new QLineEdit(this), QString("edtKeyword%1").arg(i + 1));
            setStoredByteLimit(*edtKeyword[i], TBatchChangeRules::KeywordMaxBytes);
        } else {
            cbxKeyword[i - 5] = named(new QComboBox(this), QString("cbxKeyword%1").arg(i + 1));
            cbxKeyword[i - 5]->setEditable(true);
            cbxKeyword[i - 5]->setInsertPolicy(QComboBox::NoInsert);
            setStoredByteLimit(*cbxKeyword[i - 5]->lineEdit(), TBatchChangeRules::KeywordMaxBytes);
        }
    }
    chkSymbolMark = named(new QCheckBox("シンボルマーク", this), "chkSymbolMark");
    cbxSymbolMark = named(new QComboBox(this), "cbxSymbolMark");
    chkSymbolColor = named(new QCheckBox("シンボル色", this), "chkSymbolColor");
    pnlSymbolColor = named(new QFrame(this), "pnlSymbolColor");
    pnlSymbolColor->setFrameShape(QFrame::Panel);
    pnlSymbolColor->setFrameShadow(QFrame::Sunken);
    pnlSymbolColor->setFixedSize(48, 22);
    pnlSymbolColor->setAutoFillBackground(true);
    bbtnSymbolColor = named(new QPushButton("…", this), "bbtnSymbolColor");
    bbtnSymbolColor->setToolTip("色の変更");
    btnStart = named(new QPushButton("開始", this), "btnStart");
    btnCancel = named(new QPushButton("キャンセル", this), "btnCancel");

    auto* main = new QGroupBox("メイン", this);
    auto* mainGrid = new QGridLayout(main);
    mainGrid->addWidget(chkGroup, 0, 0);
    mainGrid->addWidget(cbxGroup, 0, 1, 1, 3);
    mainGrid->addWidget(chkGetJisCode, 1, 0);
    mainGrid->addWidget(lblGetJisCode, 1, 1, 1, 3);
    mainGrid->addWidget(chkPrivCorp, 2, 0);
    mainGrid->addWidget(rbPriv, 2, 1);
    mainGrid->addWidget(rbCorp, 2, 2);
    auto* sub = new QGroupBox("サブ", this);
    auto* subGrid = new QGridLayout(sub);
    subGrid->addWidget(chkIgnoreName, 0, 0);
    subGrid->addWidget(rbIgnoreNameTrue, 0, 1);
    subGrid->addWidget(rbIgnoreNameFalse, 0, 2);
    subGrid->addWidget(chkPrintTarget, 1, 0);
    subGrid->addWidget(rbPrintTarget, 1, 1);
    subGrid->addWidget(rbPrintException, 1, 2);
    subGrid->addWidget(rbPrintUnspec, 1, 3);
    subGrid->addWidget(chkSender, 2, 0);
    subGrid->addWidget(cbxSender, 2, 1, 1, 3);
    auto* memo = new QGroupBox("メモ", this);
    auto* memoGrid = new QGridLayout(memo);
    // Row i holds keyword i's box and its field; keywordControl picks the line edit or the combo
    // for that index.
    for (int i = 0; i < 8; ++i) {
        memoGrid->addWidget(chkKeyword[i], i, 0);
        memoGrid->addWidget(keywordControl(i), i, 1);
    }
    auto* other = new QGroupBox("その他", this);
    auto* otherGrid = new QGridLayout(other);
    otherGrid->addWidget(chkSymbolMark, 0, 0);
    otherGrid->addWidget(cbxSymbolMark, 0, 1);
    otherGrid->addWidget(chkSymbolColor, 1, 0);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(pnlSymbolColor);
    colorRow->addWidget(bbtnSymbolColor);
    colorRow->addStretch();
    otherGrid->addLayout(colorRow, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnStart);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("選択したデータの項目内容を一括で編集します", this));
    layout->addWidget(new QLabel("変更する内容を設定してください", this));
    layout->addWidget(main);
    layout->addWidget(sub);
    layout->addWidget(memo);
    layout->addWidget(other);
    layout->addLayout(buttons);

    // itemBoxes_ holds every item box in display order: the six main and sub items, the eight
    // keywords, then symbol mark and colour. Every toggle, by the user or by code, goes through
    // CheckBoxClick, and each box gets the Enter filter.
    itemBoxes_ = {chkGroup, chkGetJisCode, chkPrivCorp, chkIgnoreName, chkPrintTarget, chkSender};
    for (QCheckBox* box : chkKeyword)
        itemBoxes_ << box;
    itemBoxes_ << chkSymbolMark << chkSymbolColor;
    for (QCheckBox* box : itemBoxes_) {
        connectHandler(box, &QCheckBox::toggled, this, [this, box] { CheckBoxClick(box); });
        box->installEventFilter(this);
    }
    // Each set of radios gets its own QButtonGroup, so one radio of a set stays checked. toggled
    // fires both for the radio turned on and for the one turned off, and RadioClick repaints each
    // caption.
    const std::initializer_list<std::initializer_list<QRadioButton*>> groups = {
        {rbPriv, rbCorp},
        {rbIgnoreNameTrue, rbIgnoreNameFalse},
        {rbPrintTarget, rbPrintException, rbPrintUnspec}};
    for (const auto& members : groups) {
        auto* group = new QButtonGroup(this);
        for (QRadioButton* radio : members) {
            group->addButton(radio);
            connectHandler(radio, &QRadioButton::toggled, this,
                           [this, radio] { RadioClick(radio); });
            radio->installEventFilter(this);
        }
    }
    // The Enter filter also goes on the value fields, so Enter anywhere among the item controls
    // moves to the next field.
    for (QWidget* control : {static_cast<QWidget*>(cbxGroup), static_cast<QWidget*>(cbxSender),
                             static_cast<QWidget*>(cbxSymbolMark)})
        control->installEventFilter(this);
    for (int i = 0; i < 8; ++i)
        keywordControl(i)->installEventFilter(this);
    connectHandler(bbtnSymbolColor, &QPushButton::clicked, this,
                   &TBatchChange::bbtnSymbolColorClick);
    connectHandler(btnStart, &QPushButton::clicked, this, &TBatchChange::btnStartClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &TBatchChange::btnCancelClick);

    // InitControls runs after the handlers are connected, so the default radio ticks it sets also
    // pass through RadioClick. The three history fills cover the combo keywords 6 to 8.
    InitControls();
    FillGroupList();
    FillSenderList();
    for (int i = 0; i < 3; ++i)
        FillKeywordHistory(i);
    FillSymbolMarks();
}

// Index 0 to 4 gives a line edit and 5 to 7 gives the combo at index minus 5; the index must stay
// within 0 to 7.
QWidget* TBatchChange::keywordControl(int index) const {
    return index < 5 ? static_cast<QWidget*>(edtKeyword[index])
                     : static_cast<QWidget*>(cbxKeyword[index - 5]);
}

// For combos this reads the edit text, so a typed value that is not in the history counts too.
QString TBatchChange::keywordText(int index) const {
    return index < 5 ? edtKeyword[index]->text() : cbxKeyword[index - 5]->currentText();
}

// Puts the dialog in its unticked state. Value fields and radios are disabled and greyed, and the
// first radio of each set is checked as the default. The keyword captions come from the program
// state, the swatch is grey, and Start stays disabled until some item is ticked.
void TBatchChange::InitControls() {
    const ProgramState& state = programState();
    for (QWidget* combo : {static_cast<QWidget*>(cbxGroup), static_cast<QWidget*>(cbxSender),
                           static_cast<QWidget*>(cbxSymbolMark)})
        paintBase(combo, false);
    for (QRadioButton* radio : {rbPriv, rbCorp, rbIgnoreNameTrue, rbIgnoreNameFalse, rbPrintTarget,
                                rbPrintException, rbPrintUnspec})
        radio->setEnabled(false);
    rbPriv->setChecked(true);
    rbIgnoreNameTrue->setChecked(true);
    rbPrintTarget->setChecked(true);
    for (int i = 0; i < 8; ++i) {
        chkKeyword[i]->setText(toWide(state.KeywordCaptions[i]));
        paintBase(keywordControl(i), false);
    }
    setSwatch(false);
    bbtnSymbolColor->setEnabled(false);
    btnStart->setEnabled(false);
}

void TBatchChange::FillGroupList() {
    const ProgramState& state = programState();
    // Item 0 stands for no group and the groups follow from 1, so the combo index equals the group
    // number that BuildTargetRecord writes. Choosing item 0 writes group 0.
    cbxGroup->addItem("指定しない");
    for (int i = 1; i < GroupCount; ++i)
        cbxGroup->addItem(TBatchChangeRules::GroupItem(i, toWide(state.GroupNames[i])));
    cbxGroup->setCurrentIndex(0);
    cbxGroup->setMaxVisibleItems(11);
}

void TBatchChange::FillSenderList() {
    // Each item carries the sender's record number as data, with 0 for the standard sender;
    // BuildTargetRecord writes that data, not the index.
    cbxSender->addItem("標準", 0);
    for (int i = 0; i < book_.GetSenderCount(); ++i) {
        const QString title = book_.GetSenderTitle(i);
        cbxSender->addItem(title, book_.GetSenderRecNo(i));
    }
    cbxSender->setCurrentIndex(0);
}

// Index 0 to 2 selects both cbxKeyword and the history list at the same index. With no data
// module, or no history for that index, the combo stays empty. The edit text is cleared last so
// that no history entry shows as the value.
void TBatchChange::FillKeywordHistory(int Index) {
    QComboBox* combo = cbxKeyword[Index];
    combo->clear();
    if (DMZelmot215 && DMZelmot215->KeywordHistory[Index]) {
        const THistoryData& history = *DMZelmot215->KeywordHistory[Index];
        for (std::int32_t i = 0; i < history.GetCount(); ++i)
            combo->addItem(toWide(history.GetItem(i)));
    }
    combo->setEditText(QString());
}

// Item 0 means no mark, and BuildTargetRecord writes an empty mark for it; any other item writes
// its own text.
void TBatchChange::FillSymbolMarks() {
    cbxSymbolMark->addItem("指定しない");
    for (const std::string_view mark : SymbolMarks)
        cbxSymbolMark->addItem(QString::fromUtf8(mark.data(), static_cast<qsizetype>(mark.size())));
    cbxSymbolMark->setCurrentIndex(0);
}

// Shows symbolColor_ while the colour item is ticked and the button colour otherwise; the chosen
// colour is kept either way.
void TBatchChange::setSwatch(bool on) {
    QPalette palette = pnlSymbolColor->palette();
    palette.setColor(QPalette::Window, on ? colorFromColorRef(symbolColor_)
                                          : QApplication::palette().button().color());
    pnlSymbolColor->setPalette(palette);
    pnlSymbolColor->update();
}

// Paints the box's caption, enables the value controls that belong to the box, and then recomputes
// whether Start can be used.
void TBatchChange::CheckBoxClick(QCheckBox* box) {
    const bool on = box->isChecked();
    paintOptionCaption(*box, on);
    // For keywords, end minus the found position is 8 - p for the box at position p, and 8 minus
    // that gives p back. For example, chkKeyword[6] gives 2 and then keyword control 6, the second
    // combo. A box that is not in chkKeyword gives 0 and is skipped.
    if (box == chkGroup)
        paintBase(cbxGroup, on);
    else if (box == chkSender)
        paintBase(cbxSender, on);
    else if (box == chkSymbolMark)
        paintBase(cbxSymbolMark, on);
    else if (box == chkPrivCorp)
        for (QRadioButton* radio : {rbPriv, rbCorp})
            radio->setEnabled(on);
    else if (box == chkIgnoreName)
        for (QRadioButton* radio : {rbIgnoreNameTrue, rbIgnoreNameFalse})
            radio->setEnabled(on);
    else if (box == chkPrintTarget)
        for (QRadioButton* radio : {rbPrintTarget, rbPrintException, rbPrintUnspec})
            radio->setEnabled(on);
    else if (box == chkSymbolColor) {
        // Ticking the colour item shows the current colour and enables the chooser; unticking
        // greys both.
        setSwatch(on);
        bbtnSymbolColor->setEnabled(on);
    } else if (const auto index =
                   chkKeyword.end() - std::find(chkKeyword.begin(), chkKeyword.end(), box);
               index > 0)
        paintBase(keywordControl(8 - static_cast<int>(index)), on);
    // Start is enabled only while at least one of the sixteen items is ticked.
    btnStart->setEnabled(Items().any());
}

void TBatchChange::RadioClick(QRadioButton* radio) {
    paintOptionCaption(*radio, radio->isChecked());
}

// Opens the colour dialog at the current colour; cancelling leaves symbolColor_ and the swatch as
// they were.
void TBatchChange::bbtnSymbolColorClick() {
    const auto color = chooseColorOverOwner(*this, programState().SettingsFolder, symbolColor_);
    if (!color)
        return;
    symbolColor_ = *color;
    setSwatch(true);
}

// Reads the tick of each item box; these flags decide which fields Run writes and which changes
// the record editor takes over.
BatchChangeItems TBatchChange::Items() const {
    BatchChangeItems items;
    items.Group = chkGroup->isChecked();
    items.GetJisCode = chkGetJisCode->isChecked();
    items.PrivCorp = chkPrivCorp->isChecked();
    items.IgnoreName = chkIgnoreName->isChecked();
    items.PrintTarget = chkPrintTarget->isChecked();
    items.Sender = chkSender->isChecked();
    for (int i = 0; i < 8; ++i)
        items.Keywords[i] = chkKeyword[i]->isChecked();
    items.SymbolMark = chkSymbolMark->isChecked();
    items.SymbolColor = chkSymbolColor->isChecked();
    return items;
}

// Collects a value for every item, ticked or not, and Run writes only the ones Items marks. Each
// keyword is converted by toAnsi, trimmed and cut to KeywordMaxBytes.
BatchChangeTarget TBatchChange::BuildTargetRecord() const {
    BatchChangeTarget target;
    target.Group = cbxGroup->currentIndex();
    target.PrivCorp = rbPriv->isChecked();
    target.IgnoreName = rbIgnoreNameTrue->isChecked();
    // Print target is 1 for target, 2 for excluded and 0 for unspecified.
    target.PrintTarget = rbPrintTarget->isChecked() ? 1 : rbPrintException->isChecked() ? 2 : 0;
    target.Sender = cbxSender->currentData().toInt();
    for (int i = 0; i < 8; ++i)
        target.Keywords[i] = TBatchChangeRules::KeywordValue(toAnsi(keywordText(i)));
    // Index 0 (no mark) and -1 (no current item) both give an empty mark; any other mark is cut to
    // SymbolMarkMaxBytes.
    target.SymbolMark = cbxSymbolMark->currentIndex() <= 0
                            ? AnsiString()
                            : TruncateMbcs(toAnsi(cbxSymbolMark->currentText()),
                                           TBatchChangeRules::SymbolMarkMaxBytes);
    target.SymbolColor = symbolColor_;
    return target;
}

// Walks from the first to the last selected row and keeps only the rows that are selected. A
// broken selection such as rows 2, 3 and 7 therefore yields three record numbers, in list order.
// No selection (first < 0) gives an empty list, and Run then changes nothing.
QVector<std::int32_t> TBatchChange::selectedRecNos() const {
    QVector<std::int32_t> recNos;
    const int first = book_.GetFirstSelectedRow();
    if (first < 0)
        return recNos;
    for (int row = first; row <= book_.GetLastSelectedRow(); ++row)
        if (book_.IsRowSelected(row))
            recNos << book_.GetRowRecNo(row);
    return recNos;
}

// Every box from this dialog carries the product title and has the dialog as its owner.
int TBatchChange::message(const QString& text, unsigned flags) {
    return AppMessageBox(this, text, ProductTitle, flags);
}

// Only ticked keywords are checked. controls runs parallel to typed, so refused->index picks the
// field to go back to.
bool TBatchChange::ConfirmKeywordTexts() {
    std::vector<TypedText> typed;
    std::vector<QWidget*> controls;
    for (int i = 0; i < 8; ++i) {
        if (!chkKeyword[i]->isChecked())
            continue;
        typed.push_back({chkKeyword[i]->text(), keywordText(i)});
        controls.push_back(keywordControl(i));
    }
    const std::optional<UnkeptText> refused = ConfirmKeptCharacters(this, typed);
    if (!refused)
        return true;
    SelectUnkeptCharacter(controls[refused->index], refused->found);
    return false;
}

// Only ticked keywords count. The first overlong one gets a message naming its caption, and the
// part beyond the limit is selected in its line edit, which for keywords 6 to 8 is the combo's own
// edit.
bool TBatchChange::RefuseOverlongKeyword() {
    std::array<QString, 8> typed;
    for (int i = 0; i < 8; ++i)
        typed[i] = keywordText(i);
    const std::optional<int> index = TBatchChangeRules::FirstOverlongKeyword(Items(), typed);
    if (!index)
        return false;
    const int limit = TBatchChangeRules::KeywordMaxBytes;
    message(ByteLimitMessage(chkKeyword[*index]->text(), limit), MessageBoxFlags::Information);
    SelectBeyondByteLimit(*lineEditOf(*keywordControl(*index)), limit);
    return true;
}

void TBatchChange::btnStartClick() {
    // The length check comes first, then the character check; either one stops the start and
    // leaves the dialog open.
    if (RefuseOverlongKeyword() || !ConfirmKeywordTexts())
        return;
    if (message(QString::fromUtf8(TBatchChangeRules::StartQuestion), MessageBoxFlags::YesNo) !=
        MessageBoxResult::Yes)
        return;
    const ProgramState& state = programState();
    // The address parser is built only when the municipality-code item is ticked. lookup uses it
    // without a check, and writeCodes calls lookup only for that same item, which Items reads from
    // the same box.
    std::unique_ptr<TContinualAdrsSearch> parser;
    if (chkGetJisCode->isChecked())
        parser = std::make_unique<TContinualAdrsSearch>(state.ExeFolder, state.ExeFolder + "Dic/");
    const MunicipalityLookup lookup = [&](const AnsiString& address) {
        std::optional<MunicipalityCodes> codes;
        // A Parse result of 0 is taken as success. The codes come from fixed arrays, read up to
        // their terminator or 6 and 7 bytes. Any other result gives no codes, and the record's
        // codes are left unchanged.
        if (parser->Parse(address) == 0) {
            const TParsedAddress& parsed = parser->GetAddressRecord(false);
            codes = MunicipalityCodes{
                AnsiString::fromBytes(parsed.JisCode, strnlen(parsed.JisCode, 6)),
                AnsiString::fromBytes(parsed.TownCode, strnlen(parsed.TownCode, 7))};
        }
        return codes;
    };
    BatchChangeOutcome outcome;
    // The wait cursor is held in an optional so it can be dropped before any message box below; on
    // an exception, unwinding drops it.
    std::optional<WaitCursor> wait(std::in_place);
    // Run moves this cursor over the address table, and announce flushes it afterwards.
    TableCursor cursor(*DMZelmot215->AdrsTable);
    // Whatever ends the run, the records changed so far are written and announced.
    auto announce = [&] {
        if (outcome.Changed.isEmpty())
            return;
        TDMZelmot215::FlushAfterPost(cursor);
        book_.NotifyRecordsUpdated(outcome.Changed);
    };
    try {
        // Run gets the selected record numbers in list order and a date-time taken once, so every
        // changed record gets the same update time.
        TBatchChangeRules::Run(cursor, selectedRecNos(), Items(), BuildTargetRecord(), lookup,
                               currentDateTime(), outcome, tellRecordEditor(Items()));
    } catch (...) {
        announce();
        throw;
    }
    announce();
    wait.reset();
    // A record that could not be found ends the run at that point. After the message the dialog
    // stays open, and the records before it are already changed.
    if (outcome.MissingRecord) {
        message(QString::fromUtf8(TBatchChangeRules::ReadFailedMessage),
                MessageBoxFlags::Information);
        return;
    }
    // Failed posts are reported with a stop box, and the dialog still closes through accept.
    if (outcome.Failed > 0)
        message(TBatchChangeRules::FailedPostsMessage(outcome.Failed), MessageBoxFlags::Stop);
    accept();
}

void TBatchChange::btnCancelClick() {
    reject();
}

// Enter or Return in any filtered control moves focus to the next tab stop. The key is consumed
// even when there is no next stop, so the dialog never handles it itself.
bool TBatchChange::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (QWidget* next = nextTabStop(static_cast<QWidget*>(watched)))
                focusAsByEnter(next);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
