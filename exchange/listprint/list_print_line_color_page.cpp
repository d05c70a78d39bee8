/*
 * Builds and drives the page that sets a table print's rules and background colours: a grid of
 * rule-position buttons, a line-type list with a live sample, an up-down edit for the horizontal
 * rule interval, a header colour swatch, and a row-colour list whose entries can be added, deleted
 * and reordered by dragging. Load copies a TListPrintLayout into the rule state rules_, the colour
 * list colors_ and the header fields, and CollectInto writes them back. Each edit changes that
 * state first and then calls a show* method to redraw the controls from it. Most edits emit
 * changed(false); a rule-button click passes on the flag returned by the rule state's press
 * method.
 */
#include "exchange/listprint/list_print_line_color_page.h"

#include "common/app/color_dialog.h"
#include "common/app/handler_connector.h"
#include "common/app/program_state.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/input_face.h"
#include "common/controls/named_component.h"
#include "common/controls/paint_panel.h"
#include "common/controls/resource_glyphs.h"
#include "common/controls/up_down_edit.h"
#include "exchange/listprint/list_print_rule_drawing.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// edtInterval accepts 1 to MaxInterval, and IntervalLength caps the typed characters at two,
// enough for any value up to 20.
constexpr int MaxInterval = 20;
constexpr int IntervalLength = 2;
constexpr int IntervalEditWidth = 56;
// Set as each row's size hint in showRowColors, so every colour row has the same fixed height.
constexpr int ColorRowHeight = 18;

// Made without a parent; the layouts built in buildControls reparent each button into the page.
QToolButton* glyphButton(const char* name, const char* glyph, const char* caption = "") {
    auto* button = named<QToolButton>(name, nullptr);
    setGlyphAndCaption(*button, QString::fromLatin1(glyph), QString::fromUtf8(caption));
    return button;
}

struct PositionButton {
    const char* name;
    const char* glyph;
};
// Indexed in the order that rules_.PressPosition and IsOn use. buildControls puts entry i at row i
// / 3 and column i % 3, so the first three entries fill grid row 0, the last three fill row 1, and
// the none, outer and inner buttons take row 2.
constexpr PositionButton PositionButtons[RuleCount] = {
    {"sbtnTop", "LINETOP"},   {"sbtnHorzCenter", "LINEHORZCENTER"}, {"sbtnBottom", "LINEBOTTOM"},
    {"sbtnLeft", "LINELEFT"}, {"sbtnVertCenter", "LINEVERTCENTER"}, {"sbtnRight", "LINERIGHT"},
};

} // namespace

TListPrintLineColorPage::TListPrintLineColorPage(QWidget* parent)
    : QWidget(parent), sbtnNone(glyphButton("sbtnNone", "LINENONE", "なし")),
      sbtnOuter(glyphButton("sbtnOuter", "LINEOUTER", "外枠")),
      sbtnInner(glyphButton("sbtnInner", "LINEINNER", "内側")),
      dgLineType(named<QListWidget>("dgLineType", nullptr)),
      pnlLinePreview(named<TPaintPanel>("pnlLinePreview", nullptr)),
      edtInterval(named<TUpDownEdit>("edtInterval", nullptr)),
      pnlHeaderColor(named<TPaintPanel>("pnlHeaderColor", nullptr)),
      bbtnHeaderColor(glyphButton("bbtnHeaderColor", "COLORSET")),
      bbtnClearHeaderColor(glyphButton("bbtnClearHeaderColor", "COLORDELETE")),
      lbxColor(named<QListWidget>("lbxColor", nullptr)),
      bbtnDataColor(glyphButton("bbtnDataColor", "COLORSET")),
      bbtnDeleteDataColor(glyphButton("bbtnDeleteDataColor", "COLORDELETE")),
      rules_(TListPrintLayout{}), colors_({}) {
    // The position buttons are checkable so that showRules can show, through the checked state,
    // whether each rule is on.
    for (int i = 0; i < RuleCount; ++i) {
        sbtnPosition[static_cast<std::size_t>(i)] =
            glyphButton(PositionButtons[i].name, PositionButtons[i].glyph);
        sbtnPosition[static_cast<std::size_t>(i)]->setCheckable(true);
    }
    buildControls();
    connectHandlers();
}

