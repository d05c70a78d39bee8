/*
 * Builds and runs the figure settings dialog. Two tab pages of controls edit WorkRect, a working
 * TFigureRect, and every change ends in repaintPreview, which schedules the preview panel to draw
 * the copy through pnlPreviewPaint. LoadFrame copies a figure in and pushes its values into the
 * controls while loading_ is held, so the handlers that check it do not write those values back.
 * The choices that need no widgets come from TFigureSettingDialogRules, and each control's enabled
 * state follows its checkbox through ckbFrameClick and showBackEnabling.
 */
#include "printdialogs/objectdialogs/figure_setting_dialog.h"

#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/input_face.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/paint_panel.h"
#include "common/controls/radio_group.h"
#include "common/controls/up_down_edit.h"
#include "layoutobjects/objects/figure_rect.h"
#include "printdialogs/objectdialogs/colour_choice.h"
#include "printdialogs/objectdialogs/enter_target.h"
#include "printdialogs/objectdialogs/figure_setting_dialog_rules.h"
#include "printdialogs/objectdialogs/object_dialog_layout.h"
#include "printdialogs/objectdialogs/preview_fitting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The topic is set again on every show and every tab switch, not only once in the constructor.
constexpr HelpTopic FigureSettingDialogHelpContext = HelpTopic::FigureSetting;
// There is one grid row per line pattern, and the row index is the line type written to WorkRect.
// LoadFrame shows any stored type of 5 or more as row 0.
constexpr int LineTypeCount = 5;

// The line-type grid's cells: the selected one light blue with a dotted outline, each with a
// black sample line in its pattern.
class LineTypeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The background is filled first, then the dotted selection outline, then the sample line, so
    // the line lies over both. save and restore keep these pen changes from reaching whatever
    // paints after the cell.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        const QRect cell = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(cell,
                          selected ? QColor(191, 222, 255) : option.palette.color(QPalette::Base));
        if (selected) {
            painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
            // Shrinking by one pixel keeps the 1-pixel outline's right and bottom edges inside the
            // cell; without it they fall on the neighbouring cell.
            painter->drawRect(cell.adjusted(0, 0, -1, -1));
        }
        const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                       Qt::DashDotDotLine};
        // Row r draws styles[r % 5], so row 0 is solid and row 3 is dash-dot. Flat caps stop the
        // 2-pixel line from running past its 4-pixel insets.
        QPen sample(Qt::black, 2, styles[index.row() % LineTypeCount], Qt::FlatCap);
        painter->setPen(sample);
        const int y = cell.center().y();
        painter->drawLine(cell.left() + 4, y, cell.right() - 4, y);
        painter->restore();
    }
};

// Builds a one-column, five-row table with no headers and no editing. Each row must get an item,
// because setCurrentCell in LoadFrame and the selection signal need a cell to select.
QTableWidget* makeLineTypeGrid(QWidget* parent) {
    auto* grid = named<QTableWidget>("dgLineType", parent, LineTypeCount, 1);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setItemDelegate(new LineTypeDelegate(grid));
    for (int row = 0; row < LineTypeCount; ++row) {
        grid->setItem(row, 0, new QTableWidgetItem);
        grid->setRowHeight(row, 18);
    }
    // The size is fixed so all rows show without scrolling: with 18-pixel rows and a 1-pixel frame
    // the height is 5 × 18 + 2 = 92.
    grid->setFixedSize(120, LineTypeCount * 18 + 2 * grid->frameWidth());
    return grid;
}

// The up-down control gets the name upDown and its inner edit gets the name edit, so both can be
// found by name. Characters caps what can be typed: 3 digits for the angle's 0 to 359, and 4 for
// the line width.
TUpDownEdit* makeNumberEdit(const char* upDown, const char* edit, QWidget* parent, int minimum,
                            int maximum, int characters) {
    auto* control = named<TUpDownEdit>(upDown, parent);
    control->SetRange(minimum, maximum);
    control->SetMaxLength(characters);
    control->edit()->setObjectName(QString::fromLatin1(edit));
    control->edit()->setFixedWidth(44);
    return control;
}

} // namespace

