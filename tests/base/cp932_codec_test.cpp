#include "base/cp932_codec.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <random>

namespace {

std::string hex(const AnsiString& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        out += {digits[text.byteAt(i) >> 4], digits[text.byteAt(i) & 15]};
    return out;
}

// The reading of CP932 text as one iconv pass does it, substituting U+FFFD for each invalid
// character: a lead byte with a trail of 0x40 or above is one character, otherwise one byte is.
QString iconvToWide(const std::string& bytes) {
    static const iconv_t cd = iconv_open("UTF-16LE", "CP932");
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::u16string units;
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        std::array<char16_t, 64> buffer{};
        char* out = reinterpret_cast<char*>(buffer.data());
        std::size_t outLeft = sizeof(buffer);
        const std::size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        units.append(buffer.data(), (sizeof(buffer) - outLeft) / 2);
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG)
            continue;
        units += u'\xFFFD';
        const auto lead = static_cast<unsigned char>(in[0]);
        const std::size_t skip =
            inLeft >= 2 && isCp932LeadByte(lead) && static_cast<unsigned char>(in[1]) >= 0x40 ? 2
                                                                                              : 1;
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
}

struct CodecCase {
    const char* utf8;
    const char* cp932Hex;
};

} // namespace

// The characters where code page 932 and plain Shift-JIS part ways, and the extensions.
TEST(Cp932Codec, RoundTripsWindowsMappings) {
    const CodecCase cases[] = {
        {"～", "8160"},
        {"―", "815C"},
        {"‐", "815D"},
        {"－", "817C"},
        {"＼", "815F"},
        {"￥", "818F"},
        {"①", "8740"},
        {"髙", "FBFC"},
        {"ｱｶﾞ", "B1B6DE"},
        {"\\~", "5C7E"},
        {"東京都", "938C8B9E9373"},
    };
    for (const auto& [utf8, cp932Hex] : cases) {
        const QString wide = QString::fromUtf8(utf8);
        const AnsiString ansi = toAnsi(wide);
        EXPECT_EQ(hex(ansi), cp932Hex) << utf8;
        EXPECT_EQ(toWide(ansi), wide) << utf8;
        EXPECT_EQ(ansiByteLength(wide), std::string(cp932Hex).size() / 2) << utf8;
    }
}

TEST(Cp932Codec, AsciiBytesAreTheirOwnCharactersAloneAndBesideDoubleBytes) {
    std::string ascii;
    for (int byte = 0; byte < 0x80; ++byte)
        ascii += static_cast<char>(byte);
    QString expected;
    for (int byte = 0; byte < 0x80; ++byte)
        expected += QChar(byte);
    EXPECT_EQ(toWide(AnsiString::fromBytes(ascii)), expected);
    // The same bytes around a double-byte character and a half-width katakana.
    const AnsiString mixed = AnsiString::fromBytes(ascii + "\x93\x8C" + ascii + "\xB1");
    EXPECT_EQ(toWide(mixed), expected + QChar(0x6771) + expected + QChar(0xFF71));
    EXPECT_EQ(toWide(AnsiString()), QString());
}

// Every byte alone, every two-byte sequence alone and after a character and each pair again
// followed by a byte that can or cannot be a trail: the same text as an iconv pass gives.
TEST(Cp932Codec, ReadsEveryByteAndByteSequenceAsIconvDoes) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string text(1, static_cast<char>(byte));
        ASSERT_EQ(toWide(AnsiString::fromBytes(text)), iconvToWide(text)) << byte;
    }
    const char follow[] = {'A', '\x30', '\x40', '\x81', '\xA1', '\xFC'};
    for (int lead = 0; lead < 256; ++lead) {
        for (int trail = 0; trail < 256; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            ASSERT_EQ(toWide(AnsiString::fromBytes(pair)), iconvToWide(pair))
                << lead << " " << trail;
            ASSERT_EQ(toWide(AnsiString::fromBytes("\x93\x8C" + pair)),
                      iconvToWide("\x93\x8C" + pair))
                << lead << " " << trail;
            for (const char next : follow)
                ASSERT_EQ(toWide(AnsiString::fromBytes(pair + next)), iconvToWide(pair + next))
                    << lead << " " << trail << " " << int(static_cast<unsigned char>(next));
        }
    }
}

// Long texts of random bytes, mostly from the lead and trail ranges, where an invalid character
// shifts where the next one starts.
TEST(Cp932Codec, ReadsRandomTextsAsIconvDoes) {
    std::mt19937 random(932);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> length(1, 600);
    for (int round = 0; round < 2000; ++round) {
        std::string text(static_cast<std::size_t>(length(random)), '\0');
        for (char& byte : text)
            byte = static_cast<char>(anyByte(random) | (round % 2 == 0 ? 0x80 : 0));
        ASSERT_EQ(toWide(AnsiString::fromBytes(text)), iconvToWide(text)) << round;
    }
}

