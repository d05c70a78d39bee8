#pragma once

#include <QString>

class QWidget;

// When ZELMOT_SCREENSHOTS is set, saves what the widget shows to
// <build>/screenshots/<name>.png, so a developer can look at a form as a user would see it.
// Does nothing otherwise.
void saveScreenshot(QWidget& widget, const QString& name);
// The same for a window with a popup window of its own drawn over it where the popup stands.
void saveScreenshot(QWidget& window, QWidget& popup, const QString& name);
// The whole primary screen as a user would see it: every visible top-level window drawn at its
// place on the screen, later windows over earlier ones, on a plain desktop.
void saveScreenScreenshot(const QString& name);
