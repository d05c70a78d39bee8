/*
 * Lets the user pick a postcard or envelope format, from the catalogue or from their own
 * registered formats, and previews it with its printed picture, pieces and frames. The kind combo
 * switches between two stacked pages, index 0 for postcards and 1 for envelopes, and
 * OnEnvelopePage reads that index throughout. The constructor runs FormCreate, which reads the
 * catalogue and user formats and selects record 0; the owner may then call SetFormatIndex and
 * SetEnvelopeTarget. Every user choice goes through SelectFormat, which sets FormatIndex,
 * PaperFormat and Sheet, then the barcode size and preview. The updating_ flag keeps code-driven
 * control changes from re-entering it, and the destructor writes the user formats.
 */
#include "printdialogs/paperformat/new_layout_dialog.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/wait_cursor.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/paint_panel.h"
#include "layoutobjects/imaging/resample_bitmap.h"
#include "layoutobjects/objects/barcode_sizes.h"
#include "printdialogs/objectdialogs/enter_target.h"
#include "printdialogs/paperformat/chooser_widgets.h"
#include "printdialogs/paperformat/custom_layout_format_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr HelpTopic PostcardHelp = HelpTopic::PostcardPaper;
constexpr HelpTopic EnvelopeHelp = HelpTopic::EnvelopePaper;

} // namespace

TNewLayoutDialog::TNewLayoutDialog(QWidget* owner, const QString& exeFolder,
                                   const QString& dataFolder)
    : QDialog(owner), core_(exeFolder, dataFolder) {
    setWindowTitle(QStringLiteral("新規作成"));
    // This designed size is widened after FormCreate at the end of the constructor.
    setFixedSize(545, 406);

    auto* kindLabel = new QLabel(QStringLiteral("種類："), this);
    cbxPaperKind = named<QComboBox>("cbxPaperKind", this);
    pgcPaper = named<QStackedWidget>("pgcPaper", this);
    auto* postcardPage = new QWidget(pgcPaper);
    auto* envelopePage = new QWidget(pgcPaper);
    pgcPaper->addWidget(postcardPage);
    pgcPaper->addWidget(envelopePage);
    // The builders create the page controls that the connections below use, so they must run
    // first.
    buildPostcardPage(postcardPage);
    buildEnvelopePage(envelopePage);

    auto* left = new QVBoxLayout;
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(kindLabel);
    kindRow->addWidget(cbxPaperKind, 1);
    left->addLayout(kindRow);
    left->addWidget(pgcPaper, 1);
    // The preview frame is 329 high, so the warning sits at y 307, 22 pixels above its bottom
    // edge.
    const TPreviewSide side = BuildPreviewSide(this, left, QSize(265, 329),
                                               [this](QPainter& canvas) { PaintCard(canvas); });
    pnlPreview = side.pnlPreview;
    pnlCard = side.pnlCard;
    btnOk = side.btnOk;
    btnCancel = side.btnCancel;
    pnlNoBarcode =
        named<QLabel>("pnlNoBarcode", pnlPreview, QStringLiteral("※バーコードは印刷できません"));
    pnlNoBarcode->setStyleSheet(QStringLiteral("color: red;"));
    pnlNoBarcode->move(8, 329 - 22);
    pnlNoBarcode->hide();

    // Kind, category and direction changes all end in SelectFormat; the target options only
    // repaint, since they change what PaintCard draws, not the format.
    connectHandler(cbxPaperKind, &QComboBox::activated, this,
                   &TNewLayoutDialog::cbxPaperKindChange);
    connectHandler(cbxPstCategory, &QComboBox::activated, this,
                   &TNewLayoutDialog::cbxPstCategoryChange);
    connectHandler(cbxEnvCategory, &QComboBox::activated, this,
                   &TNewLayoutDialog::cbxEnvCategoryChange);
    for (QListWidget* list : {lbPostcard, lbEnvelope})
        ChooseOnHighlight(list, this, [this] { SelectFormat(); });
    for (QRadioButton* option : {rbPostCardV, rbPostCardH, rbEnvWordV, rbEnvWordH})
        connectHandler(option, &QRadioButton::clicked, this, [this] {
            repaintOptions();
            SelectFormat();
        });
    // On envelopes the paper direction also limits the writing direction, so these two have their
    // own handlers.
    connectHandler(rbEnvCardH, &QRadioButton::clicked, this, &TNewLayoutDialog::rbEnvCardHClick);
    connectHandler(rbEnvCardV, &QRadioButton::clicked, this, &TNewLayoutDialog::rbEnvCardVClick);
    for (QRadioButton* option : {rbEnvAdrs, rbEnvSender})
        connectHandler(option, &QRadioButton::clicked, this, [this] {
            repaintOptions();
            pnlCard->update();
        });
    // Both pages share one add and one delete handler, which read the shown page.
    for (QPushButton* button : {bbtnPstAdd, bbtnEnvAdd})
        connectHandler(button, &QPushButton::clicked, this, &TNewLayoutDialog::bbtnAddClick);
    for (QPushButton* button : {bbtnPstDelete, bbtnEnvDelete})
        connectHandler(button, &QPushButton::clicked, this, &TNewLayoutDialog::bbtnDeleteClick);
    moveFocusOnEnter({cbxPaperKind, cbxPstCategory, cbxEnvCategory, rbPostCardV, rbPostCardH,
                      rbEnvCardV, rbEnvCardH, rbEnvWordV, rbEnvWordH, rbEnvAdrs, rbEnvSender});
    // Enter in a paper list goes on to the paper's checked direction, not to OK.
    focusOnEnter(lbPostcard, [this]() -> QWidget* {
        return rbPostCardV->isChecked() ? rbPostCardV : rbPostCardH;
    });
    focusOnEnter(lbEnvelope, [this]() -> QWidget* {
        return rbEnvCardV->isChecked() ? rbEnvCardV : rbEnvCardH;
    });
    // FormCreate runs after every connection, relying on updating_ to mute the handlers while it
    // fills and selects.
    FormCreate();
    // The designed size leaves the size captions too little room in the fonts of this desktop.
    setFixedSize(size().expandedTo(minimumSizeHint()));
}

