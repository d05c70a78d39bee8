/*
 * Builds the addition-info dialog in code: four pairs of a check box and an editable combo for the
 * addition items, a barcode check box with a size combo, and OK and Cancel. Each click handler
 * repaints its pair through paintChoice, so a control's enabled state follows its tick. Barcode
 * sizes live in sizes_, and showSizes copies them into cbxBarSize after every change.
 * FillItemChoices reads the paper kind stored by SetPaperKind, so SetPaperKind has to be called
 * first.
 */
#include "printdialogs/additioninfo/addition_info_dialog.h"

#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/window_helpers.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The most characters an item's free text may hold.
constexpr int FreeTextLength = 50;
// Rows an opened item list shows before it scrolls.
constexpr int DroppedLines = 15;

// A ticked option in blue with its control on the window colour; unticked, the control is
// disabled on the button face.
void paintChoice(QCheckBox* box, QWidget* control) {
    paintCheckCaption(*box);
    control->setEnabled(box->isChecked());
    control->setBackgroundRole(box->isChecked() ? QPalette::Base : QPalette::Button);
}

} // namespace

TAdditionInfoDialog::TAdditionInfoDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("追加情報の設定"));
    gbxAddition = named<QGroupBox>("gbxAddition", this, QStringLiteral("追加情報："));
    auto* items = new QGridLayout(gbxAddition);
    // Object names and captions number the items 1 to 4, while the arrays index them 0 to 3.
    for (int i = 0; i < 4; ++i) {
        const QByteArray box = "ckbAddition" + QByteArray::number(i + 1);
        const QByteArray combo = "cbxAddition" + QByteArray::number(i + 1);
        ckbAddition[static_cast<std::size_t>(i)] =
            named<QCheckBox>(box.constData(), gbxAddition, QStringLiteral("項目%1：").arg(i + 1));
        QComboBox* choice = named<QComboBox>(combo.constData(), gbxAddition);
        choice->setEditable(true);
        // The combo is editable so an item can take free text. NoInsert keeps typed text out of
        // the list, so the list holds only coded choices.
        choice->setInsertPolicy(QComboBox::NoInsert);
        choice->setMaxVisibleItems(DroppedLines);
        choice->lineEdit()->setMaxLength(FreeTextLength);
        choice->setMinimumWidth(220);
        cbxAddition[static_cast<std::size_t>(i)] = choice;
        items->addWidget(ckbAddition[static_cast<std::size_t>(i)], i, 0);
        items->addWidget(choice, i, 1);
    }
    gbxBarcode = named<QGroupBox>("gbxBarcode", this);
    ckbBarcode = named<QCheckBox>("ckbBarcode", gbxBarcode, QStringLiteral("バーコード："));
    lblBarSize = named<QLabel>("lblBarSize", gbxBarcode, QStringLiteral("サイズ（ポイント）："));
    cbxBarSize = named<QComboBox>("cbxBarSize", gbxBarcode);
    auto* barcode = new QGridLayout(gbxBarcode);
    barcode->addWidget(ckbBarcode, 0, 0, 1, 2);
    barcode->addWidget(lblBarSize, 1, 0);
    barcode->addWidget(cbxBarSize, 1, 1);
    bvlButtons = named<QFrame>("bvlButtons", this);
    bvlButtons->setFrameShape(QFrame::HLine);
    bvlButtons->setFrameShadow(QFrame::Sunken);
    btnOK = named<QPushButton>("btnOK", this, QStringLiteral("OK"));
    btnCancel = named<QPushButton>("btnCancel", this, QStringLiteral("キャンセル"));
    btnOK->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbxAddition);
    layout->addWidget(gbxBarcode);
    layout->addWidget(bvlButtons);
    layout->addLayout(buttons);
    // The dialog keeps its layout's size, so hiding gbxAddition for postcards shrinks it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connectHandler(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (int i = 0; i < 4; ++i)
        connectHandler(ckbAddition[static_cast<std::size_t>(i)], &QCheckBox::clicked, this,
                       [this, i] { ckbAdditionClick(i); });
    connectHandler(ckbBarcode, &QCheckBox::clicked, this, &TAdditionInfoDialog::ckbBarcodeClick);
    connectHandler(cbxBarSize, &QComboBox::activated, this, &TAdditionInfoDialog::cbxBarSizeClick);
    QList<QWidget*> enterMoves{ckbBarcode, cbxBarSize};
    for (int i = 0; i < 4; ++i)
        enterMoves << ckbAddition[static_cast<std::size_t>(i)]
                   << cbxAddition[static_cast<std::size_t>(i)];
    moveFocusOnEnter(enterMoves);
    // Runs last so every widget and connection exists when the defaults are applied.
    FormCreate();
}

// The click handlers are called directly because setChecked does not emit clicked. The defaults
// are every item and the barcode ticked, with sizes_ reset to a default-constructed set.
void TAdditionInfoDialog::FormCreate() {
    for (int i = 0; i < 4; ++i) {
        ckbAddition[static_cast<std::size_t>(i)]->setChecked(true);
        ckbAdditionClick(i);
    }
    ckbBarcode->setChecked(true);
    sizes_ = {};
    showSizes();
    ckbBarcodeClick();
}

void TAdditionInfoDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterFormOnOwner(this, parentWidget());
}

