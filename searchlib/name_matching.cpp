/*
 * Compares names after bringing them to one form. NormalizeName turns CP932 text into double-byte
 * characters: it widens single bytes, merges a half-width kana with a following voiced mark and
 * enlarges small kana. FindText accepts a match only where a character begins. NameMatches judges
 * its four modes from that first match.
 */
#include "searchlib/name_matching.h"

#include "searchlib/cp932_width.h"
#include "searchlib/record_text.h"

#include <algorithm>

namespace quarni {

namespace {

constexpr std::uint8_t VoicedMark = 0xDE;     // "ﾞ"
constexpr std::uint8_t SemiVoicedMark = 0xDF; // "ﾟ"

struct SmallKana {
    DoubleByteChar small;
    DoubleByteChar large;
};

// Small kana and the large kana they are compared as. Most large kana follow their small one;
// "ヵ" and "ヶ" do not.
constexpr SmallKana SmallKanaTable[] = {
    {0x829F, 0x82A0}, {0x82A1, 0x82A2}, {0x82A3, 0x82A4}, {0x82A5, 0x82A6}, // ぁぃぅぇ
    {0x82A7, 0x82A8}, {0x82C1, 0x82C2}, {0x82E1, 0x82E2}, {0x82E3, 0x82E4}, // ぉっゃゅ
    {0x82E5, 0x82E6}, {0x82EC, 0x82ED}, {0x8340, 0x8341}, {0x8342, 0x8343}, // ょゎァィ
    {0x8344, 0x8345}, {0x8346, 0x8347}, {0x8348, 0x8349}, {0x8362, 0x8363}, // ゥェォッ
    {0x8383, 0x8384}, {0x8385, 0x8386}, {0x8387, 0x8388}, {0x838E, 0x838F}, // ャュョヮ
    {0x8395, 0x834A}, {0x8396, 0x8350},                                     // ヵヶ
};

DoubleByteChar enlarged(DoubleByteChar character) {
    // Every small kana lies in one of these two runs: most characters leave at once.
    if (character < 0x829F || character > 0x8396 || (character > 0x82EC && character < 0x8340))
        return character;
    // Example: 0x82A1 passes the range test and maps to 0x82A2, while 0x8395 maps to 0x834A.
    for (const SmallKana& kana : SmallKanaTable) {
        if (kana.small == character)
            return kana.large;
    }
    return character;
}

bool isVoicedMark(std::uint8_t byte) {
    return byte == VoicedMark || byte == SemiVoicedMark;
}

} // namespace

NormalizedName NormalizeName(std::string_view text, std::size_t limit) {
    NormalizedName result;
    // The limit counts output bytes, and each character adds two.
    limit = std::min(limit, NameTextLimit);
    const auto byteAt = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    std::size_t i = 0;
    while (i < text.size() && result.length_ < limit) {
        std::optional<DoubleByteChar> character;
        if (isLeadByte(byteAt(i))) {
            // A lead byte at the very end, lacking its trail byte, is dropped and ends the scan.
            if (i + 1 >= text.size())
                break;
            character = static_cast<DoubleByteChar>(byteAt(i) << 8 | byteAt(i + 1));
            i += 2;
        } else {
            // The pair is tried first; when WidenVoicedPair gives nothing, the bytes are read one
            // at a time.
            if (i + 1 < text.size() && isVoicedMark(byteAt(i + 1)))
                character = WidenVoicedPair(byteAt(i), byteAt(i + 1));
            if (character)
                i += 2;
            else
                character = WidenSingleByte(byteAt(i++));
        }
        // A byte WidenSingleByte gives nothing for is skipped without output.
        if (!character)
            continue;
        const DoubleByteChar large = enlarged(*character);
        result.bytes_[result.length_++] = static_cast<char>(large >> 8);
        result.bytes_[result.length_++] = static_cast<char>(large & 0xFF);
    }
    return result;
}

// The library's search finds the candidates; each is kept only when it begins a character.
std::size_t FindText(std::string_view text, std::string_view needle) {
    std::size_t characterStart = 0;
    for (std::size_t from = 0;;) {
        const std::size_t found = text.find(needle, from);
        if (found == std::string_view::npos)
            return found;
        // Matches come in rising order, so characterStart only moves forward and the text is
        // walked once.
        while (characterStart < found)
            characterStart += isLeadByte(static_cast<unsigned char>(text[characterStart])) ? 2 : 1;
        if (characterStart == found)
            return found;
        // A match at a trail byte is passed over: in lead byte, 'A', 'A', a match at 1 fails
        // because the walk jumps from 0 to 2, and the retry finds 2.
        from = found + 1;
    }
}

bool NameMatches(std::string_view name, std::string_view key, NameMatchMode mode) {
    const std::size_t first = FindText(name, key);
    if (first == std::string_view::npos)
        return false;
    switch (mode) {
    case NameMatchMode::BeginsWith:
        return first == 0;
    case NameMatchMode::Contains:
        return true;
    case NameMatchMode::EndsWith:
        // EndsWith holds when the first aligned match reaches the name's end.
        return name.size() - first == key.size();
    case NameMatchMode::Equals:
        return first == 0 && name.size() == key.size();
    }
    return false;
}

} // namespace quarni
