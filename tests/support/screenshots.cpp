#include "tests/support/screenshots.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

void saveScreenshot(QWidget& widget, const QString& name) {
    if (qEnvironmentVariableIsEmpty("ZELMOT_SCREENSHOTS"))
        return;
    const QString folder = QStringLiteral(ZELMOT_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
}
