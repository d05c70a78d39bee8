/*
 * Carries numbered messages with data over a local socket named after the window. send frames each
 * message with an 8-byte header; on the listening side readMessages takes whole frames off the
 * stream and emits messageReceived for each. listen first probes the path, so a live window keeps
 * its name and only a leftover socket file is removed. exists and send are static and open a
 * connection of their own on every call.
 */
#include "platform/local_message_window.h"

#include "platform/instance_lock.h"

#include <QLocalSocket>
#include <QtEndian>
#include <array>

namespace {

// A message travels as its number and the length of its data, both 32-bit little-endian,
// then the data.
constexpr qint64 HeaderSize = 8;

QString socketPath(const QString& name) {
    return instancePath(name, ".window");
}

// Example: message 1 with 3 bytes of data gives the header 01 00 00 00 03 00 00 00.
QByteArray header(quint32 message, quint32 length) {
    std::array<char, HeaderSize> bytes{};
    qToLittleEndian(message, bytes.data());
    qToLittleEndian(length, bytes.data() + 4);
    return QByteArray(bytes.data(), HeaderSize);
}

} // namespace

LocalMessageWindow::LocalMessageWindow(const QString& name, QObject* parent)
    : QObject(parent), path_(socketPath(name)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &LocalMessageWindow::acceptConnections);
}

LocalMessageWindow::~LocalMessageWindow() {
    close();
}

bool LocalMessageWindow::listen() {
    if (server_.isListening())
        return true;
    QLocalSocket probe;
    probe.connectToServer(path_);
    // A connection within 200 ms means a live window already holds the name.
    if (probe.waitForConnected(200))
        return false;
    // Nobody answers, so a socket file left here belongs to a program that has gone.
    QLocalServer::removeServer(path_);
    return server_.listen(path_);
}

void LocalMessageWindow::close() {
    server_.close();
}

void LocalMessageWindow::acceptConnections() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessages(*socket); });
    }
}

void LocalMessageWindow::readMessages(QLocalSocket& socket) {
    // peek leaves the header in the buffer until the whole frame has come. Example: length 10 with
    // 12 bytes available waits for 18.
    while (socket.bytesAvailable() >= HeaderSize) {
        std::array<char, HeaderSize> head{};
        if (socket.peek(head.data(), HeaderSize) < HeaderSize)
            return;
        const auto message = qFromLittleEndian<quint32>(head.data());
        const auto length = qFromLittleEndian<quint32>(head.data() + 4);
        // Dropped before anything is read, so no buffer for the oversized data is ever allocated.
        if (length > MaxDataSize) {
            socket.abort();
            return;
        }
        if (socket.bytesAvailable() < HeaderSize + length)
            return;
        socket.skip(HeaderSize);
        const QByteArray data = socket.read(length);
        emit messageReceived(message, data);
    }
}

bool LocalMessageWindow::exists(const QString& name, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(socketPath(name));
    const bool found = socket.waitForConnected(timeoutMs);
    // Closed at once; the window sees a connection that carries no data.
    socket.abort();
    return found;
}

bool LocalMessageWindow::send(const QString& name, quint32 message, const QByteArray& data,
                              int timeoutMs) {
    // Refused before connecting, since the window would drop the connection anyway.
    if (data.size() > qsizetype(MaxDataSize))
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath(name));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(header(message, static_cast<quint32>(data.size())) + data);
    bool sent = true;
    // Waits until every buffered byte is written; a timeout on any wait makes the send fail.
    while (sent && socket.bytesToWrite() > 0)
        sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return sent;
}
