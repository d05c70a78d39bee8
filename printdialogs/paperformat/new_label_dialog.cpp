/*
 * Lets the user pick a label sheet or a business-card sheet, from the catalogue or from their own
 * registered formats, and shows it scaled with its pieces and frames. Each of the two stacked
 * pages is described by a Page record in pages_, so handlers work on the shown page or on the page
 * that matches a kind. The owner calls SetKind first, which reads the user formats and fills the
 * page, then may call SetFormatIndex and SetPrintSender. Every user selection runs through
 * SelectFormat, which derives FormatIndex, PaperFormat and Sheet, then picks a barcode size and
 * rebuilds the preview. The updating_ flag mutes SelectFormat while code moves the controls
 * itself, and done writes the user formats whichever button closed the window.
 */
#include "printdialogs/paperformat/new_label_dialog.h"

#include "base/cp932_codec.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/wait_cursor.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/paint_panel.h"
#include "layoutobjects/objects/barcode_sizes.h"
#include "printdialogs/objectdialogs/enter_target.h"
#include "printdialogs/paperformat/chooser_widgets.h"
#include "printdialogs/paperformat/custom_label_dialog.h"
#include "printdialogs/paperformat/label_sheet_fields.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Help topics that SetKind chooses between for the label page and the card page.
constexpr HelpTopic NewLabelHelp = HelpTopic::LabelPaper;
constexpr HelpTopic NewCardHelp = HelpTopic::CardPaper;
// The tags serve as stacked-page indexes and as pages_ slots, so the label page must be added to
// pgcLabel first.
constexpr int LabelTag = 0;
constexpr int CardTag = 1;

} // namespace

