#pragma once

#include <QProcess>
#include <QString>
#include <QWindow>
#include <memory>

// A desktop of a test process's own: an Xvfb server on the first free display, 1280 × 1024,
// with the openbox window manager on it, so that windows get the frames, the placement and the
// maximised state a user's desktop gives them. Nothing of the machine's own display is used.
// It stops when the object goes, and with the test process when that dies.
class PrivateDesktop {
public:
    // Nothing where it cannot start, with `why` saying why.
    static std::unique_ptr<PrivateDesktop> start(QString& why);
    ~PrivateDesktop();
    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;

    // The value of DISPLAY that reaches it (":N").
    QString display() const { return display_; }

private:
    PrivateDesktop() = default;
    bool launchServer(QString& why);
    bool launchWindowManager(QString& why);

    QString display_;
    QProcess server_;
    QProcess windowManager_;
};

// Maximises a window, or makes it normal again, through the window manager, as its title bar's
// button does; whether the request could be sent.
bool setMaximisedByWindowManager(WId window, bool maximised);

// Set by the desktop tests' main: whether the test process runs on a private desktop, and else
// why not, for the tests to skip with.
void markPrivateDesktop(bool running, const QString& missingReason);
bool onPrivateDesktop();
const QString& privateDesktopMissingReason();
