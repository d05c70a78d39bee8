/*
 * A two-page print wizard held in a QStackedWidget, for address layouts on postcards, envelopes,
 * label sheets and business cards. Page 0 picks which address-book rows print and by which print
 * mark. Page 1 holds the shared TPrintOffsetCore plus the envelope flap and label-sheet settings.
 * The owner calls SetPaperKind, SetCellCount, SetAskRange and SetPrintArea before showing;
 * showEvent then counts the installed source's rows and loads the paper's settings section. Range
 * state lives in rules_, and every change writes it back to the edits, rebuilds RecNos and
 * recounts sheets.
 */
#include "printdialogs/printing/layout_print_dialog.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/input_face.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/radio_group.h"
#include "common/controls/spin_arrows.h"
#include "common/controls/up_down_edit.h"
#include "common/controls/up_down_value.h"
#include "platform/ini_file.h"
#include "platform/printing/printer_service.h"
#include "printdialogs/objectdialogs/enter_target.h"
#include "printdialogs/printing/address_print_source.h"
#include "printdialogs/printing/print_area_check.h"
#include "printdialogs/printing/print_offset_core.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Indexed by static_cast<int>(TPaperKind) in SetPaperKind, so the order must follow the enum's
// values.
constexpr HelpTopic HelpContexts[] = {HelpTopic::PostcardPrint, HelpTopic::EnvelopePrint,
                                      HelpTopic::LabelPrint, HelpTopic::CardPrint};

// Range bounds take at most six characters and are typed as numbers, so the input method is off.
QLineEdit* rangeEdit(const char* name, QWidget* parent) {
    auto* edit = named<QLineEdit>(name, parent);
    edit->setMaxLength(6);
    edit->setFixedWidth(64);
    setInputMethodOff(*edit);
    return edit;
}

// Names both the up-down control and its inner edit; Display::Tenths is passed only for the flap.
TUpDownEdit* numberEdit(const char* upDown, const char* edit, int maxLength, QWidget* parent,
                        UpDownValue::Display display = UpDownValue::Display::Integer) {
    auto* control = new TUpDownEdit(parent, display);
    control->setObjectName(QString::fromLatin1(upDown));
    control->SetMaxLength(maxLength);
    control->edit()->setObjectName(QString::fromLatin1(edit));
    control->edit()->setFixedWidth(56);
    return control;
}

// The leading stretch pushes the buttons to the right.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace

TLayoutPrintDialog::TLayoutPrintDialog(QWidget* owner)
    : QDialog(owner),
      Core(new TPrintOffsetCore(
          this, {QStringLiteral("印刷位置の微調整"), QStringLiteral("印刷部数："),
                 QStringLiteral("プリンター："), "pnlOrientation",
                 QStringLiteral("イラストの型抜き・透明化が正しく印刷できないプリンターを使う")})) {
    setWindowTitle(QStringLiteral("宛名印刷"));
    pgcWizard = named<QStackedWidget>("pgcWizard", this);
    tbsAdrs = buildAddressPage();
    tbsPrint = buildPrintPage();
    pgcWizard->addWidget(tbsAdrs);
    pgcWizard->addWidget(tbsPrint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgcWizard);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Handlers are connected only after both pages exist, since they refer to widgets on each.
    connectHandlers();
    FormCreate();
}

