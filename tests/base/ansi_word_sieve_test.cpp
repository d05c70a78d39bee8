#include "base/ansi_word_sieve.h"

#include "base/cp932_codec.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

std::string rawBytes(std::initializer_list<int> bytes) {
    std::string out;
    for (const int byte : bytes)
        out += static_cast<char>(byte);
    return out;
}

// Bytes of every kind CP932 text can hold: ASCII, half-width kana, double-byte characters,
// lead bytes with trails that make no character, and lead bytes cut off at the end.
std::string randomBytes(std::mt19937& random, int length) {
    static const std::string pool = rawBytes(
        {'a',  'A',  '1',  '-',  '@',  0x5C, 0x7E, 0xB1, 0xDF, 0x81, 0x82, 0x87, 0x88, 0x9F,
         0xE0, 0xEA, 0xED, 0xFA, 0xFC, 0x40, 0x5B, 0x7F, 0x80, 0x9A, 0xA0, 0xE6, 0xFD});
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    std::string bytes;
    for (int i = 0; i < length; ++i)
        bytes += pool[pick(random)];
    return bytes;
}

} // namespace

// The sieve only ever turns away bytes whose text does not hold the word: for words taken from
// texts of random bytes (so that many texts do hold them), every "no" is checked against the
// text itself, and the sieve does turn most texts away.
TEST(AnsiWordSieve, TurnsAwayOnlyBytesWhoseTextLacksTheWord) {
    std::mt19937 random(106);
    int turnedAway = 0;
    int held = 0;
    constexpr int Words = 60;
    constexpr int Texts = 300;
    for (int w = 0; w < Words; ++w) {
        const QString source = wideFromAnsiBytes(randomBytes(random, 12));
        std::uniform_int_distribution<qsizetype> start(0, source.size() - 1);
        const qsizetype from = start(random);
        const QString word = source.mid(from, 1 + w % 3);
        const AnsiWordSieve sieve(word);
        for (int t = 0; t < Texts; ++t) {
            const std::string bytes = randomBytes(random, 1 + t % 24);
            const bool holds = wideFromAnsiBytes(bytes).contains(word);
            held += holds ? 1 : 0;
            if (!sieve.mayHold(bytes)) {
                ++turnedAway;
                EXPECT_FALSE(holds) << word.toStdString();
            }
        }
    }
    EXPECT_GT(held, 0);
    EXPECT_GT(turnedAway, Words * Texts / 10);
}

// Characters with more than one spelling, ASCII that trail bytes share, half-width kana, the
// character of invalid bytes, characters CP932 has not and the empty word.
TEST(AnsiWordSieve, WordsOfEveryKindOfCharacter) {
    struct Case {
        const char* word;
        std::string bytes;
        bool mayHold;
    };
    const Case cases[] = {
        {"∵", rawBytes({0x81, 0xE6}), true},
        {"∵", rawBytes({0x87, 0x9A}), true},
        {"∵", rawBytes({0xFA, 0x5B}), true},
        {"∵", rawBytes({0x81, 0xE5}), false},
        {"髙", rawBytes({0xFB, 0xFC}), true},
        {"ｱ", rawBytes({0xB1}), true},
        {"ｱ", rawBytes({0x83, 0x41}), false},
        {"ア", rawBytes({0x83, 0x41}), true},
        {"A", rawBytes({0x83, 0x41}), true},
        {"a", "A", false},
        {"Ｃ", "C", false},
        {"\\", rawBytes({0x5C}), true},
        {"~", rawBytes({0x7E}), true},
        {"\xEF\xBF\xBD", rawBytes({0x81, 0x20}), true},
        {"\xEF\xBF\xBD", "plain", true},
        {"😀", rawBytes({0x81, 0xE6, 'a'}), false},
        {"a😀", "a?", false},
        {"", "", true},
        {"名前", "", false},
    };
    for (const Case& c : cases) {
        const QString word = QString::fromUtf8(c.word);
        EXPECT_EQ(AnsiWordSieve(word).mayHold(c.bytes), c.mayHold) << c.word;
        if (wideFromAnsiBytes(c.bytes).contains(word)) {
            EXPECT_TRUE(c.mayHold) << c.word;
        }
    }
    EXPECT_TRUE(AnsiWordSieve().mayHold("anything"));
}

// Every spelling of a character reads as that character, and the character's own encoding is
// among them.
TEST(AnsiWordSieve, SpellingsReadAsTheirCharacter) {
    for (const char* utf8 : {"∵", "￢", "Ⅰ", "ｶ", "亜", "A", "\\"}) {
        const QString unit = QString::fromUtf8(utf8);
        const std::optional<std::vector<std::string>> spellings =
            ansiSpellingsOf(unit[0].unicode());
        ASSERT_TRUE(spellings.has_value()) << utf8;
        EXPECT_FALSE(spellings->empty()) << utf8;
        for (const std::string& spelling : *spellings)
            EXPECT_EQ(wideFromAnsiBytes(spelling), unit) << utf8;
        const std::string encoded = toAnsi(unit).bytes();
        EXPECT_TRUE(std::find(spellings->begin(), spellings->end(), encoded) != spellings->end())
            << utf8;
    }
    EXPECT_FALSE(ansiSpellingsOf(0xFFFD).has_value());
    const std::optional<std::vector<std::string>> lone = ansiSpellingsOf(0xD83D);
    ASSERT_TRUE(lone.has_value());
    EXPECT_TRUE(lone->empty());
}
