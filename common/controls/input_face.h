#pragma once

class QAbstractButton;
class QWidget;

// An edit whose input method is off: numbers and codes are typed directly, never composed.
void setInputMethodOff(QWidget& edit);

// Enables or disables an edit or list and paints its face as the dialogs do: the window colour
// while it takes input, the button-face colour while it does not.
void setInputEnabled(QWidget& input, bool enabled);
// The caption of a check box drawn blue while it is ticked, in the window-text colour otherwise.
void paintTickedCaption(QAbstractButton& box);