QWidget* TLayoutPrintDialog::buildAddressPage() {
    auto* page = named<QWidget>("tbsAdrs", this);
    gbxData = named<QGroupBox>("gbxData", page, QStringLiteral("データの選択"));
    rbViewData = named<QRadioButton>("rbViewData", gbxData, QStringLiteral("表示しているデータ"));
    rbSelect = named<QRadioButton>("rbSelect", gbxData, QStringLiteral("一覧で選択したデータ"));
    rbRange = named<QRadioButton>("rbRange", gbxData, QStringLiteral("数値で範囲を指定"));
    edStartRange = rangeEdit("edStartRange", gbxData);
    udStartRange = named<TSpinArrows>("udStartRange", gbxData);
    lblStartRange = named<QLabel>("lblStartRange", gbxData, QStringLiteral("件目 ～"));
    edEndRange = rangeEdit("edEndRange", gbxData);
    udEndRange = named<TSpinArrows>("udEndRange", gbxData);
    lblEndRange = named<QLabel>("lblEndRange", gbxData, QStringLiteral("件目"));
    rbAll =
        named<QRadioButton>("rbAll", gbxData, QStringLiteral("一覧に表示されているすべてのデータ"));
    rbNone = named<QRadioButton>("rbNone", gbxData, QStringLiteral("すべて印刷する"));
    rbPrint =
        named<QRadioButton>("rbPrint", gbxData, QStringLiteral("「印刷」 データだけを印刷する"));
    rbExcept =
        named<QRadioButton>("rbExcept", gbxData, QStringLiteral("「除外」 データは印刷しない"));
    // These are two separate groups. The data choice's order is the index stored as rules_.Range,
    // and the print-mark limit's order is rules_.Limit. The same orders are repeated in
    // connectHandlers, rbDataRangeClick, rbDataLimitClick and LoadPrintSettings and must stay
    // equal.
    makeRadioGroup(this, {rbViewData, rbSelect, rbRange, rbAll});
    makeRadioGroup(this, {rbNone, rbPrint, rbExcept});
    lblDataNum = named<QLabel>("lblDataNum", page);

    auto* range = new QHBoxLayout;
    // Indented under rbRange, whose choice enables this row.
    range->addSpacing(24);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             edStartRange, udStartRange, lblStartRange, edEndRange, udEndRange, lblEndRange})
        range->addWidget(widget);
    range->addStretch();
    auto* limits = new QHBoxLayout;
    limits->addSpacing(24);
    for (QRadioButton* button : {rbNone, rbPrint, rbExcept})
        limits->addWidget(button);
    limits->addStretch();
    auto* data = new QVBoxLayout(gbxData);
    data->addWidget(rbViewData);
    data->addWidget(rbSelect);
    data->addWidget(rbRange);
    data->addLayout(range);
    data->addWidget(rbAll);
    data->addSpacing(8);
    data->addWidget(new QLabel(QStringLiteral("印刷指定："), gbxData));
    data->addLayout(limits);

    btnPreview1 = named<QPushButton>("btnPreview1", page, QStringLiteral("プレビュー(&V)"));
    btnNext = named<QPushButton>("btnNext", page, QStringLiteral("次へ(&N)"));
    btnCancel1 = named<QPushButton>("btnCancel1", page, QStringLiteral("キャンセル"));
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("印刷データ件数："), page));
    count->addWidget(lblDataNum);
    count->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(gbxData);
    layout->addLayout(count);
    layout->addStretch();
    layout->addLayout(buttonRow({btnPreview1, btnNext, btnCancel1}));
    return page;
}

