/*
 * Holds the one-copy-per-user lock and the activation channel, both placed in the runtime folder
 * by instancePath under different suffixes. The copy that gets Acquired listens. A start that gets
 * HeldByOther calls requestActivation, which sends one "activate" line that the running copy turns
 * into activationRequested.
 */
#include "platform/instance_lock.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

const QByteArray ActivationRequest = "activate\n";

} // namespace

// Same name and suffix always give the same path, which is how separate copies meet.
QString instancePath(const QString& name, const QString& suffix) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(folder).filePath(name + suffix);
}

InstanceLock::InstanceLock(const QString& name) : file_(instancePath(name, ".lock")) {
    // Only a lock whose process has gone is stale, however long a copy runs.
    file_.setStaleLockTime(0);
}

InstanceLock::Result InstanceLock::tryLock() {
    // tryLock(0) does not wait. A lock held by another process gives HeldByOther, any other error
    // Failed.
    if (file_.tryLock(0))
        return Result::Acquired;
    return file_.error() == QLockFile::LockFailedError ? Result::HeldByOther : Result::Failed;
}

InstanceChannel::InstanceChannel(const QString& name, QObject* parent)
    : QObject(parent), path_(instancePath(name, ".socket")) {
    connect(&server_, &QLocalServer::newConnection, this, &InstanceChannel::acceptConnection);
}

bool InstanceChannel::listen() {
    // The caller holds the instance lock, so a socket file left here belongs to a dead copy.
    QLocalServer::removeServer(path_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    return server_.listen(path_);
}

void InstanceChannel::acceptConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A partial line waits for more data. After the first whole line the connection is
            // closed, whatever the line said.
            if (!socket->canReadLine())
                return;
            // Reads at most one byte past the request, so a longer line is cut short and compares
            // unequal.
            if (socket->readLine(ActivationRequest.size() + 1) == ActivationRequest)
                emit activationRequested();
            socket->disconnectFromServer();
        });
    }
}

bool InstanceChannel::requestActivation(const QString& name, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(instancePath(name, ".socket"));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(ActivationRequest);
    // True means only that the bytes went out, not that the running copy acted on them.
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return sent;
}
