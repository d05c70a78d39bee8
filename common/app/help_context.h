#pragma once

class QWidget;

// The help context of a window: the page of the operating guide that a help request from it
// opens. 0 until set.
void setHelpContext(QWidget& window, int context);
int helpContext(const QWidget& window);
// The help context a help request from the widget asks for: that of the nearest widget up from
// it (itself included) whose help context is set; 0 when none is.
int helpContextFor(const QWidget* widget);
