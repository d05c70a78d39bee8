#pragma once

#include "outside/updateserver/test_authority.h"

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QThread>
#include <functional>
#include <memory>

class QSslServer;

// A small HTTPS server in place of the maker's update server: HTTP/1.1 GET only, one request
// per connection. A path listed in its table gets that answer; any other path ending in "/" is
// the file of the root folder named by the path without that "/" (".." never leaves it).
// It runs in a thread of its own and listens on 127.0.0.1 only.
class UpdateServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        int delayMs = 0;            // before the answer is sent; a silent server waits long
        qint64 cutOffAfter = -1;    // send only this many body bytes, then close
        QMap<qint64, char> altered; // body bytes replaced on the way out
    };

    UpdateServer(QString rootFolder, TestAuthority identity);
    ~UpdateServer();
    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

    // Starts listening on the port (0: any free one); the port, or 0 when it failed.
    quint16 start(quint16 port = 0);

    void setAnswer(const QString& path, Answer answer);
    // How many requests reached each path.
    int requestCount(const QString& path) const;

private:
    Answer answerFor(const QString& path);
    void runInThread(const std::function<void()>& work);
    void serve(QSslServer& server);

    const QString root_;
    const TestAuthority identity_;
    QThread thread_;
    std::unique_ptr<QObject> anchor_; // lives in the thread; work is run through it
    std::unique_ptr<QSslServer> server_;
    mutable QMutex mutex_;
    QMap<QString, Answer> answers_;
    QMap<QString, int> requests_;
};