// Texts read from bytes held elsewhere, and appended one after another to one wide text, read
// as each text alone does: no byte before or after a text's own bytes joins its characters.
TEST(Cp932Codec, ReadsBytesInPlaceAndAppendsEachTextOnItsOwn) {
    std::mt19937 random(1932);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 2000; ++round) {
        QString joined;
        QString expected;
        std::string held;
        for (int part = 0; part < 4; ++part) {
            std::string text(static_cast<std::size_t>(length(random)), '\0');
            for (char& byte : text)
                byte = static_cast<char>(anyByte(random) | (round % 3 == 0 ? 0 : 0x80));
            // The text is read out of a longer buffer whose next byte could be its trail.
            held = text + "\x40\x93";
            const std::string_view view(held.data(), text.size());
            ASSERT_EQ(wideFromAnsiBytes(view), iconvToWide(text)) << round << " " << part;
            appendWide(joined, view);
            expected += iconvToWide(text);
            ASSERT_EQ(joined, expected) << round << " " << part;
        }
    }
    // A lead byte that ends the text stays one invalid character before the bytes that follow.
    const std::string_view cut("\x93\x8C", 1);
    EXPECT_EQ(wideFromAnsiBytes(cut), QString(QChar(0xFFFD)));
    QString appended("a");
    appendWide(appended, cut);
    appendWide(appended, "`b");
    EXPECT_EQ(appended, QString("a") + QChar(0xFFFD) + "`b");
    appendWide(appended, {});
    EXPECT_EQ(appended.size(), 4);
}

TEST(Cp932Codec, UnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(toAnsi(QString::fromUtf8("a😀b한")).bytes(), "a?b?");
    // A lone surrogate is one unmappable unit: the character after it survives.
    const QChar highSurrogate(0xD83D);
    const QChar lowSurrogate(0xDE00);
    EXPECT_EQ(toAnsi(QString(highSurrogate) + "AB").bytes(), "?AB");
    EXPECT_EQ(toAnsi(QString(highSurrogate) + QChar(0x6771)).bytes(), "?\x93\x8C");
    EXPECT_EQ(toAnsi(QString(lowSurrogate) + "A" + highSurrogate).bytes(), "?A?");
}

TEST(Cp932Codec, InvalidBytesBecomeReplacementCharacters) {
    const QString replacement(QChar(0xFFFD));
    // A lone lead byte at the end, an unassigned double-byte code, a stray 0xFD.
    EXPECT_EQ(toWide(AnsiString::fromBytes("a\x82")), "a" + replacement);
    EXPECT_EQ(toWide(AnsiString::fromBytes("\x85\x40x")), replacement + "x");
    EXPECT_EQ(toWide(AnsiString::fromBytes("\xFD"
                                           "A")),
              replacement + "A");
    // A lead byte followed by an ASCII character keeps the character.
    EXPECT_EQ(toWide(AnsiString::fromBytes("\x82\x0A")), replacement + "\n");
}

TEST(AnsiString, CutsNeverSplitADoubleByteCharacter) {
    const AnsiString text = ansiFromUtf8("ab東京");
    EXPECT_EQ(text.truncated(3).bytes(), "ab");
    EXPECT_EQ(text.truncated(4), ansiFromUtf8("ab東"));
    EXPECT_EQ(text.truncated(100), text);
    EXPECT_TRUE(text.isLeadByteAt(2));
    EXPECT_FALSE(text.isLeadByteAt(3));
}

TEST(AnsiString, FindMatchesOnlyOnCharacterBoundaries) {
    // "ソ" is 0x83 0x5C: its trail byte is a backslash that must not be found.
    const AnsiString text = ansiFromUtf8("ソ\\");
    EXPECT_EQ(text.find(AnsiString::fromAscii("\\")), 2u);
    EXPECT_EQ(ansiFromUtf8("ソ").find(AnsiString::fromAscii("\\")), std::string::npos);
}

TEST(AnsiString, CaseInsensitiveComparisonFoldsAsciiOnly) {
    EXPECT_TRUE(equalsAnsiNoCase("Adrs List", "ADRS LIST"));
    EXPECT_FALSE(equalsAnsiNoCase(ansiFromUtf8("ａ").bytes(), ansiFromUtf8("Ａ").bytes()));
    // "ぁ" is 0x82 0x9F, "ア" 0x83 0x41: a trail byte 'a'-range value is not folded.
    const AnsiString lower = AnsiString::fromBytes("\x83\x61");
    const AnsiString upper = AnsiString::fromBytes("\x83\x41");
    EXPECT_FALSE(equalsAnsiNoCase(lower.bytes(), upper.bytes()));
}

TEST(AnsiString, TrimmedDropsBlanksAndControlCharactersAtBothEnds) {
    EXPECT_EQ(AnsiString::fromBytes(" \t\r\nab c\x01 ").trimmed(), AnsiString::fromAscii("ab c"));
    EXPECT_EQ(ansiFromUtf8("　東 ").trimmed(), ansiFromUtf8("　東"));
    EXPECT_EQ(AnsiString::fromAscii(" \x1F ").trimmed(), AnsiString());
}
