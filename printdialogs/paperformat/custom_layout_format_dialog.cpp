/*
 * Lets the user derive a postcard or envelope format from a catalogue record held by the chooser,
 * then resize and name it while a scaled preview follows. SetBaseFormat or SetCustomFormat must
 * run first: it loads the record into format_, fills the list on the matching page of pgcBase and
 * sets the direction options, with updating_ muting ChooseBase meanwhile. List and option changes
 * work out a new catalogue index in ChooseBase, and size edits rescale the frames in ApplySize.
 * Both end in ShowFormat, which refreshes the edits, the barcode flag, the picture and the preview
 * that PaintCard draws.
 */
#include "printdialogs/paperformat/custom_layout_format_dialog.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/controls/ansi_byte_limit.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/paint_panel.h"
#include "common/controls/up_down_edit.h"
#include "layoutobjects/imaging/resample_bitmap.h"
#include "layoutobjects/objects/barcode_sizes.h"
#include "printdialogs/paperformat/chooser_widgets.h"
#include "printdialogs/paperformat/new_layout_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr HelpTopic CustomPostcardHelp = HelpTopic::CustomPostcard;
constexpr HelpTopic CustomEnvelopeHelp = HelpTopic::CustomEnvelope;
// The longest name the edit takes, in CP932 bytes.
constexpr int LayoutNameEditBytes = 20;

// Builds one size edit limited to 500..5940 in its own units; it starts at the minimum until
// ShowFormat puts a format's size in it.
TUpDownEdit* sizeEdit(const char* name, const char* editName, QWidget* parent) {
    auto* edit = new TUpDownEdit(parent, UpDownValue::Display::Tenths);
    edit->setObjectName(QString::fromLatin1(name));
    edit->edit()->setObjectName(QString::fromLatin1(editName));
    edit->SetRange(500, 5940);
    edit->SetPosition(500);
    edit->SetMaxLength(6);
    // Wide enough for the longest size the range allows, so no digit is cut off.
    QLineEdit* text = edit->edit();
    text->setMinimumWidth(text->fontMetrics().horizontalAdvance(QStringLiteral("0000.0")) + 12);
    return edit;
}

} // namespace

// Page 0 of pgcBase is the postcard page and page 1 the envelope page, and SetBaseFormat and
// ChooseBase pick pages by these numbers, so the addWidget order must stay. The page builders run
// before the handlers below are connected, because those loops read the widget pointers the
// builders set.
TCustomLayoutFormatDialog::TCustomLayoutFormatDialog(TNewLayoutDialog* chooser)
    : QDialog(chooser), chooser_(chooser) {
    setWindowTitle(QStringLiteral("カスタム用紙の作成"));
    setFixedSize(555, 370);

    auto* baseGroup = new QGroupBox(QStringLiteral("元にする用紙："), this);
    pgcBase = named<QStackedWidget>("pgcBase", baseGroup);
    auto* postcardPage = new QWidget(pgcBase);
    auto* envelopePage = new QWidget(pgcBase);
    pgcBase->addWidget(postcardPage);
    pgcBase->addWidget(envelopePage);
    buildPostcardPage(postcardPage);
    buildEnvelopePage(envelopePage);
    (new QVBoxLayout(baseGroup))->addWidget(pgcBase);

    edName = named<QLineEdit>("edName", this);
    limitAnsiBytes(*edName, LayoutNameEditBytes);
    udPaperWidth = sizeEdit("udPaperWidth", "edPaperWidth", this);
    udPaperHeight = sizeEdit("udPaperHeight", "edPaperHeight", this);
    edPaperWidth = udPaperWidth->edit();
    edPaperHeight = udPaperHeight->edit();
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("用紙名："), this));
    nameRow->addWidget(edName, 1);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(QStringLiteral("用紙サイズ："), this));
    sizeRow->addWidget(udPaperWidth);
    sizeRow->addWidget(new QLabel(QStringLiteral("ｘ"), this));
    sizeRow->addWidget(udPaperHeight);
    sizeRow->addWidget(new QLabel(QStringLiteral("mm"), this));
    sizeRow->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(baseGroup, 1);
    left->addLayout(nameRow);
    left->addLayout(sizeRow);
    const TPreviewSide side = BuildPreviewSide(this, left, QSize(294, 296),
                                               [this](QPainter& canvas) { PaintCard(canvas); });
    pnlPreview = side.pnlPreview;
    pnlCard = side.pnlCard;
    btnOk = side.btnOk;
    btnCancel = side.btnCancel;

    for (QListWidget* list : {lbPostCard, lbEnvelope})
        ChooseOnHighlight(list, this, [this] { ChooseBase(); });
    // Every option except the landscape-envelope one enables vertical writing only while the
    // portrait-envelope option is checked, then repaints the captions and picks the matching
    // record.
    for (QRadioButton* option : {rbPostCardV, rbPostCardH, rbEnvWordV, rbEnvWordH, rbEnvCardV})
        connectHandler(option, &QRadioButton::clicked, this, [this] {
            rbEnvWordV->setEnabled(rbEnvCardV->isChecked());
            repaintOptions();
            ChooseBase();
        });
    // A landscape envelope forces horizontal writing and disables vertical writing, so only three
    // variants of an envelope name can be reached.
    connectHandler(rbEnvCardH, &QRadioButton::clicked, this, [this] {
        CheckOption(rbEnvWordH, rbEnvWordV);
        rbEnvWordV->setEnabled(false);
        repaintOptions();
        ChooseBase();
    });
    connectHandler(cbxEnvCategory, &QComboBox::activated, this,
                   &TCustomLayoutFormatDialog::cbxEnvCategoryChange);
    // A change in either edit reruns ApplySize, which rescales from the base record.
    for (TUpDownEdit* edit : {udPaperWidth, udPaperHeight})
        connectHandler(edit, &TUpDownEdit::positionChanged, this,
                       &TCustomLayoutFormatDialog::ApplySize);
    moveFocusOnEnter({edName, edPaperWidth, edPaperHeight, cbxEnvCategory, rbPostCardV, rbPostCardH,
                      rbEnvCardV, rbEnvCardH, rbEnvWordV, rbEnvWordH});
}

