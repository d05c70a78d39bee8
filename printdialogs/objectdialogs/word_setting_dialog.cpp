/*
 * Builds and runs the text settings dialog, in which three tab pages and a direction row edit
 * WorkRect, a heap copy of one text object. Each handler writes its change into that copy and asks
 * the preview panel to repaint, and the panel draws the copy itself. LoadFrame copies the object
 * in, fits it into the preview and sets every control. It does this under the loading flag, which
 * all handlers share to tell control updates made by code from user edits. showEvent then fills
 * the font controls from the copy, so LoadFrame has to come first for them to show the object's
 * font. The chosen tab is read back on construction and stored on destruction.
 */
#include "printdialogs/objectdialogs/word_setting_dialog.h"

#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/paint_panel.h"
#include "common/controls/radio_group.h"
#include "common/controls/up_down_edit.h"
#include "common/fonts/font_helpers.h"
#include "layoutobjects/objects/word_rect.h"
#include "printdialogs/objectdialogs/colour_choice.h"
#include "printdialogs/objectdialogs/enter_target.h"
#include "printdialogs/objectdialogs/font_controls.h"
#include "printdialogs/objectdialogs/font_face_list.h"
#include "printdialogs/objectdialogs/frame_page.h"
#include "printdialogs/objectdialogs/object_dialog_layout.h"
#include "printdialogs/objectdialogs/preview_fitting.h"
#include "printdialogs/objectdialogs/word_setting_dialog_rules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The frame page is added third, so its index is 2. Only that page gets a help topic of its own.
constexpr HelpTopic FontHelpContext = HelpTopic::WordSetting;
constexpr HelpTopic FrameHelpContext = HelpTopic::WordFrame;
constexpr int FramePageIndex = 2;

} // namespace

TWordSettingDialog::TWordSettingDialog(QWidget* owner)
    : QDialog(owner), WorkRect(std::make_unique<TWordRect>()),
      pageMemory_(programSettingsFile(), "DESIGN", "WordSet") {
    setWindowTitle(QStringLiteral("文章の表示設定"));
    pgcSetting = named<QTabWidget>("pgcSetting", this);
    pgcSetting->addTab(buildFontPage(), QStringLiteral("フォント"));
    pgcSetting->addTab(buildPlacementPage(), QStringLiteral("文字の配置"));
    framePage = named<TFramePage>("framePage", pgcSetting, FrameColorDialog::Plain);
    pgcSetting->addTab(framePage, QStringLiteral("飾り枠"));

    auto* direction = new QLabel(QStringLiteral("方向"), this);
    rbVertical = named<QRadioButton>("rbVertical", this, QStringLiteral("縦書き"));
    rbHorizontal = named<QRadioButton>("rbHorizontal", this, QStringLiteral("横書き"));
    makeRadioGroup(this, {rbVertical, rbHorizontal});
    auto* directions = new QHBoxLayout;
    directions->addWidget(direction);
    directions->addWidget(rbVertical);
    directions->addWidget(rbHorizontal);
    directions->addStretch();
    // The shared layout places the tabs, the direction row, the preview and the buttons. The
    // dialog keeps only the preview and the two buttons.
    const ObjectDialogParts parts = layOutObjectDialog(*this, pgcSetting, directions);
    pnlPreview = parts.pnlPreview;
    btnOK = parts.btnOK;
    btnCancel = parts.btnCancel;

    // Handlers are connected only after every page exists, because connectHandlers and
    // setUpEnterKeys reach controls on all pages and the preview.
    connectHandlers();
    setUpEnterKeys();
    // Restoring a tab other than 0 here emits currentChanged. When tab 0 stays, no signal comes,
    // which is why showEvent calls pgcSettingChange itself.
    pgcSetting->setCurrentIndex(pageMemory_.load(pgcSetting->count()));
}

TWordSettingDialog::~TWordSettingDialog() {
    // The open tab is saved on destruction, so it is kept whether the dialog ends with OK or with
    // Cancel.
    pageMemory_.store(pgcSetting->currentIndex());
}