void TAdditionInfoDialog::SetPaperKind(TPaperKind kind) {
    PaperKind = kind;
    // Both branches set the same help context. Postcards and envelopes also retitle the dialog and
    // hide the item group, so only the barcode remains.
    switch (kind) {
    case TPaperKind::LabelSheet:
    case TPaperKind::BusinessCard:
        setHelpContext(*this, TAdditionInfoDialogRules::HelpContext);
        break;
    case TPaperKind::Postcard:
    case TPaperKind::Envelope:
        setWindowTitle(QStringLiteral("バーコードの設定"));
        gbxAddition->hide();
        setHelpContext(*this, TAdditionInfoDialogRules::HelpContext);
        break;
    }
}

void TAdditionInfoDialog::FillItemChoices(TPrintTarget target) {
    PrintTarget = target;
    const auto choices =
        TAdditionInfoDialogRules::Choices(PaperKind, target, programState().KeywordCaptions);
    // Every item box gets the same list, with each code as item data for GetItemId and SetItemId.
    // Index -1 leaves each box blank, so no item starts as a choice.
    for (QComboBox* box : cbxAddition) {
        box->clear();
        for (const TAdditionChoice& choice : choices)
            box->addItem(choice.Caption, choice.Code);
        box->setCurrentIndex(-1);
    }
}

bool TAdditionInfoDialog::GetItemChecked(int index) const {
    // item() sends any index outside 0-2 to the fourth item, so -1 and 7 both address box 3.
    return ckbAddition[static_cast<std::size_t>(item(index))]->isChecked();
}

void TAdditionInfoDialog::SetItemChecked(int index, bool value) {
    ckbAddition[static_cast<std::size_t>(item(index))]->setChecked(value);
    ckbAdditionClick(item(index));
}

// A listed choice counts as selected only while the text is exactly its caption: typing over
// a chosen entry makes the item a free text again.
std::int32_t TAdditionInfoDialog::GetItemId(int index) const {
    // Unlike the other accessors, this one gives 0 for an index out of range instead of using the
    // fourth item.
    if (index < 0 || index > 3)
        return 0;
    const QComboBox* box = cbxAddition[static_cast<std::size_t>(index)];
    const int found = box->findText(box->currentText(), Qt::MatchExactly);
    // Text equal to a caption still gives 0 unless that entry is the current one. With duplicate
    // captions, only the first one found can count.
    return found >= 0 && found == box->currentIndex() ? box->itemData(found).toInt() : 0;
}

void TAdditionInfoDialog::SetItemId(int index, std::int32_t code) {
    QComboBox* box = cbxAddition[static_cast<std::size_t>(item(index))];
    // An unknown code makes findData return -1, which leaves the box with no selected entry.
    box->setCurrentIndex(box->findData(code));
}

QString TAdditionInfoDialog::GetItemText(int index) const {
    // Empty for a coded item. A free text comes back without surrounding spaces.
    if (GetItemId(index) != 0)
        return {};
    return cbxAddition[static_cast<std::size_t>(item(index))]->currentText().trimmed();
}

void TAdditionInfoDialog::SetItemText(int index, const QString& text) {
    QComboBox* box = cbxAddition[static_cast<std::size_t>(item(index))];
    // Clearing the index first makes GetItemId see no current entry, so the text counts as free
    // text even when it equals a caption.
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

bool TAdditionInfoDialog::GetBarcode() const {
    return ckbBarcode->isChecked();
}

void TAdditionInfoDialog::SetBarcode(bool value) {
    ckbBarcode->setChecked(value);
    ckbBarcodeClick();
}

int TAdditionInfoDialog::GetBarcodeSize() const {
    return sizes_.Get();
}

// index is a position in the size list, which shows 8 + index points: 2 shows 10.
void TAdditionInfoDialog::SetBarcodeSize(int index) {
    sizes_.Select(index);
    showSizes();
}

void TAdditionInfoDialog::SetMaxBarcodeSize(int max) {
    sizes_.SetMax(max);
    showSizes();
}

void TAdditionInfoDialog::DisableBarcode(bool value) {
    // false does nothing, so this never re-enables the barcode. true unticks and disables the box,
    // empties the sizes and repaints.
    if (!value)
        return;
    ckbBarcode->setChecked(false);
    ckbBarcode->setEnabled(false);
    sizes_.Empty();
    showSizes();
    ckbBarcodeClick();
}

void TAdditionInfoDialog::showSizes() {
    // Surplus entries are removed from the end, but the list is refilled only when it is empty.
    // Entry i reads 8 + i, so a Count of 4 lists 8 to 11.
    while (cbxBarSize->count() > sizes_.Count)
        cbxBarSize->removeItem(cbxBarSize->count() - 1);
    if (cbxBarSize->count() == 0 && sizes_.Count > 0)
        for (int i = 0; i < sizes_.Count; ++i)
            cbxBarSize->addItem(QString::number(8 + i));
    cbxBarSize->setCurrentIndex(sizes_.Selected);
}

void TAdditionInfoDialog::ckbAdditionClick(int index) {
    paintChoice(ckbAddition[static_cast<std::size_t>(index)],
                cbxAddition[static_cast<std::size_t>(index)]);
}

void TAdditionInfoDialog::ckbBarcodeClick() {
    paintChoice(ckbBarcode, cbxBarSize);
    // The label follows the tick as well; paintChoice handles only the combo.
    lblBarSize->setEnabled(ckbBarcode->isChecked());
}

void TAdditionInfoDialog::cbxBarSizeClick() {
    // The pick goes through sizes_, and the combo is then redrawn from whatever selection sizes_
    // keeps.
    sizes_.Select(cbxBarSize->currentIndex());
    showSizes();
}