TNewLabelDialog::TNewLabelDialog(QWidget* owner, const QString& exeFolder,
                                 const QString& dataFolder)
    : QDialog(owner), core_(exeFolder, dataFolder) {
    setWindowTitle(QStringLiteral("新規作成"));
    setFixedSize(545, 406);

    // The label page goes in at index 0 and the card page at 1, matching LabelTag and CardTag,
    // which shownPage and SetKind use as page indexes.
    pgcLabel = named<QStackedWidget>("pgcLabel", this);
    auto* labelPage = new QWidget(pgcLabel);
    auto* cardPage = new QWidget(pgcLabel);
    pgcLabel->addWidget(labelPage);
    pgcLabel->addWidget(cardPage);
    // The build calls fill the member control pointers, so they must run before pages_ is set
    // below, because pages_ takes its pointers from those members.
    buildLabelPage(labelPage);
    buildCardPage(cardPage);

    lblSheetSize = named<QLabel>("lblSheetSize", this);
    lblLabelSize = named<QLabel>("lblLabelSize", this);
    lblCount = named<QLabel>("lblCount", this, QStringLiteral("ラベル数："));
    lblNum = named<QLabel>("lblNum", this);
    auto* sizes = new QGridLayout;
    sizes->addWidget(new QLabel(QStringLiteral("用紙サイズ："), this), 0, 0);
    sizes->addWidget(lblSheetSize, 0, 1);
    sizes->addWidget(new QLabel(QStringLiteral("一枚のサイズ："), this), 1, 0);
    sizes->addWidget(lblLabelSize, 1, 1);
    sizes->addWidget(lblCount, 2, 0);
    sizes->addWidget(lblNum, 2, 1);
    sizes->setColumnMinimumWidth(0, 100);
    sizes->setColumnStretch(1, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(pgcLabel, 1);
    left->addLayout(sizes);
    // BuildPreviewSide adds the preview frame, the card panel painted by PaintCard, and OK and
    // Cancel. The frame is 329 high, so the warning below sits at y 307, 22 pixels above its
    // bottom edge.
    const TPreviewSide side = BuildPreviewSide(this, left, QSize(265, 329),
                                               [this](QPainter& canvas) { PaintCard(canvas); });
    pnlImage = side.pnlPreview;
    pnlImage->setObjectName(QStringLiteral("pnlImage"));
    pnlCard = side.pnlCard;
    btnOk = side.btnOk;
    btnCancel = side.btnCancel;
    pnlNoBarcode =
        named<QLabel>("pnlNoBarcode", pnlImage, QStringLiteral("※バーコードは印刷できません"));
    pnlNoBarcode->setStyleSheet(QStringLiteral("color: red;"));
    pnlNoBarcode->move(8, 329 - 22);
    // Stays hidden until UpdatePreview finds a label sheet on which no barcode fits.
    pnlNoBarcode->hide();

    // Label sheets have no writing-direction options, so those two slots stay null; showDirection,
    // unlockDirection and repaintOptions test for null before using them.
    pages_[LabelTag] = {PaperKinds::LabelSheet,
                        cbxLblCategory,
                        lbLabel,
                        rbLblV,
                        rbLblH,
                        nullptr,
                        nullptr,
                        rbLblAdrs,
                        rbLblSender,
                        bbtnLblAdd,
                        bbtnLblDelete};
    pages_[CardTag] = {PaperKinds::BusinessCard,
                       cbxCrdCategory,
                       lbCard,
                       rbCrdV,
                       rbCrdH,
                       rbCrdWordV,
                       rbCrdWordH,
                       rbCrdAdrs,
                       rbCrdSender,
                       bbtnCrdAdd,
                       bbtnCrdDelete};
    // connectPage stores the tag on each control and wires both pages the same way; the direction
    // handlers that differ per page follow.
    connectPage(pages_[LabelTag], LabelTag);
    connectPage(pages_[CardTag], CardTag);
    // An upright card allows only horizontal writing: the writing choice is put on horizontal and
    // vertical writing is disabled before SelectFormat picks the record for that combination.
    connectHandler(rbCrdV, &QRadioButton::clicked, this, [this] {
        CheckOption(rbCrdWordH, rbCrdWordV);
        rbCrdWordV->setEnabled(false);
        repaintOptions();
        SelectFormat();
    });
    // A lying card allows both writing directions again; the current writing choice is kept.
    connectHandler(rbCrdH, &QRadioButton::clicked, this, [this] {
        rbCrdWordV->setEnabled(true);
        repaintOptions();
        SelectFormat();
    });
    for (QRadioButton* option : {rbLblV, rbLblH, rbCrdWordV, rbCrdWordH})
        connectHandler(option, &QRadioButton::clicked, this, [this] {
            repaintOptions();
            SelectFormat();
        });
    moveFocusOnEnter({cbxLblCategory, cbxCrdCategory, rbLblV, rbLblH, rbLblAdrs, rbLblSender,
                      rbCrdV, rbCrdH, rbCrdWordV, rbCrdWordH, rbCrdAdrs, rbCrdSender});

    // Only the catalogue is read here; the kind is not known yet, so SetKind fills the pages.
    core_.Store().ReadLayoutFormats();
}

// Passes BuildSheetPage the object names for the shared controls and keeps pointers to what it
// built; the label page has no writing options.
void TNewLabelDialog::buildLabelPage(QWidget* widget) {
    const TSheetPage page =
        BuildSheetPage(widget, {"cbxLblCategory", "lbLabel", "rbLblV", "rbLblH"});
    cbxLblCategory = page.categories;
    lbLabel = page.papers;
    rbLblV = page.upright;
    rbLblH = page.lying;
    bbtnLblAdd = named<QPushButton>("bbtnLblAdd", widget, QStringLiteral("登録"));
    bbtnLblDelete = named<QPushButton>("bbtnLblDelete", widget, QStringLiteral("削除"));
    auto* target = new QButtonGroup(widget);
    rbLblAdrs = PairOption("rbLblAdrs", widget, QStringLiteral("宛先"), target);
    rbLblSender = PairOption("rbLblSender", widget, QStringLiteral("差出人"), target);
    finishPage(page, bbtnLblAdd, bbtnLblDelete, rbLblAdrs, rbLblSender);
}

// Vertical writing starts disabled because the page starts upright, and an upright card allows
// only horizontal writing.
void TNewLabelDialog::buildCardPage(QWidget* widget) {
    const TSheetPage page = BuildSheetPage(
        widget, {"cbxCrdCategory", "lbCard", "rbCrdV", "rbCrdH", "rbCrdWordV", "rbCrdWordH"});
    cbxCrdCategory = page.categories;
    lbCard = page.papers;
    rbCrdV = page.upright;
    rbCrdH = page.lying;
    rbCrdWordV = page.verticalWriting;
    rbCrdWordH = page.horizontalWriting;
    rbCrdWordV->setEnabled(false);
    bbtnCrdAdd = named<QPushButton>("bbtnCrdAdd", widget, QStringLiteral("登録"));
    bbtnCrdDelete = named<QPushButton>("bbtnCrdDelete", widget, QStringLiteral("削除"));
    auto* target = new QButtonGroup(widget);
    rbCrdAdrs = PairOption("rbCrdAdrs", widget, QStringLiteral("宛先"), target);
    rbCrdSender = PairOption("rbCrdSender", widget, QStringLiteral("差出人"), target);
    finishPage(page, bbtnCrdAdd, bbtnCrdDelete, rbCrdAdrs, rbCrdSender);
}

// Places add and delete on the page's button row and adds the recipient-or-sender row after the
// rows BuildSheetPage used.
void TNewLabelDialog::finishPage(const TSheetPage& page, QPushButton* add, QPushButton* remove,
                                 QRadioButton* recipient, QRadioButton* sender) {
    page.grid->addWidget(add, TSheetPage::ButtonRow, 2);
    page.grid->addWidget(remove, TSheetPage::ButtonRow, 3);
    AddOptionRow(page.grid, page.nextRow, QStringLiteral("表示："), recipient, sender);
    page.grid->setColumnMinimumWidth(0, 100);
}

// Each control gets its page tag as the Tag property. The category box refills the list, a
// highlighted paper is chosen at once, and add and delete share one handler each, which reads the
// shown page. Enter in the paper list moves focus to the checked paper-direction option instead of
// to OK.
void TNewLabelDialog::connectPage(Page& page, int tag) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{page.categories, page.papers, page.upright, page.lying,
                                         page.recipient, page.sender, page.add, page.remove})
        control->setProperty("Tag", tag);
    connectHandler(page.categories, &QComboBox::activated, this,
                   [this, tag] { CategoryChange(tag); });
    ChooseOnHighlight(page.papers, this, [this] { SelectFormat(); });
    connectHandler(page.add, &QPushButton::clicked, this, &TNewLabelDialog::bbtnAddClick);
    connectHandler(page.remove, &QPushButton::clicked, this, &TNewLabelDialog::bbtnDeleteClick);
    for (QRadioButton* option : {page.recipient, page.sender})
        connectHandler(option, &QRadioButton::clicked, this, [this] { repaintOptions(); });
    QRadioButton* upright = page.upright;
    QRadioButton* lying = page.lying;
    focusOnEnter(page.papers,
                 [upright, lying]() -> QWidget* { return upright->isChecked() ? upright : lying; });
}

