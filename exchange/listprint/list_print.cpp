/*
 * TListPrint is the list-print window. It has four pages in a stacked widget (contents, format,
 * lines and colours, range and printer), switched by checkable tool buttons. rules_ holds the
 * templates and the print order; ShowPrintOrder rebuilds the available-item list and the
 * print-order list from it, while filling_ keeps their change handlers from writing back. Edits on
 * a page reach pageChanged, which either recounts the pages or only rebuilds an open preview.
 * Settings are read in the constructor and written by the save button or after a job that printed.
 */
#include "exchange/listprint/list_print.h"

#include "base/cp932_codec.h"
#include "base/date_time.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/pdf_output_file.h"
#include "common/app/program_state.h"
#include "common/app/settings_save.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/app/window_place.h"
#include "common/codecs/machine_keys.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/input_face.h"
#include "common/controls/named_component.h"
#include "common/controls/record_range.h"
#include "common/controls/resource_glyphs.h"
#include "common/controls/unkept_characters.h"
#include "common/controls/up_down_edit.h"
#include "common/data/data_module.h"
#include "exchange/listprint/list_print_column_fit.h"
#include "exchange/listprint/list_print_format_page.h"
#include "exchange/listprint/list_print_info_box.h"
#include "exchange/listprint/list_print_line_color_page.h"
#include "exchange/listprint/list_print_preview.h"
#include "layoutobjects/printer/printer_info.h"
#include "platform/ini_file.h"
#include "platform/printing/printer_service.h"
#include "platform/printing/printer_setup_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int TemplateNameLength = 30;
constexpr int NumberEditWidth = 72;

// A named tool button showing the resource glyph of that name, with its caption read as UTF-8.
QToolButton* glyphButton(const char* name, const char* caption, const char* glyph) {
    auto* button = named(new QToolButton, name);
    setGlyphAndCaption(*button, QString::fromLatin1(glyph), QString::fromUtf8(caption));
    return button;
}

// Page buttons are checkable and go into an exclusive QButtonGroup in buildControls, so only one
// of them is checked at a time.
QToolButton* pageButton(const char* name, const char* caption) {
    auto* button = named(new QToolButton, name);
    button->setText(QString::fromUtf8(caption));
    button->setCheckable(true);
    button->setAutoRaise(true);
    return button;
}

// The help page of each page of the window.
constexpr HelpTopic PageHelpContexts[] = {HelpTopic::ListPrintContents, HelpTopic::ListPrintFormat,
                                          HelpTopic::ListPrintLines, HelpTopic::ListPrintRange};

// The print order SaveSettings writes to the layout section, handed to LoadTemplates; empty when
// ReadPrintOrder finds none.
std::optional<TListPrintOrder> lastPrintOrder(const IniFile& ini) {
    return ReadPrintOrder(ini, ListPrintSections::Layout);
}

} // namespace

// The order of these calls matters. The controls exist before handlers are connected, and
// LoadSettings creates printer_ and loads rules_ before ShowPrinter and the template lists use
// them. UpdateDataCount comes last: the range box then reports its choice, which reaches
// UpdateRecordCount and UpdatePageCounts once every page is loaded. WA_DeleteOnClose makes closing
// destroy the window.
TListPrint::TListPrint(TListPrintRows& rows, QWidget* owner)
    : QDialog(owner, Qt::Window), rows_(rows),
      rules_(BuildListPrintItemTable(programState().KeywordCaptions,
                                     programState().ProtectMemoCaptions)) {
    setWindowTitle(QString::fromUtf8(Caption));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    connectHandlers();
    LoadWindowPosition();
    LoadSettings();
    FillTemplateKinds();
    FillTemplateNames();
    ShowPrinter();
    UpdateDataCount();
}

// The window deletes itself on close, so its place is stored each time it closes.
TListPrint::~TListPrint() {
    SaveWindowPosition();
}

