#pragma once

#include "common/app/seam_guard.h"
#include "links/update/update_http.h"
#include "outside/updateserver/update_server.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// The update server stand-in on 127.0.0.1 with an authority the program trusts for the test's
// lifetime, and the program state pointed at it: a temporary program folder and settings
// folder, Domain "127.0.0.1:port".
class UpdateTestServer {
public:
    explicit UpdateTestServer(int timeoutMs = 5000);

    // A manifest naming this program, with the given count, dlpath, notice date and files.
    static QByteArray manifest(int count, const QString& files, const QString& noticeDate = {});
    // One file element; an empty version or path leaves the element out.
    static QString fileElement(const QString& name, qint64 size, const QString& datetime,
                               const QString& dlfile, const QString& dlparam,
                               const QString& version = {}, const QString& path = {},
                               bool restart = false);

    void answer(const QString& path, const QByteArray& body, int status = 200);
    // A port on 127.0.0.1 where nothing listens.
    static quint16 closedPort();

    static const TestAuthority& authority();

    QTemporaryDir root;
    QString programFolder;
    QString settingsFolder;
    std::unique_ptr<UpdateServer> server;
    quint16 port = 0;
    UpdateConnectionSettings connection;

private:
    SeamGuard<setUpdateConnectionSettings> trust_;
};