// User formats are written here, whichever button closed the dialog; a failure is reported against
// the owner window.
TNewLayoutDialog::~TNewLayoutDialog() {
    if (!core_.Store().WriteCustomFormats())
        PaperMessage(parentWidget(), TPaperChooserCore::WriteFailedMessage);
}

// Postcards have one direction pair and their own sheet-size, piece-size and count captions in
// rows 4 to 6.
void TNewLayoutDialog::buildPostcardPage(QWidget* page) {
    cbxPstCategory = named<QComboBox>("cbxPstCategory", page);
    lbPostcard = named<QListWidget>("lbPostcard", page);
    bbtnPstAdd = named<QPushButton>("bbtnPstAdd", page, QStringLiteral("登録"));
    bbtnPstDelete = named<QPushButton>("bbtnPstDelete", page, QStringLiteral("削除"));
    auto* direction = new QButtonGroup(page);
    rbPostCardV = PairOption("rbPostCardV", page, QStringLiteral("縦書き"), direction);
    rbPostCardH = PairOption("rbPostCardH", page, QStringLiteral("横書き"), direction);
    lblPostCardSheetSize = named<QLabel>("lblPostCardSheetSize", page);
    lblPostCardSize = named<QLabel>("lblPostCardSize", page);
    lblPostCardNum = named<QLabel>("lblPostCardNum", page);

    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("分類："), page), 0, 0);
    grid->addWidget(cbxPstCategory, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("用紙："), page), 1, 0, Qt::AlignTop);
    grid->addWidget(lbPostcard, 1, 1, 1, 3);
    grid->addWidget(bbtnPstAdd, 2, 2);
    grid->addWidget(bbtnPstDelete, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("方向："), page), 3, 0);
    grid->addWidget(rbPostCardV, 3, 1);
    grid->addWidget(rbPostCardH, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("用紙サイズ："), page), 4, 0);
    grid->addWidget(lblPostCardSheetSize, 4, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("一枚のサイズ："), page), 5, 0);
    grid->addWidget(lblPostCardSize, 5, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("枚数："), page), 6, 0);
    grid->addWidget(lblPostCardNum, 6, 1, 1, 3);
    grid->setColumnMinimumWidth(0, 100);
}

