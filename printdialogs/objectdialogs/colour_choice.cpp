/*
 * Supplies the colour controls the object dialogs share: two ways of opening the colour dialog, a
 * fixed-size sunken panel that shows a COLORREF, and a palette-glyph button for opening the
 * dialog.
 */
#include "printdialogs/objectdialogs/colour_choice.h"

#include "common/app/color_dialog.h"
#include "common/app/program_state.h"
#include "common/controls/named_component.h"
#include "common/controls/paint_panel.h"

#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace {

// The palette glyph: four coloured squares.
QIcon colorSetGlyph() {
    // A transparent 16 by 16 pixmap with four squares at offsets 1 and 9; for example, i = 3 gives
    // x 9 and y 9.
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int i = 0; i < 4; ++i) {
        painter.setPen(Qt::black);
        painter.setBrush(colours[i]);
        painter.drawRect((i % 2) * 8 + 1, (i / 2) * 8 + 1, 5, 5);
    }
    return QIcon(glyph);
}

} // namespace

std::optional<COLORREF> chooseColorKeepingCustom(QWidget* owner, COLORREF start) {
    // Custom colours are read from the settings folder before the dialog opens and written back
    // after it returns, even when Cancel gives no colour.
    const QString folder = programState().SettingsFolder;
    ColorDialogRequest request;
    request.owner = owner;
    request.color = start;
    request.customColors = readCustomColors(folder);
    const ColorDialogAnswer answer = ShowColorDialog(request);
    writeCustomColors(folder, answer.customColors);
    return answer.color;
}

// Passes no custom colours and writes none back.
std::optional<COLORREF> chooseColorPlain(QWidget* owner, COLORREF start) {
    ColorDialogRequest request;
    request.owner = owner;
    request.color = start;
    return ShowColorDialog(request).color;
}

TPaintPanel* makeColorPanel(const char* objectName, QWidget* parent) {
    auto* panel = named<TPaintPanel>(objectName, parent);
    panel->SetBevelOuter(TPanelBevel::bvLowered);
    panel->setFixedSize(40, 20);
    return panel;
}

// The panel holds a QColor, and this function and panelColor convert at that boundary, so callers
// deal only in COLORREF values.
void showPanelColor(TPaintPanel& panel, COLORREF color) {
    panel.SetColor(colorFromColorRef(color));
}

COLORREF panelColor(const TPaintPanel& panel) {
    return colorRefFromColor(panel.Color());
}

QToolButton* makeColorButton(const char* objectName, QWidget* parent) {
    auto* button = named<QToolButton>(objectName, parent);
    button->setIcon(colorSetGlyph());
    button->setFixedSize(24, 22);
    // A bitmap button, not a tool: a click gives it the focus as it does a push button, and
    // Enter then presses it (common/controls/enter_presses_button.h).
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}