// Every control is given an object name through named(). lblRecordsPerPage is the format page's
// own label, not a new one, so UpdatePageCounts writes its count on that page.
void TListPrint::buildControls() {
    cbxTemplateType = named(new QComboBox, "cbxTemplateType");
    cbxTemplateName = named(new QComboBox, "cbxTemplateName");
    cbxTemplateName->setEditable(true);
    cbxTemplateName->setMaxVisibleItems(11);
    cbxTemplateName->lineEdit()->setMaxLength(TemplateNameLength);
    // A typed name is never added to the list by Enter; names appear only when a saved template
    // refills it.
    cbxTemplateName->setInsertPolicy(QComboBox::NoInsert);
    bbtnSaveTemplate = glyphButton("bbtnSaveTemplate", "保存", "SAVE");
    bbtnDeleteTemplate = glyphButton("bbtnDeleteTemplate", "削除", "DELETE");
    lbxDest = named(new QListWidget, "lbxDest");
    lbxSrc = named(new QListWidget, "lbxSrc");
    bbtnSet = glyphButton("bbtnSet", "セット", "CELLSET");
    bbtnDelete = glyphButton("bbtnDelete", "削除", "CELLDEL");
    bbtnAllDelete = glyphButton("bbtnAllDelete", "全削除", "CELLALLCLEAR");
    bbtnUp = glyphButton("bbtnUp", "", "UP");
    bbtnDown = glyphButton("bbtnDown", "", "DOWN");
    edtSize = named(new TUpDownEdit, "edtSize");
    edtSize->SetMaxLength(3);
    cbxAlign = named(new QComboBox, "cbxAlign");
    cbxAlign->addItems(
        {QString::fromUtf8("左"), QString::fromUtf8("中央"), QString::fromUtf8("右")});
    chkIgnoreTdfkn =
        named(new QCheckBox(QString::fromUtf8("都道府県名は印刷しない")), "chkIgnoreTdfkn");
    infoBox = named(new TListPrintInfoBox, "infoBox");
    formatPage = named(new TListPrintFormatPage, "formatPage");
    lineColorPage = named(new TListPrintLineColorPage, "lineColorPage");
    lblPrinterName = named(new QLabel, "lblPrinterName");
    lblPaperName = named(new QLabel, "lblPaperName");
    lblOrientation = named(new QLabel, "lblOrientation");
    lblRecordsPerPage = formatPage->lblRecordsPerPage;
    lblSheets = named(new QLabel, "lblSheets");
    bbtnPrinter = named(new QPushButton(QString::fromUtf8("設定")), "bbtnPrinter");
    setGlyph(*bbtnPrinter, QStringLiteral("PRINTER"));
    btnSave = named(new QPushButton(QString::fromUtf8("設定保存")), "btnSave");
    btnPrint = named(new QPushButton(QString::fromUtf8("印刷")), "btnPrint");
    btnClose = named(new QPushButton(QString::fromUtf8("閉じる")), "btnClose");
    btnPreview = named(new QPushButton(QString::fromUtf8("プレビューを開く")), "btnPreview");
    rangeBox = named(new TRecordRangeBox(QString::fromUtf8("印刷データの選択")), "rangeBox");
    edtCopies = named(new TUpDownEdit, "edtCopies");
    // Copies run from 1 to 100, the same bounds bbtnPrinterClick accepts from the printer.
    edtCopies->SetRange(1, 100);
    edtCopies->SetMaxLength(3);
    lblRecordCount = named(new QLabel, "lblRecordCount");
    for (TUpDownEdit* edit : {edtSize, edtCopies}) {
        // Both up-down edits refuse values outside their range.
        edit->SetOutOfRange(UpDownValue::OutOfRange::Refuse);
        edit->setFixedWidth(NumberEditWidth);
    }
    // Enter in the range box's list moves on to the copies edit.
    rangeBox->SetListEnterTarget(edtCopies->edit());

    auto* pageButtons = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    sbtnContent = pageButton("sbtnContent", "印刷内容");
    sbtnFormat = pageButton("sbtnFormat", "書式");
    sbtnLineColor = pageButton("sbtnLineColor", "罫線・色");
    sbtnRangePrinter = pageButton("sbtnRangePrinter", "範囲・プリンター");
    for (QToolButton* button : {sbtnContent, sbtnFormat, sbtnLineColor, sbtnRangePrinter}) {
        group->addButton(button);
        pageButtons->addWidget(button);
    }
    pageButtons->addStretch();
    // The pages are added in the order of the Page values. shownPage casts the current index to
    // Page, and pageButtonOf and PageHelpContexts index by Page, so this order must stay the same.
    pgctlListPrint = named(new QStackedWidget, "pgctlListPrint");
    pgctlListPrint->addWidget(buildContentPage());
    pgctlListPrint->addWidget(formatPage);
    pgctlListPrint->addWidget(lineColorPage);
    pgctlListPrint->addWidget(buildRangePrinterPage());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnPreview);
    buttons->addStretch();
    for (QPushButton* button : {btnSave, btnPrint, btnClose})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pageButtons);
    layout->addWidget(pgctlListPrint, 1);
    layout->addLayout(buttons);
    // An available item dragged onto the print order is set before the line under the mouse.
    lbxSrc->setDragEnabled(true);
    lbxDest->setAcceptDrops(true);
    lbxDest->viewport()->setAcceptDrops(true);
    // The filters give lbxSrc its Insert key, lbxDest its Delete and Enter keys, lbxDest's
    // viewport its drops, and the template-name edit and the alignment box their Enter keys (see
    // eventFilter).
    for (QWidget* watched : std::initializer_list<QWidget*>{lbxSrc, lbxDest, lbxDest->viewport(),
                                                            cbxTemplateName->lineEdit(), cbxAlign})
        watched->installEventFilter(this);
    // In these controls Enter moves the focus on, as Tab does.
    QList<QWidget*> passOnEnter;
    passOnEnter << chkIgnoreTdfkn << infoBox->cbxTitlePosX << infoBox->dtpViewDate
                << infoBox->cbxDatePosX << infoBox->cbxDatePosY << infoBox->cbxPageType
                << infoBox->cbxPagePosX << formatPage->lbxFontName << formatPage->cbxFontSize
                << formatPage->chkBold << formatPage->chkItalic << formatPage->cbxRows
                << lineColorPage->dgLineType << rangeBox->rbRange << rangeBox->rbAll;
    moveFocusOnEnter(passOnEnter);
    resize(600, 660);
}

QWidget* TListPrint::buildContentPage() {
    auto* templates = new QHBoxLayout;
    templates->addWidget(new QLabel(QString::fromUtf8("テンプレート：")));
    templates->addWidget(cbxTemplateType);
    templates->addWidget(cbxTemplateName, 1);
    templates->addWidget(bbtnSaveTemplate);
    templates->addWidget(bbtnDeleteTemplate);
    auto* moves = new QVBoxLayout;
    // The five move buttons stretch to one common width in their column.
    for (QToolButton* button : {bbtnSet, bbtnDelete, bbtnAllDelete, bbtnUp, bbtnDown}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        moves->addWidget(button);
    }
    moves->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QString::fromUtf8("印刷順：")), 0, 0);
    lists->addWidget(new QLabel(QString::fromUtf8("項目名：")), 0, 2);
    lists->addWidget(lbxDest, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(lbxSrc, 1, 2);
    auto* column = new QHBoxLayout;
    column->addWidget(new QLabel(QString::fromUtf8("項目幅：")));
    column->addWidget(edtSize);
    column->addWidget(new QLabel(QString::fromUtf8("(半角文字数)")));
    column->addSpacing(16);
    column->addWidget(new QLabel(QString::fromUtf8("横位置：")));
    column->addWidget(cbxAlign);
    column->addStretch();
    auto* items = new QGroupBox(QString::fromUtf8("印刷項目の設定"));
    auto* itemsLayout = new QVBoxLayout(items);
    itemsLayout->addLayout(templates);
    itemsLayout->addLayout(lists);
    itemsLayout->addLayout(column);
    itemsLayout->addWidget(chkIgnoreTdfkn);
    auto* page = named(new QWidget, "tabstContent");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(items, 1);
    layout->addWidget(infoBox);
    return page;
}

