#include "base/cp932_codec.h"

#include <gtest/gtest.h>

namespace {

std::string hex(const AnsiString& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        out += {digits[text.byteAt(i) >> 4], digits[text.byteAt(i) & 15]};
    return out;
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
