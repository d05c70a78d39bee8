/*
 * Tests LocalMessageWindow, which listens on a local socket named after an instance name and turns
 * each incoming message, a number plus optional data, into a messageReceived signal. Delivery runs
 * through the event loop, so each test pumps it with processEventsUntil before checking what
 * ListeningWindow recorded in order. The cases cover delivery order, exists and send after close,
 * a live name that cannot be taken over while a leftover file can, and peers cut off for
 * announcing too much data.
 */
#include "platform/instance_lock.h"
#include "platform/local_message_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QtEndian>
#include <array>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using Received = std::vector<std::pair<quint32, QByteArray>>;

// Each pass handles events for at most 20 ms. The loop ends when done returns true or after
// timeoutMs, so a lost message fails the next assertion instead of hanging.
void processEventsUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

struct ListeningWindow {
    // The lambda captures this, so a ListeningWindow must stay where it was built.
    explicit ListeningWindow(const QString& name) : window(name) {
        QObject::connect(&window, &LocalMessageWindow::messageReceived,
                         [this](quint32 message, const QByteArray& data) {
                             received.emplace_back(message, data);
                         });
    }
    LocalMessageWindow window;
    Received received;
};

} // namespace

TEST(LocalMessageWindow, DeliversNumberedMessagesWithTheirDataInOrder) {
    ListeningWindow target("Test.Messages");
    // The short timeout keeps the expected failure quick.
    EXPECT_FALSE(LocalMessageWindow::exists("Test.Messages", 200));
    ASSERT_TRUE(target.window.listen());
    EXPECT_TRUE(LocalMessageWindow::exists("Test.Messages"));

    // Non-ASCII UTF-8 plus an explicit trailing NUL shows that data arrive byte for byte, NUL
    // included.
    QByteArray path("/home/user/写真/海.jpg", -1);
    path.append('\0');
    ASSERT_TRUE(LocalMessageWindow::send("Test.Messages", 0x8190));
    ASSERT_TRUE(LocalMessageWindow::send("Test.Messages", 0x004A, path));
    processEventsUntil([&] { return target.received.size() == 2; });

    ASSERT_EQ(target.received.size(), 2u);
    EXPECT_EQ(target.received[0], std::make_pair(quint32(0x8190), QByteArray()));
    EXPECT_EQ(target.received[1], std::make_pair(quint32(0x004A), path));

    target.window.close();
    // After close, the name is gone and a send fails within its timeout.
    EXPECT_FALSE(LocalMessageWindow::exists("Test.Messages", 200));
    EXPECT_FALSE(LocalMessageWindow::send("Test.Messages", 0x8190, {}, 200));
}

TEST(LocalMessageWindow, ALiveNameIsNotTakenOverButAStaleSocketIs) {
    ListeningWindow first("Test.Taken");
    ASSERT_TRUE(first.window.listen());
    LocalMessageWindow second("Test.Taken");
    // A second window cannot listen under a name whose listener still answers.
    EXPECT_FALSE(second.listen());
    EXPECT_TRUE(LocalMessageWindow::send("Test.Taken", 7));
    processEventsUntil([&] { return !first.received.empty(); });
    EXPECT_EQ(first.received.size(), 1u);

    // A file left behind under the name by a program that died.
    const QString stale = instancePath("Test.Stale", ".window");
    QFile leftOver(stale);
    ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
    leftOver.close();
    ListeningWindow fresh("Test.Stale");
    // A plain file at the socket path with nobody listening is replaced.
    EXPECT_TRUE(fresh.window.listen());
    EXPECT_TRUE(LocalMessageWindow::exists("Test.Stale"));
}

TEST(LocalMessageWindow, AnOversizedOrTooLongMessageIsDroppedUnread) {
    ListeningWindow target("Test.Oversized");
    ASSERT_TRUE(target.window.listen());
    // Data one byte over MaxDataSize are refused by send itself.
    EXPECT_FALSE(LocalMessageWindow::send("Test.Oversized", 1,
                                          QByteArray(LocalMessageWindow::MaxDataSize + 1, 'x')));

    // A peer that announces more data than any message may carry is cut off.
    QLocalSocket peer;
    peer.connectToServer(instancePath("Test.Oversized", ".window"));
    ASSERT_TRUE(peer.waitForConnected(1000));
    // The head is eight bytes: the message number, then the data length, each a little-endian
    // 32-bit value.
    std::array<char, 8> head{};
    qToLittleEndian(quint32(0x004A), head.data());
    qToLittleEndian(quint32(0x7FFFFFFF), head.data() + 4);
    peer.write(head.data(), head.size());
    peer.waitForBytesWritten(1000);
    processEventsUntil([&] {
        // Waiting on the peer lets its socket notice the disconnect while the window side runs in
        // processEvents.
        peer.waitForReadyRead(10);
        return peer.state() == QLocalSocket::UnconnectedState;
    });
    EXPECT_EQ(peer.state(), QLocalSocket::UnconnectedState);
    EXPECT_TRUE(target.received.empty());

    // The window takes the next message as before.
    EXPECT_TRUE(LocalMessageWindow::send("Test.Oversized", 2, "ok"));
    processEventsUntil([&] { return !target.received.empty(); });
    ASSERT_EQ(target.received.size(), 1u);
    EXPECT_EQ(target.received[0].second, QByteArray("ok"));
}