QWidget* TLayoutPrintDialog::buildPrintPage() {
    auto* page = named<QWidget>("tbsPrint", this);
    // The core's widgets are moved onto page 1 so they show only there.
    Core->gbxOffset->setParent(page);
    Core->gbxCopy->setParent(page);
    Core->lblRangeInfo->setParent(page);
    Core->gbxPrinter->setParent(page);

    gbxEnvelope = named<QGroupBox>("gbxEnvelope", page, QStringLiteral("封筒"));
    // The flap edit uses the Tenths display, with positions from 0 to 500.
    udFlap = numberEdit("udFlap", "edFlap", 4, gbxEnvelope, UpDownValue::Display::Tenths);
    udFlap->SetRange(0, 500);
    edFlap = udFlap->edit();
    ckbReverse =
        named<QCheckBox>("ckbReverse", gbxEnvelope, QStringLiteral("上下逆方向から印刷する(&R)"));
    auto* envelope = new QGridLayout(gbxEnvelope);
    envelope->addWidget(new QLabel(QStringLiteral("封筒のフラップ長："), gbxEnvelope), 0, 0);
    envelope->addWidget(new QLabel(QStringLiteral("上に"), gbxEnvelope), 0, 1);
    envelope->addWidget(udFlap, 0, 2);
    envelope->addWidget(new QLabel(QStringLiteral("mm"), gbxEnvelope), 0, 3);
    envelope->addWidget(ckbReverse, 1, 0, 1, 4);
    envelope->setColumnStretch(4, 1);

    // Hidden by SetPaperKind and shown again only by SetCellCount when a sheet has more than one
    // cell.
    gbxLabel = named<QGroupBox>("gbxLabel", page, QStringLiteral("ラベル用紙"));
    udLabelStart = numberEdit("udLabelStart", "edLabelStart", 4, gbxLabel);
    edLabelStart = udLabelStart->edit();
    udLabelCount = numberEdit("udLabelCount", "edLabelCount", 6, gbxLabel);
    edLabelCount = udLabelCount->edit();
    auto* label = new QGridLayout(gbxLabel);
    label->addWidget(new QLabel(QStringLiteral("印刷開始位置："), gbxLabel), 0, 0);
    label->addWidget(udLabelStart, 0, 1);
    label->addWidget(new QLabel(QStringLiteral("1件の印刷回数："), gbxLabel), 1, 0);
    label->addWidget(udLabelCount, 1, 1);
    label->setColumnStretch(2, 1);

    btnPreview2 = named<QPushButton>("btnPreview2", page, QStringLiteral("プレビュー(&V)"));
    btnBack = named<QPushButton>("btnBack", page, QStringLiteral("戻る(&B)"));
    btnPrint = named<QPushButton>("btnPrint", page, QStringLiteral("印刷(&P)"));
    btnCancel2 = named<QPushButton>("btnCancel2", page, QStringLiteral("キャンセル"));

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(Core->gbxOffset);
    left->addWidget(Core->gbxCopy);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(gbxEnvelope);
    right->addWidget(gbxLabel);
    right->addStretch();
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(columns);
    layout->addWidget(Core->lblRangeInfo);
    layout->addWidget(Core->gbxPrinter);
    layout->addLayout(buttonRow({btnPreview2, btnBack, btnPrint, btnCancel2}));
    return page;
}

void TLayoutPrintDialog::connectHandlers() {
    // Each radio passes itself, so the handler can find its index in the group.
    for (QRadioButton* button : {rbViewData, rbSelect, rbRange, rbAll})
        connectHandler(button, &QRadioButton::clicked, this,
                       [this, button] { rbDataRangeClick(button); });
    for (QRadioButton* button : {rbNone, rbPrint, rbExcept})
        connectHandler(button, &QRadioButton::clicked, this,
                       [this, button] { rbDataLimitClick(button); });
    // false is the start bound and true is the end bound.
    connectHandler(udStartRange, &TSpinArrows::arrowClicked, this,
                   [this](bool up) { udRangeChangingEx(false, up); });
    connectHandler(udEndRange, &TSpinArrows::arrowClicked, this,
                   [this](bool up) { udRangeChangingEx(true, up); });
    // The filter handles leaving a range edit and its arrow keys; see eventFilter.
    edStartRange->installEventFilter(this);
    edEndRange->installEventFilter(this);
    Core->OnCopiesChanged = [this] { UpdateSheetCount(); };
    // The flap counts in the print-area check only on envelopes; on other paper it is 0.
    Core->Flap = [this] { return IsEnvelope() ? udFlap->Position() : 0; };
    // A new flap length changes the area the content needs, so the area is checked again.
    connectHandler(udFlap, &TUpDownEdit::positionChanged, this, [this] { Core->CheckPrintArea(); });
    connectHandler(ckbReverse, &QCheckBox::toggled, this,
                   [this] { paintCheckCaption(*ckbReverse); });
    connectHandler(udLabelStart, &TUpDownEdit::positionChanged, this,
                   &TLayoutPrintDialog::UpdateSheetCount);
    connectHandler(udLabelCount, &TUpDownEdit::positionChanged, this,
                   &TLayoutPrintDialog::UpdateSheetCount);
    connectHandler(btnNext, &QPushButton::clicked, this, &TLayoutPrintDialog::btnNextClick);
    connectHandler(btnBack, &QPushButton::clicked, this, &TLayoutPrintDialog::btnBackClick);
    connectHandler(btnPreview1, &QPushButton::clicked, this, &TLayoutPrintDialog::btnPreviewClick);
    connectHandler(btnPreview2, &QPushButton::clicked, this, &TLayoutPrintDialog::btnPreviewClick);
    connectHandler(btnPrint, &QPushButton::clicked, this, &TLayoutPrintDialog::btnPrintClick);
    connectHandler(btnCancel1, &QPushButton::clicked, this, &QDialog::reject);
    connectHandler(btnCancel2, &QPushButton::clicked, this, &QDialog::reject);

    // Enter moves on, but never onto a preview button or the printer set-up.
    const auto nextPast = [this](QWidget* from) -> QWidget* {
        QWidget* next = nextTabStop(from);
        if (next == btnPreview1)
            return btnNext;
        if (next == btnPreview2)
            return btnPrint;
        if (next == Core->bbtnPrinters)
            return Core->ckbLimitedPrinter;
        return next;
    };
    for (QWidget* control : std::initializer_list<QWidget*>{
             rbViewData, rbSelect, rbRange, rbAll, rbNone, rbPrint, rbExcept, edStartRange,
             edEndRange, Core->scbVert, Core->scbHorz, Core->edCopy, edFlap, ckbReverse,
             edLabelStart, edLabelCount})
        focusOnEnter(control, [control, nextPast] { return nextPast(control); });
    // The limited-printer box is the last stop before printing, so Enter goes straight to Print.
    focusOnEnter(Core->ckbLimitedPrinter, [this] { return btnPrint; });
}

