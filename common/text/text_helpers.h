#pragma once

#include "base/ansi_string.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Small stateless helpers on CP932 text and numbers that many windows share. Every search and
// cut is double-byte safe: a two-byte character is never split, and a match never starts
// inside one.

// What FilterNumberChars keeps; the flags combine.
namespace NumberChars {
constexpr int Digits = 1; // "0"-"9"
constexpr int Hyphen = 2; // "-"
constexpr int Period = 4; // "."
} // namespace NumberChars

// The text with only the kept single-byte characters, in order. Double-byte characters are
// always dropped, so full-width digits do not count as digits.
AnsiString FilterNumberChars(const AnsiString& text, int flags);

// The wide text without any U+0020 or U+3000, in CP932 ("?" for what CP932 cannot hold).
AnsiString WideToAnsiNoSpaces(const QString& wide);

// The wide text as the class library's Trim leaves it: blanks and control characters (up to
// U+0020) go from both ends; an ideographic space is text and stays.
QString TrimBlanks(const QString& wide);

// The text with every line break (CR LF, and a bare CR or LF as older data and other programs
// write them) replaced by `by`, so a memo's breaks take one form wherever it goes.
QString ReplaceLineBreaks(const QString& text, const QString& by);

// The characters in reverse order, each double-byte character kept whole.
AnsiString ReverseMbcsText(const AnsiString& text);

// The nearest integer, halves away from zero. The program's only real-to-integer rounding.
// Values beyond the 64-bit range give the nearest end of it; NaN gives 0.
std::int64_t RoundHalfAway(long double value);

enum class SplitMode {
    AtBytePosition = 0,   // cut the text at a byte position
    AtSeparator = 1,      // split at every separator
    QuotedUnquote = 2,    // split at separators outside double quotes, drop enclosing quotes
    QuotedKeepQuotes = 3, // as QuotedUnquote, but keep the quotes
};

// Splits the text held by fields[0] into the fields. Every field is cleared first; at most
// fields.size() fields are produced, and the last produced one receives all remaining text.
// bytePosition is used by SplitMode::AtBytePosition only, the separator by the other modes.
void SplitFields(std::span<AnsiString> fields, SplitMode mode, const AnsiString& separator,
                 std::size_t bytePosition = 0);

// How often the pattern occurs; the search restarts one character after each match, so
// overlapping matches count. An empty pattern occurs 0 times.
std::size_t CountOccurrences(const AnsiString& text, const AnsiString& pattern);

constexpr std::size_t PrefectureCount = 47;
using PrefectureTable = std::array<AnsiString, PrefectureCount>;

// The 47 prefectures in the order of their national codes 01-47 ("北海道" ... "沖縄県").
const PrefectureTable& PrefectureNames();
// Their readings in half-width katakana, as the phone-book data writes readings.
const PrefectureTable& PrefectureKana();

// Splits a leading prefecture name (or, for the Kana variant, a leading prefecture reading)
// off the address. Without one the prefecture is empty, the rest the whole address, and the
// result false.
bool SplitPrefecture(const AnsiString& address, AnsiString& prefecture, AnsiString& rest);
bool SplitPrefectureKana(const AnsiString& address, AnsiString& prefecture, AnsiString& rest);

enum class PersonalNumberKind {
    IndividualNumber = 0, // 12 digits, check digit last
    CorporateNumber = 1,  // 13 digits, check digit first
};

// Results of ValidateIndividualNumber.
namespace PersonalNumberCheck {
constexpr int Valid = 0;
constexpr int NotDigits = 1;
constexpr int WrongLength = 2;
constexpr int WrongCheckDigit = 3;
} // namespace PersonalNumberCheck

// Checks the number (blanks and control characters around it ignored) against its kind's
// published check-digit rule. Returns one of PersonalNumberCheck.
int ValidateIndividualNumber(const AnsiString& text, PersonalNumberKind kind);

// At most maxBytes bytes, one byte less where the last kept byte would be a lead byte.
AnsiString TruncateMbcs(const AnsiString& text, std::size_t maxBytes);

// The same instant without its milliseconds. Stored time stamps go through this, so that
// what is stored compares equal to what was shown.
double TruncateToSeconds(double dateTime);