// Any stacked index other than CardTag counts as the label page.
TNewLabelDialog::Page& TNewLabelDialog::shownPage() {
    return pages_[static_cast<std::size_t>(pgcLabel->currentIndex() == CardTag ? CardTag
                                                                               : LabelTag)];
}

// Every kind other than BusinessCard maps to the label page.
TNewLabelDialog::Page& TNewLabelDialog::pageOf(std::uint8_t kind) {
    return pages_[kind == PaperKinds::BusinessCard ? CardTag : LabelTag];
}

const TNewLabelDialog::Page& TNewLabelDialog::pageOf(std::uint8_t kind) const {
    return pages_[kind == PaperKinds::BusinessCard ? CardTag : LabelTag];
}

// Any kind other than BusinessCard is treated as a label sheet. When the catalogue has no record
// of the kind, catalogueMissing_ makes SetFormatIndex return early, makes done skip its close
// check, and makes showEvent close the window. ReadCustomFormats comes after FillEntries, so the
// user category lands after the catalogue categories.
void TNewLabelDialog::SetKind(std::uint8_t kind) {
    kind_ = kind == PaperKinds::BusinessCard ? PaperKinds::BusinessCard : PaperKinds::LabelSheet;
    Page& page = pageOf(kind_);
    const bool card = kind_ == PaperKinds::BusinessCard;
    pgcLabel->setCurrentIndex(card ? CardTag : LabelTag);
    setHelpContext(*this, card ? NewCardHelp : NewLabelHelp);
    if (card)
        lblCount->setText(QStringLiteral("カード数："));
    catalogueMissing_ = core_.Store().FirstRecordOf(kind_) < 0;
    FillEntries(page.categories, core_.Store().CategoriesOf(kind_));
    ReadCustomFormats();
    // With updating_ raised, the option changes and the list refill do not reach SelectFormat; the
    // format itself is set by SetFormatIndex or by the user's next choice.
    updating_ = true;
    for (Page& each : pages_) {
        CheckOption(each.upright, each.lying);
        CheckOption(each.recipient, each.sender);
    }
    CheckOption(rbCrdWordH, rbCrdWordV);
    // With at least one category, the first is selected and its papers listed; an empty box leaves
    // the list untouched.
    if (page.categories->count() > 0) {
        page.categories->setCurrentIndex(0);
        refillPapers(page);
    }
    updating_ = false;
}