QWidget* TListPrint::buildRangePrinterPage() {
    auto* copies = new QGroupBox(QString::fromUtf8("部数"));
    auto* copiesLayout = new QGridLayout(copies);
    copiesLayout->addWidget(new QLabel(QString::fromUtf8("印刷部数：")), 0, 0);
    copiesLayout->addWidget(edtCopies, 0, 1);
    copiesLayout->addWidget(new QLabel(QString::fromUtf8("部")), 0, 2);
    copiesLayout->addWidget(new QLabel(QString::fromUtf8("印刷データ件数：")), 1, 0);
    copiesLayout->addWidget(lblRecordCount, 1, 1, 1, 2);
    copiesLayout->addWidget(new QLabel(QString::fromUtf8("用紙枚数：")), 2, 0);
    copiesLayout->addWidget(lblSheets, 2, 1, 1, 2);
    // An empty fourth column takes the spare width, keeping the counts beside their captions.
    copiesLayout->setColumnStretch(3, 1);
    auto* printer = new QGroupBox(QString::fromUtf8("プリンターの設定"));
    auto* printerLayout = new QGridLayout(printer);
    printerLayout->addWidget(lblPrinterName, 0, 0, 1, 2);
    printerLayout->addWidget(bbtnPrinter, 0, 2);
    printerLayout->addWidget(lblPaperName, 1, 0);
    printerLayout->addWidget(lblOrientation, 1, 1);
    auto* page = named(new QWidget, "tabstRangePrinter");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(rangeBox);
    layout->addWidget(copies);
    layout->addWidget(printer);
    layout->addStretch();
    return page;
}

// Each handler is connected through connectHandler.
void TListPrint::connectHandlers() {
    connectHandler(cbxTemplateType, &QComboBox::activated, this, &TListPrint::cbxTemplateTypeClick);
    connectHandler(cbxTemplateName, &QComboBox::activated, this, &TListPrint::cbxTemplateNameClick);
    connectHandler(bbtnSaveTemplate, &QToolButton::clicked, this,
                   &TListPrint::bbtnSaveTemplateClick);
    connectHandler(bbtnDeleteTemplate, &QToolButton::clicked, this,
                   &TListPrint::bbtnDeleteTemplateClick);
    connectHandler(bbtnSet, &QToolButton::clicked, this, &TListPrint::bbtnSetClick);
    connectHandler(bbtnDelete, &QToolButton::clicked, this, &TListPrint::bbtnDeleteClick);
    connectHandler(bbtnAllDelete, &QToolButton::clicked, this, &TListPrint::bbtnAllDeleteClick);
    connectHandler(bbtnUp, &QToolButton::clicked, this, &TListPrint::bbtnUpClick);
    connectHandler(bbtnDown, &QToolButton::clicked, this, &TListPrint::bbtnDownClick);
    // A double-click on an available item sets it in the print order. A double-click on an order
    // row deletes that row's entry.
    connectHandler(lbxSrc, &QListWidget::itemDoubleClicked, this, [this] { bbtnSetClick(); });
    connectHandler(lbxDest, &QListWidget::itemDoubleClicked, this, [this] { bbtnDeleteClick(); });
    // lbxDestClick returns early while filling_ is set, so rebuilding the list here does nothing
    // twice.
    connectHandler(lbxDest, &QListWidget::currentRowChanged, this, [this] { lbxDestClick(); });
    connectHandler(edtSize, &TUpDownEdit::positionChanged, this, &TListPrint::udSizeChange);
    // When Enter has not already moved the focus (moved is false), it goes to the tab stop after
    // the size edit.
    connectHandler(edtSize, &TUpDownEdit::enterPressed, this, [this](bool moved) {
        if (!moved)
            focusAsByEnter(nextTabStop(edtSize->edit()));
    });
    // Enter in the copies edit goes to 印刷 when printing is possible, else to 閉じる.
    connectHandler(edtCopies, &TUpDownEdit::enterPressed, this, [this](bool moved) {
        if (!moved)
            (btnPrint->isEnabled() ? btnPrint : btnClose)->setFocus();
    });
    connectHandler(cbxAlign, &QComboBox::activated, this, [this] { cbxAlignClick(); });
    connectHandler(bbtnPrinter, &QPushButton::clicked, this, &TListPrint::bbtnPrinterClick);
    connectHandler(btnSave, &QPushButton::clicked, this, &TListPrint::btnSaveClick);
    connectHandler(btnPrint, &QPushButton::clicked, this, &TListPrint::btnPrintClick);
    connectHandler(btnPreview, &QPushButton::clicked, this, &TListPrint::btnPreviewClick);
    connectHandler(rangeBox, &TRecordRangeBox::choiceChanged, this, &TListPrint::UpdateRecordCount);
    // Copies change the sheet count (copies × pages) but not the record count, so only
    // UpdatePageCounts is needed.
    connectHandler(edtCopies, &TUpDownEdit::positionChanged, this, [this](int copies) {
        range_.Copies = static_cast<std::int16_t>(copies);
        UpdatePageCounts();
    });
    connectHandler(btnClose, &QPushButton::clicked, this, [this] { close(); });
    connectHandler(chkIgnoreTdfkn, &QCheckBox::toggled, this, [this] {
        paintTickedCaption(*chkIgnoreTdfkn);
        RefreshPreview();
    });
    connectPages();
}

