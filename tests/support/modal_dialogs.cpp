/*
 * A waiter polls every 10 ms for the active modal window and hands it to its handler until the
 * handler takes it. Past the deadline it closes every modal window and fails the test, and its
 * destructor fails the test if neither happened. The watchdog is a timer parented to the
 * application. It fails the test and closes windows when one modal window stays active longer than
 * its limit.
 */
#include "tests/support/modal_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

constexpr std::chrono::milliseconds PollInterval{10};

QString describe(const QWidget& window) {
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(window.metaObject()->className()), window.windowTitle());
}

} // namespace

QString closeModalWindows() {
    QStringList closed;
    // Each pass closes the active modal window, so the one below it becomes active; the loop ends
    // when none is left.
    while (QWidget* window = QApplication::activeModalWidget()) {
        closed.append(describe(*window));
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->done(QDialog::Rejected);
        else
            window->hide();
    }
    return closed.join(QStringLiteral(", "));
}

ModalDialogWaiter::ModalDialogWaiter(QString what, std::function<bool(QWidget&)> handle,
                                     std::chrono::milliseconds timeout)
    : what_(std::move(what)), handle_(std::move(handle)),
      deadline_(std::chrono::steady_clock::now() + timeout) {
    timer_.setInterval(PollInterval);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
}

ModalDialogWaiter::~ModalDialogWaiter() {
    if (!handled_ && !timedOut_)
        ADD_FAILURE() << "no modal " << what_.toStdString() << " was shown";
}

void ModalDialogWaiter::poll() {
    if (QWidget* window = QApplication::activeModalWidget(); window && window->isVisible()) {
        // Stopped first: the handler may open the next modal window itself.
        timer_.stop();
        if (handle_(*window)) {
            handled_ = true;
            return;
        }
        // The handler declined this window, so polling resumes, and the deadline check below still
        // runs in this tick.
        timer_.start();
    }
    if (std::chrono::steady_clock::now() < deadline_)
        return;
    timer_.stop();
    timedOut_ = true;
    const QString open = closeModalWindows();
    ADD_FAILURE() << "no modal " << what_.toStdString() << " within the timeout"
                  << (open.isEmpty() ? std::string() : "; closed " + open.toStdString());
}

void startModalWindowWatchdog(std::chrono::milliseconds limit) {
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(std::chrono::milliseconds(100));
    auto watched = std::make_shared<QPointer<QWidget>>();
    auto since = std::make_shared<std::chrono::steady_clock::time_point>();
    QObject::connect(timer, &QTimer::timeout, [watched, since, limit] {
        QWidget* window = QApplication::activeModalWidget();
        const auto now = std::chrono::steady_clock::now();
        // A different window, or none, restarts the clock, so the limit measures how long one
        // window has stayed active without a break.
        if (window != watched->data()) {
            *watched = window;
            *since = now;
            return;
        }
        if (!window || now - *since < limit)
            return;
        const QString open = closeModalWindows();
        ADD_FAILURE() << "a modal window was left open: " << open.toStdString();
        *watched = nullptr;
    });
    timer->start();
}