void TCustomLayoutFormatDialog::buildPostcardPage(QWidget* page) {
    lbPostCard = named<QListWidget>("lbPostCard", page);
    auto* direction = new QButtonGroup(page);
    rbPostCardV = PairOption("rbPostCardV", page, QStringLiteral("縦書き"), direction);
    rbPostCardH = PairOption("rbPostCardH", page, QStringLiteral("横書き"), direction);
    auto* grid = new QGridLayout(page);
    grid->addWidget(lbPostCard, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("方向："), page), 1, 0);
    grid->addWidget(rbPostCardV, 1, 1);
    grid->addWidget(rbPostCardH, 1, 2);
}

void TCustomLayoutFormatDialog::buildEnvelopePage(QWidget* page) {
    cbxEnvCategory = named<QComboBox>("cbxEnvCategory", page);
    lbEnvelope = named<QListWidget>("lbEnvelope", page);
    auto* paper = new QButtonGroup(page);
    rbEnvCardV = PairOption("rbEnvCardV", page, QStringLiteral("縦"), paper);
    rbEnvCardH = PairOption("rbEnvCardH", page, QStringLiteral("横"), paper);
    auto* writing = new QButtonGroup(page);
    rbEnvWordV = PairOption("rbEnvWordV", page, QStringLiteral("縦書き"), writing);
    rbEnvWordH = PairOption("rbEnvWordH", page, QStringLiteral("横書き"), writing);
    auto* grid = new QGridLayout(page);
    grid->addWidget(cbxEnvCategory, 0, 0, 1, 3);
    grid->addWidget(lbEnvelope, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("用紙方向："), page), 2, 0);
    grid->addWidget(rbEnvCardV, 2, 1);
    grid->addWidget(rbEnvCardH, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("方向："), page), 3, 0);
    grid->addWidget(rbEnvWordV, 3, 1);
    grid->addWidget(rbEnvWordH, 3, 2);
}