void TLayoutPrintDialog::FormCreate() {
    // Default bounds; SetCellCount narrows the start position to the sheet's cell count.
    udLabelStart->SetRange(1, 100);
    udLabelCount->SetRange(1, 100);
    Core->ShowPrinter();
    printerService().setCopies(1);
    Core->PrinterChanged = false;
    // No data choice yet; LoadPrintSettings sets one when the dialog is shown.
    rules_.Range = -1;
    // RecNos is still empty here, so the first count is made for no records.
    UpdateSheetCount();
}

void TLayoutPrintDialog::SetPaperKind(TPaperKind Kind) {
    PaperKind = Kind;
    // The flap group belongs to envelopes only.
    gbxEnvelope->setVisible(Kind == TPaperKind::Envelope);
    // The preview stays offered on every paper: postcards and envelopes are checked page by page
    // before they are spent, as sheets are.
    gbxLabel->setVisible(false);
    // Kind must be one of the four values that HelpContexts covers.
    setHelpContext(*this, HelpContexts[static_cast<int>(Kind)]);
    // Postcards and envelopes keep the title 宛名印刷.
    if (Kind == TPaperKind::LabelSheet)
        setWindowTitle(QStringLiteral("ラベル印刷"));
    else if (Kind == TPaperKind::BusinessCard)
        setWindowTitle(QStringLiteral("名刺印刷"));
}

void TLayoutPrintDialog::SetAskRange(bool Value) {
    // Without the range question, the wizard opens on page 1 and Back is hidden, so page 0 cannot
    // be reached.
    AskRange = Value;
    pgcWizard->setCurrentIndex(Value ? 0 : 1);
    btnBack->setVisible(Value);
}

void TLayoutPrintDialog::SetCellCount(int N) {
    // CellCount is at least 1 for the sheet count, while LabelMode is decided on N itself: an N of
    // 0 or 1 gives an ordinary one-cell layout.
    CellCount = std::max(N, 1);
    LabelMode = N > 1;
    if (!LabelMode)
        return;
    gbxLabel->setVisible(true);
    // Example: N = 10 lets the start position run from 1 to 10.
    udLabelStart->SetRange(1, N);
    // Label sheets keep the title ラベル用紙.
    if (PaperKind == TPaperKind::Postcard || PaperKind == TPaperKind::Envelope)
        gbxLabel->setTitle(QStringLiteral("面付用紙"));
    else if (PaperKind == TPaperKind::BusinessCard)
        gbxLabel->setTitle(QStringLiteral("名刺用紙"));
}

