/*
 * Picks a paper from the design catalogue read from the program folder: the kind combo filters the
 * names, the portrait and landscape options pick the variant of a name, and a label and a scaled
 * white panel show its size. SetFormatIndex sets every widget from one record under updating_,
 * while user changes go through SelectFormat, which turns the list entry and the option into
 * FormatIndex. If the catalogue yields no records, the dialog closes itself when it is shown.
 */
#include "printdialogs/paperformat/new_design_dialog.h"

#include "base/cp932_codec.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/text/text_helpers.h"
#include "printdialogs/paperformat/chooser_widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr HelpTopic DesignHelp = HelpTopic::DesignPaper;

int scaledRounded(double value) {
    return static_cast<int>(RoundHalfAway(value));
}

} // namespace

TNewDesignDialog::TNewDesignDialog(QWidget* owner, const QString& exeFolder) : QDialog(owner) {
    setWindowTitle(QStringLiteral("用紙の設定"));
    setFixedSize(429, 319);
    setHelpContext(*this, DesignHelp);
    cbxKind = named<QComboBox>("cbxKind", this);
    cbxKind->addItems({QStringLiteral("はがき"), QStringLiteral("普通紙")});
    lbFormat = named<QListWidget>("lbFormat", this);
    auto* direction = new QButtonGroup(this);
    rbVert = PairOption("rbVert", this, QStringLiteral("縦"), direction);
    rbHorz = PairOption("rbHorz", this, QStringLiteral("横"), direction);
    lblSize = named<QLabel>("lblSize", this);
    pnlImage = named<QFrame>("pnlImage", this);
    pnlImage->setFixedSize(197, 243);
    pnlImage->setFrameShape(QFrame::Box);
    pnlCard = named<QFrame>("pnlCard", pnlImage);
    pnlCard->setStyleSheet(QStringLiteral("QFrame#pnlCard { background: white; border: 1px solid "
                                          "rgb(128, 128, 128); }"));
    btnOk = named<QPushButton>("btnOk", this, QStringLiteral("OK"));
    btnCancel = named<QPushButton>("btnCancel", this, QStringLiteral("キャンセル"));
    btnOk->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("種類："), this), 0, 0);
    grid->addWidget(cbxKind, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("用紙："), this), 1, 0, Qt::AlignTop);
    grid->addWidget(lbFormat, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("用紙方向："), this), 2, 0);
    grid->addWidget(rbVert, 2, 1);
    grid->addWidget(rbHorz, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("用紙サイズ："), this), 3, 0);
    grid->addWidget(lblSize, 3, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* right = new QVBoxLayout;
    right->addWidget(pnlImage);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(right);

    connectHandler(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connectHandler(cbxKind, &QComboBox::activated, this, &TNewDesignDialog::cbxKindChange);
    ChooseOnHighlight(lbFormat, this, [this] { SelectFormat(); });
    for (QRadioButton* option : {rbVert, rbHorz})
        connectHandler(option, &QRadioButton::clicked, this, [this] {
            paintOptionCaption(*rbVert, rbVert->isChecked());
            paintOptionCaption(*rbHorz, rbHorz->isChecked());
            SelectFormat();
        });
    moveFocusOnEnter({cbxKind, lbFormat, rbVert, rbHorz});

    // The catalogue is read after the handlers are wired, and SetFormatIndex(0) sets the widgets
    // under updating_ so those handlers leave FormatIndex alone. With an empty catalogue
    // FormatIndex stays 0 and showEvent closes the dialog.
    ReadDesignFormats(exeFolder);
    CheckOption(rbVert, rbHorz);
    if (!formats_.empty())
        SetFormatIndex(0);
}

void TNewDesignDialog::ReadDesignFormats(const QString& exeFolder) {
    formats_ = readDesignCatalogue(designCataloguePath(exeFolder)).Content;
}

// false leaves the current title as it is.
void TNewDesignDialog::SetChangeMode(bool change) {
    if (change)
        setWindowTitle(QStringLiteral("用紙の変更"));
}

// Keeps records whose Kind equals the combo row (0 for the first item, 1 for the second) and
// collapses a run of adjacent records with one name into a single entry holding the first index,
// as SelectFormat expects.
void TNewDesignDialog::FillFormatNames() {
    TNamedEntries names;
    for (std::size_t i = 0; i < formats_.size(); ++i) {
        const TDesignFormatRec& record = formats_[i];
        const QString name = toWide(record.Name.text());
        if (record.Kind != cbxKind->currentIndex() || (!names.empty() && names.back().Text == name))
            continue;
        names.push_back({name, static_cast<std::int32_t>(i)});
    }
    FillEntries(lbFormat, names);
}

// Out-of-range indexes are ignored. FormatIndex is set directly rather than through SelectFormat,
// so it is exactly `index`.
void TNewDesignDialog::SetFormatIndex(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= formats_.size())
        return;
    updating_ = true;
    const TDesignFormatRec& record = formats_[static_cast<std::size_t>(index)];
    cbxKind->setCurrentIndex(record.Kind);
    FillFormatNames();
    SelectText(lbFormat, toWide(record.Name.text()));
    if (record.Landscape != 0)
        CheckOption(rbHorz, rbVert);
    else
        CheckOption(rbVert, rbHorz);
    FormatIndex = index;
    UpdatePreview();
    updating_ = false;
}