// Envelopes have paper-direction, writing-direction and recipient-or-sender pairs, each in its own
// button group so they check independently, and only a size caption.
void TNewLayoutDialog::buildEnvelopePage(QWidget* page) {
    cbxEnvCategory = named<QComboBox>("cbxEnvCategory", page);
    lbEnvelope = named<QListWidget>("lbEnvelope", page);
    bbtnEnvAdd = named<QPushButton>("bbtnEnvAdd", page, QStringLiteral("登録"));
    bbtnEnvDelete = named<QPushButton>("bbtnEnvDelete", page, QStringLiteral("削除"));
    auto* paper = new QButtonGroup(page);
    rbEnvCardV = PairOption("rbEnvCardV", page, QStringLiteral("縦"), paper);
    rbEnvCardH = PairOption("rbEnvCardH", page, QStringLiteral("横"), paper);
    auto* writing = new QButtonGroup(page);
    rbEnvWordV = PairOption("rbEnvWordV", page, QStringLiteral("縦書き"), writing);
    rbEnvWordH = PairOption("rbEnvWordH", page, QStringLiteral("横書き"), writing);
    auto* target = new QButtonGroup(page);
    rbEnvAdrs = PairOption("rbEnvAdrs", page, QStringLiteral("宛先"), target);
    rbEnvSender = PairOption("rbEnvSender", page, QStringLiteral("差出人"), target);
    lblEnvlopeSize = named<QLabel>("lblEnvlopeSize", page);

    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("分類："), page), 0, 0);
    grid->addWidget(cbxEnvCategory, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("用紙："), page), 1, 0, Qt::AlignTop);
    grid->addWidget(lbEnvelope, 1, 1, 1, 3);
    grid->addWidget(bbtnEnvAdd, 2, 2);
    grid->addWidget(bbtnEnvDelete, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("用紙方向："), page), 3, 0);
    grid->addWidget(rbEnvCardV, 3, 1);
    grid->addWidget(rbEnvCardH, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("方向："), page), 4, 0);
    grid->addWidget(rbEnvWordV, 4, 1);
    grid->addWidget(rbEnvWordH, 4, 2);
    grid->addWidget(new QLabel(QStringLiteral("表示："), page), 5, 0);
    grid->addWidget(rbEnvAdrs, 5, 1);
    grid->addWidget(rbEnvSender, 5, 2);
    grid->addWidget(new QLabel(QStringLiteral("用紙サイズ："), page), 6, 0);
    grid->addWidget(lblEnvlopeSize, 6, 1, 1, 3);
    grid->setColumnMinimumWidth(0, 100);
}

// catalogueMissing_ is set when the catalogue is empty or its record 0 is not a postcard, since
// record 0 is the default format and the start of the postcard list. The user category is appended
// with object 0 after the catalogue categories. Under updating_ the first category of each box is
// selected, both lists filled and default options set without reaching SelectFormat;
// SetFormatIndex(0) then runs only with a usable catalogue.
void TNewLayoutDialog::FormCreate() {
    cbxPaperKind->addItems({QStringLiteral("はがき"), QStringLiteral("封筒")});
    TPaperFormatStore& store = core_.Store();
    store.ReadLayoutFormats();
    catalogueMissing_ =
        store.GetFormatCount() == 0 || store.GetFormatRecord(0).Kind != PaperKinds::Postcard;
    FillEntries(cbxPstCategory, store.CategoriesOf(PaperKinds::Postcard));
    FillEntries(cbxEnvCategory, store.CategoriesOf(PaperKinds::Envelope));
    store.ReadCustomFormats();
    const QString custom = toWide(CustomCategoryName());
    postcardCustomExists_ = store.HasCustomFormats(PaperKinds::Postcard);
    envelopeCustomExists_ = store.HasCustomFormats(PaperKinds::Envelope);
    if (postcardCustomExists_)
        cbxPstCategory->addItem(custom, 0);
    if (envelopeCustomExists_)
        cbxEnvCategory->addItem(custom, 0);
    updating_ = true;
    if (cbxPstCategory->count() > 0) {
        cbxPstCategory->setCurrentIndex(0);
        refillPostcards();
    }
    if (cbxEnvCategory->count() > 0) {
        cbxEnvCategory->setCurrentIndex(0);
        refillEnvelopes();
    }
    CheckOption(rbPostCardV, rbPostCardH);
    CheckOption(rbEnvCardV, rbEnvCardH);
    CheckOption(rbEnvWordV, rbEnvWordH);
    CheckOption(rbEnvAdrs, rbEnvSender);
    bbtnPstDelete->setEnabled(false);
    bbtnEnvDelete->setEnabled(false);
    cbxPaperKind->setCurrentIndex(0);
    setHelpContext(*this, PostcardHelp);
    updating_ = false;
    if (!catalogueMissing_)
        SetFormatIndex(0);
}