void TLayoutPrintDialog::SetPrintArea(const TRect& Rect) {
    Core->PrintArea = Rect;
    Core->CheckPrintArea();
}

QPoint TLayoutPrintDialog::GetOffset() const {
    return Core->GetOffset();
}

int TLayoutPrintDialog::GetFlap() const {
    return udFlap->Position();
}

bool TLayoutPrintDialog::GetReverse() const {
    return ckbReverse->isChecked();
}

int TLayoutPrintDialog::GetLabelStart() const {
    return udLabelStart->Position();
}

int TLayoutPrintDialog::GetLabelCount() const {
    return udLabelCount->Position();
}

bool TLayoutPrintDialog::GetLimitedPrinter() const {
    return Core->ckbLimitedPrinter->isChecked();
}

bool TLayoutPrintDialog::PrinterChanged() const {
    return Core->PrinterChanged;
}

QString TLayoutPrintDialog::PrintQuestion(TPaperKind Kind) {
    // Postcards and envelopes share 宛名レイアウト.
    const QString paper = Kind == TPaperKind::LabelSheet ? QStringLiteral("ラベルレイアウト")
                          : Kind == TPaperKind::BusinessCard ? QStringLiteral("名刺レイアウト")
                                                             : QStringLiteral("宛名レイアウト");
    return paper + QStringLiteral("を印刷します  \r\nよろしいですか？");
}

const char* TLayoutPrintDialog::Section() const {
    // Postcards and envelopes share the LAYOUT PRINT section, so each overwrites the other's
    // stored values.
    switch (PaperKind) {
    case TPaperKind::LabelSheet:
        return "LABEL PRINT";
    case TPaperKind::BusinessCard:
        return "CARD PRINT";
    case TPaperKind::Postcard:
    case TPaperKind::Envelope:
        break;
    }
    return "LAYOUT PRINT";
}

void TLayoutPrintDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TAddressPrintSource* source = addressPrintSource();
    // Rows are counted first because LoadPrintSettings defaults the end bound to this count; with
    // no source installed, there are no rows.
    rules_.RowCount = source != nullptr ? source->GetRowCount() : 0;
    LoadPrintSettings();
    // Runs after the general load, so a return from preview gets back the page and copies it
    // saved.
    if (ResumeFromPreview)
        LoadPageAndCopies();
    // With the range question, the record list is rebuilt with the loaded bounds; otherwise only
    // the sheet count is redone.
    if (AskRange)
        UpdateRecordList();
    else
        UpdateSheetCount();
}

void TLayoutPrintDialog::LoadPrintSettings() {
    const IniFile ini(programSettingsFile());
    const char* section = Section();
    // StoredRange's result indexes a four-element list, so it must lie between 0 and 3.
    const std::int32_t range = TLayoutPrintRules::StoredRange(ini.ReadInteger(section, "Range", 0));
    // Going through the click handler sets the radio, the enabling of the range edits and
    // rules_.Range together; the record list it builds still uses the old bounds, which LoadRange
    // replaces below.
    rbDataRangeClick(QList<QRadioButton*>{rbViewData, rbSelect, rbRange, rbAll}[range]);
    // The stored limit is judged together with the range choice, and its result indexes a
    // three-element list.
    const std::int32_t limit =
        TLayoutPrintRules::StoredLimit(range, ini.ReadInteger(section, "Limit", 0));
    rbDataLimitClick(QList<QRadioButton*>{rbNone, rbPrint, rbExcept}[limit]);
    // The defaults, 1 and the row count, cover every row on first use.
    rules_.LoadRange(ini.ReadInteger(section, "StartRange", 1),
                     ini.ReadInteger(section, "EndRange", rules_.RowCount));
    ShowRange();
    Core->SetOffset(ini.ReadInteger(section, "OffsetX", PrintOffset::None),
                    ini.ReadInteger(section, "OffsetY", PrintOffset::None));
    // Flap and label values are read only for the paper they apply to; otherwise their widgets
    // keep their positions.
    if (IsEnvelope()) {
        udFlap->SetPosition(ini.ReadInteger(section, "Flap", 0));
        ckbReverse->setChecked(ini.ReadBool(section, "Reverse", false));
    }
    if (LabelMode) {
        udLabelStart->SetPosition(ini.ReadInteger(section, "LabelStart", 1));
        udLabelCount->SetPosition(ini.ReadInteger(section, "LabelCount", 1));
    }
}

