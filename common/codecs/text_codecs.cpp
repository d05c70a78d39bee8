#include "common/codecs/text_codecs.h"

#include "base/cp932_codec.h"
#include "base/exceptions.h"
#include "common/codecs/aes.h"
#include "common/text/japanese_text.h"

#include <QBuffer>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

constexpr char UpperHexDigits[] = "0123456789ABCDEF";

std::optional<unsigned> hexDigitValue(char digit) {
    if (digit >= '0' && digit <= '9')
        return unsigned(digit - '0');
    if (digit >= 'A' && digit <= 'F')
        return unsigned(digit - 'A' + 10);
    if (digit >= 'a' && digit <= 'f')
        return unsigned(digit - 'a' + 10);
    return std::nullopt;
}

// The hexadecimal number written by digits, or EConvertError naming them.
unsigned parseHex(std::string_view digits) {
    unsigned value = 0;
    for (const char digit : digits) {
        const std::optional<unsigned> nibble = hexDigitValue(digit);
        if (!nibble) {
            throw EConvertError(QStringLiteral("'%1' is not a valid hexadecimal value")
                                    .arg(toWide(AnsiString::fromBytes(std::string(digits)))));
        }
        value = value * 16 + *nibble;
    }
    return value;
}

void appendHex(std::string& out, unsigned value, int digits) {
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += UpperHexDigits[(value >> shift) & 0xF];
}

// The key text's first 16 bytes, zero-padded.
AesKey keyFromText(const AnsiString& keyText) {
    AesKey key{};
    std::copy_n(keyText.data(), std::min(keyText.size(), key.size()), key.begin());
    return key;
}

QByteArray toByteArray(std::string_view bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

constexpr std::size_t StoredPasswordGroups = 16;
constexpr std::size_t StoredPasswordGroupDigits = 4;
constexpr std::size_t StoredPasswordLength = StoredPasswordGroups * StoredPasswordGroupDigits;

// Groups 0-7 lie at every eighth digit from the start, groups 8-15 four digits further on.
std::size_t storedPasswordGroupPosition(std::size_t group) {
    return (group % 8) * 8 + (group / 8) * 4;
}

// The administrator tool fills the groups a password leaves free with these characters.
constexpr std::array<std::string_view, 4> StoredPasswordFillers = {"+", "-", "*", "/"};

bool isStoredPasswordFiller(std::string_view character) {
    return std::find(StoredPasswordFillers.begin(), StoredPasswordFillers.end(), character) !=
           StoredPasswordFillers.end();
}

// The password's characters, each widened to one double-byte character, followed by fillers.
std::optional<std::vector<std::string>> storedPasswordCharacters(const AnsiString& password) {
    std::vector<std::string> characters;
    for (std::size_t pos = 0; pos < password.size();) {
        const std::size_t width = password.isLeadByteAt(pos) ? 2 : 1;
        const AnsiString wide = ToFullWidth(password.mid(pos, width));
        if (wide.size() != 2 || !wide.isLeadByteAt(0))
            return std::nullopt;
        characters.push_back(wide.bytes());
        pos += width;
    }
    if (characters.empty() || characters.size() > StoredPasswordGroups)
        return std::nullopt;
    for (std::size_t filler = 0; characters.size() < StoredPasswordGroups; ++filler) {
        const std::string_view ascii = StoredPasswordFillers[filler % StoredPasswordFillers.size()];
        characters.push_back(ToFullWidth(AnsiString::fromAscii(ascii)).bytes());
    }
    return characters;
}

// The text of a deciphered protected value: its first expectedLength bytes, blanks at either
// end included. Enciphering pads the text with zero bytes to whole blocks and a text never
// holds a zero byte, so anything else (a length byte pointing past the blocks or into the
// padding, a padding that is not zero) is damage or another key: the silent abort.
AnsiString storedText(std::string_view deciphered, std::size_t expectedLength) {
    if (expectedLength > deciphered.size())
        throw EAbort();
    const std::string_view text = deciphered.substr(0, expectedLength);
    const std::string_view padding = deciphered.substr(expectedLength);
    const auto isZero = [](char byte) { return byte == '\0'; };
    if (std::any_of(text.begin(), text.end(), isZero) ||
        !std::all_of(padding.begin(), padding.end(), isZero))
        throw EAbort();
    return AnsiString::fromBytes(std::string(text));
}

} // namespace

AnsiString HexEncodeBytes(const AnsiString& bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        appendHex(out, bytes.byteAt(i), 2);
    return AnsiString::fromBytes(std::move(out));
}

AnsiString HexDecodeBytes(const AnsiString& hex) {
    std::string out;
    out.reserve((hex.size() + 1) / 2);
    for (std::size_t pos = 0; pos < hex.size(); pos += 2)
        out += static_cast<char>(parseHex(hex.view().substr(pos, 2)));
    return AnsiString::fromBytes(std::move(out));
}