// Only the title changes; false keeps the default one.
void TNewLayoutDialog::SetChangeMode(bool change) {
    if (change)
        setWindowTitle(QStringLiteral("用紙の変更"));
}

// Index 1 of the kind combo is the envelope entry added in FormCreate.
bool TNewLayoutDialog::OnEnvelopePage() const {
    return cbxPaperKind->currentIndex() == 1;
}

// Every postcard category after the first counts as the user category: the first lists catalogue
// names from record 0, the others list user postcards, and delete follows the same test.
void TNewLayoutDialog::refillPostcards() {
    TNamedEntries names;
    const bool custom = cbxPstCategory->currentIndex() > 0;
    if (custom)
        core_.Store().FillCustomNames(PaperKinds::Postcard, names);
    else
        core_.Store().FillFormatNames(0, names, true);
    FillEntries(lbPostcard, names);
    bbtnPstDelete->setEnabled(custom);
    if (lbPostcard->count() > 0)
        lbPostcard->setCurrentRow(0);
}

// The category's object is the first catalogue record listed, 0 for the user category, and 0 also
// when nothing is selected. Any value up to 0 lists user envelopes, but delete is enabled only for
// exactly 0.
void TNewLayoutDialog::refillEnvelopes() {
    TNamedEntries names;
    const std::int32_t object = SelectedObject(cbxEnvCategory).value_or(0);
    if (object <= 0)
        core_.Store().FillCustomNames(PaperKinds::Envelope, names);
    else
        core_.Store().FillFormatNames(object, names, true);
    FillEntries(lbEnvelope, names);
    bbtnEnvDelete->setEnabled(object == 0);
    if (lbEnvelope->count() > 0)
        lbEnvelope->setCurrentRow(0);
}

// The stacked page follows the combo index, so the combo entries and the pages must stay in the
// same order.
void TNewLayoutDialog::cbxPaperKindChange() {
    pgcPaper->setCurrentIndex(cbxPaperKind->currentIndex());
    setHelpContext(*this, OnEnvelopePage() ? EnvelopeHelp : PostcardHelp);
    SelectFormat();
}

void TNewLayoutDialog::cbxPstCategoryChange() {
    refillPostcards();
    SelectFormat();
}

void TNewLayoutDialog::cbxEnvCategoryChange() {
    refillEnvelopes();
    SelectFormat();
}

// Lying envelopes allow only horizontal writing: the writing choice is put on horizontal and
// vertical writing is disabled.
void TNewLayoutDialog::rbEnvCardHClick() {
    CheckOption(rbEnvWordH, rbEnvWordV);
    rbEnvWordV->setEnabled(false);
    repaintOptions();
    SelectFormat();
}

// Upright envelopes allow both writing directions again; the current writing choice is kept.
void TNewLayoutDialog::rbEnvCardVClick() {
    rbEnvWordV->setEnabled(true);
    repaintOptions();
    SelectFormat();
}

// All four pairs on both pages are repainted, whichever page is shown.
void TNewLayoutDialog::repaintOptions() {
    for (auto [a, b] : {std::pair{rbPostCardV, rbPostCardH}, std::pair{rbEnvCardV, rbEnvCardH},
                        std::pair{rbEnvWordV, rbEnvWordH}, std::pair{rbEnvAdrs, rbEnvSender}}) {
        paintOptionCaption(*a, a->isChecked());
        paintOptionCaption(*b, b->isChecked());
    }
}