void TLayoutPrintDialog::LoadPageAndCopies() {
    const IniFile ini(programSettingsFile());
    // Defaults to the current page; any stored value other than 0 or 1 is ignored.
    const std::int32_t page = ini.ReadInteger(Section(), "Page", pgcWizard->currentIndex());
    if (page == 0 || page == 1)
        pgcWizard->setCurrentIndex(page);
    Core->ShowCopies(ini.ReadInteger(Section(), "Copy", 1));
    // In label mode, the copies are not handed to the printer service.
    if (!LabelMode)
        printerService().setCopies(Core->Copies());
}

void TLayoutPrintDialog::SavePrintSettings() {
    IniFile ini(programSettingsFile());
    const char* section = Section();
    // The page is stored so that a return from preview opens the same page.
    ini.WriteInteger(section, "Page", pgcWizard->currentIndex());
    ini.WriteInteger(section, "OffsetX", Core->scbHorz->value());
    ini.WriteInteger(section, "OffsetY", Core->scbVert->value());
    if (IsEnvelope()) {
        ini.WriteInteger(section, "Flap", udFlap->Position());
        ini.WriteBool(section, "Reverse", ckbReverse->isChecked());
    }
    if (LabelMode) {
        ini.WriteInteger(section, "LabelStart", udLabelStart->Position());
        ini.WriteInteger(section, "LabelCount", udLabelCount->Position());
    }
    // The data choice and bounds are written only when page 0 was offered, so a print without it
    // keeps the earlier choice.
    if (AskRange) {
        ini.WriteInteger(section, "Range", rules_.Range);
        ini.WriteInteger(section, "Limit", rules_.Limit);
        ini.WriteInteger(section, "StartRange", rules_.StartRange);
        ini.WriteInteger(section, "EndRange", rules_.EndRange);
    }
    ini.WriteInteger(section, "Copy", Core->Copies());
}

void TLayoutPrintDialog::ShowRange() {
    edStartRange->setText(QString::number(rules_.StartRange));
    edEndRange->setText(QString::number(rules_.EndRange));
}

void TLayoutPrintDialog::UpdateRecordList() {
    // The wait cursor shows until this function returns, while the list is being built.
    const WaitCursor wait;
    // BuildRecNoList receives the installed source, which may be null.
    RecNos = rules_.BuildRecNoList(addressPrintSource());
    // Example: 42 records show as 42 件.
    lblDataNum->setText(QStringLiteral("%1 件").arg(RecNos.size()));
    UpdateSheetCount();
}

void TLayoutPrintDialog::UpdateSheetCount() {
    // SheetCount gets every input the count depends on, and the label shows its result in sheets.
    TLayoutPrintRules::SheetInput input;
    input.LabelMode = LabelMode;
    input.AskRange = AskRange;
    input.CellsPerSheet = CellCount;
    input.LabelStart = udLabelStart->Position();
    input.LabelCount = udLabelCount->Position();
    input.Records = static_cast<int>(RecNos.size());
    input.Copies = Core->Copies();
    Core->lblCopy->setText(QStringLiteral("%1 枚").arg(TLayoutPrintRules::SheetCount(input)));
}

void TLayoutPrintDialog::rbDataRangeClick(QRadioButton* button) {
    const QList<QRadioButton*> group{rbViewData, rbSelect, rbRange, rbAll};
    // Checked here as well, because LoadPrintSettings calls this without a click.
    button->setChecked(true);
    paintChosenOption(*button, {group.begin(), group.end()});
    // The button's place in the group is stored: rbRange gives 2.
    rules_.Range = static_cast<std::int32_t>(group.indexOf(button));
    // The range edits, arrows and labels are usable only when that index equals
    // TLayoutPrintRules::RowRange.
    const bool byNumbers = rules_.Range == TLayoutPrintRules::RowRange;
    for (QLineEdit* edit : {edStartRange, edEndRange})
        setInputEnabled(*edit, byNumbers);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{udStartRange, udEndRange, lblStartRange, lblEndRange})
        widget->setEnabled(byNumbers);
    UpdateRecordList();
}

