/*
 * Answers what CP932 storage keeps of wide text: which characters fail a round trip through the
 * codec, what they read back as, and how many bytes a memo or line takes once stored. A character
 * here is one UTF-16 unit or a whole surrogate pair, as CharacterUnits measures it, so no walk
 * splits a pair. Memo counts take each LF as the two bytes of its stored CR LF.
 */
#include "common/text/ansi_fit.h"

#include "base/cp932_codec.h"
#include "common/text/text_helpers.h"

#include <QSet>

namespace {

// A line break stored in a memo takes CR LF.
constexpr std::size_t StoredLineBreakBytes = 2;

// Kept means converting to CP932 and back gives the same UTF-16 text; the same test serves a
// single character and a whole text.
bool keptAsItself(const QString& character) {
    return toWide(toAnsi(character)) == character;
}

std::size_t storedCharacterBytes(const QString& character) {
    if (character == QStringLiteral("\n"))
        return StoredLineBreakBytes;
    if (character.size() == 1 && character.at(0).unicode() < 0x80)
        return 1;
    return ansiByteLength(character);
}

// Walks the characters that do not read back as themselves, in order, until `take` says stop.
template <typename Take> void walkUnkeptCharacters(const QString& text, Take take) {
    // One conversion of the whole text answers for the common case; only a text that does not
    // come back is walked character by character.
    if (keptAsItself(text))
        return;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype units = CharacterUnits(text, at);
        const QString character = text.mid(at, units);
        if (!keptAsItself(character) && !take(UnkeptCharacter{at, character}))
            return;
        at += units;
    }
}

} // namespace

qsizetype CharacterUnits(const QString& text, qsizetype at) {
    // A high surrogate at the end, or one not followed by a low surrogate, counts as one unit, so
    // the walk still advances.
    return text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()
               ? 2
               : 1;
}

std::optional<UnkeptCharacter> FirstUnkeptCharacter(const QString& text) {
    std::optional<UnkeptCharacter> first;
    walkUnkeptCharacters(text, [&](UnkeptCharacter found) {
        first = std::move(found);
        return false;
    });
    return first;
}

std::vector<UnkeptCharacter> UnkeptCharacters(const QString& text) {
    std::vector<UnkeptCharacter> unkept;
    QSet<QString> named;
    // The set holds characters already reported, so a repeated character keeps only its first
    // position; returning true lets the walk run to the end.
    walkUnkeptCharacters(text, [&](UnkeptCharacter found) {
        if (!named.contains(found.character)) {
            named.insert(found.character);
            unkept.push_back(std::move(found));
        }
        return true;
    });
    return unkept;
}

QString StoredCharacter(const QString& character) {
    return toWide(toAnsi(character));
}

QString OneLineText(const QString& text) {
    QString line = ReplaceLineBreaks(text, QStringLiteral(" "));
    for (QChar& c : line)
        if (c.unicode() < 0x20 && c != u'\t')
            c = u' ';
    return line;
}

QString MemoLineText(const QString& text) {
    QString memo = ReplaceLineBreaks(text, QStringLiteral("\n"));
    for (QChar& c : memo) {
        if (c == u'\t')
            c = u' ';
        else if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u'\n';
    }
    return memo;
}

std::size_t StoredMemoBytes(const QString& text) {
    const QString memo = MemoLineText(text);
    // ansiByteLength counts each LF as one byte, and one more per LF makes it two: "a\nb" gives 3
    // + 1 = 4.
    return ansiByteLength(memo) +
           static_cast<std::size_t>(memo.count(u'\n')) * (StoredLineBreakBytes - 1);
}

qsizetype FittingMemoUnits(const QString& text, std::size_t maxBytes) {
    std::size_t used = 0;
    qsizetype at = 0;
    // Greedy: stops at the first character that does not fit, even if later ones would. With
    // maxBytes 3, "ab\nc" stops at 2, since the LF would bring the count from 2 to 4; maxBytes 0
    // or an empty text gives 0.
    while (at < text.size()) {
        const qsizetype units = CharacterUnits(text, at);
        const std::size_t bytes = storedCharacterBytes(text.mid(at, units));
        if (used + bytes > maxBytes)
            break;
        used += bytes;
        at += units;
    }
    return at;
}

QString FittingLineText(const QString& text, std::size_t maxBytes) {
    return text.left(FittingMemoUnits(text, maxBytes));
}
