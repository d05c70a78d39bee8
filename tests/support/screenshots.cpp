/*
 * Saves grabs of widgets as PNG files in the folder ZELMOT_SCREENSHOT_DIR names at build time,
 * only when ZELMOT_SCREENSHOTS is set and not empty. Each public function checks the variable
 * before grabbing and composes one pixmap; savePicture creates the folder and makes a failed save
 * a test failure naming the path.
 */
#include "tests/support/screenshots.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The callers make sure screenshots are wanted before they grab anything.
void savePicture(const QPixmap& picture, const QString& name) {
    const QString folder = QStringLiteral(ZELMOT_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
}

} // namespace

void saveScreenshot(QWidget& widget, const QString& name) {
    if (!qEnvironmentVariableIsEmpty("ZELMOT_SCREENSHOTS"))
        savePicture(widget.grab(), name);
}

void saveScreenshot(QWidget& window, QWidget& popup, const QString& name) {
    if (qEnvironmentVariableIsEmpty("ZELMOT_SCREENSHOTS"))
        return;
    QPixmap picture = window.grab();
    QPainter painter(&picture);
    // The popup's screen position less the window's client-area position: window at (100, 200),
    // popup at (150, 260) draws at (50, 60).
    painter.drawPixmap(popup.pos() - window.geometry().topLeft(), popup.grab());
    painter.end();
    savePicture(picture, name);
}

void saveScreenScreenshot(const QList<QWidget*>& windows, const QString& name) {
    if (qEnvironmentVariableIsEmpty("ZELMOT_SCREENSHOTS"))
        return;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QPixmap picture(screen.size());
    // The plain desktop shown where no window covers the screen.
    picture.fill(QColor(58, 110, 165));
    QPainter painter(&picture);
    // Drawn in list order, so later windows cover earlier ones; null, hidden and minimised windows
    // are left out.
    for (QWidget* window : windows)
        if (window && window->isVisible() && !window->isMinimized())
            painter.drawPixmap(window->geometry().topLeft() - screen.topLeft(), window->grab());
    painter.end();
    savePicture(picture, name);
}
