#pragma once

#include <QList>
#include <QString>

class QWidget;

// When ZELMOT_SCREENSHOTS is set, saves what the widget shows to
// <build>/screenshots/<name>.png, so a developer can look at a form as a user would see it.
// Does nothing otherwise.
void saveScreenshot(QWidget& widget, const QString& name);
// The same for a window with a popup window of its own drawn over it where the popup stands.
void saveScreenshot(QWidget& window, QWidget& popup, const QString& name);
// The whole primary screen as a user would see it: the windows drawn at their places on the
// screen, each over the ones before it, on a plain desktop.
void saveScreenScreenshot(const QList<QWidget*>& windows, const QString& name);
