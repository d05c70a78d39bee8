#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// How the update check reaches its server: over HTTPS, trusting the system's certificate
// authorities, giving up after 30 s without progress. Tests hand in their own authority and a
// shorter time-out (setUpdateConnectionSettings, installed like every seam).
struct UpdateConnectionSettings {
    QList<QSslCertificate> authorities; // empty: the system's
    int timeoutMs = 30000;
};

UpdateConnectionSettings* setUpdateConnectionSettings(UpdateConnectionSettings* settings);

// A whole answer held in memory (manifest, notice).
struct HttpAnswer {
    int code = 0; // 0, or why the request failed (UpdateCode)
    QByteArray body;
};

// GET requests to the update server, each blocking the GUI thread (no user input is taken
// meanwhile) until the answer is complete, failed or timed out.
class UpdateHttp {
public:
    // host is the Domain setting, optionally with ":port".
    explicit UpdateHttp(const QString& host);
    ~UpdateHttp();
    UpdateHttp(const UpdateHttp&) = delete;
    UpdateHttp& operator=(const UpdateHttp&) = delete;

    // The answer to path, at most maxBytes long.
    HttpAnswer get(const QString& path, qint64 maxBytes);

    // Writes the answer to path into target, which appears (replacing an older file) only once
    // the answer is complete with status 200, at most maxBytes long and exactly expectedSize
    // bytes long when given; 0, or why it failed (UpdateCode).
    int download(const QString& path, const QString& target, std::optional<qint64> expectedSize,
                 qint64 maxBytes);

private:
    struct Transfer;
    int run(const QString& path, Transfer& transfer);

    QString host_;
    std::unique_ptr<QNetworkAccessManager> manager_;
};