// Each page whose kind has user formats gets one extra category with object 0, which refillPapers
// and SelectFormat read as the user category.
void TNewLabelDialog::ReadCustomFormats() {
    core_.Store().ReadCustomFormats();
    for (Page& page : pages_) {
        page.customExists = core_.Store().HasCustomFormats(page.kind);
        if (page.customExists)
            page.categories->addItem(toWide(CustomCategoryName()), 0);
    }
}

// Only the title changes; false keeps the default one.
void TNewLabelDialog::SetChangeMode(bool change) {
    if (change)
        setWindowTitle(QStringLiteral("用紙の変更"));
}

// The category's object is the first catalogue record listed, or 0 for the user category; 0 also
// stands when nothing is selected. Any value up to 0 lists the user formats of the page's kind,
// but delete is enabled only for exactly 0.
void TNewLabelDialog::refillPapers(Page& page) {
    TNamedEntries names;
    const std::int32_t object = SelectedObject(page.categories).value_or(0);
    if (object <= 0)
        core_.Store().FillCustomNames(page.kind, names);
    else
        core_.Store().FillFormatNames(object, names, false);
    FillEntries(page.papers, names);
    page.remove->setEnabled(object == 0);
    if (page.papers->count() > 0)
        page.papers->setCurrentRow(0);
}

// Any tag other than CardTag selects the label page.
void TNewLabelDialog::CategoryChange(int tag) {
    refillPapers(pages_[tag == CardTag ? CardTag : LabelTag]);
    SelectFormat();
}

// Catalogue records count up from 0; a user format is held as the negative of its id.
bool TNewLabelDialog::isCustomFormat(std::int32_t index) const {
    return index < 0;
}