void TListPrintLineColorPage::buildControls() {
    // The items stay textless because TRuleTypeDelegate draws each row, and a row's index is its
    // line type.
    for (int type = 0; type < RuleTypeCount; ++type)
        dgLineType->addItem(QString());
    dgLineType->setItemDelegate(new TRuleTypeDelegate(dgLineType));
    dgLineType->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dgLineType->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setInputMethodOff(*dgLineType);
    // The list is sized to show every type without scrolling: each row is the font height plus 4,
    // plus 4 more for the frame, so a 12-pixel font gives 16 pixels a row.
    dgLineType->setFixedHeight(RuleTypeCount * (fontMetrics().height() + 4) + 4);
    pnlLinePreview->SetColor(Qt::white);
    pnlLinePreview->SetBevelOuter(TPanelBevel::bvLowered);
    pnlLinePreview->setMinimumSize(96, 96);
    // The sample draws from rules_ on every paint, which is why showRules only has to call
    // update() after a change.
    pnlLinePreview->OnPaint = [this](QObject*, QPainter& canvas, const QRect& rect) {
        DrawRulePreview(canvas, rect, rules_);
    };
    edtInterval->SetRange(1, MaxInterval);
    edtInterval->SetMaxLength(IntervalLength);
    edtInterval->SetOutOfRange(UpDownValue::OutOfRange::Refuse);
    edtInterval->setFixedWidth(IntervalEditWidth);
    pnlHeaderColor->SetBevelOuter(TPanelBevel::bvLowered);
    pnlHeaderColor->setMinimumSize(64, 22);
    lbxColor->setItemDelegate(new TRowColorDelegate(lbxColor));
    // The viewport filter sees the mouse presses and releases that drive dragColor, and the list
    // filter sees the Enter key.
    lbxColor->viewport()->installEventFilter(this);
    lbxColor->installEventFilter(this);

    auto* buttons = new QGridLayout;
    for (int i = 0; i < RuleCount; ++i)
        buttons->addWidget(sbtnPosition[static_cast<std::size_t>(i)], i / 3, i % 3);
    buttons->addWidget(sbtnNone, 2, 0);
    buttons->addWidget(sbtnOuter, 2, 1);
    buttons->addWidget(sbtnInner, 2, 2);
    auto* rules = new QGroupBox(QString::fromUtf8("罫線"));
    auto* rulesGrid = new QGridLayout(rules);
    rulesGrid->addLayout(buttons, 0, 0);
    rulesGrid->addWidget(pnlLinePreview, 0, 1);
    rulesGrid->addWidget(dgLineType, 0, 2);
    auto* interval = new QHBoxLayout;
    interval->addWidget(new QLabel(QString::fromUtf8("水平線の間隔：")));
    interval->addWidget(edtInterval);
    interval->addWidget(new QLabel(QString::fromUtf8("行おき")));
    interval->addStretch();
    rulesGrid->addLayout(interval, 1, 0, 1, 3);

    auto* colors = new QGroupBox(QString::fromUtf8("背景色"));
    auto* colorsGrid = new QGridLayout(colors);
    colorsGrid->addWidget(new QLabel(QString::fromUtf8("項目名：")), 0, 0);
    colorsGrid->addWidget(pnlHeaderColor, 0, 1);
    colorsGrid->addWidget(bbtnHeaderColor, 0, 2);
    colorsGrid->addWidget(bbtnClearHeaderColor, 0, 3);
    colorsGrid->addWidget(new QLabel(QString::fromUtf8("データ：")), 1, 0, Qt::AlignTop);
    colorsGrid->addWidget(lbxColor, 1, 1, 2, 1);
    colorsGrid->addWidget(bbtnDataColor, 1, 2, Qt::AlignTop);
    colorsGrid->addWidget(bbtnDeleteDataColor, 1, 3, Qt::AlignTop);
    colorsGrid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rules);
    layout->addWidget(colors, 1);
}