// Direction variants are taken as the catalogue records following the listed one. An envelope
// listed as record 20: upright with vertical writing gives 20, upright horizontal 21, lying
// horizontal 22; lying vertical is disabled. A postcard listed as record 3: vertical 3, horizontal
// 4. In the user category the list object is the user id, stored negated. With no paper selected
// nothing changes.
void TNewLayoutDialog::SelectFormat() {
    if (updating_)
        return;
    std::int32_t index = 0;
    if (OnEnvelopePage()) {
        const std::optional<std::int32_t> object = SelectedObject(lbEnvelope);
        if (!object)
            return;
        if (SelectedObject(cbxEnvCategory).value_or(0) < 1)
            index = -*object;
        else
            index = *object + (rbEnvWordH->isChecked() ? 1 : 0) + (rbEnvCardH->isChecked() ? 1 : 0);
    } else {
        const std::optional<std::int32_t> object = SelectedObject(lbPostcard);
        if (!object)
            return;
        index = cbxPstCategory->currentIndex() > 0 ? -*object
                                                   : *object + (rbPostCardH->isChecked() ? 1 : 0);
    }
    FormatIndex = index;
    if (index < 0)
        chooseCustom(-index);
    else
        chooseCatalogue(index);
    chooseBarcode();
    UpdatePreview();
}

// A user id missing from the store leaves PaperFormat and Sheet as they were. The direction
// options are locked to the format's own, and Sheet is replaced only when the store has a sheet
// for it.
void TNewLayoutDialog::chooseCustom(std::int32_t id) {
    const TCustomFormatRec* custom = core_.Store().FindCustomFormat(id);
    if (!custom)
        return;
    PaperFormat = custom->Paper;
    showDirection(PaperFormat, true);
    if (const std::optional<TSheetRec> sheet = core_.Store().CatalogueSheetOf(PaperFormat))
        Sheet = *sheet;
}

// Catalogue records unlock all direction options, with envelope vertical writing only for upright
// paper. The flag is raised and restored to its previous value, so a SelectFormat reached
// meanwhile returns at once and an outer caller's setting survives.
void TNewLayoutDialog::chooseCatalogue(std::int32_t index) {
    PaperFormat = core_.Store().GetFormatRecord(index);
    const bool wasUpdating = std::exchange(updating_, true);
    rbPostCardV->setEnabled(true);
    rbPostCardH->setEnabled(true);
    rbEnvCardV->setEnabled(true);
    rbEnvCardH->setEnabled(true);
    rbEnvWordH->setEnabled(true);
    rbEnvWordV->setEnabled(rbEnvCardV->isChecked());
    updating_ = wasUpdating;
    if (const std::optional<TSheetRec> sheet = core_.Store().CatalogueSheetOf(PaperFormat))
        Sheet = *sheet;
}

// When locked, only the checked options stay enabled; when not, every option is enabled except
// that envelope vertical writing still needs upright paper.
void TNewLayoutDialog::showDirection(const TPaperFormatRec& format, bool locked) {
    if (format.Kind == PaperKinds::Envelope) {
        ShowEnvelopeDirection(format.Direction, rbEnvCardV, rbEnvCardH, rbEnvWordV, rbEnvWordH);
        for (QRadioButton* option : {rbEnvCardV, rbEnvCardH, rbEnvWordV, rbEnvWordH})
            option->setEnabled(!locked || option->isChecked());
        if (!locked)
            rbEnvWordV->setEnabled(rbEnvCardV->isChecked());
        return;
    }
    ShowPostcardDirection(format.Direction, rbPostCardV, rbPostCardH);
    for (QRadioButton* option : {rbPostCardV, rbPostCardH})
        option->setEnabled(!locked || option->isChecked());
}

// A format with Direction 0 uses its Height as the barcode length, any other its Width: a 100 by
// 148 postcard with Direction 0 gives 148. NoBarcode is set when ChooseBarcodeSize finds no size
// for it.
void TNewLayoutDialog::chooseBarcode() {
    const std::int32_t length = PaperFormat.Direction != 0 ? PaperFormat.Width : PaperFormat.Height;
    NoBarcode = !ChooseBarcodeSize(length, BarcodeSize);
}

