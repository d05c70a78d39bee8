#pragma once

#include <QList>
#include <QObject>

class QEvent;
class QWidget;

// Enter in an option, list, slider or edit of a dialog does not press the default button: it
// is swallowed and the focus moves to the next tab stop in tab order (wrapping, across group
// boxes and pages); an edit that gets the focus this way has its caret after its last
// character.
void moveFocusOnEnter(const QList<QWidget*>& controls);

// The next control after `from` in tab order that takes the focus by Tab: shown, enabled and a
// tab stop. An unchecked radio button of a group with a checked one is no tab stop: the group
// is entered at its chosen button. Nothing when no other control qualifies.
QWidget* nextTabStop(QWidget* from);

// Gives `control` the focus as Enter does: an edit's caret goes after its last character.
void focusAsByEnter(QWidget* control);

// Whether the event is a press of Return or of the keypad's Enter.
bool isEnterKeyPress(const QEvent* event);
