/*
 * Shows a frameless, stay-on-top splash sized from a 512 by 400 design scaled to the screen's DPI
 * and centred on the primary screen. Showing it starts a single-shot timer. The timeout closes the
 * widget, which then deletes itself, and the destructor clears the pointer that splashForm()
 * returns and the main form polls while it waits.
 */
#include "shell/startup/splash_form.h"

#include "common/app/window_helpers.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace {

TSplashForm* theSplash = nullptr;

constexpr int DesignWidth = 512;
constexpr int DesignHeight = 400;

} // namespace

TSplashForm* splashForm() {
    return theSplash;
}

TSplashForm::TSplashForm()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("SplashForm");
    setAttribute(Qt::WA_DeleteOnClose);
    // Registered at once, so splashForm() is non-null from construction until destruction.
    theSplash = this;
    setFixedSize(ScaleToScreenDpi(DesignWidth, true), ScaleToScreenDpi(DesignHeight, true));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    tmrSplash.setObjectName("tmrSplash");
    tmrSplash.setInterval(ShowMilliseconds);
    tmrSplash.setSingleShot(true);
    connect(&tmrSplash, &QTimer::timeout, this, &TSplashForm::tmrSplashTimer);
}

TSplashForm::~TSplashForm() {
    theSplash = nullptr;
}

void TSplashForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TSplashForm::FormShow() {
    tmrSplash.start();
}

void TSplashForm::tmrSplashTimer() {
    close();
}

// The product's picture, drawn rather than shipped: the title on the program's colours.
void TSplashForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    background.setColorAt(1, QColor(0x8f, 0xc3, 0xea));
    painter.fillRect(rect(), background);
    painter.setPen(Qt::white);
    QFont title = font();
    title.setPixelSize(44);
    title.setBold(true);
    painter.setFont(title);
    // The title's rectangle loses 60 pixels at the bottom and the subtitle's 60 at the top, so the
    // two centred texts sit one above the other.
    painter.drawText(rect().adjusted(0, 0, 0, -60), Qt::AlignCenter, "Moxtiel2017");
    QFont subtitle = font();
    subtitle.setPixelSize(22);
    painter.setFont(subtitle);
    painter.drawText(rect().adjusted(0, 60, 0, 0), Qt::AlignCenter, "電話帳・住所録 Ver.21.5");
}