QWidget* TWordSettingDialog::buildFontPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    const FontControls controls =
        FontControls::build(page, grid, QStringLiteral("フォント名："), QStringLiteral("書式："));
    // The whole set is kept for show, takeChosenFace and checkedStyle. The fields below point to
    // the same widgets under the dialog's own names.
    fontControls_ = controls;
    lbFonts = controls.lbFonts;
    lblCharset = controls.lblCharset;
    ckbBold = controls.ckbBold;
    ckbItalic = controls.ckbItalic;
    pnlFontColor = controls.pnlFontColor;
    bbtnFontColor = controls.bbtnFontColor;
    cbxFSize = named<QComboBox>("cbxFSize", page);
    // The captions follow the size indexes, so the combo's current index is the size index stored
    // in WorkRect.
    cbxFSize->addItems(TWordSettingDialogRules::SizeCaptions());
    udVHRatio = named<TUpDownEdit>("udVHRatio", page);
    // The ratio runs from 20 to 300 percent and starts at 100 until LoadFrame sets the object's
    // value. Three characters are enough for 300.
    udVHRatio->SetRange(TWordSettingDialogRules::MinRatio, TWordSettingDialogRules::MaxRatio);
    udVHRatio->SetPosition(100);
    udVHRatio->SetMaxLength(3);
    edVHRatio = udVHRatio->edit();
    edVHRatio->setObjectName(QStringLiteral("edVHRatio"));
    edVHRatio->setFixedWidth(40);

    // The size and ratio rows go below the rows that FontControls has filled.
    const int row = FontControls::NextRow;
    grid->addWidget(new QLabel(QStringLiteral("サイズ："), page), row, 0);
    grid->addWidget(cbxFSize, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("縦横比："), page), row + 1, 0);
    auto* ratio = new QHBoxLayout;
    ratio->addWidget(udVHRatio);
    ratio->addWidget(new QLabel(QStringLiteral("%"), page));
    ratio->addStretch();
    grid->addLayout(ratio, row + 1, 1, 1, 2);
    return page;
}

QWidget* TWordSettingDialog::buildPlacementPage() {
    auto* page = new QWidget;
    gbxHorizontal = named<QGroupBox>("gbxHorizontal", page, QStringLiteral("横方向"));
    rbLeft = named<QRadioButton>("rbLeft", gbxHorizontal, QStringLiteral("左に寄せる"));
    rbHorzCenter = named<QRadioButton>("rbHorzCenter", gbxHorizontal, QStringLiteral("中央に表示"));
    rbRight = named<QRadioButton>("rbRight", gbxHorizontal, QStringLiteral("右に寄せる"));
    // The group gets the buttons in tag order (right, centre, left), while the layout below lists
    // them from left to right.
    makeRadioGroup(this, horizontalButtons());
    auto* horizontal = new QVBoxLayout(gbxHorizontal);
    for (QRadioButton* button : {rbLeft, rbHorzCenter, rbRight})
        horizontal->addWidget(button);

    gbxVertical = named<QGroupBox>("gbxVertical", page, QStringLiteral("縦方向"));
    rbTop = named<QRadioButton>("rbTop", gbxVertical, QStringLiteral("上に寄せる"));
    rbVertCenter = named<QRadioButton>("rbVertCenter", gbxVertical, QStringLiteral("中央に表示"));
    rbBottom = named<QRadioButton>("rbBottom", gbxVertical, QStringLiteral("下に寄せる"));
    makeRadioGroup(this, verticalButtons());
    auto* vertical = new QVBoxLayout(gbxVertical);
    for (QRadioButton* button : verticalButtons())
        vertical->addWidget(button);

    ckbWrap = named<QCheckBox>("ckbWrap", page, QStringLiteral("枠に合わせて自動改行する"));
    ckbLineSpace = named<QCheckBox>("ckbLineSpace", page, QStringLiteral("行間の幅を指定する："));
    cbxLineSpace = named<QComboBox>("cbxLineSpace", page);
    // These five entries become line spaces 1 to 5 through LineSpaceOf. A value of 0 (not
    // specified) is shown by the unchecked box instead.
    cbxLineSpace->addItems({QStringLiteral("なし"), QStringLiteral("狭い"), QStringLiteral("普通"),
                            QStringLiteral("やや広い"), QStringLiteral("広い")});

    auto* groups = new QHBoxLayout;
    groups->addWidget(gbxHorizontal);
    groups->addWidget(gbxVertical);
    auto* spacing = new QHBoxLayout;
    spacing->addWidget(ckbLineSpace);
    spacing->addWidget(cbxLineSpace);
    spacing->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(groups);
    layout->addWidget(ckbWrap);
    layout->addLayout(spacing);
    layout->addStretch();
    return page;
}