AnsiString EncodeWideText(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()) * 5);
    for (const QChar unit : text) {
        out += '@';
        appendHex(out, unit.unicode(), 4);
    }
    return AnsiString::fromBytes(std::move(out));
}

QString DecodeWideText(const AnsiString& stored) {
    return DecodeWideText(stored.view());
}

QString DecodeWideText(std::string_view stored) {
    if (stored.empty())
        return {};
    if (stored[0] != '@')
        return wideFromAnsiBytes(stored);
    constexpr std::size_t GroupSize = 5;
    const std::size_t groups = stored.size() / GroupSize;
    QString text;
    text.reserve(static_cast<qsizetype>(groups));
    // Only the leading "@" is checked; the digits of each group follow its first character.
    for (std::size_t group = 0; group < groups; ++group)
        text += QChar(char16_t(parseHex(stored.substr(group * GroupSize + 1, 4))));
    return text;
}

AnsiString EncryptText(const AnsiString& text, const AnsiString& keyText) {
    if (text.trimmed().empty())
        return {};
    QByteArray plainBytes = toByteArray(text.view());
    QBuffer plain(&plainBytes);
    plain.open(QIODevice::ReadOnly);
    QByteArray stored(1, static_cast<char>(text.size() % 256));
    QBuffer cipher(&stored);
    cipher.open(QIODevice::WriteOnly | QIODevice::Append);
    AesEncryptStream(plain, plain.size(), keyFromText(keyText), cipher);
    return HexEncodeBytes(AnsiString::fromBytes(stored.constData(), stored.size()));
}

AnsiString DecryptText(const AnsiString& stored, const AnsiString& keyText) {
    if (stored.trimmed().empty())
        return {};
    QByteArray decoded = toByteArray(HexDecodeBytes(stored).view());
    const std::size_t expectedLength = static_cast<unsigned char>(decoded.at(0));
    QBuffer cipher(&decoded);
    cipher.open(QIODevice::ReadOnly);
    cipher.seek(1);
    // With nothing after the length byte the count is 0, which makes the cipher take the
    // whole one-byte value and refuse it as a broken block size.
    QByteArray plainBytes;
    QBuffer plain(&plainBytes);
    plain.open(QIODevice::WriteOnly);
    AesDecryptStream(cipher, decoded.size() - 1, keyFromText(keyText), plain);
    return storedText(std::string_view(plainBytes.constData(), plainBytes.size()), expectedLength);
}

AnsiString ScrambleBytes(const AnsiString& bytes) {
    std::string out(bytes.bytes());
    for (char& byte : out) {
        const auto b = static_cast<unsigned char>(byte);
        byte = static_cast<char>(~((b << 4) | (b >> 4)));
    }
    return AnsiString::fromBytes(std::move(out));
}

AnsiString UnscrambleBytes(const AnsiString& bytes) {
    return ScrambleBytes(bytes);
}

StartupPassword DecodeStoredPassword(const AnsiString& stored) {
    // Only an empty value means "no start-up password". A value of any other form, too short
    // for a group included, is damage, and damage must not open the program to anyone.
    if (stored.empty())
        return StartupPassword::none();
    const std::string_view digits = stored.view();
    const bool wellFormed = digits.size() == StoredPasswordLength &&
                            std::all_of(digits.begin(), digits.end(), [](char digit) {
                                return hexDigitValue(digit).has_value();
                            });
    if (!wellFormed)
        return StartupPassword::unmatchable();
    std::string password;
    for (std::size_t group = 0; group < StoredPasswordGroups; ++group) {
        const std::size_t pos = storedPasswordGroupPosition(group);
        const std::string character = {static_cast<char>(parseHex(digits.substr(pos + 2, 2))),
                                       static_cast<char>(parseHex(digits.substr(pos, 2)))};
        const AnsiString narrowed = ToHalfWidth(AnsiString::fromBytes(character));
        if (!isStoredPasswordFiller(narrowed.view()))
            password += narrowed.bytes();
    }
    if (password.empty())
        return StartupPassword::none();
    return StartupPassword::text(AnsiString::fromBytes(std::move(password)));
}

std::optional<AnsiString> EncodeStoredPassword(const AnsiString& password) {
    const std::optional<std::vector<std::string>> characters = storedPasswordCharacters(password);
    if (!characters)
        return std::nullopt;
    std::string stored(StoredPasswordLength, '0');
    for (std::size_t group = 0; group < StoredPasswordGroups; ++group) {
        const std::string& character = (*characters)[group];
        std::string digits;
        appendHex(digits, static_cast<unsigned char>(character[1]), 2);
        appendHex(digits, static_cast<unsigned char>(character[0]), 2);
        stored.replace(storedPasswordGroupPosition(group), digits.size(), digits);
    }
    AnsiString result = AnsiString::fromBytes(std::move(stored));
    if (!DecodeStoredPassword(result).matches(password))
        return std::nullopt;
    return result;
}

void RepairMailtoProtocol() {}