TFigureSettingDialog::TFigureSettingDialog(QWidget* owner)
    : QDialog(owner), WorkRect(std::make_unique<TFigureRect>()),
      pageMemory_(programSettingsFile(), "DESIGN", "FigureSet") {
    setWindowTitle(QStringLiteral("図形の設定"));
    setHelpContext(*this, FigureSettingDialogHelpContext);
    pgcSetting = named<QTabWidget>("pgcSetting", this);
    pgcSetting->addTab(buildFigurePage(), QStringLiteral("図形"));
    pgcSetting->addTab(buildColorPage(), QStringLiteral("色・設定"));

    // layOutObjectDialog places the tab widget and returns the preview and the OK and Cancel
    // buttons. These members stay unset until here, so connectHandlers and setUpEnterKeys must run
    // after it.
    const ObjectDialogParts parts = layOutObjectDialog(*this, pgcSetting);
    pnlPreview = parts.pnlPreview;
    btnOK = parts.btnOK;
    btnCancel = parts.btnCancel;

    connectHandlers();
    setUpEnterKeys();
    // The saved tab index is read with the tab count. It is applied after the handlers are
    // connected, so the currentChanged handler registers the help topic for that page.
    pgcSetting->setCurrentIndex(pageMemory_.load(pgcSetting->count()));
}

// Stores the tab shown at close, which the next dialog's constructor reads back.
TFigureSettingDialog::~TFigureSettingDialog() {
    pageMemory_.store(pgcSetting->currentIndex());
}

// Page 0 holds the kind list and three group boxes. cbxFigureKindChange shows only the box for the
// chosen kind, and none for the other kinds.
QWidget* TFigureSettingDialog::buildFigurePage() {
    auto* page = new QWidget;
    cbxFigureKind = named<QComboBox>("cbxFigureKind", page);
    cbxFigureKind->addItems(TFigureSettingDialogRules::KindCaptions());

    pnlLine = named<QGroupBox>("pnlLine", page, QStringLiteral("線の方向"));
    ckbHorizontal = named<QCheckBox>("ckbHorizontal", pnlLine, QStringLiteral("水平線"));
    ckbVertical = named<QCheckBox>("ckbVertical", pnlLine, QStringLiteral("垂直線"));
    ckbDiagonal_L =
        named<QCheckBox>("ckbDiagonal_L", pnlLine, QStringLiteral("対角線： 左上から右下"));
    ckbDiagonal_R =
        named<QCheckBox>("ckbDiagonal_R", pnlLine, QStringLiteral("対角線： 右上から左下"));
    auto* lineBoxes = new QVBoxLayout(pnlLine);
    for (QCheckBox* box : {ckbHorizontal, ckbVertical, ckbDiagonal_L, ckbDiagonal_R})
        lineBoxes->addWidget(box);

    pnlRoundRect = named<QGroupBox>("pnlRoundRect", page, QStringLiteral("角の半径"));
    cbxDiameterV = named<QComboBox>("cbxDiameterV", pnlRoundRect);
    cbxDiameterH = named<QComboBox>("cbxDiameterH", pnlRoundRect);
    // Both axes use the same three captions, indexes 0 to 2, which is the range LoadFrame accepts
    // from GetDiameter.
    cbxDiameterV->addItems(TFigureSettingDialogRules::CornerCaptions());
    cbxDiameterH->addItems(TFigureSettingDialogRules::CornerCaptions());
    auto* corners = new QGridLayout(pnlRoundRect);
    corners->addWidget(new QLabel(QStringLiteral("縦方向："), pnlRoundRect), 0, 0);
    corners->addWidget(cbxDiameterV, 0, 1);
    corners->addWidget(new QLabel(QStringLiteral("横方向："), pnlRoundRect), 1, 0);
    corners->addWidget(cbxDiameterH, 1, 1);

    pnlSector = named<QGroupBox>("pnlSector", page, QStringLiteral("頂点の方向"));
    rbBottomRight = named<QRadioButton>("rbBottomRight", pnlSector, QStringLiteral("右下"));
    rbBottomLeft = named<QRadioButton>("rbBottomLeft", pnlSector, QStringLiteral("左下"));
    rbTopRight = named<QRadioButton>("rbTopRight", pnlSector, QStringLiteral("右上"));
    rbTopLeft = named<QRadioButton>("rbTopLeft", pnlSector, QStringLiteral("左上"));
    // The group and the tags follow sectorButtons' order, while the grid below places the top pair
    // first.
    makeRadioGroup(this, sectorButtons());
    auto* sectors = new QGridLayout(pnlSector);
    sectors->addWidget(rbTopLeft, 0, 0);
    sectors->addWidget(rbTopRight, 0, 1);
    sectors->addWidget(rbBottomLeft, 1, 0);
    sectors->addWidget(rbBottomRight, 1, 1);

    auto* kind = new QHBoxLayout;
    kind->addWidget(new QLabel(QStringLiteral("種類："), page));
    kind->addWidget(cbxFigureKind);
    kind->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(kind);
    layout->addWidget(pnlLine);
    layout->addWidget(pnlRoundRect);
    layout->addWidget(pnlSector);
    layout->addStretch();
    return page;
}

