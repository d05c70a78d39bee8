/*
 * Builds a page of controls for a frame's border (check box, three lists, colour button) and its
 * background (check box, colour button), and writes each edit straight into the TRectFrame given
 * to LoadFrame. LoadFrame fills the controls while the loading flag is set, so the handlers it
 * triggers only enable or disable controls and never write back or report. After loading, each
 * click or list change sets the matching frame property and calls changed, which runs OnChange
 * when it is set. Until LoadFrame has run no frame is held, and the handlers leave the data alone.
 */
#include "printdialogs/objectdialogs/frame_page.h"

#include "common/app/handler_connector.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/paint_panel.h"
#include "layoutobjects/objects/rect_frame.h"
#include "printdialogs/objectdialogs/colour_choice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// The colours a frame starts from when its border or background is turned on.
constexpr COLORREF StartBorderColor = 0x0000FF;     // RGB 255, 0, 0
constexpr COLORREF StartBackgroundColor = 0xBFBFFF; // RGB 255, 191, 191

// Creates a named combo box with the captions in the given order, so a list's current index is the
// position of its caption in items; LoadFrame and cbxLineCountChange both rely on this index
// mapping.
QComboBox* makeList(const char* name, QWidget* parent, const QStringList& items) {
    auto* list = named<QComboBox>(name, parent);
    list->addItems(items);
    return list;
}

} // namespace

TFramePage::TFramePage(FrameColorDialog colorDialog, QWidget* parent)
    : QWidget(parent), colorDialog_(colorDialog) {
    ckbFrame = named<QCheckBox>("ckbFrame", this, QStringLiteral("枠線"));
    lblLineCount = named<QLabel>("lblLineCount", this, QStringLiteral("線の種類："));
    cbxLineCount = makeList("cbxLineCount", this, {u"一重線"_qs, u"二重線"_qs});
    lblCorner = named<QLabel>("lblCorner", this, QStringLiteral("角の形："));
    cbxCorner = makeList("cbxCorner", this, {u"四角"_qs, u"丸"_qs});
    lblLineWidth = named<QLabel>("lblLineWidth", this, QStringLiteral("線の太さ："));
    cbxLineWidth = makeList("cbxLineWidth", this, {u"細い"_qs, u"ふつう"_qs, u"太い"_qs});
    lblFrameColor = named<QLabel>("lblFrameColor", this, QStringLiteral("色："));
    pnlFrameColor = makeColorPanel("pnlFrameColor", this);
    bbtnFrameColor = makeColorButton("bbtnFrameColor", this);
    ckbBack = named<QCheckBox>("ckbBack", this, QStringLiteral("背景"));
    lblBackColor = named<QLabel>("lblBackColor", this, QStringLiteral("色："));
    pnlBackColor = makeColorPanel("pnlBackColor", this);
    bbtnBackColor = makeColorButton("bbtnBackColor", this);
    // Both boxes start checked, so every border and background control starts enabled until
    // LoadFrame sets the real state.
    ckbFrame->setChecked(true);
    ckbBack->setChecked(true);
    paintCheckCaption(*ckbFrame);
    paintCheckCaption(*ckbBack);

    // Column 0 stays at least 16 pixels wide as an indent under each check box, and columns 1 to 3
    // hold the caption, the list or panel, and the button; stretching column 4 and row 7 keeps the
    // controls packed at the top left.
    auto* grid = new QGridLayout(this);
    grid->addWidget(ckbFrame, 0, 0, 1, 4);
    grid->addWidget(lblLineCount, 1, 1);
    grid->addWidget(cbxLineCount, 1, 2, 1, 2);
    grid->addWidget(lblCorner, 2, 1);
    grid->addWidget(cbxCorner, 2, 2, 1, 2);
    grid->addWidget(lblLineWidth, 3, 1);
    grid->addWidget(cbxLineWidth, 3, 2, 1, 2);
    grid->addWidget(lblFrameColor, 4, 1);
    grid->addWidget(pnlFrameColor, 4, 2);
    grid->addWidget(bbtnFrameColor, 4, 3, Qt::AlignLeft);
    grid->addWidget(ckbBack, 5, 0, 1, 4);
    grid->addWidget(lblBackColor, 6, 1);
    grid->addWidget(pnlBackColor, 6, 2);
    grid->addWidget(bbtnBackColor, 6, 3, Qt::AlignLeft);
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(7, 1);

    connectHandler(ckbFrame, &QCheckBox::clicked, this, &TFramePage::ckbFrameClick);
    connectHandler(ckbBack, &QCheckBox::clicked, this, &TFramePage::ckbBackClick);
    // All three lists share one handler, which rewrites all three properties from the current
    // indexes, so any single change keeps them in step.
    for (QComboBox* list : {cbxLineCount, cbxCorner, cbxLineWidth})
        connectHandler(list, &QComboBox::currentIndexChanged, this,
                       &TFramePage::cbxLineCountChange);
    // The two lambdas pass tag 0 for the border and 1 for the background to the shared colour
    // handler.
    connectHandler(bbtnFrameColor, &QToolButton::clicked, this, [this] { bbtnFrameColorClick(0); });
    connectHandler(bbtnBackColor, &QToolButton::clicked, this, [this] { bbtnFrameColorClick(1); });
}

