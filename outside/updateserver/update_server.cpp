/*
 * Serves files over HTTPS from a worker thread. The constructor starts thread_ with an anchor
 * object living there; start, the destructor's teardown and all socket work run on it, the first
 * two through runInThread's blocking calls. Each connection reads one request head, answerFor
 * picks either a test-set Answer for the path or a file under the root, and responseBytes renders
 * it, optionally altered, cut short or delayed. Answers and request counts are shared between
 * callers and the server thread under mutex_.
 */
#include "outside/updateserver/update_server.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>

namespace {

// Request heads over 16 KiB drop the connection; files over 64 MiB answer 404.
constexpr qsizetype MaxRequestHead = 16 * 1024;
constexpr qint64 MaxServedFile = qint64(64) << 20;

QByteArray reasonOf(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

QByteArray responseBytes(const UpdateServer::Answer& answer) {
    QByteArray body = answer.body;
    // Altered positions outside the body are ignored.
    for (auto it = answer.altered.cbegin(); it != answer.altered.cend(); ++it)
        if (it.key() >= 0 && it.key() < body.size())
            body[it.key()] = it.value();
    // Content-Length uses the unaltered, uncut size: a 100-byte body cut after 40 announces 100
    // and sends 40.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' +
                      reasonOf(answer.status) +
                      "\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                      "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
    if (answer.cutOffAfter >= 0)
        body.truncate(answer.cutOffAfter);
    return head + body;
}

// The request path of a complete request head, or empty when it is no GET.
QString requestPath(const QByteArray& head) {
    // Only the first line counts: "GET /pkg/ HTTP/1.1" yields "/pkg/"; anything else yields an
    // empty path, which answerFor answers with 404.
    const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
    if (words.size() != 3 || words[0] != "GET")
        return {};
    return QString::fromUtf8(words[1]);
}

} // namespace

UpdateServer::UpdateServer(QString rootFolder, TestAuthority identity)
    : root_(std::move(rootFolder)), identity_(std::move(identity)),
      anchor_(std::make_unique<QObject>()) {
    // Work queued on the anchor runs on thread_, which is how runInThread reaches the server's
    // thread.
    anchor_->moveToThread(&thread_);
    thread_.start();
}

UpdateServer::~UpdateServer() {
    // The server is destroyed on the thread it lives on, before that thread stops.
    runInThread([this] { server_.reset(); });
    thread_.quit();
    thread_.wait();
}

void UpdateServer::runInThread(const std::function<void()>& work) {
    // The caller waits until work has run, so start can read bound afterwards; calling it from
    // thread_ itself would wait forever.
    QMetaObject::invokeMethod(anchor_.get(), work, Qt::BlockingQueuedConnection);
}

quint16 UpdateServer::start(quint16 port) {
    quint16 bound = 0;
    auto listen = [&] {
        server_ = std::make_unique<QSslServer>();
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setLocalCertificate(identity_.certificate);
        ssl.setPrivateKey(identity_.key);
        // Clients are not asked for certificates.
        ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
        server_->setSslConfiguration(ssl);
        // Handlers are connected before listening, so no early connection goes unanswered.
        serve(*server_);
        if (server_->listen(QHostAddress::LocalHost, port))
            bound = server_->serverPort();
    };
    runInThread(listen);
    return bound;
}

void UpdateServer::setAnswer(const QString& path, Answer answer) {
    const QMutexLocker lock(&mutex_);
    answers_[path] = std::move(answer);
}

int UpdateServer::requestCount(const QString& path) const {
    const QMutexLocker lock(&mutex_);
    return requests_.value(path);
}

UpdateServer::Answer UpdateServer::answerFor(const QString& path) {
    {
        const QMutexLocker lock(&mutex_);
        // Every request is counted, whether it is answered from answers_, from a file or with 404.
        ++requests_[path];
        if (answers_.contains(path))
            return answers_.value(path);
    }
    Answer answer;
    // The trailing slash is chopped and the rest cleaned: "/pkg/list/" reads root_ + "/pkg/list".
    const QString relative = QDir::cleanPath(path.chopped(path.endsWith('/') ? 1 : 0));
    QFile file(root_ + relative);
    // Only paths ending in "/" are served; any ".", "..", unreadable or oversized file answers
    // 404.
    if (!path.endsWith('/') || relative.contains(QLatin1String("..")) ||
        !file.open(QIODevice::ReadOnly) || file.size() > MaxServedFile) {
        answer.status = 404;
        return answer;
    }
    answer.body = file.readAll();
    return answer;
}

void UpdateServer::serve(QSslServer& server) {
    QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [this, &server] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            // One buffer per connection, shared by copies of the handler below.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                // Once a head is complete, later data is ignored, so each connection is answered
                // at most once.
                if (buffer->contains("\r\n\r\n"))
                    return;
                *buffer += socket->readAll();
                if (buffer->size() > MaxRequestHead) {
                    socket->disconnectFromHost();
                    return;
                }
                if (!buffer->contains("\r\n\r\n"))
                    return;
                const Answer answer = answerFor(requestPath(*buffer));
                const QByteArray bytes = responseBytes(answer);
                // The timer belongs to the socket, so it is dropped if the socket goes first;
                // after writing, the disconnect leads to deleteLater.
                QTimer::singleShot(answer.delayMs, socket, [socket, bytes] {
                    socket->write(bytes);
                    socket->disconnectFromHost();
                });
            });
        }
    });
}