// Resolves an index given by the owner: a negative index whose user format is gone falls back to
// record 0. Kind combo, page, help, category and list are set to match the format, all under
// updating_ so no handler reruns SelectFormat.
void TNewLayoutDialog::SetFormatIndex(std::int32_t index) {
    updating_ = true;
    core_.SetInitialIndex(index);
    FormatIndex = index;
    TPaperFormatStore& store = core_.Store();
    const TCustomFormatRec* custom = index < 0 ? store.FindCustomFormat(-index) : nullptr;
    if (index < 0 && !custom)
        FormatIndex = 0;
    PaperFormat = custom ? custom->Paper : store.GetFormatRecord(FormatIndex);
    if (const std::optional<TSheetRec> sheet = store.CatalogueSheetOf(PaperFormat))
        Sheet = *sheet;
    const bool envelope = PaperFormat.Kind == PaperKinds::Envelope;
    cbxPaperKind->setCurrentIndex(envelope ? 1 : 0);
    pgcPaper->setCurrentIndex(envelope ? 1 : 0);
    setHelpContext(*this, envelope ? EnvelopeHelp : PostcardHelp);
    // The category is found by its text, then the list is refilled for it.
    const QString category = toWide(PaperFormat.Category.text());
    if (envelope) {
        SelectText(cbxEnvCategory, category);
        refillEnvelopes();
    } else {
        SelectText(cbxPstCategory, category);
        refillPostcards();
    }
    QListWidget* list = envelope ? lbEnvelope : lbPostcard;
    // A catalogue variant lies Direction records after its listed entry, so FormatIndex 7 with
    // Direction 1 selects the entry with object 6; a user format is selected by its id.
    SelectObject(list, FormatIndex < 0 ? -FormatIndex : FormatIndex - PaperFormat.Direction);
    showDirection(PaperFormat, FormatIndex < 0);
    (envelope ? bbtnEnvDelete : bbtnPstDelete)->setEnabled(FormatIndex < 0);
    chooseBarcode();
    UpdatePreview();
    updating_ = false;
}

// Only the preview changes; the target takes no part in FormatIndex.
void TNewLayoutDialog::SetEnvelopeTarget(bool sender) {
    if (sender)
        CheckOption(rbEnvSender, rbEnvAdrs);
    else
        CheckOption(rbEnvAdrs, rbEnvSender);
    pnlCard->update();
}

// Returns 1 for sender and 0 for recipient.
int TNewLayoutDialog::GetEnvelopeTarget() const {
    return rbEnvSender->isChecked() ? 1 : 0;
}

// A chosen user format is edited from the one selected in the list, and a selection that no longer
// resolves aborts. A single-piece catalogue format is itself the base; a format on a sheet uses
// the envelope category's first object, or record 0 for postcards. Accepted formats are stored
// with an empty sheet record.
void TNewLayoutDialog::bbtnAddClick() {
    TCustomLayoutFormatDialog dialog(this);
    if (FormatIndex < 0) {
        const std::optional<std::int32_t> id =
            SelectedObject(OnEnvelopePage() ? lbEnvelope : lbPostcard);
        const TCustomFormatRec* custom = id ? core_.Store().FindCustomFormat(*id) : nullptr;
        if (!custom)
            return;
        dialog.SetCustomFormat(*custom);
    } else if (PaperFormat.SheetIndex == 0) {
        dialog.SetBaseFormat(FormatIndex);
    } else {
        dialog.SetBaseFormat(OnEnvelopePage() ? ObjectAt(cbxEnvCategory, 0) : 0);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    core_.Store().AddCustomFormat(dialog.GetCustomFormat(), TSheetRec{});
    ShowRegisteredFormat(customPage());
}

void TNewLayoutDialog::bbtnDeleteClick() {
    DeleteSelectedFormat(core_, this, customPage());
}

// Bundles the shown page's controls, its user-format flag and its refill and select callbacks for
// ShowRegisteredFormat and DeleteSelectedFormat.
TCustomFormatPage TNewLayoutDialog::customPage() {
    if (OnEnvelopePage())
        return {cbxEnvCategory,
                lbEnvelope,
                bbtnEnvDelete,
                &envelopeCustomExists_,
                [this] { refillEnvelopes(); },
                [this] { SelectFormat(); }};
    return {cbxPstCategory,
            lbPostcard,
            bbtnPstDelete,
            &postcardCustomExists_,
            [this] { refillPostcards(); },
            [this] { SelectFormat(); }};
}

// While the catalogue is present and MayClose refuses, VanishedMessage is shown and the window
// stays open; the user formats are written in the destructor, not here.
void TNewLayoutDialog::done(int result) {
    if (!catalogueMissing_ && !core_.MayClose(result == QDialog::Accepted)) {
        PaperMessage(this, TPaperChooserCore::VanishedMessage);
        return;
    }
    QDialog::done(result);
}

// FormCreate set catalogueMissing_; the window is closed through CloseForMissingCatalogue as soon
// as it appears.
void TNewLayoutDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (catalogueMissing_)
        CloseForMissingCatalogue(this);
}

