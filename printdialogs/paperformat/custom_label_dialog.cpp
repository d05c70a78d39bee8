/*
 * A dialog that derives a user label or business-card sheet from a catalogue record, reading the
 * catalogue through the owning TNewLabelDialog. The base is picked on one of two stacked pages
 * (labels, cards) by category, list entry and direction options; ChooseBase turns that choice into
 * a record index and loads the record and its sheet into format_ and sheet_. The ten up-down
 * fields show these values, and every field change passes through ApplyValues, which applies them,
 * rescales the base frames and redraws the preview. updating_ stops ChooseBase while SetBaseFormat
 * fills the controls, and done refuses OK until CheckNewName accepts the typed name.
 */
#include "printdialogs/paperformat/custom_label_dialog.h"

#include "base/cp932_codec.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/controls/ansi_byte_limit.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/paint_panel.h"
#include "common/controls/up_down_edit.h"
#include "printdialogs/paperformat/chooser_widgets.h"
#include "printdialogs/paperformat/new_label_dialog.h"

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

constexpr HelpTopic CustomLabelHelp = HelpTopic::CustomLabel;
constexpr HelpTopic CustomCardHelp = HelpTopic::CustomCard;
// Passed to limitAnsiBytes as the name edit's byte limit.
constexpr int LabelNameEditBytes = 20;

// Both the wrapper and its inner edit are named so each can be found by name; the edit takes at
// most six characters.
TUpDownEdit* fieldEdit(const char* name, const char* editName, QWidget* parent,
                       UpDownValue::Display display) {
    auto* field = new TUpDownEdit(parent, display);
    field->setObjectName(QString::fromLatin1(name));
    field->edit()->setObjectName(QString::fromLatin1(editName));
    field->SetMaxLength(6);
    field->setFixedWidth(54);
    return field;
}

} // namespace

// The chooser is the Qt parent as well as the source of every catalogue lookup.
TCustomLabelDialog::TCustomLabelDialog(TNewLabelDialog* chooser)
    : QDialog(chooser), chooser_(chooser) {
    setWindowTitle(QStringLiteral("カスタム用紙の作成"));
    setFixedSize(596, 523);

    edName = named<QLineEdit>("edName", this);
    limitAnsiBytes(*edName, LabelNameEditBytes);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("用紙名："), this));
    nameRow->addWidget(edName, 1);

    auto* left = new QVBoxLayout;
    left->addLayout(nameRow);
    // buildBasePages and buildFields run before any signal is wired below, so the control pointers
    // and fields_ are all set by then.
    left->addWidget(buildBasePages(), 1);
    left->addWidget(buildFields());
    // BuildPreviewSide installs the dialog's top-level layout, so the layout() calls that follow
    // depend on it having run first.
    const TPreviewSide side = BuildPreviewSide(this, left, QSize(337, 451),
                                               [this](QPainter& canvas) { PaintCard(canvas); });
    // The preview takes most of the width: the dialog keeps narrow margins.
    layout()->setContentsMargins(6, 6, 6, 6);
    layout()->setSpacing(6);
    pnlImage = side.pnlPreview;
    // The shared frame is renamed from pnlPreview to pnlImage, the name this dialog uses.
    pnlImage->setObjectName(QStringLiteral("pnlImage"));
    pnlCard = side.pnlCard;
    btnOk = side.btnOk;
    btnCancel = side.btnCancel;

    // Both pages' lists are wired, and ChooseBase reads the list of whichever page is shown.
    for (QListWidget* list : {lbLabel, lbCard})
        ChooseOnHighlight(list, this, [this] { ChooseBase(); });
    // activated fires only on a user choice, so the programmatic fill in SetBaseFormat never
    // reaches CategoryChange.
    for (QComboBox* box : {cbxLblCategory, cbxCrdCategory})
        connectHandler(box, &QComboBox::activated, this, &TCustomLabelDialog::CategoryChange);
    // These options change the offset added to the list's object, so the base is chosen again
    // after the captions are repainted.
    for (QRadioButton* option : {rbLblV, rbLblH, rbCrdWordV, rbCrdWordH})
        connectHandler(option, &QRadioButton::clicked, this, [this] {
            repaintOptions();
            ChooseBase();
        });
    // An upright card is forced to horizontal writing with vertical writing disabled, as
    // ShowCardDirection does for direction 0; the writing is set before ChooseBase so the index is
    // computed with a writing offset of 0.
    connectHandler(rbCrdV, &QRadioButton::clicked, this, [this] {
        CheckOption(rbCrdWordH, rbCrdWordV);
        rbCrdWordV->setEnabled(false);
        repaintOptions();
        ChooseBase();
    });
    // A lying card lets vertical writing be chosen again, but the current writing option is left
    // as it was.
    connectHandler(rbCrdH, &QRadioButton::clicked, this, [this] {
        rbCrdWordV->setEnabled(true);
        repaintOptions();
        ChooseBase();
    });
    QList<QWidget*> enterControls{edName, cbxLblCategory, cbxCrdCategory, rbLblV,    rbLblH,
                                  rbCrdV, rbCrdH,         rbCrdWordV,     rbCrdWordH};
    // Every field change reapplies all ten values through ApplyValues.
    for (TUpDownEdit* field : fields_) {
        connectHandler(field, &TUpDownEdit::positionChanged, this,
                       &TCustomLabelDialog::ApplyValues);
        enterControls.append(field->edit());
    }
    moveFocusOnEnter(enterControls);
}