void TListPrint::connectPages() {
    const std::pair<QToolButton*, Page> buttons[] = {{sbtnContent, Content},
                                                     {sbtnFormat, Format},
                                                     {sbtnLineColor, LineColor},
                                                     {sbtnRangePrinter, RangePrinter}};
    // page is copied into the lambda by an init-capture, as the structured binding itself cannot
    // be captured.
    for (const auto& [button, page] : buttons)
        connectHandler(button, &QToolButton::clicked, this,
                       [this, page = page] { sbtnPageChangeClick(page); });
    // The three pages report whether their change affects how many records fit on a page.
    connectHandler(infoBox, &TListPrintInfoBox::changed, this, &TListPrint::pageChanged);
    connectHandler(formatPage, &TListPrintFormatPage::changed, this, &TListPrint::pageChanged);
    connectHandler(lineColorPage, &TListPrintLineColorPage::changed, this,
                   &TListPrint::pageChanged);
    // The offset change is posted as an event, so the pages are recounted from event() after the
    // format page's own handling has returned.
    connectHandler(formatPage, &TListPrintFormatPage::offsetYChanged, this, [this] {
        QCoreApplication::postEvent(this, new QEvent(QEvent::Type(WM_APP_OFFSETCHANGED)));
    });
    // Enter leaving the last control of a page opens the next page: contents, format, lines and
    // colours, then range and printer.
    connectHandler(infoBox, &TListPrintInfoBox::enterLeavesGroup, this,
                   [this] { sbtnPageChangeClick(Format); });
    connectHandler(formatPage, &TListPrintFormatPage::enterLeavesPage, this,
                   [this] { sbtnPageChangeClick(LineColor); });
    connectHandler(lineColorPage, &TListPrintLineColorPage::enterLeavesPage, this,
                   [this] { sbtnPageChangeClick(RangePrinter); });
}

// UpdatePageCounts also rebuilds the preview, so a change that affects the count needs no separate
// refresh.
void TListPrint::pageChanged(bool affectsCount) {
    if (affectsCount)
        UpdatePageCounts();
    else
        RefreshPreview();
}

// Only the posted offset event is handled here; every other event goes to QDialog.
bool TListPrint::event(QEvent* event) {
    if (event->type() == QEvent::Type(WM_APP_OFFSETCHANGED)) {
        WMAppOffsetChanged();
        return true;
    }
    return QDialog::event(event);
}

void TListPrint::WMAppOffsetChanged() {
    UpdatePageCounts();
}

TListPrint::Page TListPrint::shownPage() const {
    return static_cast<Page>(pgctlListPrint->currentIndex());
}

// Asking for the page already shown only re-checks its button. Because showPage is not called, the
// focus stays where it is.
void TListPrint::sbtnPageChangeClick(Page Shown) {
    if (Shown == shownPage()) {
        pageButtonOf(Shown)->setChecked(true);
        return;
    }
    showPage(Shown);
}

QToolButton* TListPrint::pageButtonOf(Page Shown) const {
    QToolButton* const buttons[] = {sbtnContent, sbtnFormat, sbtnLineColor, sbtnRangePrinter};
    return buttons[Shown];
}

// Shows the page with its help topic and focuses its first control. On the range page that control
// is the radio button of the current data choice; DataSelect is clamped to 0..2 so it always
// indexes options.
void TListPrint::showPage(Page Shown) {
    pageButtonOf(Shown)->setChecked(true);
    pgctlListPrint->setCurrentIndex(Shown);
    setHelpContext(*this, PageHelpContexts[Shown]);
    QRadioButton* const options[] = {rangeBox->rbList, rangeBox->rbRange, rangeBox->rbAll};
    QWidget* const firstControls[] = {
        lbxSrc, formatPage->lbxFontName, lineColorPage->dgLineType,
        options[std::clamp(static_cast<int>(rangeBox->Rules().DataSelect()), 0, 2)]};
    firstControls[Shown]->setFocus();
}

// A message box titled with the product title; flags choose its icon and buttons.
void TListPrint::inform(const QString& message, unsigned flags) {
    AppMessageBox(this, message, QString::fromUtf8(ProductTitle), flags);
}

// ConfirmKeptCharacters returns the text it refused when some of its characters cannot be kept.
// Both callers' controls are on the contents page, so that page is shown and the refused character
// is selected in the control. False stops the caller.
bool TListPrint::confirmKeptText(QWidget* control, const char* caption, const QString& text,
                                 const char* place) {
    const std::optional<UnkeptText> refused =
        ConfirmKeptCharacters(this, {{QString::fromUtf8(caption), text}}, QString::fromUtf8(place));
    if (!refused)
        return true;
    showPage(Content);
    SelectUnkeptCharacter(control, refused->found);
    return false;
}

bool TListPrint::confirmKeptTitle() {
    return confirmKeptText(infoBox->edtTitle, TitleCaption, infoBox->edtTitle->text(),
                           SettingsPlace);
}

// --- settings

namespace {

constexpr WindowPlaceFormat ListPrintPlace{ListPrintSections::Window};

} // namespace

void TListPrint::LoadWindowPosition() {
    restoreWindowPlace(*this, IniFile(programSettingsFile()), ListPrintPlace);
}

void TListPrint::SaveWindowPosition() {
    IniFile ini(programSettingsFile());
    storeWindowPlace(*this, ini, ListPrintPlace);
}

// The range box is given the book's row count to bound the range it holds. Printer settings come
// from their own file in the settings folder. Built-in templates are read from the program
// folder's Common folder, custom ones from the data folder, against the address list's visible
// columns and the last saved print order.
void TListPrint::LoadSettings() {
    const IniFile ini(programSettingsFile());
    layout_ = LoadListPrintLayout(ini);
    range_ = LoadListPrintRange(ini);
    rangeBox->Load(range_.DataSelect, range_.BeginPos, range_.EndPos, rows_.GetRowCount());
    edtCopies->SetPosition(range_.Copies);
    printer_ = std::make_unique<TPrinterInfo>(programState().SettingsFolder +
                                              QString::fromLatin1(PrinterInfoFiles::ListPrint));
    ShowSettings();
    const ProgramState& state = programState();
    rules_.LoadTemplates(state.ExeFolder + "Common/" + QString::fromLatin1(BuiltInTemplateFile),
                         state.DataFolder + QString::fromLatin1(CustomTemplateFile),
                         rows_.VisibleColumnIds(), lastPrintOrder(ini));
}

