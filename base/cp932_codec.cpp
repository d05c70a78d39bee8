#include "base/cp932_codec.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One iconv conversion, opened for the life of its owner.
class IconvDescriptor {
public:
    IconvDescriptor(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv has no CP932 conversion");
    }
    ~IconvDescriptor() { iconv_close(cd_); }
    IconvDescriptor(const IconvDescriptor&) = delete;
    IconvDescriptor& operator=(const IconvDescriptor&) = delete;

    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

// iconv descriptors are costly to open and serve one conversion at a time: a conversion
// borrows one, and those given back wait for the next. Not one per thread: a thread-exit
// destructor keeps the library that registered it loaded until its thread ends, and the
// stand-ins of the outside libraries, which convert text with this code, must go when they
// are released, taking what they read and kept with them.
class ToAnsiConverters {
public:
    class Lease {
    public:
        Lease(ToAnsiConverters& pool, std::unique_ptr<IconvDescriptor> descriptor)
            : pool_(pool), descriptor_(std::move(descriptor)) {}
        ~Lease() { pool_.giveBack(std::move(descriptor_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        iconv_t get() const { return descriptor_->get(); }

    private:
        ToAnsiConverters& pool_;
        std::unique_ptr<IconvDescriptor> descriptor_;
    };

    Lease borrow() {
        std::unique_ptr<IconvDescriptor> descriptor;
        {
            const std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                descriptor = std::move(idle_.back());
                idle_.pop_back();
            }
        }
        if (!descriptor)
            descriptor = std::make_unique<IconvDescriptor>("CP932", "UTF-16LE");
        return Lease(*this, std::move(descriptor));
    }

private:
    void giveBack(std::unique_ptr<IconvDescriptor> descriptor) {
        const std::lock_guard lock(mutex_);
        idle_.push_back(std::move(descriptor));
    }

    std::mutex mutex_;
    // As many as conversions ever ran at once.
    std::vector<std::unique_ptr<IconvDescriptor>> idle_;
};

ToAnsiConverters& toAnsiConverters() {
    static ToAnsiConverters pool;
    return pool;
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

constexpr char16_t ReplacementUnit = 0xFFFD;

// One step of reading CP932 text: the UTF-16 unit of the character at hand (U+FFFD for bytes
// that are no character) and how many bytes it takes.
struct DecodeStep {
    char16_t unit = ReplacementUnit;
    std::uint8_t bytes = 1;
};

// A lead byte with an unmapped trail byte is one invalid character, unless the trail is itself a
// character (an ASCII byte), which is read on its own.
std::uint8_t invalidCharacterBytes(unsigned char lead, unsigned char trail) {
    return isCp932LeadByte(lead) && trail >= 0x40 ? 2 : 1;
}

// The outcome of iconv on the bytes of one character, with room for one UTF-16 unit.
struct IconvStep {
    enum Kind { Character, Invalid, Incomplete } kind;
    DecodeStep step;
};

IconvStep iconvStep(iconv_t cd, const unsigned char* bytes, std::size_t size) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::array<char, 2> unit{};
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes));
    std::size_t inLeft = size;
    char* out = unit.data();
    std::size_t outLeft = unit.size();
    const std::size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
    if (outLeft == 0)
        return {IconvStep::Character,
                {static_cast<char16_t>(utf16UnitAt(unit.data())),
                 static_cast<std::uint8_t>(size - inLeft)}};
    if (result != static_cast<std::size_t>(-1) || errno == E2BIG)
        throw std::runtime_error("iconv gives a CP932 character in more than one UTF-16 unit");
    return {errno == EINVAL ? IconvStep::Incomplete : IconvStep::Invalid, {}};
}

// What iconv's CP932 conversion does at each byte, learnt from iconv once per process, so that
// wide text is read with one table look-up per character instead of an iconv pass per text, and
// gives the same characters and the same U+FFFD for every invalid or cut byte as before.
class Cp932DecodeTable {
public:
    Cp932DecodeTable() {
        const IconvDescriptor descriptor("UTF-16LE", "CP932");
        for (unsigned byte = 0; byte < 256; ++byte)
            learnByte(descriptor.get(), static_cast<unsigned char>(byte));
    }

    QString decode(const char* data, std::size_t size) const {
        QVarLengthArray<char16_t, 256> units(static_cast<qsizetype>(size));
        const std::size_t count = decodeTo(units.data(), data, size);
        return QString(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(count));
    }

    // Writes the units of the text to out, which has room for one unit per byte (every step
    // gives one unit for at least one byte); returns how many it wrote.
    std::size_t decodeTo(char16_t* out, const char* data, std::size_t size) const {
        const auto* bytes = reinterpret_cast<const unsigned char*>(data);
        char16_t* const begin = out;
        for (std::size_t at = 0; at < size;) {
            const DecodeStep step = stepAt(bytes + at, size - at);
            *out++ = step.unit;
            at += step.bytes;
        }
        return static_cast<std::size_t>(out - begin);
    }