// Page 1 holds the background section and the frame section. Both checkboxes start checked, and
// their dependent controls are enabled or disabled by showBackEnabling and ckbFrameClick.
QWidget* TFigureSettingDialog::buildColorPage() {
    auto* page = new QWidget;
    ckbBack = named<QCheckBox>("ckbBack", page, QStringLiteral("背景"));
    ckbBack->setChecked(true);
    rbFilled = named<QRadioButton>("rbFilled", page, QStringLiteral("単色"));
    rbGradation = named<QRadioButton>("rbGradation", page, QStringLiteral("グラデーション"));
    makeRadioGroup(this, {rbFilled, rbGradation});
    lblColor1 = named<QLabel>("lblColor1", page, QStringLiteral("色１："));
    pnlColor1 = makeColorPanel("pnlColor1", page);
    bbtnColorDlg1 = makeColorButton("bbtnColorDlg1", page);
    lblColor2 = named<QLabel>("lblColor2", page, QStringLiteral("色２："));
    pnlColor2 = makeColorPanel("pnlColor2", page);
    bbtnColorDlg2 = makeColorButton("bbtnColorDlg2", page);
    lblAngle = named<QLabel>("lblAngle", page, QStringLiteral("角度："));
    udAngle = makeNumberEdit("udAngle", "edAngle", page, 0, TFigureSettingDialogRules::MaxAngle, 3);
    // The inner edit is kept on its own because the Enter-key wiring and setInputEnabled work on
    // the edit itself.
    edAngle = udAngle->edit();

    ckbFrame = named<QCheckBox>("ckbFrame", page, QStringLiteral("枠線"));
    ckbFrame->setChecked(true);
    lblLineType = named<QLabel>("lblLineType", page, QStringLiteral("種類："));
    dgLineType = makeLineTypeGrid(page);
    lblLineWidth = named<QLabel>("lblLineWidth", page, QStringLiteral("太さ："));
    udLineWidth =
        makeNumberEdit("udLineWidth", "edLineWidth", page, TFigureSettingDialogRules::MinLineWidth,
                       TFigureSettingDialogRules::MaxLineWidth, 4);
    edLineWidth = udLineWidth->edit();
    lblFrameColor = named<QLabel>("lblFrameColor", page, QStringLiteral("色："));
    pnlFrameColor = makeColorPanel("pnlFrameColor", page);
    bbtnFrameColor = makeColorButton("bbtnFrameColor", page);

    // Column 0 is a 16-pixel indent under the two checkboxes, which span the full width. Column 4
    // and row 9 take the spare space, so the controls stay packed at the top left.
    auto* grid = new QGridLayout(page);
    grid->addWidget(ckbBack, 0, 0, 1, 4);
    grid->addWidget(rbFilled, 1, 1);
    grid->addWidget(rbGradation, 1, 2, 1, 2);
    grid->addWidget(lblColor1, 2, 1);
    grid->addWidget(pnlColor1, 2, 2);
    grid->addWidget(bbtnColorDlg1, 2, 3, Qt::AlignLeft);
    grid->addWidget(lblColor2, 3, 1);
    grid->addWidget(pnlColor2, 3, 2);
    grid->addWidget(bbtnColorDlg2, 3, 3, Qt::AlignLeft);
    grid->addWidget(lblAngle, 4, 1);
    grid->addWidget(udAngle, 4, 2, Qt::AlignLeft);
    grid->addWidget(ckbFrame, 5, 0, 1, 4);
    grid->addWidget(lblLineType, 6, 1, Qt::AlignTop);
    grid->addWidget(dgLineType, 6, 2, 1, 2);
    grid->addWidget(lblLineWidth, 7, 1);
    auto* width = new QHBoxLayout;
    width->addWidget(udLineWidth);
    width->addWidget(new QLabel(QStringLiteral("(ピクセル)"), page));
    width->addStretch();
    grid->addLayout(width, 7, 2, 1, 2);
    grid->addWidget(lblFrameColor, 8, 1);
    grid->addWidget(pnlFrameColor, 8, 2);
    grid->addWidget(bbtnFrameColor, 8, 3, Qt::AlignLeft);
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(9, 1);
    return page;
}