// Labels are page 0 and cards page 1, the order onCardPage relies on.
QWidget* TCustomLabelDialog::buildBasePages() {
    auto* group = new QGroupBox(QStringLiteral("元にする用紙"), this);
    pgcBase = named<QStackedWidget>("pgcBase", group);
    auto* labelPage = new QWidget(pgcBase);
    auto* cardPage = new QWidget(pgcBase);
    pgcBase->addWidget(labelPage);
    pgcBase->addWidget(cardPage);
    (new QVBoxLayout(group))->addWidget(pgcBase);

    // The label page gets no writing names, so only the card page provides writing buttons.
    const TSheetPage label =
        BuildSheetPage(labelPage, {"cbxLblCategory", "lbLabel", "rbLblV", "rbLblH"});
    cbxLblCategory = label.categories;
    lbLabel = label.papers;
    rbLblV = label.upright;
    rbLblH = label.lying;
    const TSheetPage card = BuildSheetPage(
        cardPage, {"cbxCrdCategory", "lbCard", "rbCrdV", "rbCrdH", "rbCrdWordV", "rbCrdWordH"});
    cbxCrdCategory = card.categories;
    lbCard = card.papers;
    rbCrdV = card.upright;
    rbCrdH = card.lying;
    rbCrdWordV = card.verticalWriting;
    rbCrdWordH = card.horizontalWriting;
    return group;
}

QWidget* TCustomLabelDialog::buildFields() {
    auto* group = new QGroupBox(QStringLiteral("用紙情報"), this);
    using D = UpDownValue::Display;
    udPaperWidth = fieldEdit("udPaperWidth", "edPaperWidth", group, D::Tenths);
    udPaperHeight = fieldEdit("udPaperHeight", "edPaperHeight", group, D::Tenths);
    udWidth = fieldEdit("udWidth", "edWidth", group, D::Tenths);
    udHeight = fieldEdit("udHeight", "edHeight", group, D::Tenths);
    udCol = fieldEdit("udCol", "edCol", group, D::Integer);
    udRow = fieldEdit("udRow", "edRow", group, D::Integer);
    udOffsetX = fieldEdit("udOffsetX", "edOffsetX", group, D::Tenths);
    udOffsetY = fieldEdit("udOffsetY", "edOffsetY", group, D::Tenths);
    udSpaceX = fieldEdit("udSpaceX", "edSpaceX", group, D::Tenths);
    udSpaceY = fieldEdit("udSpaceY", "edSpaceY", group, D::Tenths);
    fields_ = {udPaperWidth, udPaperHeight, udWidth,   udHeight, udCol,
               udRow,        udOffsetX,     udOffsetY, udSpaceX, udSpaceY};
    // Each field's Tag is its position in fields_, the same index used into the value and limit
    // arrays.
    for (std::size_t tag = 0; tag < fields_.size(); ++tag)
        fields_[tag]->setProperty("Tag", static_cast<int>(tag));

    auto* grid = new QGridLayout(group);
    // Each row holds caption, first label, first field, second label, second field and unit in
    // columns 0 to 5; the stretch on column 6 keeps them packed to the left.
    const auto row = [&](int at, const QString& caption, const QString& first,
                         TUpDownEdit* firstField, const QString& second, TUpDownEdit* secondField,
                         const QString& unit) {
        grid->addWidget(new QLabel(caption, group), at, 0);
        grid->addWidget(new QLabel(first, group), at, 1);
        grid->addWidget(firstField, at, 2);
        grid->addWidget(new QLabel(second, group), at, 3);
        grid->addWidget(secondField, at, 4);
        grid->addWidget(new QLabel(unit, group), at, 5);
    };
    const QString mm = QStringLiteral("mm");
    const QString times = QStringLiteral("x");
    row(0, QStringLiteral("用紙："), QString(), udPaperWidth, times, udPaperHeight, mm);
    row(1, QStringLiteral("ラベル："), QString(), udWidth, times, udHeight, mm);
    row(2, QStringLiteral("枚数："), QString(), udCol, times, udRow, QStringLiteral("枚"));
    row(3, QStringLiteral("余白："), QStringLiteral("左"), udOffsetX, QStringLiteral("上"),
        udOffsetY, mm);
    row(4, QStringLiteral("間隔："), QStringLiteral("横"), udSpaceX, QStringLiteral("縦"), udSpaceY,
        mm);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(3);
    grid->setColumnStretch(6, 1);
    return group;
}

