#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// How a listing's name is compared with the name key of an area search: both are brought to
// one form (full width, large kana) and the key is looked for as a run of whole characters.
namespace quarni {

// Where the key must stand in the name.
enum class NameMatchMode : std::int32_t {
    BeginsWith = 0,
    Contains = 1,
    EndsWith = 2, // the first occurrence ends the name
    Equals = 3,
};

// Limits of a normalised text: a stored name and a search key are cut after the character
// that reaches them.
inline constexpr std::size_t NameTextLimit = 98;
inline constexpr std::size_t NameKeyLimit = 34;

// A normalised text with room for the longest one (a character may pass the limit by one byte)
// and its NUL.
class NormalizedName {
public:
    std::string_view view() const { return {bytes_.data(), length_}; }
    bool empty() const { return length_ == 0; }

private:
    friend NormalizedName NormalizeName(std::string_view text, std::size_t limit);
    std::array<char, NameTextLimit + 2> bytes_{};
    std::size_t length_ = 0;
};

// Walks a CP932 text character by character: single bytes 0x20-0x7E and 0xA1-0xDF become
// their full-width characters (a half-width kana and its voiced mark one composed kana), any
// other single byte is dropped, small kana become large ("ぁ" "あ", "ヵ" "カ", "ヶ" "ケ", also when
// they came from half-width ones), other double-byte characters stay. A lead byte without its
// trail byte ends the text. limit is at most NameTextLimit.
NormalizedName NormalizeName(std::string_view text, std::size_t limit);

// Offset of the first occurrence of needle in text, looked for at character starts only (never
// at the trail byte of a double-byte character); npos when there is none. An empty needle is
// found at 0.
std::size_t FindText(std::string_view text, std::string_view needle);

// Whether the normalised name matches the normalised key in the mode.
bool NameMatches(std::string_view name, std::string_view key, NameMatchMode mode);

} // namespace quarni