// In tag order: the tag of a button is its place.
QList<QRadioButton*> TWordSettingDialog::horizontalButtons() const {
    // The horizontal part 0 means right, so rbRight comes first. This order must match
    // WithHorizontal and the alignment % 3 used in LoadFrame.
    return {rbRight, rbHorzCenter, rbLeft};
}

QList<QRadioButton*> TWordSettingDialog::verticalButtons() const {
    // The vertical part is 0 top, 1 centre and 2 bottom, matching the alignment / 3 used in
    // LoadFrame.
    return {rbTop, rbVertCenter, rbBottom};
}

void TWordSettingDialog::connectHandlers() {
    // currentRowChanged also fires for row changes made by code, and with -1 when no row is
    // current. lbFontsClick filters out both cases.
    connectHandler(lbFonts, &QListWidget::currentRowChanged, this,
                   &TWordSettingDialog::lbFontsClick);
    // Both style boxes share one handler, which reads the two boxes together.
    for (QCheckBox* box : {ckbBold, ckbItalic})
        connectHandler(box, &QCheckBox::toggled, this, &TWordSettingDialog::ckbBoldClick);
    connectHandler(cbxFSize, &QComboBox::currentIndexChanged, this,
                   &TWordSettingDialog::cbxFSizeChange);
    // udVHRatioChange writes every position into WorkRect. During LoadFrame that position is the
    // value just read from the copy.
    connectHandler(udVHRatio, &TUpDownEdit::positionChanged, this,
                   &TWordSettingDialog::udVHRatioChange);
    // toggled fires both for the button turned off and for the one turned on. Only the newly
    // checked button is passed on, so each change is handled once.
    for (QRadioButton* button : {rbVertical, rbHorizontal})
        connectHandler(button, &QRadioButton::toggled, this, [this, button](bool on) {
            if (on)
                rbVerticalClick(button);
        });
    for (QRadioButton* button : horizontalButtons())
        connectHandler(button, &QRadioButton::toggled, this, [this, button](bool on) {
            if (on)
                rbHorizontalAlignClick(button);
        });
    for (QRadioButton* button : verticalButtons())
        connectHandler(button, &QRadioButton::toggled, this, [this, button](bool on) {
            if (on)
                rbVerticalAlignClick(button);
        });
    connectHandler(ckbLineSpace, &QCheckBox::toggled, this, &TWordSettingDialog::ckbLineSpaceClick);
    connectHandler(cbxLineSpace, &QComboBox::currentIndexChanged, this,
                   &TWordSettingDialog::cbxLineSpaceChange);
    connectHandler(ckbWrap, &QCheckBox::toggled, this, &TWordSettingDialog::ckbWrapClick);
    connectHandler(bbtnFontColor, &QToolButton::clicked, this,
                   &TWordSettingDialog::bbtnFontColorClick);
    connectHandler(pgcSetting, &QTabWidget::currentChanged, this,
                   &TWordSettingDialog::pgcSettingChange);
    // Frame edits only trigger a repaint here. The preview reads the frame from WorkRect when it
    // paints.
    framePage->OnChange = [this] { repaintPreview(); };
    // The sender and the clip rectangle are ignored, and the whole copy is drawn.
    pnlPreview->OnPaint = [this](QObject*, QPainter& canvas, const QRect&) {
        pnlPreviewPaint(canvas);
    };
}

void TWordSettingDialog::setUpEnterKeys() {
    // These widgets get the shared Enter handling. The three targets set further down send focus
    // to a chosen widget instead.
    QList<QWidget*> moving{lbFonts,
                           ckbBold,
                           cbxFSize,
                           edVHRatio,
                           ckbWrap,
                           ckbLineSpace,
                           cbxLineSpace,
                           framePage->cbxLineCount,
                           framePage->cbxCorner,
                           framePage->ckbFrame,
                           rbVertical,
                           rbHorizontal};
    for (QRadioButton* button : horizontalButtons() + verticalButtons())
        moving << button;
    moveFocusOnEnter(moving);
    // The target is worked out when the key is pressed, so Enter lands on whichever direction
    // button is checked at that moment.
    const auto checkedDirection = [this]() -> QWidget* {
        return rbVertical->isChecked() ? rbVertical : rbHorizontal;
    };
    focusOnEnter(ckbItalic, checkedDirection);
    focusOnEnter(framePage->ckbBack, checkedDirection);
    focusOnEnter(framePage->cbxLineWidth, [this]() -> QWidget* { return framePage->ckbBack; });
}