// In tag order: the tag of a button is the sector direction.
QList<QRadioButton*> TFigureSettingDialog::sectorButtons() const {
    return {rbBottomRight, rbBottomLeft, rbTopRight, rbTopLeft};
}

// Each checkbox lambda carries its bit number, from 0 for ckbHorizontal to 3 for ckbDiagonal_R.
// The diameter lambdas map cbxDiameterH to axis 0 and cbxDiameterV to axis 1, the same axes
// LoadFrame reads.
void TFigureSettingDialog::connectHandlers() {
    connectHandler(cbxFigureKind, &QComboBox::currentIndexChanged, this,
                   &TFigureSettingDialog::cbxFigureKindChange);
    const QCheckBox* boxes[] = {ckbHorizontal, ckbVertical, ckbDiagonal_L, ckbDiagonal_R};
    for (int tag = 0; tag < 4; ++tag) {
        auto* box = const_cast<QCheckBox*>(boxes[tag]);
        connectHandler(box, &QCheckBox::toggled, this,
                       [this, box, tag] { ckbHorizontalClick(box, tag); });
    }
    connectHandler(cbxDiameterH, &QComboBox::currentIndexChanged, this,
                   [this](int index) { cbxDiameterChange(0, index); });
    connectHandler(cbxDiameterV, &QComboBox::currentIndexChanged, this,
                   [this](int index) { cbxDiameterChange(1, index); });
    for (QRadioButton* button : sectorButtons())
        connectHandler(button, &QRadioButton::clicked, this,
                       [this, button] { rbSectorClick(button); });
    connectHandler(ckbFrame, &QCheckBox::toggled, this, &TFigureSettingDialog::ckbFrameClick);
    connectHandler(dgLineType, &QTableWidget::itemSelectionChanged, this,
                   &TFigureSettingDialog::dgLineTypeClick);
    // The two up-down controls write WorkRect directly, without the loading check that several
    // other handlers have.
    connectHandler(udLineWidth, &TUpDownEdit::positionChanged, this, [this](int width) {
        WorkRect->SetLineWidth(width);
        repaintPreview();
    });
    connectHandler(udAngle, &TUpDownEdit::positionChanged, this, [this](int angle) {
        WorkRect->SetAngle(angle);
        repaintPreview();
    });
    connectHandler(ckbBack, &QCheckBox::toggled, this, &TFigureSettingDialog::ckbBackClick);
    // A switch makes both radio buttons emit toggled, one turning off and one turning on. Reacting
    // only to on makes rbFilledClick run once per switch.
    for (QRadioButton* button : {rbFilled, rbGradation})
        connectHandler(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                rbFilledClick();
        });
    connectHandler(bbtnColorDlg1, &QToolButton::clicked, this, [this] { bbtnColorDlgClick(0); });
    connectHandler(bbtnColorDlg2, &QToolButton::clicked, this, [this] { bbtnColorDlgClick(1); });
    connectHandler(bbtnFrameColor, &QToolButton::clicked, this,
                   &TFigureSettingDialog::bbtnFrameColorClick);
    connectHandler(pgcSetting, &QTabWidget::currentChanged, this,
                   [this] { setHelpContext(*this, FigureSettingDialogHelpContext); });
    // The preview panel paints through this callback. It is set here because pnlPreview exists
    // only after layOutObjectDialog.
    pnlPreview->OnPaint = [this](QObject*, QPainter& canvas, const QRect&) {
        pnlPreviewPaint(canvas);
    };
}