bool TCustomLabelDialog::onCardPage() const {
    return pgcBase->currentIndex() == 1;
}

// Loads the catalogue record and the sheet fetched at SheetIndex - 1, then shows the matching
// page, help topic, category, paper and direction options.
void TCustomLabelDialog::SetBaseFormat(std::int32_t index) {
    baseIndex_ = index;
    format_ = chooser_->GetFormatRecord(index);
    sheet_ = chooser_->GetSheetRecord(format_.SheetIndex - 1);
    // SelectText selects rows with signals live, so ChooseBase would run while the direction
    // options still show the previous record; updating_ makes it return until every control
    // matches.
    updating_ = true;
    const bool card = format_.Kind == PaperKinds::BusinessCard;
    pgcBase->setCurrentIndex(card ? 1 : 0);
    setHelpContext(*this, card ? CustomCardHelp : CustomLabelHelp);
    QComboBox* categories = card ? cbxCrdCategory : cbxLblCategory;
    QListWidget* papers = card ? lbCard : lbLabel;
    FillEntries(categories, chooser_->CategoriesOf(format_.Kind));
    SelectText(categories, toWide(format_.Category.text()));
    TNamedEntries names;
    // When no category is selected, category object 0 is used.
    chooser_->FillFormatNames(SelectedObject(categories).value_or(0), names);
    FillEntries(papers, names);
    SelectText(papers, toWide(format_.Name.text()));
    if (card)
        ShowCardDirection(format_.Direction, rbCrdV, rbCrdH, rbCrdWordV, rbCrdWordH);
    else
        ShowPostcardDirection(format_.Direction, rbLblV, rbLblH);
    updating_ = false;
    showFields();
}

// The base record sets up the page and options, then the stored paper replaces format_; sheet_
// stays the base record's sheet until SetWorkingSheet replaces it.
void TCustomLabelDialog::SetCustomFormat(const TCustomFormatRec& record) {
    SetBaseFormat(record.BaseIndex);
    format_ = record.Paper;
    showFields();
}

void TCustomLabelDialog::SetWorkingSheet(const TSheetRec& sheet) {
    sheet_ = sheet;
    showFields();
}

void TCustomLabelDialog::repaintOptions() {
    for (QRadioButton* option : {rbLblV, rbLblH, rbCrdV, rbCrdH, rbCrdWordV, rbCrdWordH})
        paintOptionCaption(*option, option->isChecked());
}

// The record index is the list entry's object plus the direction offsets: a card with object 10,
// lying with vertical writing, gives 10 + 1 + 1 = 12, and upright gives 10 because vertical
// writing is then unchecked; a label with object 4 on 横 gives 5.
void TCustomLabelDialog::ChooseBase() {
    if (updating_)
        return;
    const std::optional<std::int32_t> object = SelectedObject(onCardPage() ? lbCard : lbLabel);
    if (!object)
        return;
    const std::int32_t index =
        *object + (onCardPage() ? (rbCrdH->isChecked() ? 1 : 0) + (rbCrdWordV->isChecked() ? 1 : 0)
                                : (rbLblH->isChecked() ? 1 : 0));
    // An unchanged index keeps the current record, so field edits survive reselecting the same
    // base.
    if (index == baseIndex_)
        return;
    baseIndex_ = index;
    format_ = chooser_->GetFormatRecord(index);
    sheet_ = chooser_->GetSheetRecord(format_.SheetIndex - 1);
    showFields();
}

// Refills the paper list for the chosen category and selects its first entry; an empty list makes
// ChooseBase return because nothing is selected.
void TCustomLabelDialog::CategoryChange() {
    QComboBox* categories = onCardPage() ? cbxCrdCategory : cbxLblCategory;
    QListWidget* papers = onCardPage() ? lbCard : lbLabel;
    TNamedEntries names;
    chooser_->FillFormatNames(SelectedObject(categories).value_or(0), names);
    FillEntries(papers, names);
    if (papers->count() > 0)
        papers->setCurrentRow(0);
    ChooseBase();
}

