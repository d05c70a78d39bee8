/*
 * Checks the library's CP932 width conversion against the application's ToFullWidth, then name
 * normalization, whole-character search and the four match modes. The helpers turn a
 * DoubleByteChar into its two bytes and run NormalizeName under a byte limit. Normalization widens
 * single-byte characters, folds small kana to full-size ones, drops bytes that have no character
 * and cuts at a limit without splitting a character.
 */
#include "searchlib/name_matching.h"

#include "searchlib/area_search_engine.h"
#include "searchlib/cp932_width.h"
#include "tests/searchlib/area_search_fixture.h"

#include "common/text/japanese_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace quarni;

namespace {

// The result of NormalizeName is copied into a std::string, so it can be compared after the call
// returns. Without a limit argument, NameTextLimit applies.
std::string normalized(const std::string& text, std::size_t limit = NameTextLimit) {
    return std::string(NormalizeName(text, limit).view());
}

// Reference result: the application's own widening, applied to the raw CP932 bytes.
std::string applicationWidened(const std::string& cp932Text) {
    return ToFullWidth(AnsiString::fromBytes(cp932Text)).bytes();
}

// The high byte comes first, as in the text, so 0x82A0 becomes the bytes 0x82 then 0xA0.
std::string doubleByte(DoubleByteChar character) {
    return {static_cast<char>(character >> 8), static_cast<char>(character & 0xFF)};
}

} // namespace

// The library carries its own width table; it must widen as the application's does, so that a
// key typed there finds the names the library compares it with.
TEST(Cp932Width, WidensAsTheApplicationDoes) {
    // Every single-byte value is tried. Only 0x20–0x7E and 0xA1–0xDF may widen, and each one that
    // widens must narrow back to the same byte.
    for (int byte = 0; byte < 256; ++byte) {
        const std::string single(1, static_cast<char>(byte));
        const std::optional<DoubleByteChar> wide = WidenSingleByte(static_cast<std::uint8_t>(byte));
        const bool widens = (byte >= 0x20 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xDF);
        ASSERT_EQ(wide.has_value(), widens) << byte;
        if (!widens)
            continue;
        EXPECT_EQ(doubleByte(*wide), applicationWidened(single)) << byte;
        EXPECT_EQ(NarrowDoubleByte(*wide), std::optional<std::uint8_t>(byte)) << byte;
        // Each byte is also tried followed by the mark byte 0xDE or 0xDF. When WidenVoicedPair
        // composes the pair, the single character must match the application's result; otherwise
        // the application must give the two characters widened one by one.
        for (std::uint8_t mark : {0xDE, 0xDF}) {
            const std::string pair = single + static_cast<char>(mark);
            const std::string application = applicationWidened(pair);
            if (const auto composed = WidenVoicedPair(static_cast<std::uint8_t>(byte), mark))
                EXPECT_EQ(doubleByte(*composed), application) << byte;
            else
                EXPECT_EQ(doubleByte(*wide) + doubleByte(*WidenSingleByte(mark)), application)
                    << byte;
        }
    }
    EXPECT_FALSE(NarrowDoubleByte(0x82A0)); // "あ"
}

// Cases are written in UTF-8 and converted by cp932 before normalizing, so both sides are compared
// as CP932 bytes.
TEST(NameNormalization, Table) {
    struct Case {
        const char* text; // UTF-8
        const char* expected;
    };
    const Case cases[] = {
        {"ｶﾀｶﾅ", "カタカナ"},
        {"ABC abc 123", "ＡＢＣ　ａｂｃ　１２３"},
        {"\"'\\~", "＂＇＼～"},
        {"ｶﾞｷﾞﾊﾟｳﾞ", "ガギパヴ"},
        {"ﾜﾞﾞ", "ワ゛゛"}, // no composed form: the marks stay marks
        {"ぁぃぅぇぉっゃゅょゎ", "あいうえおつやゆよわ"},
        {"ァィゥェォッャュョヮヵヶ", "アイウエオツヤユヨワカケ"},
        {"ｧｨｩｪｫｯｬｭｮ", "アイウエオツヤユヨ"},
        {"山田\t太郎\x7f", "山田太郎"},
        {"漢字　かな", "漢字　かな"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(normalized(cp932(test.text)), cp932(test.expected)) << test.expected;
    // Single bytes without a character of their own are dropped; a lead byte without its trail
    // byte ends the text.
    EXPECT_EQ(normalized(std::string("\x80\xA0\xFD\xFE\xFF") + cp932("山") + "\x82"), cp932("山"));
}

TEST(NameNormalization, CutsAfterTheCharacterThatReachesTheLimit) {
    std::string sixty;
    for (int i = 0; i < 60; ++i)
        sixty += cp932("ア");
    EXPECT_EQ(normalized(sixty).size(), NameTextLimit);
    EXPECT_EQ(normalized(sixty, NameKeyLimit).size(), NameKeyLimit);
    EXPECT_EQ(normalized(std::string(60, 'a'), NameKeyLimit).size(), NameKeyLimit);
    // A limit of 33 keeps 34 bytes: 16 two-byte characters make 32 bytes, still under the limit,
    // and the 17th character is kept whole.
    EXPECT_EQ(normalized(sixty, 33).size(), 34u);

    // 35 single-byte 'x' widen to 70 bytes. The key normalized in place keeps 17 wide characters
    // (34 bytes), with its terminator at index 34.
    char key[36];
    setField(key, std::string(35, 'x'));
    AreaSearchEngine::NormalizeNameKey(key);
    EXPECT_EQ(std::string(key), normalized(std::string(17, 'x')));
    EXPECT_EQ(key[34], '\0');
}

// FindText returns a byte offset. An empty key is found at 0, while a search in empty text finds
// nothing.
TEST(NameMatching, FindsWholeCharactersOnly) {
    // "ア" is 0x83 0x41 and "A" 0x41: the trail byte of "ア" is no "A".
    EXPECT_EQ(FindText(cp932("アA"), "A"), 2u);
    EXPECT_EQ(FindText(cp932("ア"), "A"), std::string::npos);
    // "ー" is 0x81 0x5B, "ｰ" 0xB0... and "\x5B" is "[": no match inside the character.
    EXPECT_EQ(FindText(cp932("ー"), "["), std::string::npos);
    EXPECT_EQ(FindText(cp932("山田"), ""), 0u);
    EXPECT_EQ(FindText("", "A"), std::string::npos);
}

// A key longer than the name fails every mode. Equals holds only when BeginsWith and EndsWith both
// hold for a name of the key's length.
TEST(NameMatching, Modes) {
    struct Case {
        const char* name;
        const char* key;
        bool begins, contains, ends, equals;
    };
    const Case cases[] = {
        {"ＡＢＡＢ", "ＡＢ", true, true, false, false},
        {"ＸＡＢ", "ＡＢ", false, true, true, false},
        {"ＡＢ", "ＡＢ", true, true, true, true},
        {"ＡＢＣ", "ＸＹ", false, false, false, false},
        {"ＡＢ", "ＡＢＣ", false, false, false, false},
    };
    for (const Case& test : cases) {
        const std::string name = cp932(test.name);
        const std::string key = cp932(test.key);
        EXPECT_EQ(NameMatches(name, key, NameMatchMode::BeginsWith), test.begins) << test.name;
        EXPECT_EQ(NameMatches(name, key, NameMatchMode::Contains), test.contains) << test.name;
        EXPECT_EQ(NameMatches(name, key, NameMatchMode::EndsWith), test.ends) << test.name;
        EXPECT_EQ(NameMatches(name, key, NameMatchMode::Equals), test.equals) << test.name;
    }
}
