/*
 * Performs the update check's HTTPS GET requests synchronously. run sends a request built by
 * requestFor and spins a local event loop until the reply finishes or an idle timer fires. It
 * streams each piece read into a Transfer's sink under a byte limit. get collects the pieces in
 * memory, and download streams them into a file through replaceFileWith. Connection settings come
 * from a process-wide pointer swapped by setUpdateConnectionSettings, falling back to default
 * settings.
 */
#include "links/update/update_http.h"

#include "links/update/update_manifest.h"

#include "base/file_replace.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <functional>

namespace {

// Not owned: the caller keeps the installed settings alive while they are installed. Passing
// nullptr restores the defaults, and the previous pointer is returned so it can be put back.
UpdateConnectionSettings* installedSettings = nullptr;

const UpdateConnectionSettings& connectionSettings() {
    static const UpdateConnectionSettings systemSettings;
    return installedSettings ? *installedSettings : systemSettings;
}

constexpr const char* Agent = "Zelmot215";
constexpr int HttpOk = 200;

// Qt's connection-level errors lie below its proxy (100s), content (200s), protocol (300s) and
// server (400s) errors; above them the HTTP status tells more.
constexpr int LastTransportError = 199;

// Three transport errors map to update codes; every other Qt error number passes through
// unchanged.
int transportCode(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        return UpdateCode::HostNotFound;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
        return UpdateCode::ConnectionFailed;
    case QNetworkReply::TimeoutError:
        return UpdateCode::TimedOut;
    default:
        return static_cast<int>(error);
    }
}

QNetworkRequest requestFor(const QString& host, const QString& path) {
    // A host with ":port" is parsed by QUrl as part of the authority.
    QUrl url(QStringLiteral("https://") + host);
    url.setPath(path);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(Agent));
    // Caching is off in both directions, so each check sees the server's current answer.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // A redirect is an answer other than 200, never followed to another place.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    const UpdateConnectionSettings& settings = connectionSettings();
    if (!settings.authorities.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // setCaCertificates replaces the CA list, so only the given authorities are trusted for
        // this request.
        ssl.setCaCertificates(settings.authorities);
        request.setSslConfiguration(ssl);
    }
    return request;
}

} // namespace

UpdateConnectionSettings* setUpdateConnectionSettings(UpdateConnectionSettings* settings) {
    UpdateConnectionSettings* previous = installedSettings;
    installedSettings = settings;
    return previous;
}

struct UpdateHttp::Transfer {
    // maxBytes bounds the running total in received. failure keeps the first error, and later
    // pieces are then ignored.
    qint64 maxBytes = 0;
    // Takes each piece read; false stops the transfer with FileNotWritten.
    std::function<bool(const QByteArray&)> sink;
    qint64 received = 0;
    int failure = 0;
};

UpdateHttp::UpdateHttp(const QString& host)
    : host_(host), manager_(std::make_unique<QNetworkAccessManager>()) {}

UpdateHttp::~UpdateHttp() = default;

int UpdateHttp::run(const QString& path, Transfer& transfer) {
    QNetworkReply* reply = manager_->get(requestFor(host_, path));
    QEventLoop loop;
    QTimer idle;
    idle.setSingleShot(true);
    bool timedOut = false;
    // On time-out the reply is aborted, which emits finished and ends the loop. timedOut tells
    // this abort apart from the aborts caused by a transfer failure.
    QObject::connect(&idle, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    const auto take = [&] {
        const QByteArray piece = reply->readAll();
        // After a failure, pieces are still read but discarded, so the reply's buffer does not
        // grow.
        if (piece.isEmpty() || transfer.failure)
            return;
        transfer.received += piece.size();
        // The limit is checked on the running total before the sink sees the piece. With a limit
        // of 100, pieces of 60 and then 50 fail at the second with SizeDiffers.
        if (transfer.received > transfer.maxBytes)
            transfer.failure = UpdateCode::SizeDiffers;
        else if (!transfer.sink(piece))
            transfer.failure = UpdateCode::FileNotWritten;
        if (transfer.failure)
            reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        // The restart reuses the interval from the first start, so timeoutMs bounds the silence
        // between pieces, not the whole transfer.
        idle.start();
        take();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    idle.start(connectionSettings().timeoutMs);
    // A reply that has already finished skips the loop. ExcludeUserInputEvents keeps user input
    // out while timers and network events still run.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The last read picks up data that arrived without a readyRead before finished, or all of it
    // when the loop was skipped.
    take();
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The reply is deleted on a later event pass, after its error and status have been read.
    reply->deleteLater();
    // The checks run in order of precedence: limit or sink failure, then time-out, then transport
    // errors up to 199, then a status other than 200, then any remaining Qt error. A 404 reply
    // carries a content error above 199, so it reports StatusNotOk.
    if (transfer.failure)
        return transfer.failure;
    if (timedOut)
        return UpdateCode::TimedOut;
    if (error != QNetworkReply::NoError && static_cast<int>(error) <= LastTransportError)
        return transportCode(error);
    if (!status.isValid() || status.toInt() != HttpOk)
        return UpdateCode::StatusNotOk;
    return error == QNetworkReply::NoError ? 0 : static_cast<int>(error);
}

HttpAnswer UpdateHttp::get(const QString& path, qint64 maxBytes) {
    HttpAnswer answer;
    Transfer transfer;
    transfer.maxBytes = maxBytes;
    transfer.sink = [&](const QByteArray& piece) {
        answer.body += piece;
        return true;
    };
    answer.code = run(path, transfer);
    // A failed request returns no body, so partial text is never parsed.
    if (answer.code)
        answer.body.clear();
    return answer;
}

int UpdateHttp::download(const QString& path, const QString& target,
                         std::optional<qint64> expectedSize, qint64 maxBytes) {
    Transfer transfer;
    // The limit is capped at the expected size. An expected size of 1000 below maxBytes gives
    // 1000, so an over-long answer fails as soon as it passes that size.
    transfer.maxBytes = expectedSize ? std::min(*expectedSize, maxBytes) : maxBytes;
    int code = 0;
    const bool replaced = replaceFileWith(target, [&](QIODevice& file) {
        transfer.sink = [&file](const QByteArray& piece) {
            return file.write(piece) == piece.size();
        };
        code = run(path, transfer);
        // An answer that is too short is found only after the transfer ends, and also fails with
        // SizeDiffers.
        if (!code && expectedSize && transfer.received != *expectedSize)
            code = UpdateCode::SizeDiffers;
        return code == 0;
    });
    // A transfer code takes precedence. FileNotWritten comes only when the transfer succeeded but
    // the file could not be put in place.
    if (code)
        return code;
    return replaced ? 0 : UpdateCode::FileNotWritten;
}