// Enter moves focus onward from the listed controls. The line-width edit, last in the frame
// section, sends focus back to ckbBack at the top of the page. The fill radio buttons send it to
// the angle edit only when gradation has enabled that edit, and otherwise to OK.
void TFigureSettingDialog::setUpEnterKeys() {
    QList<QWidget*> moving{cbxFigureKind, ckbHorizontal, ckbVertical,  ckbDiagonal_L,
                           ckbDiagonal_R, cbxDiameterV,  cbxDiameterH, ckbFrame,
                           dgLineType,    ckbBack,       edAngle};
    for (QRadioButton* button : sectorButtons())
        moving << button;
    moveFocusOnEnter(moving);
    focusOnEnter(edLineWidth, [this]() -> QWidget* { return ckbBack; });
    for (QRadioButton* button : {rbFilled, rbGradation})
        focusOnEnter(button, [this]() -> QWidget* {
            return edAngle->isEnabled() ? static_cast<QWidget*>(edAngle) : btnOK;
        });
}

// The figure is copied, so edits touch only WorkRect. The preview placement uses a square with
// PreviewClientSide on each side.
void TFigureSettingDialog::LoadFrame(const TFigureRect& figure) {
    WorkRect->Assign(figure);
    placeInPreview(*WorkRect, QSize(PreviewClientSide, PreviewClientSide));
    // From here to the end, the handlers that test loading_ skip writing to WorkRect. Values shown
    // in a changed form, such as an out-of-range line type displayed as row 0, therefore stay in
    // the copy as loaded.
    const LoadingGuard loading(loading_);
    cbxFigureKind->setCurrentIndex(WorkRect->GetFigureKind());
    // setCurrentIndex signals only when the index changes, so the explicit call makes the panels
    // and the frame box match the kind even when the kind was already shown. For lines it also
    // sets the frame on before GetFrame is read below.
    cbxFigureKindChange();
    const std::uint8_t mask = WorkRect->GetLineDirection();
    const QCheckBox* boxes[] = {ckbHorizontal, ckbVertical, ckbDiagonal_L, ckbDiagonal_R};
    for (int tag = 0; tag < 4; ++tag) {
        auto* box = const_cast<QCheckBox*>(boxes[tag]);
        // Bit tag of the mask checks box tag. For example, mask 5 (binary 101) checks
        // ckbHorizontal and ckbDiagonal_L.
        box->setChecked(mask & (1 << tag));
        // setChecked reaches ckbHorizontalClick only on a change, so the caption is also repainted
        // here.
        paintCheckCaption(*box);
    }
    // Only 0 to 2 name a caption. Any other stored diameter, such as 5, shows as index 0 while the
    // copy keeps 5.
    cbxDiameterH->setCurrentIndex(WorkRect->GetDiameter(0) < 3 ? WorkRect->GetDiameter(0) : 0);
    cbxDiameterV->setCurrentIndex(WorkRect->GetDiameter(1) < 3 ? WorkRect->GetDiameter(1) : 0);
    // A stored direction past 3 checks rbBottomRight, tag 0. paintChosenOption is called here
    // because setChecked does not emit clicked.
    QRadioButton* sector = sectorButtons().value(WorkRect->GetSectorDir(), rbBottomRight);
    sector->setChecked(true);
    paintChosenOption(*sector, {rbBottomRight, rbBottomLeft, rbTopRight, rbTopLeft});

    ckbFrame->setChecked(WorkRect->GetFrame() != 0);
    // Called directly because toggled comes only on a change. The call also sets the enabled state
    // of the frame controls to match.
    ckbFrameClick();
    dgLineType->setCurrentCell(
        WorkRect->GetLineType() < LineTypeCount ? WorkRect->GetLineType() : 0, 0);
    udLineWidth->SetPosition(WorkRect->GetLineWidth());
    showPanelColor(*pnlFrameColor, static_cast<COLORREF>(WorkRect->GetFrameColor()));

    const bool back = WorkRect->GetBack() != 0;
    ckbBack->setChecked(back);
    // With no background and a first colour of 0, the colour is replaced before it is shown.
    WorkRect->SetColor1(TFigureSettingDialogRules::OpeningColor1(back, WorkRect->GetColor1()));
    const bool gradation = WorkRect->GetGradation() != 0;
    (gradation ? rbGradation : rbFilled)->setChecked(true);
    WorkRect->SetColor2(TFigureSettingDialogRules::OpeningColor2(gradation, WorkRect->GetColor2()));
    paintChosenOption(*(gradation ? rbGradation : rbFilled), {rbFilled, rbGradation});
    paintCheckCaption(*ckbBack);
    // Called explicitly because an unchanged checkbox emits nothing, yet the enabled states must
    // still match the loaded values.
    showBackEnabling();
    udAngle->SetPosition(WorkRect->GetAngle());
    showPanelColor(*pnlColor1, static_cast<COLORREF>(WorkRect->GetColor1()));
    showPanelColor(*pnlColor2, static_cast<COLORREF>(WorkRect->GetColor2()));
    repaintPreview();
}