// Puts layout_ into the tick box and the three pages' controls, then opens the contents page.
void TListPrint::ShowSettings() {
    chkIgnoreTdfkn->setChecked(layout_.IgnoreTdfkn);
    paintTickedCaption(*chkIgnoreTdfkn);
    infoBox->Load(layout_, currentDateTime());
    formatPage->Load(layout_);
    lineColorPage->Load(layout_);
    showPage(Content);
}

// printer_->Save is called before the file is updated, and ini.UpdateFile is the left operand, so
// both writes are always tried. The result is true only when both succeed.
bool TListPrint::SaveSettings() {
    IniFile ini(programSettingsFile());
    const TListPrintLayout layout = CollectLayout();
    WritePrintOrder(ini, ListPrintSections::Layout, rules_.printOrder());
    SaveListPrintLayout(ini, layout);
    range_.DataSelect = static_cast<std::int32_t>(rangeBox->Rules().DataSelect());
    range_.BeginPos = rangeBox->Rules().RangeBegin();
    range_.EndPos = rangeBox->Rules().RangeEnd();
    SaveListPrintRange(ini, range_);
    printer_->SetCopies(range_.Copies);
    const bool printerSaved = printer_->Save();
    return ini.UpdateFile() && printerSaved;
}

// Starts from the loaded layout_, so any field no control holds keeps its loaded value; layout_
// itself is never changed here.
TListPrintLayout TListPrint::CollectLayout() const {
    TListPrintLayout layout = layout_;
    layout.IgnoreTdfkn = chkIgnoreTdfkn->isChecked();
    infoBox->CollectInto(layout);
    formatPage->CollectInto(layout);
    lineColorPage->CollectInto(layout);
    layout.DataSelect = static_cast<std::int32_t>(rangeBox->Rules().DataSelect());
    layout.Copies = range_.Copies;
    return layout;
}

// --- templates and print order

void TListPrint::FillTemplateKinds() {
    // QScopedValueRollback restores the earlier value of filling_ on return, so a fill nested in
    // another leaves it set. Each kind is stored as its enum value in the item data and chosen by
    // findData.
    const QScopedValueRollback<bool> filling(filling_, true);
    cbxTemplateType->clear();
    for (TListPrintRules::Kind kind : rules_.kinds())
        cbxTemplateType->addItem(
            QString::fromUtf8(kind == TListPrintRules::Kind::Custom ? "カスタム" : "オリジナル"),
            static_cast<int>(kind));
    cbxTemplateType->setCurrentIndex(cbxTemplateType->findData(static_cast<int>(rules_.kind())));
}

// The inner scope ends the rollback before ShowPrintOrder, which sets filling_ itself.
void TListPrint::FillTemplateNames() {
    {
        const QScopedValueRollback<bool> filling(filling_, true);
        cbxTemplateName->clear();
        cbxTemplateName->addItems(rules_.templateNames(rules_.kind()));
        cbxTemplateName->setCurrentIndex(rules_.templateIndex());
    }
    ShowPrintOrder(0);
}

// Does nothing while filling or when the kind is unchanged. Otherwise rules_ switches kind, given
// the name typed, and the names and order are rebuilt.
void TListPrint::cbxTemplateTypeClick() {
    const auto kind = static_cast<TListPrintRules::Kind>(cbxTemplateType->currentData().toInt());
    if (filling_ || kind == rules_.kind())
        return;
    rules_.chooseKind(kind, cbxTemplateName->currentText());
    FillTemplateNames();
}

// A template chosen from the list replaces the order, which is shown from its first row.
void TListPrint::cbxTemplateNameClick() {
    if (filling_ || cbxTemplateName->currentIndex() == rules_.templateIndex())
        return;
    rules_.chooseTemplate(cbxTemplateName->currentIndex());
    ShowPrintOrder(0);
}

// Rebuilds both lists from rules_. srcItem picks the available item to select; when it is no
// longer available, row 0 is selected. The order list ends with an empty row, which stands for the
// place after the last entry. row is clamped into the list: with three entries the list has four
// rows, and row 7 becomes 3, the empty row.
void TListPrint::ShowPrintOrder(int row, int srcItem) {
    const QScopedValueRollback<bool> filling(filling_, true);
    lbxSrc->clear();
    const std::vector<int> available = rules_.availableItems();
    int srcRow = 0;
    for (std::size_t i = 0; i < available.size(); ++i) {
        lbxSrc->addItem(rules_.itemName(available[i]));
        if (available[i] == srcItem)
            srcRow = static_cast<int>(i);
    }
    lbxSrc->setCurrentRow(srcRow);
    lbxDest->clear();
    for (const TListPrintItem& item : rules_.printOrder())
        lbxDest->addItem(rules_.itemName(item.ItemNo));
    lbxDest->addItem(QString());
    lbxDest->setCurrentRow(std::clamp(row, 0, lbxDest->count() - 1));
    ShowItemSizeAndAlign();
    UpdateButtons();
    RefreshPreview();
}

// -1 when the order list has no current row.
int TListPrint::destRow() const {
    return lbxDest->currentRow();
}

// Only rows of real entries can be edited. On the trailing empty row, or with no row, the size
// reads 0 in a 0-based range, the alignment is blank (index -1), and both are disabled.
void TListPrint::ShowItemSizeAndAlign() {
    const QScopedValueRollback<bool> filling(filling_, true);
    const int row = destRow();
    const bool entry = row >= 0 && row < static_cast<int>(rules_.printOrder().size());
    edtSize->SetRange(entry ? 1 : 0, MaxItemSize);
    edtSize->SetPosition(entry ? rules_.printOrder()[static_cast<std::size_t>(row)].ItemSize : 0);
    edtSize->setEnabled(entry);
    cbxAlign->setCurrentIndex(entry ? rules_.printOrder()[static_cast<std::size_t>(row)].ItemAlign
                                    : -1);
    cbxAlign->setEnabled(entry);
}