// The frame is stored first so the handlers called below can reach it; the guard keeps loading_
// set until return, so the setCurrentIndex signals and the explicit handler calls change no frame
// data.
void TFramePage::LoadFrame(TRectFrame& frame) {
    frame_ = &frame;
    const LoadingGuard loading(loading_);
    ckbFrame->setChecked(frame.GetBorder() != 0);
    // A frame with its border off is given the start colour, so the panel shows it and turning the
    // border on later paints in that colour instead of whatever was stored.
    if (!frame.GetBorder())
        frame.SetBorderColor(static_cast<std::int32_t>(StartBorderColor));
    ckbBack->setChecked(frame.GetFill() != 0);
    if (!frame.GetFill())
        frame.SetFillColor(static_cast<std::int32_t>(StartBackgroundColor));
    // Called directly because setChecked does not emit clicked; here they only set the enabled
    // state of the dependent controls.
    ckbFrameClick();
    ckbBackClick();
    cbxLineCount->setCurrentIndex(frame.GetDoubleLine() ? 1 : 0);
    cbxCorner->setCurrentIndex(frame.GetRoundCorner() ? 1 : 0);
    // Width indexes of 3 or more have no entry in the three-item list and show as the first item;
    // for example, index 5 selects item 0.
    cbxLineWidth->setCurrentIndex(frame.GetWidthIndex() < 3 ? frame.GetWidthIndex() : 0);
    showPanelColor(*pnlFrameColor, static_cast<COLORREF>(frame.GetBorderColor()));
    showPanelColor(*pnlBackColor, static_cast<COLORREF>(frame.GetFillColor()));
}

// The colour panel is not in this list and keeps its enabled state; only the captions, lists and
// the colour button follow the check box.
void TFramePage::ckbFrameClick() {
    paintCheckCaption(*ckbFrame);
    const bool on = ckbFrame->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{lblLineCount, cbxLineCount, lblCorner, cbxCorner,
                                         lblLineWidth, cbxLineWidth, lblFrameColor, bbtnFrameColor})
        control->setEnabled(on);
    if (!loading_.isLoading() && frame_) {
        frame_->SetBorder(on ? 1 : 0);
        changed();
    }
}

void TFramePage::ckbBackClick() {
    paintCheckCaption(*ckbBack);
    const bool on = ckbBack->isChecked();
    lblBackColor->setEnabled(on);
    bbtnBackColor->setEnabled(on);
    if (!loading_.isLoading() && frame_) {
        frame_->SetFill(on ? 1 : 0);
        changed();
    }
}

// Index 1 of the first two lists means double line and round corner, the same mapping LoadFrame
// uses when it reads the frame.
void TFramePage::cbxLineCountChange() {
    if (loading_.isLoading() || !frame_)
        return;
    frame_->SetDoubleLine(static_cast<std::uint8_t>(cbxLineCount->currentIndex()));
    frame_->SetRoundCorner(static_cast<std::uint8_t>(cbxCorner->currentIndex()));
    frame_->SetWidthIndex(static_cast<std::uint8_t>(cbxLineWidth->currentIndex()));
    changed();
}

// Opens the dialog kind chosen at construction, starting at the panel's colour; with an empty
// result or no frame loaded nothing changes, otherwise the panel and the matching frame colour are
// updated and the change is reported.
void TFramePage::bbtnFrameColorClick(int tag) {
    TPaintPanel& panel = tag == 0 ? *pnlFrameColor : *pnlBackColor;
    const COLORREF start = panelColor(panel);
    const std::optional<COLORREF> chosen = colorDialog_ == FrameColorDialog::KeepingCustomColors
                                               ? chooseColorKeepingCustom(window(), start)
                                               : chooseColorPlain(window(), start);
    if (!chosen || !frame_)
        return;
    showPanelColor(panel, *chosen);
    if (tag == 0)
        frame_->SetBorderColor(static_cast<std::int32_t>(*chosen));
    else
        frame_->SetFillColor(static_cast<std::int32_t>(*chosen));
    changed();
}

// OnChange is optional; without a listener, edits still reach the frame.
void TFramePage::changed() {
    if (OnChange)
        OnChange();
}
