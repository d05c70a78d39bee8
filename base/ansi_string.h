#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text in code page 932 (Shift-JIS with the Windows extensions), as files, settings, table
// fields and the search library hold it. It never converts implicitly from QString, char* or
// UTF-8 bytes: crossing between wide and ANSI text goes through cp932_codec.h only, so byte
// lengths and cuts are always counted on the real CP932 bytes.
class AnsiString {
public:
    AnsiString() = default;

    // The bytes are taken as CP932 as they stand (file contents, table fields, records).
    static AnsiString fromBytes(std::string bytes) { return AnsiString(std::move(bytes)); }
    static AnsiString fromBytes(const char* data, std::size_t size) {
        return AnsiString(std::string(data, size));
    }
    // ASCII text is the same in CP932; for keys, digits and separators written in the code.
    static AnsiString fromAscii(std::string_view ascii) { return AnsiString(std::string(ascii)); }

    const std::string& bytes() const { return bytes_; }
    std::string_view view() const { return bytes_; }
    const char* data() const { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    unsigned char byteAt(std::size_t index) const {
        return static_cast<unsigned char>(bytes_[index]);
    }

    // Byte-based sub-text; the caller keeps double-byte characters whole (see truncated()).
    AnsiString mid(std::size_t pos, std::size_t count = std::string::npos) const;
    // At most maxBytes bytes, one byte less where the last kept byte would be a lead byte.
    AnsiString truncated(std::size_t maxBytes) const;
    // Whether byte index starts a double-byte character (a lead byte at a character boundary).
    bool isLeadByteAt(std::size_t index) const;
    // Position of the first occurrence at or after from, on character boundaries only, or npos.
    std::size_t find(const AnsiString& pattern, std::size_t from = 0) const;
    bool startsWith(const AnsiString& prefix) const;
    // Without leading and trailing blanks and control characters (bytes up to 0x20), as the
    // class library's Trim; no trail byte is that low, so characters stay whole.
    AnsiString trimmed() const;

    AnsiString& operator+=(const AnsiString& other) {
        bytes_ += other.bytes_;
        return *this;
    }
    AnsiString& append(std::string_view bytes) {
        bytes_ += bytes;
        return *this;
    }
    friend AnsiString operator+(AnsiString left, const AnsiString& right) {
        left += right;
        return left;
    }
    friend bool operator==(const AnsiString&, const AnsiString&) = default;
    // Byte order, as the code page's text compares. No operator<=>: <compare> trips up moc,
    // and this header reaches many QObject headers.
    friend bool operator<(const AnsiString& a, const AnsiString& b) { return a.bytes_ < b.bytes_; }
    friend bool operator>(const AnsiString& a, const AnsiString& b) { return b < a; }
    friend bool operator<=(const AnsiString& a, const AnsiString& b) { return !(b < a); }
    friend bool operator>=(const AnsiString& a, const AnsiString& b) { return !(a < b); }

private:
    explicit AnsiString(std::string bytes) : bytes_(std::move(bytes)) {}
    std::string bytes_;
};

// The lead bytes of code page 932's double-byte characters.
constexpr bool isCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The bytes without what AnsiString::trimmed() takes off, without a copy: a reader of many
// cells trims each in place before it converts it.
std::string_view trimmedAnsiBytes(std::string_view bytes);

// Comparison without regard to ASCII letter case; trail bytes of double-byte characters are
// compared as they are, so "ａ" and "Ａ" stay different and no trail byte is folded.
int compareAnsiNoCase(std::string_view a, std::string_view b);
bool equalsAnsiNoCase(std::string_view a, std::string_view b);