// The first focus depends on the tab restored in the constructor: the kind list on page 0,
// otherwise the frame box, or the line-type grid when the frame box is disabled for lines.
void TFigureSettingDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setHelpContext(*this, FigureSettingDialogHelpContext);
    if (pgcSetting->currentIndex() == 0)
        cbxFigureKind->setFocus();
    else if (ckbFrame->isEnabled())
        ckbFrame->setFocus();
    else
        dgLineType->setFocus();
}

// Not guarded by loading_, since LoadFrame calls it for its panel and frame effects. For lines,
// the frame is forced on, ckbFrameClick updates the frame controls and WorkRect, and the box is
// disabled. Other kinds re-enable the box and keep its state.
void TFigureSettingDialog::cbxFigureKindChange() {
    const int kind = cbxFigureKind->currentIndex();
    WorkRect->SetFigureKind(static_cast<std::uint8_t>(kind));
    pnlLine->setVisible(kind == FigureLines);
    pnlRoundRect->setVisible(kind == FigureRoundRect);
    pnlSector->setVisible(kind == FigureSector);
    if (kind == FigureLines) {
        ckbFrame->setChecked(true);
        ckbFrameClick();
        ckbFrame->setEnabled(false);
    } else {
        ckbFrame->setEnabled(true);
    }
    repaintPreview();
}

// The caption is repainted even during loading. Outside loading, the box's bit is set or cleared
// in the mask; for example, mask 1 with tag 1 checked gives 3.
void TFigureSettingDialog::ckbHorizontalClick(QCheckBox* box, int tag) {
    paintCheckCaption(*box);
    if (loading_.isLoading())
        return;
    WorkRect->SetLineDirection(TFigureSettingDialogRules::WithDirection(
        WorkRect->GetLineDirection(), tag, box->isChecked()));
    repaintPreview();
}

// index is -1 when a combo has no current item. In that case, and during loading, the diameter
// stays unchanged.
void TFigureSettingDialog::cbxDiameterChange(int axis, int index) {
    if (loading_.isLoading() || index < 0)
        return;
    WorkRect->SetDiameter(axis, static_cast<std::uint8_t>(index));
    repaintPreview();
}

// A repeated click on the chosen direction stops before repainting. After LoadFrame shows an
// out-of-range direction as rbBottomRight, the first click on it still writes tag 0.
void TFigureSettingDialog::rbSectorClick(QRadioButton* button) {
    const auto tag = static_cast<std::uint8_t>(sectorButtons().indexOf(button));
    if (tag == WorkRect->GetSectorDir())
        return;
    paintChosenOption(*button, {rbBottomRight, rbBottomLeft, rbTopRight, rbTopLeft});
    WorkRect->SetSectorDir(tag);
    repaintPreview();
}