// Loads catalogue record `index` as both the base and the working format and rebuilds the page for
// its kind. updating_ stays set while lists are filled and entries selected, so highlight signals
// reach ChooseBase and return early; ShowFormat then runs once after the flag is cleared.
void TCustomLayoutFormatDialog::SetBaseFormat(std::int32_t index) {
    baseIndex_ = index;
    format_ = chooser_->GetFormatRecord(index);
    updating_ = true;
    const QString name = toWide(format_.Name.text());
    if (format_.Kind == PaperKinds::Envelope) {
        pgcBase->setCurrentIndex(1);
        setHelpContext(*this, CustomEnvelopeHelp);
        TNamedEntries categories;
        std::optional<AnsiString> last;
        // A category is added only when it differs from the last one added, so a run of adjacent
        // envelope records with one category becomes one entry carrying the index of its first
        // record.
        for (int i = 0; i < chooser_->GetFormatCount(); ++i) {
            const TPaperFormatRec record = chooser_->GetFormatRecord(i);
            if (record.Kind != PaperKinds::Envelope || (last && record.Category.text() == *last))
                continue;
            last = record.Category.text();
            categories.push_back({toWide(*last), i});
        }
        FillEntries(cbxEnvCategory, categories);
        SelectText(cbxEnvCategory, toWide(format_.Category.text()));
        TNamedEntries names;
        // With no category selected the names are filled for index 0.
        chooser_->FillFormatNames(SelectedObject(cbxEnvCategory).value_or(0), names);
        FillEntries(lbEnvelope, names);
        SelectText(lbEnvelope, name);
    } else {
        pgcBase->setCurrentIndex(0);
        setHelpContext(*this, CustomPostcardHelp);
        TNamedEntries names;
        // Only first-sheet postcard records are listed, and a run of adjacent records with one
        // name becomes a single entry holding the first index; ChooseBase adds the direction
        // offset to it.
        for (int i = 0; i < chooser_->GetFormatCount(); ++i) {
            const TPaperFormatRec record = chooser_->GetFormatRecord(i);
            if (record.Kind != PaperKinds::Postcard || record.SheetIndex != 0 ||
                (!names.empty() && names.back().Text == toWide(record.Name.text())))
                continue;
            names.push_back({toWide(record.Name.text()), i});
        }
        FillEntries(lbPostCard, names);
        SelectText(lbPostCard, name);
    }
    showDirection();
    updating_ = false;
    ShowFormat();
}

// The base record is loaded first for the lists and options, then replaced by the stored paper so
// the edits and preview show the user's own size and frames; ShowFormat has to run again for that.
void TCustomLayoutFormatDialog::SetCustomFormat(const TCustomFormatRec& record) {
    SetBaseFormat(record.BaseIndex);
    format_ = record.Paper;
    ShowFormat();
}

void TCustomLayoutFormatDialog::showDirection() {
    if (format_.Kind == PaperKinds::Envelope) {
        ShowEnvelopeDirection(format_.Direction, rbEnvCardV, rbEnvCardH, rbEnvWordV, rbEnvWordH);
        rbEnvWordV->setEnabled(format_.Direction != 2);
    } else {
        ShowPostcardDirection(format_.Direction, rbPostCardV, rbPostCardH);
    }
}

void TCustomLayoutFormatDialog::repaintOptions() {
    for (QRadioButton* option :
         {rbPostCardV, rbPostCardH, rbEnvCardV, rbEnvCardH, rbEnvWordV, rbEnvWordH})
        paintOptionCaption(*option, option->isChecked());
}

// Turns the selected entry and the options into a catalogue index: the entry holds the first
// record of its name, and each horizontal option adds 1. For an envelope entry at 12, portrait
// paper with vertical writing gives 12, portrait with horizontal writing 13, and landscape (which
// forces horizontal writing) 14; a postcard entry at 5 gives 5 or 6. Reselecting the current base
// returns early, so size edits in format_ survive, while a new base discards them.
void TCustomLayoutFormatDialog::ChooseBase() {
    if (updating_)
        return;
    std::int32_t index = 0;
    if (pgcBase->currentIndex() == 1) {
        const std::optional<std::int32_t> object = SelectedObject(lbEnvelope);
        if (!object)
            return;
        index = *object + (rbEnvWordH->isChecked() ? 1 : 0) + (rbEnvCardH->isChecked() ? 1 : 0);
    } else {
        const std::optional<std::int32_t> object = SelectedObject(lbPostCard);
        if (!object)
            return;
        index = *object + (rbPostCardH->isChecked() ? 1 : 0);
    }
    if (index == baseIndex_)
        return;
    baseIndex_ = index;
    format_ = chooser_->GetFormatRecord(index);
    ShowFormat();
}

