#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

// Texts of the records and data files are CP932 in fixed arrays that the other side may have
// filled to the last byte without a NUL. These helpers never read or write past an array.
namespace quarni {

constexpr bool isLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The text of a fixed array: up to its first NUL or its end.
template <std::size_t N> std::string_view fieldText(const char (&field)[N]) {
    const void* nul = std::memchr(field, 0, N);
    return std::string_view(field, nul ? static_cast<const char*>(nul) - field : N);
}

// Length of text cut to at most maxBytes without splitting a double-byte character.
inline std::size_t cutLength(std::string_view text, std::size_t maxBytes) {
    std::size_t length = 0;
    while (length < text.size()) {
        const std::size_t width = isLeadByte(static_cast<unsigned char>(text[length])) ? 2 : 1;
        if (length + width > maxBytes || length + width > text.size())
            break;
        length += width;
    }
    return length;
}

// Writes text into a fixed array, cut so that a NUL always follows, the rest zero-filled.
template <std::size_t N> void setFieldText(char (&field)[N], std::string_view text) {
    const std::size_t length = cutLength(text, N - 1);
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, N - length);
}

} // namespace quarni
