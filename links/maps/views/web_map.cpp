/*
 * Builds the web-map link of a request, by shifted coordinates or by the address, and opens links
 * in the desktop browser. When a link cannot be opened, the user is shown it in a readable form.
 * linkPieces splits a link into plain runs and escapes. ReadableLink then decodes the escapes only
 * where decoding keeps the same page, checked over the whole link first.
 */
#include "links/maps/views/web_map.h"

#include "base/cp932_codec.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/launcher.h"
#include "links/maps/map_location.h"

#include <QStringDecoder>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Milliseconds of arc go to degrees, are shifted from Tokyo to WGS84, and are joined as
// "latitude,longitude".
QByteArray coordinateQuery(const TMapSearchParams& request) {
    long double latitude = MillisecondsToDegrees(request.Latitude);
    long double longitude = MillisecondsToDegrees(request.Longitude);
    ShiftTokyoToWgs84(latitude, longitude);
    return (DegreesText(static_cast<double>(latitude)) + QLatin1Char(',') +
            DegreesText(static_cast<double>(longitude)))
        .toLatin1();
}

} // namespace

// Example: 35, 139 becomes about 35.0032859, 138.9968857, a shift of roughly 0.0033 north and
// 0.0031 west.
void ShiftTokyoToWgs84(long double& Latitude, long double& Longitude) {
    // The copies keep both formulas on the original values, since Latitude is overwritten before
    // Longitude is computed.
    const long double phi = Latitude;
    const long double lambda = Longitude;
    Latitude = phi - 1.0695e-4L * phi + 1.7464e-5L * lambda + 0.0046017L;
    Longitude = lambda - 4.6038e-5L * phi - 8.3043e-5L * lambda + 0.01004L;
}

namespace {

void appendPercentByte(QByteArray& encoded, unsigned char value) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    // The high nibble comes first, in upper-case hex: 0xE3 gives "%E3".
    encoded.append('%').append(Hex[value >> 4]).append(Hex[value & 0x0F]);
}

bool keptInFormEncoding(unsigned char value) {
    return (value >= '@' && value <= 'Z') || (value >= 'a' && value <= 'z') ||
           (value >= '0' && value <= '9') || value == '*' || value == '-' || value == '.' ||
           value == '_';
}

} // namespace

// Even ASCII is escaped, so "A" gives "%41". ReadableLink shows such escapes as the characters
// again.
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
        // Example: "a b/" gives "a+b%2F".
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
    // Any other kind gives an empty link, which OpenGoogleMaps reports as false.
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
    // The desktop is asked only for an http or https link with a host. A refused link and a failed
    // open both end in the message box.
    if (isWebPage(url) && launcher().openWithDesktop(url))
        return;
    AppMessageBox(Owner, UrlNotOpenedMessage(Link), QString::fromUtf8(ProductTitle),
                  MessageBoxFlags::Information);
}

QString UrlNotOpenedMessage(const QByteArray& Link) {
    return QStringLiteral("ページを開けませんでした  \r\n"
                          "次のアドレスをブラウザーに貼り付けてお試しください  \r\n\r\n") +
           ReadableLink(Link) + QStringLiteral("  ");
}

namespace {

// One piece of a link: a run of escaped bytes of 0x80 and above, an escaped ASCII byte, or a
// run of plain characters.
struct LinkPiece {
    enum Kind { Plain, EscapedAscii, EscapedHigh } kind;
    QByteArray bytes; // the piece as written
    QByteArray value; // the escaped bytes' values
};

int hexDigitValue(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    return -1;
}

// The value of the escape at `at`, or -1 when no "%" and two hexadecimal digits stand there.
int escapeAt(const QByteArray& link, qsizetype at) {
    // It needs the "%" and two more characters inside the link. A "%4" at the end, or "%G1", gives
    // -1, and the "%" is taken as plain.
    if (at + 2 >= link.size() || link[at] != '%')
        return -1;
    const int high = hexDigitValue(link[at + 1]);
    const int low = hexDigitValue(link[at + 2]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

std::vector<LinkPiece> linkPieces(const QByteArray& link) {
    std::vector<LinkPiece> pieces;
    for (qsizetype at = 0; at < link.size();) {
        const int value = escapeAt(link, at);
        const LinkPiece::Kind kind = value < 0      ? LinkPiece::Plain
                                     : value < 0x80 ? LinkPiece::EscapedAscii
                                                    : LinkPiece::EscapedHigh;
        // Plain characters and escaped high bytes gather into runs, while each escaped ASCII byte
        // stays a piece of its own so it is judged alone. "a%E3%81%2Fb" gives Plain "a", High
        // "%E3%81" (value E3 81), Ascii "%2F" and Plain "b".
        const bool extends =
            !pieces.empty() && pieces.back().kind == kind && kind != LinkPiece::EscapedAscii;
        if (!extends)
            pieces.push_back({kind, {}, {}});
        LinkPiece& piece = pieces.back();
        if (value < 0) {
            piece.bytes.append(link[at]);
            ++at;
            continue;
        }
        piece.bytes.append(link.mid(at, 3));
        piece.value.append(static_cast<char>(value));
        at += 3;
    }
    return pieces;
}

bool isUnreservedAscii(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::optional<QString> utf8Text(const QByteArray& bytes) {
    // Stateless decoding treats each run alone, so a run that ends in an incomplete sequence
    // counts as an error.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// A character shown as itself: printed and no blank; anything else keeps its escapes, so no
// invisible or direction-changing character hides in what the user reads.
bool readsAsText(char32_t character) {
    const auto category = QChar::category(character);
    return QChar::isPrint(character) && !QChar::isSpace(character) &&
           category != QChar::Other_Format;
}

QString readableHighRun(const QString& text) {
    QString readable;
    // Each code point is judged alone. One that is not plainly readable goes back to its own UTF-8
    // escapes.
    for (const char32_t character : text.toUcs4()) {
        const QString one = QString::fromUcs4(&character, 1);
        readable += readsAsText(character) ? one : QString::fromLatin1(PercentEncodeUtf8(one));
    }
    return readable;
}

} // namespace

QString ReadableLink(const QByteArray& Link) {
    const std::vector<LinkPiece> pieces = linkPieces(Link);
    // This is decided over the whole link first. A single high run that is not UTF-8 keeps every
    // high run escaped, so a Shift-JIS link is never shown half decoded.
    const bool highRunsAreText =
        std::all_of(pieces.begin(), pieces.end(), [](const LinkPiece& piece) {
            return piece.kind != LinkPiece::EscapedHigh || utf8Text(piece.value).has_value();
        });
    QString readable;
    for (const LinkPiece& piece : pieces) {
        // "%41" shows as "A", while "%2F" and "%20" keep their escapes, because a reserved
        // character or a blank would change the link.
        if (piece.kind == LinkPiece::EscapedAscii && isUnreservedAscii(piece.value[0]))
            readable += QLatin1Char(piece.value[0]);
        else if (piece.kind == LinkPiece::EscapedHigh && highRunsAreText)
            readable += readableHighRun(*utf8Text(piece.value));
        else
            readable += QString::fromUtf8(piece.bytes);
    }
    return readable;
}
