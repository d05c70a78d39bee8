/*
 * Byte-level operations on CP932 text. Each method that walks characters starts at byte 0 and
 * steps two bytes for a lead byte and one otherwise, so the positions it returns or cuts at fall
 * on character boundaries. The free functions take string_views, so a caller can trim and compare
 * cells without building an AnsiString; trimmed() reuses trimmedAnsiBytes.
 */
#include "base/ansi_string.h"

#include <algorithm>

namespace {

// Folds an ASCII letter; positions inside double-byte characters are skipped by the callers.
unsigned char foldAscii(unsigned char byte) {
    // Only a to z change; bytes 0x80 and above pass through unchanged.
    return (byte >= 'a' && byte <= 'z') ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

} // namespace

AnsiString AnsiString::mid(std::size_t pos, std::size_t count) const {
    // A pos past the end gives an empty text instead of letting substr throw.
    if (pos >= bytes_.size())
        return {};
    return AnsiString(bytes_.substr(pos, count));
}

bool AnsiString::isLeadByteAt(std::size_t index) const {
    // The walk starts at 0 because a byte's role depends on every byte before it: in 81 81 41,
    // index 1 holds a lead-byte value but is a trail, since pos jumps from 0 to 2 and never equals
    // 1.
    std::size_t pos = 0;
    while (pos < index && pos < bytes_.size())
        pos += isCp932LeadByte(byteAt(pos)) ? 2 : 1;
    return pos == index && index < bytes_.size() && isCp932LeadByte(byteAt(index));
}

AnsiString AnsiString::truncated(std::size_t maxBytes) const {
    if (bytes_.size() <= maxBytes)
        return *this;
    std::size_t pos = 0;
    // With bytes 41 42 82 A0 and maxBytes 3, pos goes 0, 1, 2; the character at 2 would end at 4,
    // so the loop stops and 2 bytes are kept.
    while (pos < maxBytes) {
        const std::size_t width = isCp932LeadByte(byteAt(pos)) ? 2 : 1;
        if (pos + width > maxBytes)
            break;
        pos += width;
    }
    return AnsiString(bytes_.substr(0, pos));
}

std::size_t AnsiString::find(const AnsiString& pattern, std::size_t from) const {
    std::size_t pos = 0;
    // A from inside a double-byte character moves on to the next character boundary.
    while (pos < from && pos < bytes_.size())
        pos += isCp932LeadByte(byteAt(pos)) ? 2 : 1;
    // Candidates advance by whole characters, so a match that would begin on a trail byte is never
    // reported.
    for (; pos + pattern.size() <= bytes_.size(); pos += isCp932LeadByte(byteAt(pos)) ? 2 : 1) {
        if (bytes_.compare(pos, pattern.size(), pattern.bytes_) == 0)
            return pos;
    }
    return std::string::npos;
}

bool AnsiString::startsWith(const AnsiString& prefix) const {
    return bytes_.size() >= prefix.size() && bytes_.compare(0, prefix.size(), prefix.bytes_) == 0;
}

AnsiString AnsiString::trimmed() const {
    return AnsiString(std::string(trimmedAnsiBytes(bytes_)));
}

std::string_view trimmedAnsiBytes(std::string_view bytes) {
    const auto isTrimmed = [](char byte) { return static_cast<unsigned char>(byte) <= 0x20; };
    const auto first = std::find_if_not(bytes.begin(), bytes.end(), isTrimmed);
    const auto last = std::find_if_not(bytes.rbegin(), bytes.rend(), isTrimmed).base();
    // For an all-blank or empty input, first reaches the end and last the beginning, so the result
    // is an empty view.
    return first < last ? std::string_view(first, last) : std::string_view();
}

int compareAnsiNoCase(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    bool inTrail = false;
    for (; i < a.size() && i < b.size(); ++i) {
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[i]);
        if (!inTrail) {
            ca = foldAscii(ca);
            cb = foldAscii(cb);
        }
        if (ca != cb)
            return ca < cb ? -1 : 1;
        // This is reached only after the bytes matched, and a lead byte is never folded, so a's
        // byte decides for both texts. The byte after a lead is a trail and is compared unfolded.
        inTrail = !inTrail && isCp932LeadByte(static_cast<unsigned char>(a[i]));
    }
    // Equal over the common length: the shorter text sorts first, so "AB" against "abc" gives -1.
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool equalsAnsiNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compareAnsiNoCase(a, b) == 0;
}
