#pragma once

#include "base/ansi_string.h"

#include <array>
#include <cstdint>
#include <cstring>

// Fixed-capacity CP932 texts of in-memory records. Assigning a longer text cuts it to the
// capacity without splitting a double-byte character; the unused bytes stay zero, so two texts
// compare equal exactly when their contents do.

// A short string: a length byte and up to Capacity bytes.
template <std::size_t Capacity> class ShortText {
    static_assert(Capacity > 0 && Capacity <= 255, "a short string holds at most 255 bytes");

public:
    ShortText() = default;
    explicit ShortText(const AnsiString& text) { assign(text); }

    void assign(const AnsiString& text) {
        const AnsiString kept = text.truncated(Capacity);
        chars_.fill(0);
        std::memcpy(chars_.data(), kept.data(), kept.size());
        length_ = static_cast<std::uint8_t>(kept.size());
    }
    ShortText& operator=(const AnsiString& text) {
        assign(text);
        return *this;
    }

    AnsiString text() const { return AnsiString::fromBytes(chars_.data(), length_); }
    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }
    static constexpr std::size_t capacity() { return Capacity; }

    friend bool operator==(const ShortText&, const ShortText&) = default;

private:
    std::uint8_t length_ = 0;
    std::array<char, Capacity> chars_{};
};

// A NUL-terminated text in Size bytes; a text of exactly Size bytes fills the buffer without a
// terminating NUL and is read back whole.
template <std::size_t Size> class ZeroTerminatedText {
public:
    ZeroTerminatedText() = default;
    explicit ZeroTerminatedText(const AnsiString& text) { assign(text); }

    void assign(const AnsiString& text) {
        const AnsiString kept = text.truncated(Size);
        bytes_.fill(0);
        std::memcpy(bytes_.data(), kept.data(), kept.size());
    }
    ZeroTerminatedText& operator=(const AnsiString& text) {
        assign(text);
        return *this;
    }

    AnsiString text() const { return AnsiString::fromBytes(bytes_.data(), size()); }
    std::size_t size() const { return strnlen(bytes_.data(), Size); }
    bool empty() const { return bytes_[0] == 0; }
    static constexpr std::size_t capacity() { return Size; }

    friend bool operator==(const ZeroTerminatedText&, const ZeroTerminatedText&) = default;

private:
    std::array<char, Size> bytes_{};
};