// Direction variants are taken as the catalogue records that follow the listed one. For a card
// listed as record 10: upright with horizontal writing gives 10, lying with horizontal writing 11,
// lying with vertical writing 12; upright with vertical writing is disabled. For labels, lying
// adds 1. In the user category the list object is the user format id, stored negated.
void TNewLabelDialog::SelectFormat() {
    if (updating_)
        return;
    Page& page = shownPage();
    const std::optional<std::int32_t> object = SelectedObject(page.papers);
    if (!object)
        return;
    std::int32_t index = *object;
    if (SelectedObject(page.categories).value_or(0) < 1)
        index = -*object;
    else if (page.kind == PaperKinds::BusinessCard)
        index += (rbCrdWordV->isChecked() ? 1 : 0) + (rbCrdH->isChecked() ? 1 : 0);
    else
        index += rbLblH->isChecked() ? 1 : 0;
    const TPaperFormatStore& store = core_.Store();
    // A user format missing from the store leaves the previous choice untouched. Otherwise its own
    // sheet is used, or an empty TSheetRec when it has none, and the direction options are locked
    // to its one direction.
    if (isCustomFormat(index)) {
        const TCustomFormatRec* custom = store.FindCustomFormat(-index);
        if (!custom)
            return;
        FormatIndex = index;
        PaperFormat = custom->Paper;
        Sheet = store.CustomSheetOf(PaperFormat).value_or(TSheetRec{});
        showDirection(page, true);
    } else {
        FormatIndex = index;
        PaperFormat = store.GetFormatRecord(index);
        Sheet = store.CatalogueSheetOf(PaperFormat).value_or(TSheetRec{});
        unlockDirection(page);
    }
    // The barcode size and warning depend on the new format, so they are settled before the
    // preview reads NoBarcode.
    chooseBarcode(isCustomFormat(FormatIndex));
    UpdatePreview();
}

// Cards show paper and writing direction, labels only paper direction; the page's verticalWriting
// pointer tells the two apart.
void TNewLabelDialog::showDirection(Page& page, bool locked) {
    if (page.verticalWriting)
        ShowCardDirection(PaperFormat.Direction, page.upright, page.lying, page.verticalWriting,
                          page.horizontalWriting);
    else
        ShowPostcardDirection(PaperFormat.Direction, page.upright, page.lying);
    if (!locked) {
        unlockDirection(page);
        return;
    }
    // A user format has one direction: only its own options stay usable.
    for (QRadioButton* option :
         {page.upright, page.lying, page.verticalWriting, page.horizontalWriting})
        if (option)
            option->setEnabled(option->isChecked());
}

// Vertical writing is allowed only on lying cards, the same rule the rbCrdV and rbCrdH handlers
// keep.
void TNewLabelDialog::unlockDirection(Page& page) {
    page.upright->setEnabled(true);
    page.lying->setEnabled(true);
    if (page.verticalWriting) {
        page.horizontalWriting->setEnabled(true);
        page.verticalWriting->setEnabled(page.lying->isChecked());
    }
}

// A 91 by 55 catalogue card gives a length of 91; a user format with Direction 0 uses its Width,
// any other Direction its Height. NoBarcode is set when ChooseBarcodeSize finds no size for that
// length; BarcodeSize is passed to it to be filled.
void TNewLabelDialog::chooseBarcode(bool custom) {
    // A user format keeps its barcode along its own side; a catalogue sheet offers its longer one.
    const std::int32_t length =
        custom ? (PaperFormat.Direction != 0 ? PaperFormat.Height : PaperFormat.Width)
               : std::max(PaperFormat.Width, PaperFormat.Height);
    NoBarcode = !ChooseBarcodeSize(length, BarcodeSize);
}

