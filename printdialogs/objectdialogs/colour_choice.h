#pragma once

#include "base/colorref.h"

#include <optional>

class QToolButton;
class QWidget;
class TPaintPanel;

// The colour dialog of the object dialogs, starting at Start: the chosen colour, or nothing
// on Cancel. With the custom colours, the dialog starts with those of "CstmClr.ini" and writes
// back what the user left there, whatever the result.
std::optional<COLORREF> chooseColorKeepingCustom(QWidget* owner, COLORREF start);
std::optional<COLORREF> chooseColorPlain(QWidget* owner, COLORREF start);

// The colour panel beside a colour button: a small sunken panel filled with the colour.
TPaintPanel* makeColorPanel(const char* objectName, QWidget* parent);
void showPanelColor(TPaintPanel& panel, COLORREF color);
COLORREF panelColor(const TPaintPanel& panel);
// The button that opens the colour dialog, with the palette glyph of the colour buttons.
QToolButton* makeColorButton(const char* objectName, QWidget* parent);
