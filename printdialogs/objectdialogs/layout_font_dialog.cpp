#include "printdialogs/objectdialogs/layout_font_dialog.h"

#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/paint_panel.h"
#include "common/fonts/font_helpers.h"
#include "printdialogs/objectdialogs/colour_choice.h"
#include "printdialogs/objectdialogs/font_face_list.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int HelpContext = 102;
constexpr int SamplePixels = 19;

} // namespace

TLayoutFontDialog::TLayoutFontDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("フォントの設定"));
    setHelpContext(*this, HelpContext);
    lbFonts = named<TFontFaceList>("lbFonts", this);
    lblCharset = named<QLabel>("lblCharset", this);
    ckbBold = named<QCheckBox>("ckbBold", this, QStringLiteral("太字"));
    ckbItalic = named<QCheckBox>("ckbItalic", this, QStringLiteral("斜体"));
    pnlFontColor = makeColorPanel("pnlFontColor", this);
    bbtnFontColor = makeColorButton("bbtnFontColor", this);
    pnlSample = named<TPaintPanel>("pnlSample", this);
    pnlSample->SetBevelOuter(TPanelBevel::bvLowered);
    pnlSample->SetColor(Qt::white);
    pnlSample->setFixedSize(260, 60);
    ckbAll = named<QCheckBox>("ckbAll", this, QStringLiteral("すべての枠のフォントを変更する"));
    ckbAll->setChecked(true);
    paintCheckCaption(*ckbAll);
    btnOK = named<QPushButton>("btnOK", this, QStringLiteral("OK"));
    btnCancel = named<QPushButton>("btnCancel", this, QStringLiteral("キャンセル"));
    btnOK->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("フォント名"), this), 0, 0, 1, 3);
    grid->addWidget(lbFonts, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("書体："), this), 2, 0);
    grid->addWidget(lblCharset, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("スタイル："), this), 3, 0);
    grid->addWidget(ckbBold, 3, 1);
    grid->addWidget(ckbItalic, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("色："), this), 4, 0);
    auto* colour = new QHBoxLayout;
    colour->addWidget(pnlFontColor);
    colour->addWidget(bbtnFontColor);
    colour->addStretch();
    grid->addLayout(colour, 4, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("サンプル"), this), 5, 0);
    grid->addWidget(pnlSample, 6, 0, 1, 3);
    grid->addWidget(ckbAll, 7, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connectHandler(lbFonts, &QListWidget::currentRowChanged, this,
                   &TLayoutFontDialog::lbFontsClick);
    for (QCheckBox* box : {ckbBold, ckbItalic})
        connectHandler(box, &QCheckBox::toggled, this, &TLayoutFontDialog::ckbBoldClick);
    connectHandler(ckbAll, &QCheckBox::toggled, this, &TLayoutFontDialog::ckbAllClick);
    connectHandler(bbtnFontColor, &QToolButton::clicked, this,
                   &TLayoutFontDialog::bbtnFontColorClick);
    moveFocusOnEnter({lbFonts, ckbBold, ckbItalic, ckbAll});
}

void TLayoutFontDialog::SetSampleFont(const TFont& font) {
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
    if (sample_.Name().startsWith(QLatin1Char('@')))
        sample_.SetName(sample_.Name().mid(1));
    const LoadingGuard loading(loading_);
    lbFonts->SelectFace(sample_.Name());
    showCharset(sample_.Charset());
    ckbBold->setChecked(sample_.Style().fsBold);
    ckbItalic->setChecked(sample_.Style().fsItalic);
    paintCheckCaption(*ckbBold);
    paintCheckCaption(*ckbItalic);
    showPanelColor(*pnlFontColor, sample_.Color());
    showSample();
}

void TLayoutFontDialog::showCharset(std::uint8_t charset) {
    if (charset == FontCharset::ANSI_CHARSET)
        pnlSample->SetCaption(WesternSample);
    else if (charset == FontCharset::SHIFTJIS_CHARSET)
        pnlSample->SetCaption(JapaneseSample);
    const QString caption = CharsetCaption(charset);
    if (!caption.isEmpty())
        lblCharset->setText(caption);
}

void TLayoutFontDialog::showSample() {
    QFont shown = sample_.toQFont();
    shown.setPixelSize(SamplePixels);
    pnlSample->setFont(shown);
    QPalette palette = pnlSample->palette();
    palette.setColor(QPalette::WindowText, colorFromColorRef(sample_.Color()));
    pnlSample->setPalette(palette);
    pnlSample->update();
}

void TLayoutFontDialog::lbFontsClick() {
    if (loading_.isLoading() || lbFonts->currentRow() < 0)
        return;
    const int row = lbFonts->currentRow();
    sample_.SetCharset(lbFonts->CharsetAt(row));
    sample_.SetName(lbFonts->FaceAt(row));
    showCharset(sample_.Charset());
    showSample();
}

void TLayoutFontDialog::ckbBoldClick() {
    paintCheckCaption(*ckbBold);
    paintCheckCaption(*ckbItalic);
    if (loading_.isLoading())
        return;
    TFontStyles style;
    style.fsBold = ckbBold->isChecked();
    style.fsItalic = ckbItalic->isChecked();
    sample_.SetStyle(style);
    showSample();
}

void TLayoutFontDialog::ckbAllClick() {
    paintCheckCaption(*ckbAll);
}

void TLayoutFontDialog::bbtnFontColorClick() {
    const std::optional<COLORREF> chosen =
        chooseColorKeepingCustom(this, panelColor(*pnlFontColor));
    if (!chosen)
        return;
    showPanelColor(*pnlFontColor, *chosen);
    sample_.SetColor(*chosen);
    showSample();
}
