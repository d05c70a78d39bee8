/*
 * Dialog that edits a working copy of a sender block: which sender it shows, its direction, font
 * and frame. LoadFrame copies the block, fits it into the preview and picks the sender whose title
 * matches. showEvent then shows the font controls, sets help and focus, and reads the chosen
 * record, which FillPreview fills into the copy. Each control handler changes the copy and
 * repaints the preview, while the loading_ guard keeps changes made by code from being written
 * back. The chosen tab page is restored in the constructor and stored in the destructor.
 */
#include "printdialogs/objectdialogs/sender_setting_dialog.h"

#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/paint_panel.h"
#include "common/controls/radio_group.h"
#include "common/data/data_module.h"
#include "common/data/sender_record_mapper.h"
#include "layoutobjects/objects/sender_rect.h"
#include "printdialogs/objectdialogs/colour_choice.h"
#include "printdialogs/objectdialogs/font_face_list.h"
#include "printdialogs/objectdialogs/frame_page.h"
#include "printdialogs/objectdialogs/object_dialog_layout.h"
#include "printdialogs/objectdialogs/preview_fitting.h"
#include "printdialogs/objectdialogs/sender_preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <optional>

namespace {

constexpr HelpTopic SenderSettingHelpContext = HelpTopic::SenderSetting;

// The sender record with that number, or none when the table cannot be read or holds no such
// record.
std::optional<TSenderRecord> readSender(std::int32_t recNo) {
    // Gives no record when the table cannot be opened or no record has that key.
    const SenderTableUse senders;
    if (!senders.table())
        return std::nullopt;
    TableCursor cursor(*senders.table());
    if (!cursor.findKey({TableValue(recNo)}))
        return std::nullopt;
    return ReadSenderRecord(cursor);
}

} // namespace

TSenderSettingDialog::TSenderSettingDialog(QWidget* owner)
    : TSenderSettingDialog(offeredSenderList(), owner) {}

TSenderSettingDialog::TSenderSettingDialog(TSenderListSource& senders, QWidget* owner)
    : QDialog(owner), SenderBlock(std::make_unique<TSenderRect>()),
      pageMemory_(programSettingsFile(), "DESIGN", "SenderSet") {
    setWindowTitle(QStringLiteral("差出人情報の表示設定"));
    pgcSetting = named<QTabWidget>("pgcSetting", this);
    pgcSetting->addTab(buildFontPage(), QStringLiteral("フォント"));
    framePage = named<TFramePage>("framePage", pgcSetting, FrameColorDialog::KeepingCustomColors);
    pgcSetting->addTab(framePage, QStringLiteral("飾り枠"));

    cbxSender = named<QComboBox>("cbxSender", this);
    for (int i = 0; i < senders.GetSenderCount(); ++i)
        cbxSender->addItem(senders.GetSenderTitle(i), senders.GetSenderRecNo(i));
    // No sender is chosen until LoadFrame finds one by the block's title.
    cbxSender->setCurrentIndex(-1);
    rbVertical = named<QRadioButton>("rbVertical", this, QStringLiteral("縦書き"));
    rbHorizontal = named<QRadioButton>("rbHorizontal", this, QStringLiteral("横書き"));
    makeRadioGroup(this, {rbVertical, rbHorizontal});
    auto* above = new QHBoxLayout;
    above->addWidget(new QLabel(QStringLiteral("表示差出人"), this));
    above->addWidget(cbxSender, 1);
    above->addWidget(new QLabel(QStringLiteral("方向"), this));
    above->addWidget(rbVertical);
    above->addWidget(rbHorizontal);
    const ObjectDialogParts parts = layOutObjectDialog(*this, pgcSetting, above);
    pnlPreview = parts.pnlPreview;
    btnOK = parts.btnOK;
    btnCancel = parts.btnCancel;

    connectHandlers();
    // Handlers are connected first, so restoring the page also fires pgcSettingChange.
    pgcSetting->setCurrentIndex(pageMemory_.load(pgcSetting->count()));
}

// Stores the current tab page so that the next dialog opens on it.
TSenderSettingDialog::~TSenderSettingDialog() {
    pageMemory_.store(pgcSetting->currentIndex());
}

QWidget* TSenderSettingDialog::buildFontPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    fontControls_ =
        FontControls::build(page, grid, QStringLiteral("フォント名"), QStringLiteral("スタイル"));
    return page;
}

void TSenderSettingDialog::connectHandlers() {
    connectHandler(cbxSender, &QComboBox::activated, this, &TSenderSettingDialog::cbxSenderClick);
    for (QRadioButton* button : {rbVertical, rbHorizontal})
        connectHandler(button, &QRadioButton::toggled, this, [this, button](bool on) {
            if (on)
                rbDirectionClick(button);
        });
    connectHandler(fontControls_.lbFonts, &QListWidget::currentRowChanged, this,
                   &TSenderSettingDialog::lbFontsClick);
    for (QCheckBox* box : {fontControls_.ckbBold, fontControls_.ckbItalic})
        connectHandler(box, &QCheckBox::toggled, this, &TSenderSettingDialog::ckbStyleClick);
    connectHandler(fontControls_.bbtnFontColor, &QToolButton::clicked, this,
                   &TSenderSettingDialog::bbtnFontColorClick);
    connectHandler(pgcSetting, &QTabWidget::currentChanged, this,
                   &TSenderSettingDialog::pgcSettingChange);
    framePage->OnChange = [this] { pnlPreview->update(); };
    pnlPreview->OnPaint = [this](QObject*, QPainter& canvas, const QRect&) {
        pnlPreviewPaint(canvas);
    };
}

