#pragma once

#include <QString>

class QWidget;

// Saves a picture of the window as <name>.png in the folder ZELMOT_SCREENSHOT_DIR names, so a
// developer can look at what a user sees; without the variable nothing is saved.
void saveScreenshot(QWidget& window, const QString& name);
