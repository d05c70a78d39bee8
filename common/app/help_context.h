#pragma once

class QWidget;

// The help context of a window: the page of the operating guide that a help request from it
// opens. 0 until set.
void setHelpContext(QWidget& window, int context);
int helpContext(const QWidget& window);
