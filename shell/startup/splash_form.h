#pragma once

#include <QTimer>
#include <QWidget>

// The splash screen: the product picture in the middle of the screen for 2500 ms after it
// shows; it frees itself when it closes.
class TSplashForm : public QWidget {
    Q_OBJECT
public:
    TSplashForm();
    ~TSplashForm() override;

    static constexpr int ShowMilliseconds = 2500;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormShow();
    void tmrSplashTimer();

    QTimer tmrSplash;
};

// The splash while it is up, else nullptr.
TSplashForm* splashForm();
