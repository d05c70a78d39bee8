/*
 * Writes the window's rendered image to <name>.png in the folder given by the environment
 * variable, and skips the save when that variable is empty or unset.
 */
#include "tests/printdialogs/dialog_screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

void saveScreenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("ZELMOT_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