// With count entries, up is enabled on rows 1..count-1 and down on rows 0..count-2. For count 3,
// up works on rows 1 and 2 and down on rows 0 and 1; the empty row has neither. Printing needs
// rules_ to accept the record count and at least one record per page.
void TListPrint::UpdateButtons() {
    const int row = destRow();
    const int count = static_cast<int>(rules_.printOrder().size());
    bbtnSaveTemplate->setEnabled(rules_.canSaveTemplate());
    bbtnDeleteTemplate->setEnabled(rules_.canDeleteTemplate());
    for (QWidget* control : std::initializer_list<QWidget*>{bbtnDelete, bbtnAllDelete, btnSave})
        control->setEnabled(rules_.hasOrder());
    btnPrint->setEnabled(rules_.canPrint(RecordCount) && RecordsPerPage > 0);
    bbtnUp->setEnabled(row >= 1 && row < count);
    bbtnDown->setEnabled(row >= 0 && row < count - 1);
}

// Inserts the selected available item at the order's current row, unless the order already holds
// MaxPrintOrderItems entries.
void TListPrint::bbtnSetClick() {
    const int src = lbxSrc->currentRow();
    const std::vector<int> available = rules_.availableItems();
    if (src < 0 || src >= static_cast<int>(available.size()))
        return;
    if (static_cast<int>(rules_.printOrder().size()) >= MaxPrintOrderItems) {
        inform(QString::fromUtf8(TListPrintRules::FullMessage), MessageBoxFlags::Information);
        return;
    }
    const int item = available[static_cast<std::size_t>(src)];
    const int row = destRow();
    rules_.setItem(item, row);
    // The spacer stays where it is; another item leaves the list, and its selection moves on
    // to the next item, or to the last one when the item set was the last.
    const int last = static_cast<int>(available.size()) - 1;
    // next indexes the old list, and its item is looked up in the rebuilt one. With A, B, C
    // available, setting B (src 1) selects C; setting C (src 2, last) selects B; setting a lone A
    // gives -1, clamped to 0, which is A itself, now gone, so row 0 is selected.
    const int next = item == ListPrintItems::Spacer ? src : src < last ? src + 1 : src - 1;
    // The order's selection moves to the row after the entry just inserted.
    ShowPrintOrder(row + 1, available[static_cast<std::size_t>(std::max(next, 0))]);
}

// Does nothing on an empty order.
void TListPrint::bbtnDeleteClick() {
    if (!rules_.hasOrder())
        return;
    const int count = static_cast<int>(rules_.printOrder().size());
    // On the trailing empty row the last entry is deleted: with three entries, row 3 becomes 2.
    const int row = std::min(destRow(), count - 1);
    const int item = rules_.printOrder()[static_cast<std::size_t>(row)].ItemNo;
    rules_.deleteEntry(row);
    // The deleted item, available again, is selected in the available list.
    ShowPrintOrder(row, item);
    if (!rules_.hasOrder())
        lbxSrc->setFocus();
}

void TListPrint::bbtnAllDeleteClick() {
    rules_.deleteAll();
    ShowPrintOrder(0);
    lbxSrc->setFocus();
}

// moveUp returns false when nothing moved; otherwise the selection follows the entry up.
void TListPrint::bbtnUpClick() {
    const int row = destRow();
    if (rules_.moveUp(row))
        ShowPrintOrder(row - 1);
}

void TListPrint::bbtnDownClick() {
    const int row = destRow();
    if (rules_.moveDown(row))
        ShowPrintOrder(row + 1);
}

// Ignored while the lists are refilled, since ShowPrintOrder updates the size, alignment and
// buttons itself afterwards.
void TListPrint::lbxDestClick() {
    if (filling_)
        return;
    ShowItemSizeAndAlign();
    UpdateButtons();
}

// filling_ keeps SetPosition, called from ShowItemSizeAndAlign, from writing the shown size back
// into rules_.
void TListPrint::udSizeChange(int value) {
    if (filling_)
        return;
    rules_.setItemSize(destRow(), value);
    RefreshPreview();
}

void TListPrint::cbxAlignClick() {
    if (filling_)
        return;
    rules_.setItemAlign(destRow(), cbxAlign->currentIndex());
    RefreshPreview();
}

// The name is checked for characters that cannot be kept before saving. Once saved, both lists are
// refilled, since the custom kind may be new. Full returns without a message here. Any other
// outcome shows its message and leaves the cursor at the end of the name, without a selection.
void TListPrint::bbtnSaveTemplateClick() {
    using Save = TListPrintRules::SaveOutcome;
    const QString name = cbxTemplateName->currentText();
    if (!confirmKeptText(cbxTemplateName, TemplateNameCaption, name, TemplatePlace))
        return;
    const Save outcome = rules_.saveTemplate(name, programState().DataFolder +
                                                       QString::fromLatin1(CustomTemplateFile));
    const char* message = nullptr;
    switch (outcome) {
    case Save::Saved:
        FillTemplateKinds();
        FillTemplateNames();
        cbxTemplateName->setFocus();
        return;
    case Save::EmptyName:
        message = TListPrintRules::EmptyNameMessage;
        break;
    case Save::ReservedName:
        message = TListPrintRules::ReservedSaveMessage;
        break;
    case Save::UnwritableName:
        message = TListPrintRules::UnwritableNameMessage;
        break;
    case Save::OtherTemplateName:
        message = TListPrintRules::OtherTemplateMessage;
        break;
    case Save::WriteFailed:
        message = TListPrintRules::WriteFailedMessage;
        break;
    case Save::Full:
        return;
    }
    inform(QString::fromUtf8(message), MessageBoxFlags::Information);
    cbxTemplateName->lineEdit()->end(false);
    cbxTemplateName->setFocus();
}

