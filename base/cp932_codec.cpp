#include "base/cp932_codec.h"

#include <array>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

// iconv descriptors are costly to open and not shareable between threads: one pair per thread.
class Cp932Converters {
public:
    Cp932Converters()
        : toAnsi_(iconv_open("CP932", "UTF-16LE")), toWide_(iconv_open("UTF-16LE", "CP932")) {
        if (toAnsi_ == invalid() || toWide_ == invalid())
            throw std::runtime_error("iconv has no CP932 conversion");
    }
    ~Cp932Converters() {
        iconv_close(toAnsi_);
        iconv_close(toWide_);
    }
    Cp932Converters(const Cp932Converters&) = delete;
    Cp932Converters& operator=(const Cp932Converters&) = delete;

    iconv_t toAnsi() const { return toAnsi_; }
    iconv_t toWide() const { return toWide_; }

private:
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t toAnsi_;
    iconv_t toWide_;
};

Cp932Converters& converters() {
    thread_local Cp932Converters instance;
    return instance;
}

// Runs one iconv pass; on a character it cannot convert, onInvalid writes the substitute and
// says how many input bytes to skip. Returns the converted bytes.
template <typename OnInvalid>
std::string convert(iconv_t cd, const char* input, std::size_t inputSize, OnInvalid onInvalid) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string output;
    std::array<char, 1024> buffer{};
    char* in = const_cast<char*>(input);
    std::size_t inLeft = inputSize;
    while (inLeft > 0) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer.data(), buffer.size() - outLeft);
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG)
            continue;
        // EILSEQ or EINVAL (a truncated character at the end): substitute and move on.
        const std::size_t skip = std::min(onInvalid(output, in, inLeft), inLeft);
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return output;
}

// The UTF-16LE unit that starts at bytes.
unsigned utf16UnitAt(const char* bytes) {
    return static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8);
}

// A high surrogate followed by a low one: one character in two units.
bool startsSurrogatePair(const char* bytes, std::size_t left) {
    if (left < 4)
        return false;
    const unsigned high = utf16UnitAt(bytes);
    const unsigned low = utf16UnitAt(bytes + 2);
    return high >= 0xD800 && high <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF;
}

// CP932 holds ASCII unchanged in its single bytes (backslash and tilde included), so such a text
// needs no conversion: most shown cells (numbers, codes, dates) are of this kind.
bool isAscii(const char* bytes, std::size_t size) {
    unsigned char any = 0;
    for (std::size_t i = 0; i < size; ++i)
        any |= static_cast<unsigned char>(bytes[i]);
    return any < 0x80;
}

} // namespace

AnsiString toAnsi(const QString& wide) {
    const auto* input = reinterpret_cast<const char*>(wide.utf16());
    const std::size_t size = static_cast<std::size_t>(wide.size()) * 2;
    return AnsiString::fromBytes(
        convert(converters().toAnsi(), input, size,
                [](std::string& out, const char* in, std::size_t left) -> std::size_t {
                    out += '?';
                    // A surrogate pair is one character and becomes one "?"; a lone surrogate is
                    // one unit, and the character after it is converted on its own.
                    return startsSurrogatePair(in, left) ? 4 : 2;
                }));
}

QString toWide(const AnsiString& ansi) {
    if (isAscii(ansi.data(), ansi.size()))
        return QString::fromLatin1(ansi.data(), static_cast<qsizetype>(ansi.size()));
    const std::string utf16 =
        convert(converters().toWide(), ansi.data(), ansi.size(),
                [](std::string& out, const char* in, std::size_t left) -> std::size_t {
                    out += "\xFD\xFF"; // U+FFFD, little-endian
                    // A lead byte with an unmapped trail byte is one invalid character, unless the
                    // trail is itself a character (an ASCII byte), which the next pass converts.
                    const auto lead = static_cast<unsigned char>(in[0]);
                    const bool pairedTrail = left >= 2 && isCp932LeadByte(lead) &&
                                             static_cast<unsigned char>(in[1]) >= 0x40;
                    return pairedTrail ? 2 : 1;
                });
    return QString(reinterpret_cast<const QChar*>(utf16.data()),
                   static_cast<qsizetype>(utf16.size() / 2));
}

std::size_t ansiByteLength(const QString& wide) {
    return toAnsi(wide).size();
}

AnsiString ansiFromUtf8(std::string_view utf8) {
    return toAnsi(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}