void TListPrintLineColorPage::connectHandlers() {
    for (QToolButton* button : sbtnPosition)
        connectHandler(button, &QToolButton::clicked, this,
                       [this, button] { sbtnLineClick(button); });
    for (QToolButton* button : {sbtnNone, sbtnOuter, sbtnInner})
        connectHandler(button, &QToolButton::clicked, this,
                       [this, button] { sbtnLineClick(button); });
    connectHandler(dgLineType, &QListWidget::currentRowChanged, this,
                   [this](int row) { rules_.SelectType(row); });
    connectHandler(edtInterval, &TUpDownEdit::positionChanged, this,
                   [this] { emit changed(false); });
    // When the edit's own Enter handling has not moved focus, focus goes to the colour list.
    connectHandler(edtInterval, &TUpDownEdit::enterPressed, this, [this](bool moved) {
        if (!moved)
            lbxColor->setFocus();
    });
    connectHandler(bbtnHeaderColor, &QToolButton::clicked, this,
                   &TListPrintLineColorPage::bbtnHeaderColorClick);
    connectHandler(bbtnClearHeaderColor, &QToolButton::clicked, this,
                   &TListPrintLineColorPage::bbtnClearHeaderColorClick);
    connectHandler(bbtnDataColor, &QToolButton::clicked, this,
                   &TListPrintLineColorPage::bbtnDataColorClick);
    connectHandler(bbtnDeleteDataColor, &QToolButton::clicked, this,
                   &TListPrintLineColorPage::bbtnDeleteDataColorClick);
}

// The state is replaced before any show* call, because those methods read only the members. The
// first row colour is selected, or no row when the list is empty.
void TListPrintLineColorPage::Load(const TListPrintLayout& Layout) {
    rules_ = TListPrintRuleState(Layout);
    colors_ = TRowColorList(Layout.Color);
    headerColor_ = Layout.HeaderColor;
    headerColorExists_ = Layout.HeaderColorExists;
    edtInterval->SetPosition(Layout.HorzInterval);
    showRules();
    showHeaderColor();
    showRowColors(colors_.Colors().empty() ? -1 : 0);
}

void TListPrintLineColorPage::CollectInto(TListPrintLayout& Layout) const {
    rules_.ApplyTo(Layout);
    // Because the edit refuses values outside 1 to 20, the cast to std::int16_t keeps the value
    // unchanged.
    Layout.HorzInterval = static_cast<std::int16_t>(edtInterval->Position());
    Layout.HeaderColor = headerColor_;
    Layout.HeaderColorExists = headerColorExists_;
    Layout.Color = colors_.Colors();
}

// A position button is identified by its index in sbtnPosition. The other buttons are compared one
// by one. An unknown button changes nothing, but it still triggers a redraw and changed(false).
void TListPrintLineColorPage::sbtnLineClick(QToolButton* Button) {
    const auto position = std::find(sbtnPosition.begin(), sbtnPosition.end(), Button);
    bool topOrBottom = false;
    if (position != sbtnPosition.end())
        topOrBottom = rules_.PressPosition(static_cast<int>(position - sbtnPosition.begin()));
    else if (Button == sbtnNone)
        topOrBottom = rules_.PressNone();
    else if (Button == sbtnOuter)
        topOrBottom = rules_.PressOuter();
    else if (Button == sbtnInner)
        topOrBottom = rules_.PressInner();
    showRules();
    emit changed(topOrBottom);
}

void TListPrintLineColorPage::showRules() {
    for (int i = 0; i < RuleCount; ++i)
        sbtnPosition[static_cast<std::size_t>(i)]->setChecked(rules_.IsOn(i));
    // Blocking the list's signals keeps setCurrentRow from firing currentRowChanged, which would
    // otherwise call SelectType again.
    const QSignalBlocker blocker(dgLineType);
    dgLineType->setCurrentRow(rules_.SelectedType());
    pnlLinePreview->update();
}