// Enables or disables six controls and sets the input look of the edit and the grid. Not guarded
// by loading_: during LoadFrame it writes back the state just loaded, as 0 or 1.
void TFigureSettingDialog::ckbFrameClick() {
    const bool on = ckbFrame->isChecked();
    paintCheckCaption(*ckbFrame);
    for (QWidget* control : std::initializer_list<QWidget*>{
             dgLineType, udLineWidth, bbtnFrameColor, lblLineType, lblLineWidth, lblFrameColor})
        control->setEnabled(on);
    setInputEnabled(*edLineWidth, on);
    setInputEnabled(*dgLineType, on);
    WorkRect->SetFrame(on ? 1 : 0);
    repaintPreview();
}

// currentRow is -1 when there is no current cell. The row written is the line type whose pattern
// the delegate draws in that row.
void TFigureSettingDialog::dgLineTypeClick() {
    if (loading_.isLoading() || dgLineType->currentRow() < 0)
        return;
    WorkRect->SetLineType(static_cast<std::uint8_t>(dgLineType->currentRow()));
    repaintPreview();
}

// The caption and the enabled states always follow the box; only the stored flag is skipped while
// loading.
void TFigureSettingDialog::ckbBackClick() {
    paintCheckCaption(*ckbBack);
    if (!loading_.isLoading())
        WorkRect->SetBack(ckbBack->isChecked() ? 1 : 0);
    showBackEnabling();
    repaintPreview();
}

// The caption highlight goes to whichever button is now checked.
void TFigureSettingDialog::rbFilledClick() {
    paintChosenOption(*(rbGradation->isChecked() ? rbGradation : rbFilled),
                      {rbFilled, rbGradation});
    if (!loading_.isLoading())
        WorkRect->SetGradation(rbGradation->isChecked() ? 1 : 0);
    showBackEnabling();
    repaintPreview();
}

// The fill choice and the first colour need only the background; the second colour and the angle
// need both background and gradation. For example, with the background off and gradation checked,
// both groups are disabled, and turning the background on re-enables the gradation controls
// without another click.
void TFigureSettingDialog::showBackEnabling() {
    const bool back = ckbBack->isChecked();
    const bool gradation = back && rbGradation->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{rbFilled, rbGradation, bbtnColorDlg1, lblColor1})
        control->setEnabled(back);
    for (QWidget* control :
         std::initializer_list<QWidget*>{bbtnColorDlg2, udAngle, lblColor2, lblAngle})
        control->setEnabled(gradation);
    setInputEnabled(*edAngle, gradation);
}

// Tag 0 edits the first colour and tag 1 the second. A cancelled chooser returns no value and
// leaves both the panel and the copy unchanged. The chooser opens on the panel's colour.
void TFigureSettingDialog::bbtnColorDlgClick(int tag) {
    TPaintPanel& panel = tag == 0 ? *pnlColor1 : *pnlColor2;
    const std::optional<COLORREF> chosen = chooseColorPlain(this, panelColor(panel));
    if (!chosen)
        return;
    showPanelColor(panel, *chosen);
    if (tag == 0)
        WorkRect->SetColor1(static_cast<std::int32_t>(*chosen));
    else
        WorkRect->SetColor2(static_cast<std::int32_t>(*chosen));
    repaintPreview();
}

// Unlike the fill colours, the frame colour chooser opens on the copy's stored colour rather than
// on the panel's.
void TFigureSettingDialog::bbtnFrameColorClick() {
    const std::optional<COLORREF> chosen =
        chooseColorKeepingCustom(this, static_cast<COLORREF>(WorkRect->GetFrameColor()));
    if (!chosen)
        return;
    showPanelColor(*pnlFrameColor, *chosen);
    WorkRect->SetFrameColor(static_cast<std::int32_t>(*chosen));
    repaintPreview();
}

// The figure is drawn at offset 0,0 of the panel. The outline is added whenever PreviewOutline
// allows it: a rectangle with a frame gets none, while a circle always gets one.
void TFigureSettingDialog::pnlPreviewPaint(QPainter& canvas) {
    WorkRect->Draw(canvas, 0, 0);
    if (TFigureSettingDialogRules::PreviewOutline(
            WorkRect->GetFigureKind(), WorkRect->GetFrame() != 0, WorkRect->GetBack() != 0))
        drawPreviewOutline(canvas, WorkRect->GetScreenRect());
}

// update only schedules a repaint, so several changes in one handler produce a single paint.
void TFigureSettingDialog::repaintPreview() {
    pnlPreview->update();
}
