/*
 * A frameless, zero-size modal dialog that runs a subclass's ShowMap once its modal loop has
 * started, then accepts itself. FollowProgram lets a subclass wait on an outside program in a
 * nested event loop, limited by a wait bound shared by all views.
 */
#include "links/maps/views/hidden_map_view.h"

#include "common/app/app_events.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"

#include <QEventLoop>
#include <QTimer>
#include <utility>

namespace {

// One value for every view; setWaitBound changes it for all of them.
std::chrono::milliseconds waitBound{60'000};

} // namespace

THiddenMapView::THiddenMapView(QWidget* owner) : QDialog(owner) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(0, 0);
    tmrPoll = new QTimer(this);
    tmrPoll->setObjectName(QStringLiteral("tmrPoll"));
    tmrPoll->setInterval(PollInterval);
}

THiddenMapView::~THiddenMapView() = default;

std::chrono::milliseconds THiddenMapView::setWaitBound(std::chrono::milliseconds bound) {
    return std::exchange(waitBound, bound);
}

std::chrono::milliseconds THiddenMapView::WaitBound() {
    return waitBound;
}

void THiddenMapView::ShowInformation(const QString& text) const {
    AppMessageBox(ownerWindow_, text, QString::fromUtf8(ProductTitle),
                  MessageBoxFlags::Information);
}

const QString THiddenMapView::StoppedFollowingMessage = QStringLiteral(
    "地図ソフトが閉じられるのを待つ時間を過ぎたため、位置の取り込みを終了しました  \r\n"
    "地図ソフトから最後に取り込んだ位置を使用します  \r\n"
    "これより後に地図ソフトで選んだ位置は取り込まれません  ");

void THiddenMapView::FollowProgram(const std::function<bool()>& poll) {
    QEventLoop loop;
    bool gone = false;
    QTimer bound;
    bound.setSingleShot(true);
    bound.setTimerType(Qt::PreciseTimer);
    connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A false poll marks the program gone and quits; the bound timer quits without setting it,
    // which is how the two ends are told apart.
    const QMetaObject::Connection polling = connect(tmrPoll, &QTimer::timeout, &loop, [&] {
        if (poll())
            return;
        gone = true;
        tmrPoll->stop();
        loop.quit();
    });
    tmrPoll->start();
    bound.start(waitBound);
    loop.exec();
    tmrPoll->stop();
    // Disconnected because the lambda holds references to this call's locals while tmrPoll
    // outlives the call.
    disconnect(polling);
    if (!gone)
        ShowInformation(StoppedFollowingMessage);
}

void THiddenMapView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The work starts once the modal loop runs.
    if (!std::exchange(started_, true))
        postAppEvent(this, WM_APP_AFTERSHOW);
}

void THiddenMapView::customEvent(QEvent* event) {
    if (event->type() != WM_APP_AFTERSHOW)
        return QDialog::customEvent(event);
    ShowMap();
    // The view closes as accepted whatever ShowMap did, once it has returned.
    done(QDialog::Accepted);
}