// Does nothing when the catalogue lacks this kind. A non-negative index below the kind's first
// record is raised to it: with the first card record at 40, index 12 becomes 40, while a negative
// index is kept as a user format id. updating_ stays raised until the end, so selecting the
// category, paper and options does not run SelectFormat and replace FormatIndex.
void TNewLabelDialog::SetFormatIndex(std::int32_t index) {
    if (catalogueMissing_)
        return;
    const TPaperFormatStore& store = core_.Store();
    const std::int32_t first = store.FirstRecordOf(kind_);
    updating_ = true;
    core_.SetInitialIndex(index);
    FormatIndex = index < 0 || index >= first ? index : first;
    // A user format of the other kind or a record of another kind cannot carry this editor's
    // layout: the first record of the kind stands in, as for a vanished user format.
    const TCustomFormatRec* custom =
        FormatIndex < 0 ? store.FindCustomFormat(-FormatIndex) : nullptr;
    if (custom && custom->Paper.Kind != kind_)
        custom = nullptr;
    if ((FormatIndex < 0 && !custom) ||
        (FormatIndex >= 0 && store.GetFormatRecord(FormatIndex).Kind != kind_))
        FormatIndex = first;
    PaperFormat = custom ? custom->Paper : store.GetFormatRecord(FormatIndex);
    Sheet = (custom ? store.CustomSheetOf(PaperFormat) : store.CatalogueSheetOf(PaperFormat))
                .value_or(TSheetRec{});

    // The page follows the resolved format's kind, which the checks above tie to kind_.
    Page& page = pageOf(PaperFormat.Kind);
    pgcLabel->setCurrentIndex(&page == &pages_[CardTag] ? CardTag : LabelTag);
    // The category is found by its text and the list refilled; a user format is then selected by
    // id and a catalogue one by name, since a direction variant's index can differ from the listed
    // object.
    SelectText(page.categories, toWide(PaperFormat.Category.text()));
    refillPapers(page);
    if (custom)
        SelectObject(page.papers, custom->Id);
    else
        SelectText(page.papers, toWide(PaperFormat.Name.text()));
    showDirection(page, custom != nullptr);
    chooseBarcode(custom != nullptr);
    UpdatePreview();
    updating_ = false;
}

// Acts on the page of the current format's kind, so it belongs after SetKind or SetFormatIndex.
void TNewLabelDialog::SetPrintSender(bool sender) {
    Page& page = pageOf(PaperFormat.Kind);
    if (sender)
        CheckOption(page.sender, page.recipient);
    else
        CheckOption(page.recipient, page.sender);
}

// Returns 0 when the recipient option is checked and 1 otherwise.
int TNewLabelDialog::GetPrintSender() const {
    return pageOf(PaperFormat.Kind).recipient->isChecked() ? 0 : 1;
}

// A catalogue index is judged by its own record, a user format by the catalogue record it was
// based on; a user format no longer in the store falls back to the current PaperFormat.
int TNewLabelDialog::IsLandscapeFormat() const {
    const TPaperFormatStore& store = core_.Store();
    TPaperFormatRec judged = PaperFormat;
    if (FormatIndex >= 0)
        judged = store.GetFormatRecord(FormatIndex);
    else if (const TCustomFormatRec* custom = store.FindCustomFormat(-FormatIndex))
        judged = store.GetFormatRecord(custom->BaseIndex);
    return IsLandscapeLabelFormat(judged) ? 1 : 0;
}

// Options on both pages are repainted whichever page is shown; the null writing slots of the label
// page are skipped.
void TNewLabelDialog::repaintOptions() {
    for (const Page& page : pages_)
        for (QRadioButton* option : {page.upright, page.lying, page.verticalWriting,
                                     page.horizontalWriting, page.recipient, page.sender})
            if (option)
                paintOptionCaption(*option, option->isChecked());
}

// The callbacks capture a reference to the pages_ entry, which lives as long as the dialog.
TCustomFormatPage TNewLabelDialog::customPage() {
    Page& page = shownPage();
    return {page.categories,
            page.papers,
            page.remove,
            &page.customExists,
            [this, &page] { refillPapers(page); },
            [this] { SelectFormat(); }};
}

