/*
 * Tests the single-instance lock. The first copy takes the lock and registers its window. A
 * separate second_start process must then find it and bring the minimised window forward. A lock
 * that has been released can be taken again.
 */
#include "common/app/instance_helpers.h"
#include "platform/instance_lock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Waits by processing events in slices of at most 20 ms, so this process's handlers keep running.
// It stops on success or at the timeout, and the caller checks the result itself.
void processEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Runs the program's second copy as a process of its own, in this copy's runtime folder,
// while this process keeps handling events.
int runSecondStart() {
    QProcess second;
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(QCoreApplication::applicationDirPath() + QStringLiteral("/second_start"));
    // Waiting here instead of blocking lets this process answer the second copy's activation
    // request.
    processEventsUntil([&] { return second.state() == QProcess::NotRunning; }, 30000);
    // A crash gives -1, apart from second_start's own 0 and 1.
    return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
}

} // namespace

TEST(SingleInstance, ASecondStartEndsAndBringsTheFirstForward) {
    std::unique_ptr<InstanceLock> lock;
    ASSERT_FALSE(CheckSingleInstance(&lock, InstanceName, true));
    ASSERT_TRUE(lock);

    QWidget window;
    window.show();
    window.showMinimized();
    ASSERT_TRUE(SetInstanceWindowProp(&window, InstanceName));
    EXPECT_EQ(FindInstanceWindow(InstanceName), &window);

    // 0 means the second copy saw this copy running and did not get the lock.
    EXPECT_EQ(runSecondStart(), 0);
    processEventsUntil([&] { return !window.isMinimized(); }, 5000);
    EXPECT_FALSE(window.isMinimized());

    RemoveInstanceWindowProp(&window, InstanceName);
    EXPECT_EQ(FindInstanceWindow(InstanceName), nullptr);
    EXPECT_FALSE(InstanceChannel::requestActivation(InstanceName, 200));
}

TEST(SingleInstance, TheLockIsFreeAgainOnceReleased) {
    std::unique_ptr<InstanceLock> lock;
    ASSERT_FALSE(CheckSingleInstance(&lock, "Zelmot215.Release", false));
    // Without a handle this check only probes: it reports the held lock and keeps nothing.
    EXPECT_TRUE(CheckSingleInstance(nullptr, "Zelmot215.Release", false));
    lock.reset();
    EXPECT_FALSE(CheckSingleInstance(nullptr, "Zelmot215.Release", false));
    // Without a handle the lock was released at once.
    EXPECT_FALSE(CheckSingleInstance(nullptr, "Zelmot215.Release", false));
}
