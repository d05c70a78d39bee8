#include "links/maps/views/web_map.h"

#include "base/cp932_codec.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/launcher.h"
#include "links/maps/map_location.h"

#include <QUrl>

namespace {

QByteArray coordinateQuery(const TMapSearchParams& request) {
    long double latitude = MillisecondsToDegrees(request.Latitude);
    long double longitude = MillisecondsToDegrees(request.Longitude);
    ShiftTokyoToWgs84(latitude, longitude);
    return (DegreesText(static_cast<double>(latitude)) + QLatin1Char(',') +
            DegreesText(static_cast<double>(longitude)))
        .toLatin1();
}

} // namespace

void ShiftTokyoToWgs84(long double& Latitude, long double& Longitude) {
    const long double phi = Latitude;
    const long double lambda = Longitude;
    Latitude = phi - 1.0695e-4L * phi + 1.7464e-5L * lambda + 0.0046017L;
    Longitude = lambda - 4.6038e-5L * phi - 8.3043e-5L * lambda + 0.01004L;
}

namespace {

void appendPercentByte(QByteArray& encoded, unsigned char value) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    encoded.append('%').append(Hex[value >> 4]).append(Hex[value & 0x0F]);
}

bool keptInFormEncoding(unsigned char value) {
    return (value >= '@' && value <= 'Z') || (value >= 'a' && value <= 'z') ||
           (value >= '0' && value <= '9') || value == '*' || value == '-' || value == '.' ||
           value == '_';
}

} // namespace

QByteArray PercentEncodeUtf8(const QString& Text) {
    QByteArray encoded;
    const QByteArray utf8 = Text.toUtf8();
    encoded.reserve(utf8.size() * 3);
    for (const char byte : utf8)
        appendPercentByte(encoded, static_cast<unsigned char>(byte));
    return encoded;
}

QByteArray FormEncodeAnsi(const QString& Text) {
    QByteArray encoded;
    const AnsiString ansi = toAnsi(Text);
    encoded.reserve(static_cast<qsizetype>(ansi.size() * 3));
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        const unsigned char value = ansi.byteAt(i);
        if (value == ' ')
            encoded.append('+');
        else if (keptInFormEncoding(value))
            encoded.append(static_cast<char>(value));
        else
            appendPercentByte(encoded, value);
    }
    return encoded;
}

QByteArray WebMapLink(const TMapSearchParams& Request) {
    if (Request.Kind != 0 && Request.Kind != 1)
        return {};
    const QByteArray query = SearchesByCoordinates(Request) ? coordinateQuery(Request)
                                                            : PercentEncodeUtf8(Request.Address);
    return QByteArray(WebMapPage) + "?q=" + query;
}

bool OpenGoogleMaps(const TMapSearchParams& Request, QWidget* Owner) {
    const QByteArray link = WebMapLink(Request);
    if (link.isEmpty())
        return false;
    OpenUrl(link, Owner);
    return true;
}

namespace {

// Only web pages: a link that names a file, a program or another scheme is not opened.
bool isWebPage(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

void OpenUrl(const QByteArray& Link, QWidget* Owner) {
    const QUrl url = QUrl::fromEncoded(Link, QUrl::StrictMode);
    if (isWebPage(url) && launcher().openWithDesktop(url))
        return;
    AppMessageBox(Owner, UrlNotOpenedMessage(Link), QString::fromUtf8(ProductTitle),
                  MessageBoxFlags::Information);
}

QString UrlNotOpenedMessage(const QByteArray& Link) {
    return QStringLiteral("ページを開けませんでした  \r\n"
                          "次のアドレスをブラウザに貼り付けてお試しください  \r\n\r\n") +
           QString::fromUtf8(Link) + QStringLiteral("  ");
}
