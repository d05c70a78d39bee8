#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

// Modal windows in GUI tests. A test that opens a modal dialog (exec) handles it with WhenModal
// before it opens it:
//
//     WhenModal<QMessageBox> answer([](QMessageBox& box) { box.button(QMessageBox::Yes)->click();
//     }); dialog.exec();
//
// When no such dialog shows within the timeout, the test fails and every modal window is
// closed, so exec returns instead of hanging; a WhenModal that never handled its dialog fails
// the test when it goes out of scope.

// Closes every modal window (a dialog is rejected, anything else hidden) and names what it
// closed, so the test can say what it left open.
QString closeModalWindows();

class ModalDialogWaiter {
public:
    // `handle` answers true when it took the window (the window is of the awaited kind).
    ModalDialogWaiter(QString what, std::function<bool(QWidget&)> handle,
                      std::chrono::milliseconds timeout);
    ~ModalDialogWaiter();
    ModalDialogWaiter(const ModalDialogWaiter&) = delete;
    ModalDialogWaiter& operator=(const ModalDialogWaiter&) = delete;

    bool handled() const { return handled_; }

private:
    void poll();

    QString what_;
    std::function<bool(QWidget&)> handle_;
    std::chrono::steady_clock::time_point deadline_;
    QTimer timer_;
    bool handled_ = false;
    bool timedOut_ = false;
};

template <typename Dialog> class WhenModal : public ModalDialogWaiter {
public:
    static constexpr std::chrono::milliseconds DefaultTimeout{5000};

    explicit WhenModal(std::function<void(Dialog&)> handle,
                       std::chrono::milliseconds timeout = DefaultTimeout)
        : ModalDialogWaiter(
              QString::fromLatin1(Dialog::staticMetaObject.className()),
              [handle = std::move(handle)](QWidget& window) {
                  auto* dialog = dynamic_cast<Dialog*>(&window);
                  if (dialog)
                      handle(*dialog);
                  return dialog != nullptr;
              },
              timeout) {}
};

// Watches the whole test process: a modal window that stays open longer than `limit` fails the
// running test and is closed, so a forgotten dialog ends the test instead of hanging it.
void startModalWindowWatchdog(std::chrono::milliseconds limit);