// The trimmed name is checked first. Only a ready name leads to the Yes/No question, with the name
// in 「」. The lists are refilled even when the file could not be written.
void TListPrint::bbtnDeleteTemplateClick() {
    using Delete = TListPrintRules::DeleteOutcome;
    const QString name = cbxTemplateName->currentText().trimmed();
    switch (rules_.checkDeleteTemplate(name)) {
    case Delete::ReservedName:
        inform(QString::fromUtf8(TListPrintRules::ReservedDeleteMessage),
               MessageBoxFlags::Information);
        return;
    case Delete::NotFound:
        inform(QString::fromUtf8(TListPrintRules::NotFoundMessage), MessageBoxFlags::Information);
        return;
    case Delete::Ready:
        break;
    }
    const QString question = QString::fromUtf8("「") + name + QString::fromUtf8("」") +
                             QString::fromUtf8(TListPrintRules::DeleteQuestionTail);
    if (AppMessageBox(this, question, QString::fromUtf8(ProductTitle), MessageBoxFlags::YesNo) !=
        MessageBoxResult::Yes)
        return;
    if (!rules_.deleteTemplate(name,
                               programState().DataFolder + QString::fromLatin1(CustomTemplateFile)))
        inform(QString::fromUtf8(TListPrintRules::WriteFailedMessage),
               MessageBoxFlags::Information);
    FillTemplateKinds();
    FillTemplateNames();
}

// --- notifications

void TListPrint::UpdateKeywordNames() {
    rules_.setKeywordCaptions(programState().KeywordCaptions);
    ShowPrintOrder(destRow());
}

void TListPrint::UpdateProtectMemoNames() {
    rules_.setProtectMemoCaptions(programState().ProtectMemoCaptions);
    ShowPrintOrder(destRow());
}

void TListPrint::UpdateAddressListLayout() {
    rules_.UpdateAddressListLayout(rows_.VisibleColumnIds());
    ShowPrintOrder(destRow());
}

void TListPrint::UpdateDataCount() {
    // The box reports the choice, which counts the records again.
    rangeBox->UpdateDataCount(rows_.GetRowCount());
}

// Counts the records the range box's choice selects, shows the count, then recounts pages and
// sheets.
void TListPrint::UpdateRecordCount() {
    RecordCount = rangeBox->TargetCount(rows_);
    lblRecordCount->setText(QString::number(RecordCount) + QString::fromUtf8(" 件"));
    UpdatePageCounts();
}

// --- printer, page counts and printing

void TListPrint::ShowPrinter() {
    lblPrinterName->setText(printer_->DeviceName);
    std::int32_t error = 0;
    QString paper;
    printer_->GetPaperName(error, paper);
    static constexpr const char* PaperErrors[] = {"用紙の種類数が取得できませんでした  ",
                                                  "用紙名が取得できませんでした  ",
                                                  "用紙サイズが取得できませんでした  "};
    if (error >= 1 && error <= 3) {
        inform(QString::fromUtf8(PaperErrors[error - 1]), MessageBoxFlags::Stop);
        paper.clear();
    }
    lblPaperName->setText(paper);
    lblOrientation->setText(
        QString::fromUtf8(printer_->GetOrientation() == OrientationLandscape ? "横" : "縦"));
}

// Records per page come from the layout and the printer's metrics, and can be 0 or less when
// nothing fits; the label then shows 0. Sheets are copies times pages: 4 pages and 3 copies give
// 12 枚. When nothing fits, the sheet count turns red and gets the message appended in full-width
// brackets.
void TListPrint::UpdatePageCounts() {
    const TListPrintDevice device = TListPrintDevice::fromMetrics(printerService().metrics());
    TListPrintTextMeasure measure(device);
    RecordsPerPage = ListPrintRecordsPerPage(CollectLayout(), device, &measure);
    PageCount = ListPrintPageCount(RecordCount, RecordsPerPage);
    lblRecordsPerPage->setText(QString::number(std::max(RecordsPerPage, 0)) +
                               QString::fromUtf8(" 件"));
    lblSheets->setText(QString::number(range_.Copies * PageCount) + QString::fromUtf8(" 枚"));
    lblRecordsPerPage->setToolTip(RecordsPerPage > 0 ? QString()
                                                     : QString::fromUtf8(NothingFitsMessage));
    lblSheets->setStyleSheet(RecordsPerPage > 0 ? QString() : QStringLiteral("color: red"));
    if (RecordsPerPage <= 0)
        lblSheets->setText(lblSheets->text() + QString::fromUtf8("（") +
                           QString::fromUtf8(NothingFitsMessage).trimmed() +
                           QString::fromUtf8("）"));
    UpdateButtons();
    RefreshPreview();
}

// The copies are handed to the printer service so the setup dialog starts with them. After OK the
// printer settings are read back, and a copy count is taken only within 1..100.
void TListPrint::bbtnPrinterClick() {
    printerService().setCopies(range_.Copies);
    if (!ExecutePrinterSetupDialog(this))
        return;
    const WaitCursor wait;
    printer_->UpdateFromPrinter();
    const int copies = printer_->GetCopies();
    if (copies >= 1 && copies <= 100)
        range_.Copies = static_cast<std::int16_t>(copies);
    ShowPrinter();
    UpdatePageCounts();
}

// The title is checked for characters that cannot be kept before anything is written.
void TListPrint::btnSaveClick() {
    if (!confirmKeptTitle())
        return;
    const WaitCursor wait;
    // A save the user asked for says when its files could not be written; the old ones stay.
    if (!SaveSettings())
        inform(SaveFailedMessage, MessageBoxFlags::Stop);
}