    // The bytes of every step that reads as this unit. ASCII bytes count with the unit the
    // table gives them and with themselves, as a text of ASCII only is read without the table.
    std::vector<std::string> spellingsOf(char16_t unit) const {
        std::vector<std::string> spellings;
        for (unsigned byte = 0; byte < 256; ++byte) {
            const auto lead = static_cast<char>(byte);
            const std::uint8_t row = pairRow_[byte];
            if (row == NoPairRow) {
                if (single_[byte].unit == unit || (byte < 0x80 && byte == unit))
                    spellings.emplace_back(1, lead);
                continue;
            }
            for (unsigned trail = 0; trail < 256; ++trail) {
                const DecodeStep& step = pairs_[row][trail];
                if (step.unit == unit)
                    spellings.push_back(
                        std::string{lead, static_cast<char>(trail)}.substr(0, step.bytes));
            }
        }
        return spellings;
    }

private:
    DecodeStep stepAt(const unsigned char* bytes, std::size_t left) const {
        const std::uint8_t row = pairRow_[bytes[0]];
        if (row == NoPairRow)
            return single_[bytes[0]];
        // A lead byte cut off at the end is one invalid character.
        return left >= 2 ? pairs_[row][bytes[1]] : DecodeStep{};
    }

    void learnByte(iconv_t cd, unsigned char byte) {
        const IconvStep alone = iconvStep(cd, &byte, 1);
        const bool needsTrail = alone.kind == IconvStep::Incomplete ||
                                (alone.kind == IconvStep::Invalid && isCp932LeadByte(byte));
        if (!needsTrail) {
            single_[byte] = alone.step;
            return;
        }
        if (pairs_.size() >= NoPairRow)
            throw std::runtime_error("too many CP932 lead bytes");
        pairRow_[byte] = static_cast<std::uint8_t>(pairs_.size());
        std::array<DecodeStep, 256>& row = pairs_.emplace_back();
        for (unsigned trail = 0; trail < 256; ++trail) {
            const std::array<unsigned char, 2> pair{byte, static_cast<unsigned char>(trail)};
            const IconvStep step = iconvStep(cd, pair.data(), pair.size());
            row[trail] = step.kind == IconvStep::Character
                             ? step.step
                             : DecodeStep{ReplacementUnit, invalidCharacterBytes(byte, pair[1])};
        }
    }

    static constexpr std::uint8_t NoPairRow = 0xFF;
    std::array<DecodeStep, 256> single_{};
    std::array<std::uint8_t, 256> pairRow_ = [] {
        std::array<std::uint8_t, 256> rows{};
        rows.fill(NoPairRow);
        return rows;
    }();
    std::vector<std::array<DecodeStep, 256>> pairs_;
};

const Cp932DecodeTable& decodeTable() {
    static const Cp932DecodeTable table;
    return table;
}

} // namespace

AnsiString toAnsi(const QString& wide) {
    const auto* input = reinterpret_cast<const char*>(wide.utf16());
    const std::size_t size = static_cast<std::size_t>(wide.size()) * 2;
    const auto converter = toAnsiConverters().borrow();
    return AnsiString::fromBytes(
        convert(converter.get(), input, size,
                [](std::string& out, const char* in, std::size_t left) -> std::size_t {
                    out += '?';
                    // A surrogate pair is one character and becomes one "?"; a lone surrogate is
                    // one unit, and the character after it is converted on its own.
                    return startsSurrogatePair(in, left) ? 4 : 2;
                }));
}

QString toWide(const AnsiString& ansi) {
    return wideFromAnsiBytes(ansi.view());
}

QString wideFromAnsiBytes(std::string_view bytes) {
    if (isAscii(bytes.data(), bytes.size()))
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return decodeTable().decode(bytes.data(), bytes.size());
}

void appendWide(QString& wide, std::string_view bytes) {
    const qsizetype start = wide.size();
    wide.resize(start + static_cast<qsizetype>(bytes.size()));
    char16_t* out = reinterpret_cast<char16_t*>(wide.data()) + start;
    if (isAscii(bytes.data(), bytes.size())) {
        std::copy(bytes.begin(), bytes.end(), out);
        return;
    }
    wide.resize(start +
                static_cast<qsizetype>(decodeTable().decodeTo(out, bytes.data(), bytes.size())));
}

std::optional<std::vector<std::string>> ansiSpellingsOf(char16_t unit) {
    if (unit == ReplacementUnit)
        return std::nullopt;
    return decodeTable().spellingsOf(unit);
}

std::size_t ansiByteLength(const QString& wide) {
    return toAnsi(wide).size();
}

AnsiString ansiFromUtf8(std::string_view utf8) {
    return toAnsi(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}