// Captions on both pages are refreshed whatever page is shown. A format with SheetIndex 1 or more
// takes its sheet size and column-by-row count from Sheet; a single piece shows its own size and a
// count of one by one.
void TNewLayoutDialog::UpdatePreview() {
    const WaitCursor wait;
    if (PaperFormat.SheetIndex >= 1) {
        lblPostCardSheetSize->setText(MillimetreSize(Sheet.SheetWidth, Sheet.SheetHeight));
        lblPostCardNum->setText(PieceCount(Sheet.Columns, Sheet.Rows));
    } else {
        lblPostCardSheetSize->setText(MillimetreSize(PaperFormat.Width, PaperFormat.Height));
        lblPostCardNum->setText(PieceCount(1, 1));
    }
    lblPostCardSize->setText(MillimetreSize(PaperFormat.Width, PaperFormat.Height));
    lblEnvlopeSize->setText(MillimetreSize(PaperFormat.Width, PaperFormat.Height));

    picture_ = core_.LoadPaperPicture(PaperFormat);
    const std::optional<TSheetRec> sheet =
        PaperFormat.SheetIndex >= 1 ? std::optional<TSheetRec>(Sheet) : std::nullopt;
    preview_ = ComputePaperPreview(PaperFormat, sheet, pnlPreview->size(), {0.9, 0.5, false});
    // The picture is converted to RGB888 and resized to one piece on a sheet, or to the whole page
    // otherwise; a zero or negative target size leaves it unscaled, and with no picture
    // scaledPicture_ stays null.
    scaledPicture_ = QImage();
    if (picture_) {
        scaledPicture_ = picture_->convertToFormat(QImage::Format_RGB888);
        const QSize size = sheet ? preview_.Piece : preview_.Page;
        if (size.width() > 0 && size.height() > 0)
            ResizeBitmap(scaledPicture_, nullptr, size.width(), size.height(),
                         ResampleFilter::Best);
    }
    pnlCard->setFixedSize(preview_.Page);
    pnlCard->move(CentredIn(pnlPreview->size(), preview_.Page));
    pnlCard->update();
    pnlNoBarcode->setVisible(NoBarcode);
    pnlNoBarcode->raise();
}

void TNewLayoutDialog::PaintCard(QPainter& canvas) {
    const bool envelope = OnEnvelopePage();
    const bool sender = envelope && rbEnvSender->isChecked();
    // Across above 0 means the preview laid out pieces on a sheet.
    const bool onSheet = preview_.Across > 0;
    const bool hasPicture = !scaledPicture_.isNull();
    canvas.fillRect(QRect(QPoint(0, 0), preview_.Page), Qt::white);
    // The picture is shown only for the recipient side. A single piece draws it at the origin; on
    // a sheet, a picture whose top-left pixel is not white tints the whole page with its centre
    // colour, and PaintPieces then draws it into each piece.
    if (hasPicture && !sender) {
        if (!onSheet)
            canvas.drawImage(0, 0, scaledPicture_);
        else if (scaledPicture_.pixelColor(0, 0) != QColor(Qt::white))
            canvas.fillRect(
                QRect(QPoint(0, 0), preview_.Page),
                scaledPicture_.pixelColor(scaledPicture_.width() / 2, scaledPicture_.height() / 2));
    }
    PaintPageBorder(canvas, preview_, QColor(128, 128, 128));
    if (onSheet)
        PaintPieces(canvas, preview_, QColor(128, 128, 128),
                    hasPicture ? &scaledPicture_ : nullptr);
    // The barcode frame is hidden when no barcode fits. Postcards draw every other frame;
    // envelopes draw frames 0 to 3 for the recipient and 4 onwards for the sender.
    PaintFrames(canvas, preview_, [&](int i) {
        if (i == TPaperFormatRec::BarcodeFrame && NoBarcode)
            return false;
        if (!envelope)
            return true;
        return sender ? i >= 4 : i <= 3;
    });
}
