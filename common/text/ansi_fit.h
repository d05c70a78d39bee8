#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

// What the address book's ANSI fields (CP932 text) and its exchange file can keep of text typed
// or pasted as wide text.

// A character that CP932 text cannot hold, found in a text: where it starts (in UTF-16 units)
// and the character itself (a surrogate pair whole).
struct UnkeptCharacter {
    qsizetype position = 0;
    QString character;
};

// How many UTF-16 units the character that starts at `at` takes: 2 for a whole surrogate pair,
// else 1.
qsizetype CharacterUnits(const QString& text, qsizetype at);

// The first character of the text that would not read back as itself once stored as CP932
// (an emoji, é, U+FFFD, ...); nothing when the whole text is kept.
std::optional<UnkeptCharacter> FirstUnkeptCharacter(const QString& text);
// Every such character of the text, each once, in the order of its first place (where it
// starts there).
std::vector<UnkeptCharacter> UnkeptCharacters(const QString& text);
// What such a character reads back as once stored: "?" for one CP932 lacks, the CP932 character
// it is stored as for one CP932 holds in another form ("～" for "〜").
QString StoredCharacter(const QString& character);

// The text as a one-line edit shows it: every line break (CR LF counting as one) and every
// other control character but TAB as one blank.
QString OneLineText(const QString& text);

// The text as a memo line keeps it through the exchange file, which writes a memo's line breaks
// as TABs: every TAB a blank, every line break (CR LF, CR, LF, U+2028, U+2029) one LF.
QString MemoLineText(const QString& text);

// The CP932 bytes a memo's text takes once stored, each LF as the CR LF it is stored as.
std::size_t StoredMemoBytes(const QString& text);

// How many UTF-16 units from the start of the memo text fit in maxBytes stored bytes (each LF
// taking two), never ending inside a character or a surrogate pair.
qsizetype FittingMemoUnits(const QString& text, std::size_t maxBytes);

// The head of a one-line text that fits in maxBytes CP932 bytes once stored, as typed: a
// character CP932 cannot hold stays itself (counted as the "?" it would be stored as), so the
// question about it can still name it.
QString FittingLineText(const QString& text, std::size_t maxBytes);
