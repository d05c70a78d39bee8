#pragma once

#include <QDialog>
#include <QPointer>
#include <chrono>
#include <functional>

class QTimer;

// A map link window that shows nothing of its own: it hands the request to an outside program
// once its modal loop runs, follows the program where the link says so, and closes. Its modal
// state keeps the caller's windows disabled meanwhile.
class THiddenMapView : public QDialog {
    Q_OBJECT
public:
    // The owner of the view's messages (default: the application's active window).
    void SetOwnerWindow(QWidget* Window) { ownerWindow_ = Window; }
    QWidget* OwnerWindow() const { return ownerWindow_; }

    // How long the view follows an outside program before it stops waiting (60 s); answers the
    // previous bound. For tests.
    static std::chrono::milliseconds setWaitBound(std::chrono::milliseconds bound);
    static std::chrono::milliseconds WaitBound();

    static constexpr std::chrono::milliseconds PollInterval{100};

    // What the user is told when a view stops following its program at the wait bound.
    static const QString StoppedFollowingMessage;

protected:
    explicit THiddenMapView(QWidget* owner);
    ~THiddenMapView() override;

    // Hands the request to the outside program.
    virtual void ShowMap() = 0;

    // An information message over the owner window, captioned with the product title.
    void ShowInformation(const QString& text) const;

    // Calls `poll` every PollInterval, processing the program's messages meanwhile, until it
    // answers false (the program has gone) or the wait bound has passed. When the bound ends
    // the wait the user is told that the position taken so far is the one that goes back.
    void FollowProgram(const std::function<bool()>& poll);

    void showEvent(QShowEvent* event) override;
    void customEvent(QEvent* event) override;

    QTimer* tmrPoll;

private:
    QPointer<QWidget> ownerWindow_;
    bool started_ = false;
};