// Refills the envelope names for the chosen category and selects the first name so ChooseBase has
// an entry to use; an empty list leaves the base unchanged.
void TCustomLayoutFormatDialog::cbxEnvCategoryChange() {
    TNamedEntries names;
    chooser_->FillFormatNames(SelectedObject(cbxEnvCategory).value_or(0), names);
    FillEntries(lbEnvelope, names);
    if (lbEnvelope->count() > 0)
        lbEnvelope->setCurrentRow(0);
    ChooseBase();
}

// The barcode test measures the width when Direction is not 0 and the height otherwise. Only
// whether a size fits is kept, and a picture that fails to load becomes a null image, which
// UpdatePreview skips.
void TCustomLayoutFormatDialog::ShowFormat() {
    udPaperWidth->SetPosition(format_.Width);
    udPaperHeight->SetPosition(format_.Height);
    std::uint8_t size = 0;
    noBarcode_ = !ChooseBarcodeSize(format_.Direction != 0 ? format_.Width : format_.Height, size);
    picture_ = chooser_->LoadPaperPicture(format_).value_or(QImage());
    UpdatePreview();
}

// Rescales from the catalogue base record each time rather than from format_, so the frames depend
// only on the base and the current edit values, not on earlier edits.
void TCustomLayoutFormatDialog::ApplySize() {
    const TPaperFormatRec base = chooser_->GetFormatRecord(baseIndex_);
    format_.Width = udPaperWidth->Position();
    format_.Height = udPaperHeight->Position();
    RescaleFrames(base, format_.Width, format_.Height, AddressBarcodeKeeping(format_), format_);
    ShowFormat();
}

// Once the size differs from the base, PaperImage is emptied, matching PaintCard, which draws the
// picture only at the base size.
TCustomFormatRec TCustomLayoutFormatDialog::GetCustomFormat() const {
    TCustomFormatRec record = NewCustomFormat(
        baseIndex_, format_, chooser_->CheckNewName(edName->text(), format_.Kind).name);
    const TPaperFormatRec base = chooser_->GetFormatRecord(baseIndex_);
    if (format_.Width != base.Width || format_.Height != base.Height)
        record.Paper.PaperImage = AnsiString();
    return record;
}

// Only acceptance is checked: if AcceptNewName refuses the name the dialog stays open, while any
// other result closes it.
void TCustomLayoutFormatDialog::done(int result) {
    if (result == QDialog::Accepted &&
        !AcceptNewName(this, edName, chooser_->CheckNewName(edName->text(), format_.Kind)))
        return;
    QDialog::done(result);
}

// With no picture or an empty page, scaledPicture_ stays null and PaintCard draws no picture. The
// card panel then takes the page size and is centred in the preview frame.
void TCustomLayoutFormatDialog::UpdatePreview() {
    preview_ = ComputePaperPreview(format_, std::nullopt, pnlPreview->size(), {0.9, 0.0, false});
    scaledPicture_ = QImage();
    if (!picture_.isNull() && preview_.Page.width() > 0 && preview_.Page.height() > 0) {
        scaledPicture_ = picture_.convertToFormat(QImage::Format_RGB888);
        ResizeBitmap(scaledPicture_, nullptr, preview_.Page.width(), preview_.Page.height(),
                     ResampleFilter::Best);
    }
    pnlCard->setFixedSize(preview_.Page);
    pnlCard->move(CentredIn(pnlPreview->size(), preview_.Page));
    pnlCard->update();
}

// Paints in this order: a white page, the picture only at the base size, the border, then the
// frames, leaving out the barcode frame when noBarcode_ is set.
void TCustomLayoutFormatDialog::PaintCard(QPainter& canvas) {
    canvas.fillRect(QRect(QPoint(0, 0), preview_.Page), Qt::white);
    const TPaperFormatRec base = chooser_->GetFormatRecord(baseIndex_);
    if (!scaledPicture_.isNull() && format_.Width == base.Width && format_.Height == base.Height)
        canvas.drawImage(0, 0, scaledPicture_);
    PaintPageBorder(canvas, preview_, Qt::black);
    PaintFrames(canvas, preview_,
                [&](int i) { return !(i == TPaperFormatRec::BarcodeFrame && noBarcode_); });
}