void TNewDesignDialog::SelectFormat() {
    if (updating_)
        return;
    const std::optional<std::int32_t> object = SelectedObject(lbFormat);
    if (!object)
        return;
    // The entry index plus 1 for the horizontal option: for an entry at 8, portrait is 8 and
    // landscape 9. An index past the end of the catalogue, or equal to the current one, changes
    // nothing.
    const std::int32_t index = *object + (rbHorz->isChecked() ? 1 : 0);
    if (index != FormatIndex && static_cast<std::size_t>(index) < formats_.size()) {
        FormatIndex = index;
        UpdatePreview();
    }
}

// Selects the first name of the new kind so SelectFormat picks one of its records; an empty list
// leaves FormatIndex as it was.
void TNewDesignDialog::cbxKindChange() {
    FillFormatNames();
    if (lbFormat->count() > 0)
        lbFormat->setCurrentRow(0);
    SelectFormat();
}

TDesignFormatRec TNewDesignDialog::GetFormat() const {
    // Out of range gives a default-constructed record.
    if (FormatIndex < 0 || static_cast<std::size_t>(FormatIndex) >= formats_.size())
        return {};
    return formats_[static_cast<std::size_t>(FormatIndex)];
}

void TNewDesignDialog::UpdatePreview() {
    const TDesignFormatRec record = GetFormat();
    lblSize->setText(MillimetreSize(record.Width, record.Height));
    const QSize page(PaperToPixels(record.Width), PaperToPixels(record.Height));
    // The size label is set first, so it updates even when the page has no pixel size and the card
    // keeps its old size.
    if (page.width() <= 0 || page.height() <= 0)
        return;
    // Fits the page into 80% of the 197 x 243 frame, which gives limits of 194 and 158: a page of
    // 100 x 148 pixels scales by min(194 / 148, 158 / 100) ≈ 1.311 to a card of 131 x 194.
    const double scale =
        std::min(static_cast<double>(scaledRounded(pnlImage->height() * 0.8)) / page.height(),
                 static_cast<double>(scaledRounded(pnlImage->width() * 0.8)) / page.width());
    const QSize card(scaledRounded(page.width() * scale), scaledRounded(page.height() * scale));
    pnlCard->setFixedSize(card);
    pnlCard->move(CentredIn(pnlImage->size(), card));
}

void TNewDesignDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The base show runs first; an empty catalogue then closes the dialog each time it is shown.
    if (formats_.empty())
        CloseForMissingCatalogue(this);
}