// Checks run in order: an order exists, protection allows it, a record fits, the title can be
// kept, and the user agrees. The window is repainted before the job runs under the wait cursor.
// Settings are saved only when the job printed.
void TListPrint::btnPrintClick() {
    if (!rules_.hasOrder()) {
        inform(QString::fromUtf8(TListPrintRules::NoItemsMessage), MessageBoxFlags::Information);
        lbxSrc->setFocus();
        return;
    }
    if (ListPrintRefusedForProtection(rules_.printOrder(), programState())) {
        inform(QString::fromUtf8(ProtectedMessage), MessageBoxFlags::Exclamation);
        return;
    }
    if (RecordsPerPage <= 0) {
        inform(QString::fromUtf8(NothingFitsMessage), MessageBoxFlags::Information);
        return;
    }
    if (!confirmKeptTitle() || !confirmPrint())
        return;
    TListPrintJobResult result;
    {
        const WaitCursor wait;
        repaint();
        const TListPrintLayout layout = CollectLayout();
        result = PrintList(PreviewSource(layout));
        if (result.outcome == TListPrintJobResult::Outcome::Printed)
            SaveSettings();
    }
    using Outcome = TListPrintJobResult::Outcome;
    switch (result.outcome) {
    case Outcome::Printed:
        inform(QString::fromUtf8(DoneMessage), MessageBoxFlags::Information);
        btnClose->setFocus();
        break;
    case Outcome::Undecryptable:
        // The message ends with the record number the job could not decrypt.
        inform(QString::fromUtf8(UndecryptableMessage) + QString::number(result.recNo) + "  ",
               MessageBoxFlags::Stop);
        break;
    case Outcome::NothingFits:
        inform(QString::fromUtf8(NothingFitsMessage), MessageBoxFlags::Information);
        break;
    case Outcome::Failed:
        inform(PrintFailureMessage(QString::fromUtf8(PrintFailedMessage), result.failure),
               MessageBoxFlags::Stop);
        break;
    case Outcome::NoRecords:
    case Outcome::NotStarted:
        break;
    }
}

bool TListPrint::confirmPrint() {
    const TListPrintDevice device = TListPrintDevice::fromMetrics(printerService().metrics());
    TListPrintTextMeasure measure(device);
    const TListPrintOrder& order = rules_.printOrder();
    const TListPrintColumnFit fit = ListPrintColumnFit(CollectLayout(), order, device, measure);
    if (fit.whole())
        return AppMessageBox(this, QString::fromUtf8(PrintQuestion),
                             QString::fromUtf8(ProductTitle),
                             MessageBoxFlags::YesNo) == MessageBoxResult::Yes;
    if (AppMessageBox(this, ListPrintColumnFitQuestion(fit, order, rules_.itemTable()),
                      QString::fromUtf8(ProductTitle),
                      MessageBoxFlags::YesNoDefaultNo) == MessageBoxResult::Yes)
        return true;
    showPrintOrderEntry(static_cast<int>(fit.first(order.size())));
    return false;
}

// The page switch comes first, since showPage would move the focus after the row was set.
void TListPrint::showPrintOrderEntry(int row) {
    sbtnPageChangeClick(Content);
    lbxDest->setCurrentRow(row);
    lbxDest->setFocus();
}

// Joins the layout, the print order, the item table, the group names and field key text, the
// record numbers the range choice selects, and a reader over the address table; PrintList reads
// this.
TListPrintSource TListPrint::PreviewSource(const TListPrintLayout& Layout) const {
    return {Layout,
            rules_.printOrder(),
            rules_.itemTable(),
            {&programState().GroupNames, FieldKeyText(), Layout.IgnoreTdfkn, 0},
            ListPrintRangeRecNos(rows_, rangeBox->Rules()),
            ListPrintTableReader(*DMZelmot215->AdrsTable)};
}

// The button toggles: an open preview is closed, otherwise a new one is made with this window as
// its source and shown.
void TListPrint::btnPreviewClick() {
    const WaitCursor wait;
    if (ListPrintPreview) {
        ListPrintPreview->close();
        return;
    }
    ListPrintPreview = new TListPrintPreview(*this, this);
    ListPrintPreview->show();
}

TListPrintPreview* TListPrint::preview() const {
    return ListPrintPreview.data();
}

// Switches the preview button's caption between opening and closing.
void TListPrint::PreviewShown(bool Shown) {
    btnPreview->setText(QString::fromUtf8(Shown ? "プレビューを閉じる" : "プレビューを開く"));
}

// Rebuilds the preview only while one is open.
void TListPrint::RefreshPreview() {
    if (ListPrintPreview)
        ListPrintPreview->Rebuild();
}

// Only drags from the available list are taken. While the drag moves, the current row follows the
// mouse, so the user sees where the item will go; past the last row it is the empty row, which
// places the item at the end. Only the drop itself sets the item. The copy action keeps the item
// in lbxSrc, which bbtnSetClick rebuilds anyway.
bool TListPrint::dropOnPrintOrder(QEvent* event) {
    auto* drop = static_cast<QDropEvent*>(event);
    if (drop->source() != lbxSrc)
        return false;
    const QModelIndex under = lbxDest->indexAt(drop->position().toPoint());
    lbxDest->setCurrentRow(under.isValid() ? under.row() : lbxDest->count() - 1);
    if (event->type() == QEvent::Drop)
        bbtnSetClick();
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    return true;
}

// Enter in the template name goes to the print order, and in the alignment box to the available
// list. In the print order it goes to the size edit on an entry, and to the available list on the
// empty row.
bool TListPrint::enterMovesFocus(QObject* watched) {
    if (watched == cbxTemplateName->lineEdit() || watched == cbxAlign) {
        (watched == cbxAlign ? static_cast<QWidget*>(lbxSrc) : lbxDest)->setFocus();
        return true;
    }
    if (watched == lbxDest) {
        const bool entry = destRow() < static_cast<int>(rules_.printOrder().size());
        (entry ? static_cast<QWidget*>(edtSize) : lbxSrc)->setFocus();
        return true;
    }
    return false;
}

// Insert sets the selected available item, and Delete removes the selected order entry. Drops are
// handled only on lbxDest's viewport, where they arrive. Every other event goes on to QDialog.
bool TListPrint::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (watched == lbxDest->viewport() && dropOnPrintOrder(event))
            return true;
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == lbxSrc && key == Qt::Key_Insert) {
            bbtnSetClick();
            return true;
        }
        if (watched == lbxDest && key == Qt::Key_Delete) {
            bbtnDeleteClick();
            return true;
        }
        if (isEnterKeyPress(event) && enterMovesFocus(watched))
            return true;
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