void TLayoutPrintDialog::rbDataLimitClick(QRadioButton* button) {
    const QList<QRadioButton*> group{rbNone, rbPrint, rbExcept};
    button->setChecked(true);
    paintChosenOption(*button, {group.begin(), group.end()});
    rules_.Limit = static_cast<std::int32_t>(group.indexOf(button));
    UpdateRecordList();
}

void TLayoutPrintDialog::udRangeChangingEx(bool onEnd, bool up) {
    // rules_ moves the chosen bound, and ShowRange writes both bounds back to the edits before the
    // list is rebuilt.
    rules_.StepArrow(onEnd, up);
    ShowRange();
    UpdateRecordList();
}

void TLayoutPrintDialog::edRangeExit(bool isEnd) {
    // The typed text goes to rules_, and ShowRange then replaces it with the value rules_ kept.
    rules_.TakeRangeText(isEnd, (isEnd ? edEndRange : edStartRange)->text());
    ShowRange();
    UpdateRecordList();
}

void TLayoutPrintDialog::edRangeKeyDown(bool isEnd, int step) {
    // Widened to 64 bits so that a bound near the int32 limit plus the step cannot overflow before
    // SetRangeValue gets it; for example, an EndRange of 5 and a step of +1 pass 6.
    rules_.SetRangeValue(isEnd, std::int64_t{isEnd ? rules_.EndRange : rules_.StartRange} + step);
    ShowRange();
    UpdateRecordList();
}

bool TLayoutPrintDialog::eventFilter(QObject* watched, QEvent* event) {
    // Other watched objects go straight to the base filter.
    if (watched != edStartRange && watched != edEndRange)
        return QDialog::eventFilter(watched, event);
    const bool isEnd = watched == edEndRange;
    if (event->type() == QEvent::FocusOut) {
        // Leaving the edit takes its text; the event is not consumed, so the edit still loses
        // focus normally.
        TZelmotApplication::RunReporting([&] { edRangeExit(isEnd); });
    } else if (event->type() == QEvent::KeyPress) {
        // keyStep gives 0 for keys that do not step the value, and those keys pass through.
        const int step = UpDownValue::keyStep(static_cast<QKeyEvent*>(event)->key());
        if (step != 0) {
            TZelmotApplication::RunReporting([&] { edRangeKeyDown(isEnd, step); });
            // A stepping key is consumed so that the edit does not handle it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Returns true after telling the user, when the current choice yields no records.
bool TLayoutPrintDialog::NoRecordToPrint() {
    if (!RecNos.empty())
        return false;
    AppMessageBox(this, TLayoutPrintRules::NoDataMessage, QString::fromUtf8(ProductTitle),
                  MessageBoxFlags::Information);
    return true;
}

void TLayoutPrintDialog::btnNextClick() {
    // Page 1 is reached only when there are records to print.
    if (!NoRecordToPrint())
        pgcWizard->setCurrentIndex(1);
}

void TLayoutPrintDialog::btnBackClick() {
    pgcWizard->setCurrentIndex(0);
}

void TLayoutPrintDialog::btnPreviewClick() {
    // Only page 0 checks here; page 1 is reached through Next, which has already checked, or
    // directly when AskRange is false.
    if (pgcWizard->currentIndex() == 0 && NoRecordToPrint())
        return;
    // Saved before accepting, so that a dialog reopened with ResumeFromPreview finds the page and
    // copies.
    SavePrintSettings();
    // Tells the owner that the dialog closed for a preview rather than a print.
    PreviewRequested = true;
    accept();
}

void TLayoutPrintDialog::btnPrintClick() {
    // Anything but Yes keeps the dialog open with nothing saved.
    if (AppMessageBox(this, PrintQuestion(PaperKind), QString::fromUtf8(ProductTitle),
                      MessageBoxFlags::YesNo) != MessageBoxResult::Yes)
        return;
    SavePrintSettings();
    accept();
}