void TWordSettingDialog::LoadFrame(const TWordRect& text) {
    // The object passed in is only read. All further edits go to the copy.
    WorkRect->Assign(text);
    // This places the copy fitted and centred in the square preview client area, changing only the
    // copy's rectangle.
    placeInPreview(*WorkRect, QSize(PreviewClientSide, PreviewClientSide));
    {
        // While the guard lives, handlers raised by these setters return before writing to
        // WorkRect. Caption painting and the combo's enabled state still update.
        const LoadingGuard loading(loading_);
        cbxFSize->setCurrentIndex(WorkRect->GetFontSizeIndex());
        udVHRatio->SetPosition(WorkRect->GetWidthRatio());
        (WorkRect->GetHorizontal() ? rbHorizontal : rbVertical)->setChecked(true);
        const std::int32_t alignment = WorkRect->GetAlignment();
        // The alignment packs vertical * 3 + horizontal. For example, 5 gives 5 % 3 = 2 (left) and
        // 5 / 3 = 1 (centre). Parts out of range, such as from a negative value or from 9 and
        // above, fall back to right and top.
        horizontalButtons().value(alignment % 3, rbRight)->setChecked(true);
        verticalButtons().value(alignment / 3, rbTop)->setChecked(true);
        const std::uint8_t lineSpace = WorkRect->GetLineSpace();
        ckbLineSpace->setChecked(lineSpace > 0);
        // A line space of 3 checks the box and selects index 2. Values of 0 or above 5 select
        // index 0, and only 0 leaves the box unchecked.
        cbxLineSpace->setCurrentIndex(lineSpace > 0 && lineSpace <= 5 ? lineSpace - 1 : 0);
        // This is called directly because setChecked emits toggled only on a change. Either way,
        // the combo's enabled state and caption follow the box.
        ckbLineSpaceClick();
        ckbWrap->setChecked(WorkRect->GetWrap() != 0);
        paintCheckCaption(*ckbWrap);
    }
    // The frame page is loaded after the guard has ended. Any OnChange it raises only repaints.
    framePage->LoadFrame(WorkRect->GetFrame());
    repaintPreview();
}

void TWordSettingDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The font controls are filled from WorkRect, so they show the loaded object's font only if
    // LoadFrame ran before the dialog was shown.
    showFontControls();
    // This is called directly, since a restored tab 0 raises no currentChanged.
    pgcSettingChange();
    if (pgcSetting->currentIndex() == 0)
        lbFonts->setFocus();
    else if (pgcSetting->currentIndex() == 1)
        (rbLeft->isChecked()         ? rbLeft
         : rbHorzCenter->isChecked() ? rbHorzCenter
                                     : rbRight)
            ->setFocus();
    else
        framePage->ckbFrame->setFocus();
}

void TWordSettingDialog::showFontControls() {
    TFont font = WorkRect->GetFont();
    // An '@' prefix is removed from the face name and written back into WorkRect, so the copy and
    // the list both hold the name without it.
    if (font.Name().startsWith(QLatin1Char('@'))) {
        font.SetName(font.Name().mid(1));
        WorkRect->SetFont(font);
    }
    // Filling the list moves its current row. The guard keeps lbFontsClick from taking that row as
    // the user's choice.
    const LoadingGuard loading(loading_);
    fontControls_.show(font);
}

void TWordSettingDialog::lbFontsClick() {
    // Row -1 means no face is current, and the font is then left as it is.
    if (loading_.isLoading() || lbFonts->currentRow() < 0)
        return;
    TFont font = WorkRect->GetFont();
    // The chosen face goes into a copy of the current font, so settings that takeChosenFace does
    // not touch keep their values.
    fontControls_.takeChosenFace(font);
    WorkRect->SetFont(font);
    repaintPreview();
}

void TWordSettingDialog::ckbBoldClick() {
    // The style is read before the loading check; only writing it into the font is skipped while
    // loading.
    const TFontStyles style = fontControls_.checkedStyle();
    if (loading_.isLoading())
        return;
    TFont font = WorkRect->GetFont();
    font.SetStyle(style);
    WorkRect->SetFont(font);
    repaintPreview();
}

void TWordSettingDialog::cbxFSizeChange() {
    if (loading_.isLoading())
        return;
    // Index 0 is the automatic size, and the other indexes are font size indexes.
    WorkRect->SetFontSizeIndex(cbxFSize->currentIndex());
    repaintPreview();
}

void TWordSettingDialog::udVHRatioChange(int position) {
    WorkRect->SetWidthRatio(position);
    repaintPreview();
}

