/*
 * Turns a path into the text kept in a CP932 settings file and back. A path CP932 keeps whole is
 * stored as it is. Any other path becomes the mark followed by the path with some characters
 * percent-escaped as UTF-8. Reading drops the mark and decodes the rest.
 */
#include "common/text/stored_path.h"

#include "base/cp932_codec.h"
#include "common/text/ansi_fit.h"

#include <QByteArray>

namespace {

const QString EscapedPathMark = QStringLiteral("unicode:");

bool escapedInPath(const QString& character) {
    // "%" is escaped as well, so that a percent sign in the path itself is not read back as the
    // start of an escape.
    return character == QStringLiteral("%") || FirstUnkeptCharacter(character).has_value();
}

QString escapedPath(const QString& path) {
    QString escaped = EscapedPathMark;
    for (qsizetype at = 0; at < path.size();) {
        // Stepping by CharacterUnits keeps a surrogate pair together, so its UTF-8 bytes are those
        // of the whole character.
        const qsizetype units = CharacterUnits(path, at);
        const QString character = path.mid(at, units);
        escaped += escapedInPath(character)
                       ? QString::fromLatin1(character.toUtf8().toPercentEncoding())
                       : character;
        at += units;
    }
    return escaped;
}

} // namespace

AnsiString StoredPathText(const QString& path) {
    // A path that begins with the mark is escaped even when CP932 keeps it, so PathFromStoredText
    // does not mistake it for an escaped one.
    if (!FirstUnkeptCharacter(path) && !path.startsWith(EscapedPathMark))
        return toAnsi(path);
    return toAnsi(escapedPath(path));
}

QString PathFromStoredText(const AnsiString& text) {
    const QString stored = toWide(text);
    if (!stored.startsWith(EscapedPathMark))
        return stored;
    return QString::fromUtf8(
        QByteArray::fromPercentEncoding(stored.mid(EscapedPathMark.size()).toUtf8()));
}
