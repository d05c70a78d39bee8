#pragma once

#include <cstdint>
#include <optional>

// The library's own table of half-width characters and their full-width forms in code page
// 932, so that it needs no conversion service of the system. It makes the same choices as the
// application's width table, so that a name typed there and one stored in the data compare
// alike:
//   - the blank 0x20 widens to the ideographic space, "!" to "~" to the full-width forms
//     (U+FF01 to U+FF5E, so '"' becomes 0xFA57 and "'" 0xFA56 as Windows writes them);
//   - the half-width katakana block widens to full-width katakana and punctuation, "ﾞ" and
//     "ﾟ" to "゛" and "゜";
//   - a half-width kana followed by "ﾞ" or "ﾟ" widens to its one voiced or semi-voiced kana
//     ("ｶﾞ" to "ガ", "ｳﾞ" to "ヴ") where code page 932 has one.
namespace quarni {

// A double-byte character as lead byte * 256 + trail byte.
using DoubleByteChar = std::uint16_t;

// The full-width form of a single byte 0x20-0x7E or 0xA1-0xDF; none for any other byte.
std::optional<DoubleByteChar> WidenSingleByte(std::uint8_t byte);

// The one full-width kana for a half-width kana and a following voiced or semi-voiced mark;
// none when the pair has no composed form.
std::optional<DoubleByteChar> WidenVoicedPair(std::uint8_t kana, std::uint8_t mark);

// The single byte whose full-width form the character is; none for a character without one
// (hiragana, kanji, composed voiced kana).
std::optional<std::uint8_t> NarrowDoubleByte(DoubleByteChar character);

} // namespace quarni