// With no header colour set, the swatch takes the palette's button colour and shows the caption
// なし.
void TListPrintLineColorPage::showHeaderColor() {
    pnlHeaderColor->SetColor(headerColorExists_ ? colorFromColorRef(headerColor_)
                                                : palette().color(QPalette::Button));
    pnlHeaderColor->SetCaption(headerColorExists_ ? QString() : QString::fromUtf8("なし"));
}

void TListPrintLineColorPage::showRowColors(int Selected) {
    // The list is rebuilt from colors_ with its signals blocked. A Selected value of -1 leaves no
    // current row, and the add button follows CanAdd.
    const QSignalBlocker blocker(lbxColor);
    lbxColor->clear();
    for (COLORREF color : colors_.Colors()) {
        auto* item = new QListWidgetItem(lbxColor);
        // Each item holds only its colour, under Qt::UserRole, and its text stays empty.
        item->setData(Qt::UserRole, QVariant::fromValue(color));
        item->setSizeHint(QSize(0, ColorRowHeight));
    }
    lbxColor->setCurrentRow(Selected);
    bbtnDataColor->setEnabled(colors_.CanAdd());
}

void TListPrintLineColorPage::bbtnHeaderColorClick() {
    // The dialog opens on the current header colour even when headerColorExists_ is false, and
    // cancelling it leaves everything as it was.
    const std::optional<COLORREF> chosen =
        chooseColorOverOwner(*window(), programState().SettingsFolder, headerColor_);
    if (!chosen)
        return;
    headerColor_ = *chosen;
    headerColorExists_ = true;
    showHeaderColor();
    emit changed(false);
}

void TListPrintLineColorPage::bbtnClearHeaderColorClick() {
    // Clearing a header colour that is already absent does nothing and emits no changed.
    if (!headerColorExists_)
        return;
    headerColorExists_ = false;
    showHeaderColor();
    emit changed(false);
}

void TListPrintLineColorPage::bbtnDataColorClick() {
    if (!colors_.CanAdd())
        return;
    // The current row, possibly -1, is passed both to StartColor and to Add. When Add returns no
    // row, that same row stays selected.
    const int selected = lbxColor->currentRow();
    const std::optional<COLORREF> chosen = chooseColorOverOwner(
        *window(), programState().SettingsFolder, colors_.StartColor(selected));
    if (!chosen)
        return;
    showRowColors(colors_.Add(*chosen, selected).value_or(selected));
    emit changed(false);
}

void TListPrintLineColorPage::bbtnDeleteDataColorClick() {
    if (colors_.Colors().empty())
        return;
    // Remove returns the row that should be selected after the deletion.
    showRowColors(colors_.Remove(lbxColor->currentRow()));
    emit changed(false);
}

bool TListPrintLineColorPage::dragColor(QEvent* event) {
    // The cast is valid because eventFilter calls this only for mouse press and release events.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QModelIndex under = lbxColor->indexAt(mouse->position().toPoint());
    if (event->type() == QEvent::MouseButtonPress) {
        // A press only records the row under a left click, or -1, and returns false so the list
        // still handles its normal selection.
        dragFrom_ = mouse->button() == Qt::LeftButton && under.isValid() ? under.row() : -1;
        return false;
    }
    // std::exchange resets the drag start on every release, so an old press can never pair with a
    // later release. A release that goes out to the Exchange call is consumed only when the two
    // rows were actually swapped.
    const int from = std::exchange(dragFrom_, -1);
    if (mouse->button() != Qt::LeftButton || !under.isValid() ||
        !colors_.Exchange(from, under.row()))
        return false;
    showRowColors(under.row());
    emit changed(false);
    return true;
}

bool TListPrintLineColorPage::eventFilter(QObject* watched, QEvent* event) {
    // Only presses and releases on the viewport take part in dragging. All other events take the
    // normal path.
    if (watched == lbxColor->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
        return dragColor(event);
    // Enter in the colour list is consumed and reported through enterLeavesPage, so the list does
    // not handle it.
    if (watched == lbxColor && isEnterKeyPress(event)) {
        emit enterLeavesPage();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