// With a user format chosen, the dialog starts from the user format selected in the list and from
// its sheet when it has one; a selection that no longer resolves aborts. Otherwise the catalogue
// record FormatIndex is the base. Nothing is stored unless the dialog is accepted.
void TNewLabelDialog::bbtnAddClick() {
    TCustomLabelDialog dialog(this);
    if (isCustomFormat(FormatIndex)) {
        const std::optional<std::int32_t> id = SelectedObject(shownPage().papers);
        const TCustomFormatRec* custom = id ? core_.Store().FindCustomFormat(*id) : nullptr;
        if (!custom)
            return;
        dialog.SetCustomFormat(*custom);
        if (const std::optional<TSheetRec> sheet = core_.Store().CustomSheetOf(custom->Paper))
            dialog.SetWorkingSheet(*sheet);
    } else {
        dialog.SetBaseFormat(FormatIndex);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    core_.Store().AddCustomFormat(dialog.GetCustomFormat(), dialog.WorkingSheet());
    ShowRegisteredFormat(customPage());
}

// DeleteSelectedFormat acts on the shown page through customPage.
void TNewLabelDialog::bbtnDeleteClick() {
    DeleteSelectedFormat(core_, this, customPage());
}

// While the catalogue is present and MayClose refuses, VanishedMessage is shown and the window
// stays open. After any close, OK or Cancel, the user formats are written.
void TNewLabelDialog::done(int result) {
    if (!catalogueMissing_ && !core_.MayClose(result == QDialog::Accepted)) {
        PaperMessage(this, TPaperChooserCore::VanishedMessage);
        return;
    }
    QDialog::done(result);
    writeCustomFormats();
}

// A failed write is reported against the owner window, since this dialog has already closed.
void TNewLabelDialog::writeCustomFormats() {
    if (!core_.Store().WriteCustomFormats())
        PaperMessage(parentWidget(), TPaperChooserCore::WriteFailedMessage);
}

// SetKind set catalogueMissing_; the window is closed through CloseForMissingCatalogue as soon as
// it appears.
void TNewLabelDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (catalogueMissing_)
        CloseForMissingCatalogue(this);
}

// A format with SheetIndex 1 or more sits on a sheet: the sheet size comes from Sheet and the
// count from its columns and rows, swapped when IsTurnedFormat says the pieces are turned. A
// single piece shows its own size as the sheet size and a count of one by one.
void TNewLabelDialog::UpdatePreview() {
    const WaitCursor wait;
    const bool onSheet = PaperFormat.SheetIndex >= 1;
    const bool turned = onSheet && IsTurnedFormat(PaperFormat);
    lblLabelSize->setText(MillimetreSize(PaperFormat.Width, PaperFormat.Height));
    if (onSheet) {
        lblSheetSize->setText(MillimetreSize(Sheet.SheetWidth, Sheet.SheetHeight));
        lblNum->setText(turned ? PieceCount(Sheet.Rows, Sheet.Columns)
                               : PieceCount(Sheet.Columns, Sheet.Rows));
    } else {
        lblSheetSize->setText(MillimetreSize(PaperFormat.Width, PaperFormat.Height));
        lblNum->setText(PieceCount(1, 1));
    }
    preview_ =
        ComputePaperPreview(PaperFormat, onSheet ? std::optional<TSheetRec>(Sheet) : std::nullopt,
                            pnlImage->size(), {0.9, 0.0, turned});
    // A negative page size is clamped to zero before the card panel is sized and centred in the
    // preview frame.
    const QSize page = preview_.Page.expandedTo(QSize(0, 0));
    pnlCard->setFixedSize(page);
    pnlCard->move(CentredIn(pnlImage->size(), page));
    pnlCard->update();
    // The warning appears only for label sheets, never for business cards.
    pnlNoBarcode->setVisible(NoBarcode && PaperFormat.Kind == PaperKinds::LabelSheet);
    pnlNoBarcode->raise();
}

void TNewLabelDialog::PaintCard(QPainter& canvas) {
    canvas.fillRect(QRect(QPoint(0, 0), preview_.Page), Qt::white);
    PaintPageBorder(canvas, preview_, QColor(128, 128, 128));
    // The last preview frame is treated as the barcode frame and skipped when no barcode fits;
    // with no frames the index is -1 and matches none.
    const int barcode = static_cast<int>(preview_.Frames.size()) - 1;
    PaintFrames(canvas, preview_, [&](int i) { return !(NoBarcode && i == barcode); });
    PaintPieces(canvas, preview_, QColor(128, 128, 128), nullptr);
}