// Ranges and read-only states are set before the positions are written.
void TCustomLabelDialog::showFields() {
    applyLimits(LabelLimitsOf(format_, sheet_));
    ShowFormat();
}

// Each field takes its range from limits and is made read-only when IsFieldLocked says so for its
// tag.
void TCustomLabelDialog::applyLimits(const TLabelFieldLimits& limits) {
    for (std::size_t tag = 0; tag < fields_.size(); ++tag) {
        fields_[tag]->SetRange(limits[tag].Minimum, limits[tag].Maximum);
        fields_[tag]->SetReadOnly(IsFieldLocked(static_cast<int>(tag), limits[tag]));
    }
}

void TCustomLabelDialog::ShowFormat() {
    // The base record is compared with the working format to decide whether the preview hides the
    // last frame.
    noBarcode_ = LabelHasNoBarcode(chooser_->GetFormatRecord(baseIndex_), format_);
    const TLabelFields values = LabelFieldsOf(format_, sheet_);
    for (std::size_t tag = 0; tag < fields_.size(); ++tag)
        fields_[tag]->SetPosition(values[tag]);
    UpdatePreview();
}

// All ten positions are collected, ConstrainLabelFields supplies the new limits, and the values
// are then written into format_ and sheet_.
void TCustomLabelDialog::ApplyValues() {
    TLabelFields values{};
    for (std::size_t tag = 0; tag < fields_.size(); ++tag)
        values[tag] = fields_[tag]->Position();
    applyLimits(ConstrainLabelFields(values));
    ApplyLabelFields(values, format_, sheet_);
    // The frame counts and frames are taken from the base record each time and rescaled to the new
    // piece size, so each edit starts from the base frames rather than the previous edit's frames.
    const TPaperFormatRec base = chooser_->GetFormatRecord(baseIndex_);
    format_.FrameCount = base.FrameCount;
    format_.IndividualFrameCount = base.IndividualFrameCount;
    RescaleFrames(base, format_.Width, format_.Height, LabelBarcodeKeeping(base), format_);
    // ShowFormat writes the resulting values back into the fields and redraws the preview.
    ShowFormat();
}

// The name comes from CheckNewName's result, and Landscape is derived from the base record by
// CustomLabelLandscape.
TCustomFormatRec TCustomLabelDialog::GetCustomFormat() const {
    TCustomFormatRec record = NewCustomFormat(
        baseIndex_, format_, chooser_->CheckNewName(edName->text(), format_.Kind).name);
    record.Landscape = CustomLabelLandscape(chooser_->GetFormatRecord(baseIndex_));
    return record;
}

// Only acceptance is checked, so cancelling closes at once; returning without calling
// QDialog::done keeps the dialog open while the name is corrected.
void TCustomLabelDialog::done(int result) {
    if (result == QDialog::Accepted &&
        !AcceptNewName(this, edName, chooser_->CheckNewName(edName->text(), format_.Kind)))
        return;
    QDialog::done(result);
}

void TCustomLabelDialog::UpdatePreview() {
    // The preview is laid out to fit pnlImage's current size.
    preview_ =
        ComputePaperPreview(format_, sheet_, pnlImage->size(), {0.9, 0.0, IsTurnedFormat(format_)});
    // expandedTo clamps a negative page size to zero before it is used as a fixed size.
    const QSize page = preview_.Page.expandedTo(QSize(0, 0));
    pnlCard->setFixedSize(page);
    // pnlCard sits in no layout, so it is centred in pnlImage by hand.
    pnlCard->move(CentredIn(pnlImage->size(), page));
    pnlCard->update();
}

// Painted from the bottom up: white page, black border, grey pieces without a picture, then the
// blue frames.
void TCustomLabelDialog::PaintCard(QPainter& canvas) {
    canvas.fillRect(QRect(QPoint(0, 0), preview_.Page), Qt::white);
    PaintPageBorder(canvas, preview_, Qt::black);
    PaintPieces(canvas, preview_, QColor(128, 128, 128), nullptr);
    // barcode is the last frame's index and is skipped only when noBarcode_ is set; with no frames
    // it is -1 and matches nothing.
    const int barcode = static_cast<int>(preview_.Frames.size()) - 1;
    PaintFrames(canvas, preview_, [&](int i) { return !(noBarcode_ && i == barcode); });
}
