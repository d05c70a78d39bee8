#pragma once

#include <QString>

class QWidget;

// When ZELMOT_SCREENSHOTS is set, saves what the widget shows to
// <build>/screenshots/<name>.png, so a developer can look at a form as a user would see it.
// Does nothing otherwise.
void saveScreenshot(QWidget& widget, const QString& name);