void TWordSettingDialog::rbVerticalClick(QRadioButton* button) {
    paintChosenOption(*button, {rbVertical, rbHorizontal});
    if (loading_.isLoading())
        return;
    const std::uint8_t horizontal = button == rbHorizontal ? 1 : 0;
    // A click on the direction already in force changes nothing.
    if (WorkRect->GetHorizontal() == horizontal)
        return;
    WorkRect->SetHorizontal(horizontal);
    // The box turns with the text. For example, 100 wide by 40 high becomes 40 wide by 100 high
    // with the same top-left corner.
    WorkRect->SetRect(TWordSettingDialogRules::Transposed(WorkRect->GetRect()));
    repaintPreview();
}

void TWordSettingDialog::rbHorizontalAlignClick(QRadioButton* button) {
    const QList<QRadioButton*> group = horizontalButtons();
    paintChosenOption(*button, {group.begin(), group.end()});
    if (loading_.isLoading())
        return;
    // Only the horizontal part is replaced. Alignment 4 (centre, centre) with rbLeft (index 2)
    // becomes 2 + 1 * 3 = 5.
    WorkRect->SetAlignment(TWordSettingDialogRules::WithHorizontal(
        WorkRect->GetAlignment(), static_cast<int>(group.indexOf(button))));
    repaintPreview();
}

void TWordSettingDialog::rbVerticalAlignClick(QRadioButton* button) {
    const QList<QRadioButton*> group = verticalButtons();
    paintChosenOption(*button, {group.begin(), group.end()});
    if (loading_.isLoading())
        return;
    // Only the vertical part is replaced. Alignment 4 with rbBottom (index 2) becomes 2 * 3 + 1 =
    // 7.
    WorkRect->SetAlignment(TWordSettingDialogRules::WithVertical(
        WorkRect->GetAlignment(), static_cast<int>(group.indexOf(button))));
    repaintPreview();
}

void TWordSettingDialog::ckbLineSpaceClick() {
    paintCheckCaption(*ckbLineSpace);
    // The combo can be used only while a spacing is specified.
    cbxLineSpace->setEnabled(ckbLineSpace->isChecked());
    if (loading_.isLoading())
        return;
    // Unchecking stores 0 but keeps the combo's index, so checking the box again brings back the
    // earlier choice.
    WorkRect->SetLineSpace(TWordSettingDialogRules::LineSpaceOf(ckbLineSpace->isChecked(),
                                                                cbxLineSpace->currentIndex()));
    repaintPreview();
}

void TWordSettingDialog::cbxLineSpaceChange() {
    if (loading_.isLoading())
        return;
    // The combo is enabled only while the box is checked, so its value is taken as specified.
    WorkRect->SetLineSpace(
        TWordSettingDialogRules::LineSpaceOf(true, cbxLineSpace->currentIndex()));
    repaintPreview();
}

void TWordSettingDialog::ckbWrapClick() {
    paintCheckCaption(*ckbWrap);
    if (loading_.isLoading())
        return;
    WorkRect->SetWrap(ckbWrap->isChecked() ? 1 : 0);
    repaintPreview();
}

void TWordSettingDialog::bbtnFontColorClick() {
    const std::optional<COLORREF> chosen =
        chooseColorKeepingCustom(this, panelColor(*pnlFontColor));
    if (!chosen)
        return;
    showPanelColor(*pnlFontColor, *chosen);
    TFont font = WorkRect->GetFont();
    font.SetColor(*chosen);
    WorkRect->SetFont(font);
    repaintPreview();
}

void TWordSettingDialog::pgcSettingChange() {
    setHelpContext(*this, pgcSetting->currentIndex() == FramePageIndex ? FrameHelpContext
                                                                       : FontHelpContext);
}

void TWordSettingDialog::pnlPreviewPaint(QPainter& canvas) {
    // Drawn at offset 0, 0, since LoadFrame has already placed the copy in preview coordinates.
    WorkRect->Draw(canvas, 0, 0);
    const TRectFrame& frame = WorkRect->GetFrame();
    // With neither border nor fill, the text's box would not be visible, so an outline marks its
    // screen rectangle.
    if (!frame.GetBorder() && !frame.GetFill())
        drawPreviewOutline(canvas, WorkRect->GetScreenRect());
}

void TWordSettingDialog::repaintPreview() {
    // update schedules a paint instead of painting at once, so several changes in a row can be
    // drawn together.
    pnlPreview->update();
}