// Assign copies the block's settings into the copy, and placeInPreview fits it into the square
// preview area.
void TSenderSettingDialog::LoadFrame(const TSenderRect& block) {
    SenderBlock->Assign(block);
    placeInPreview(*SenderBlock, QSize(PreviewClientSide, PreviewClientSide));
    // findText gives -1 when no offered sender has the block's title, which leaves no sender
    // chosen.
    cbxSender->setCurrentIndex(cbxSender->findText(SenderBlock->Title, Qt::MatchExactly));
    {
        // Under the guard, checking the button only repaints the option; it does not swap the
        // block's rect.
        const LoadingGuard loading(loading_);
        (SenderBlock->GetHorizontal() ? rbHorizontal : rbVertical)->setChecked(true);
    }
    framePage->LoadFrame(SenderBlock->GetFrame());
}

void TSenderSettingDialog::SetPageExtent(std::int32_t extent) {
    SenderBlock->ScaleFont(extent);
}

// cbxSenderClick runs on every show, so the record is read fresh and the preview filled after the
// controls are set up.
void TSenderSettingDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    showFontSettings();
    pgcSettingChange();
    if (pgcSetting->currentIndex() == 0)
        fontControls_.lbFonts->setFocus();
    else
        framePage->ckbFrame->setFocus();
    cbxSenderClick();
}

void TSenderSettingDialog::showFontSettings() {
    TFont font = SenderBlock->GetFont();
    // A leading '@' is stripped before the controls show the face name.
    if (font.Name().startsWith(QLatin1Char('@')))
        font.SetName(font.Name().mid(1));
    const LoadingGuard loading(loading_);
    fontControls_.show(font);
}

// Without a chosen sender (its record deleted, say) the block shows no sender data.
void TSenderSettingDialog::FillPreview() {
    if (sender_)
        ::FillPreview(*SenderBlock, *sender_, DataForm);
    else
        SenderBlock->ClearContent();
}

void TSenderSettingDialog::cbxSenderClick() {
    // The combo's item data holds the record number; with no item chosen, sender_ is cleared.
    sender_ =
        cbxSender->currentIndex() < 0 ? std::nullopt : readSender(cbxSender->currentData().toInt());
    FillPreview();
    // The title is copied only when a sender is chosen, so a block with an unmatched title keeps
    // it.
    if (cbxSender->currentIndex() >= 0)
        SenderBlock->Title = cbxSender->currentText();
    pnlPreview->update();
}

void TSenderSettingDialog::rbDirectionClick(QRadioButton* button) {
    paintChosenOption(*button, {rbVertical, rbHorizontal});
    if (loading_.isLoading())
        return;
    SenderBlock->SetHorizontal(button == rbHorizontal ? 1 : 0);
    // Changing direction swaps the block's rect across its diagonal and resets the child layout.
    // The refill is needed because FillPreview derives vertical writing from the new direction.
    SenderBlock->SetRect(swappedAcrossDiagonal(SenderBlock->GetBlockRect()));
    SenderBlock->ResetChildLayout(-1);
    FillPreview();
    pnlPreview->update();
}

void TSenderSettingDialog::lbFontsClick() {
    // A row below 0 means no face is chosen, so the font is left unchanged.
    if (loading_.isLoading() || fontControls_.lbFonts->currentRow() < 0)
        return;
    TFont font = SenderBlock->GetFont();
    fontControls_.takeChosenFace(font);
    SenderBlock->SetFont(font);
    pnlPreview->update();
}

void TSenderSettingDialog::ckbStyleClick() {
    const TFontStyles style = fontControls_.checkedStyle();
    if (loading_.isLoading())
        return;
    TFont font = SenderBlock->GetFont();
    font.SetStyle(style);
    SenderBlock->SetFont(font);
    pnlPreview->update();
}

void TSenderSettingDialog::bbtnFontColorClick() {
    // Cancelling the colour dialog gives nothing, and the font is left as it was.
    const std::optional<COLORREF> chosen =
        chooseColorKeepingCustom(this, panelColor(*fontControls_.pnlFontColor));
    if (!chosen)
        return;
    showPanelColor(*fontControls_.pnlFontColor, *chosen);
    TFont font = SenderBlock->GetFont();
    font.SetColor(*chosen);
    SenderBlock->SetFont(font);
    pnlPreview->update();
}

void TSenderSettingDialog::pgcSettingChange() {
    setHelpContext(*this, SenderSettingHelpContext);
}

// Each shown child gets a red outline. The block's own outline is drawn only when its frame has
// neither a border nor a fill, so the block stays visible.
void TSenderSettingDialog::pnlPreviewPaint(QPainter& canvas) {
    SenderBlock->Draw(canvas, 0, 0);
    for (const TMetaRect* child : SenderBlock->GetShownList())
        drawPreviewOutline(canvas, child->GetScreenRect(), QColor(255, 0, 0));
    const TRectFrame& frame = SenderBlock->GetFrame();
    if (!frame.GetBorder() && !frame.GetFill())
        drawPreviewOutline(canvas, SenderBlock->GetBlockScreenRect());
}
