/*
 * Builds the font dialog and keeps a private TFont, sample_, in step with its controls. The caller
 * sets the font with SetSampleFont before showing. showEvent then loads sample_ into the shared
 * font controls under a loading guard. The face, style and colour handlers write each change back
 * into sample_ and repaint the sample panel. The caller reads the result through GetSampleFont and
 * GetApplyToAll.
 */
#include "printdialogs/objectdialogs/layout_font_dialog.h"

#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/paint_panel.h"
#include "common/fonts/font_helpers.h"
#include "printdialogs/objectdialogs/colour_choice.h"
#include "printdialogs/objectdialogs/font_controls.h"
#include "printdialogs/objectdialogs/font_face_list.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr HelpTopic LayoutFontDialogHelpContext = HelpTopic::LayoutFont;
// Pixel size used only for the panel's display, so the sample always shows at one size, apart from
// the 14-point size stored in sample_.
constexpr int SamplePixels = 19;

} // namespace

TLayoutFontDialog::TLayoutFontDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("フォントの設定"));
    setHelpContext(*this, LayoutFontDialogHelpContext);
    auto* grid = new QGridLayout;
    // FontControls builds the face list, style boxes and colour controls into the grid; the public
    // pointers below refer to those same widgets.
    controls_ =
        FontControls::build(this, grid, QStringLiteral("フォント名"), QStringLiteral("スタイル："));
    lbFonts = controls_.lbFonts;
    lblCharset = controls_.lblCharset;
    ckbBold = controls_.ckbBold;
    ckbItalic = controls_.ckbItalic;
    pnlFontColor = controls_.pnlFontColor;
    bbtnFontColor = controls_.bbtnFontColor;
    pnlSample = named<TPaintPanel>("pnlSample", this);
    pnlSample->SetBevelOuter(TPanelBevel::bvLowered);
    pnlSample->SetColor(Qt::white);
    pnlSample->setFixedSize(260, 60);
    ckbAll = named<QCheckBox>("ckbAll", this, QStringLiteral("すべての枠のフォントを変更する"));
    // Starts checked; ckbAllClick repaints the caption on every later toggle.
    ckbAll->setChecked(true);
    paintCheckCaption(*ckbAll);
    btnOK = named<QPushButton>("btnOK", this, QStringLiteral("OK"));
    btnCancel = named<QPushButton>("btnCancel", this, QStringLiteral("キャンセル"));
    btnOK->setDefault(true);

    // The sample and ckbAll rows follow the rows FontControls already used.
    const int row = FontControls::NextRow;
    grid->addWidget(new QLabel(QStringLiteral("サンプル"), this), row, 0);
    grid->addWidget(pnlSample, row + 1, 0, 1, 3);
    grid->addWidget(ckbAll, row + 2, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connectHandler(lbFonts, &QListWidget::currentRowChanged, this,
                   &TLayoutFontDialog::lbFontsClick);
    // Both style boxes share one handler, which reads both checks together.
    for (QCheckBox* box : {ckbBold, ckbItalic})
        connectHandler(box, &QCheckBox::toggled, this, &TLayoutFontDialog::ckbBoldClick);
    connectHandler(ckbAll, &QCheckBox::toggled, this, &TLayoutFontDialog::ckbAllClick);
    connectHandler(bbtnFontColor, &QToolButton::clicked, this,
                   &TLayoutFontDialog::bbtnFontColorClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    moveFocusOnEnter({lbFonts, ckbBold, ckbItalic, ckbAll});
}

void TLayoutFontDialog::SetSampleFont(const TFont& font) {
    // Only this copy is edited; the caller gets the result through GetSampleFont.
    sample_.Assign(font);
    SetFontHorizontal(sample_);
    sample_.SetSize(SamplePoints);
    showSample();
}

bool TLayoutFontDialog::GetApplyToAll() const {
    return ckbAll->isChecked();
}

void TLayoutFontDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A leading '@' is dropped from the face name before the controls load it; e.g. "@Name"
    // becomes "Name".
    if (sample_.Name().startsWith(QLatin1Char('@')))
        sample_.SetName(sample_.Name().mid(1));
    // The guard makes the face and style handlers return early while the controls are being set,
    // so loading writes nothing back into sample_.
    const LoadingGuard loading(loading_);
    controls_.show(sample_);
    showCharset(sample_.Charset());
    showSample();
}

void TLayoutFontDialog::showCharset(std::uint8_t charset) {
    // Other character sets leave the sample's caption as it was, and an empty caption leaves the
    // label unchanged.
    if (charset == FontCharset::ANSI_CHARSET)
        pnlSample->SetCaption(WesternSample);
    else if (charset == FontCharset::SHIFTJIS_CHARSET)
        pnlSample->SetCaption(JapaneseSample);
    const QString caption = CharsetCaption(charset);
    if (!caption.isEmpty())
        lblCharset->setText(caption);
}

void TLayoutFontDialog::showSample() {
    // Only the display copy gets the pixel size; sample_ keeps its point size.
    QFont shown = sample_.toQFont();
    shown.setPixelSize(SamplePixels);
    pnlSample->setFont(shown);
    QPalette palette = pnlSample->palette();
    palette.setColor(QPalette::WindowText, colorFromColorRef(sample_.Color()));
    pnlSample->setPalette(palette);
    pnlSample->update();
}

void TLayoutFontDialog::lbFontsClick() {
    // currentRow is -1 when the list has no selection, and nothing is taken then.
    if (loading_.isLoading() || lbFonts->currentRow() < 0)
        return;
    controls_.takeChosenFace(sample_);
    showCharset(sample_.Charset());
    showSample();
}

void TLayoutFontDialog::ckbBoldClick() {
    const TFontStyles style = controls_.checkedStyle();
    // While loading, the boxes only mirror sample_, so nothing is written back.
    if (loading_.isLoading())
        return;
    sample_.SetStyle(style);
    showSample();
}

void TLayoutFontDialog::ckbAllClick() {
    paintCheckCaption(*ckbAll);
}

void TLayoutFontDialog::bbtnFontColorClick() {
    const std::optional<COLORREF> chosen =
        chooseColorKeepingCustom(this, panelColor(*pnlFontColor));
    // A cancelled colour choice returns nothing and leaves both the panel and the sample
    // unchanged.
    if (!chosen)
        return;
    showPanelColor(*pnlFontColor, *chosen);
    sample_.SetColor(*chosen);
    showSample();
}
