#include "outside/lumoria/customer_barcode.h"

#include "base/cp932_codec.h"

#include <gtest/gtest.h>

namespace {

using namespace customer_barcode;

std::string cp932(const char* utf8) {
    return ansiFromUtf8(utf8).bytes();
}

TEST(CustomerBarcode, AddressNumberJoinsTheDigitRuns) {
    const struct {
        const char* address;
        std::vector<int> number;
    } cases[] = {
        {"１－２－３", {1, Hyphen, 2, Hyphen, 3}},
        {"見本町12番地3号", {1, 2, Hyphen, 3}},
        {"見本町", {}},
        // At most 13 characters, never ending in a hyphen.
        {"1丁目234番5678号901", {1, Hyphen, 2, 3, 4, Hyphen, 5, 6, 7, 8, Hyphen, 9, 0}},
        {"1234567890123-4", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3}},
        {"123456789012-4", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddressNumber(cp932(c.address)), c.number) << c.address;
}

// The postal service's own examples of its extraction rules, and addresses as the phone book
// holds them (kanji chome, full-width numbers, building floors).
TEST(CustomerBarcode, AddressNumberFollowsThePostalRules) {
    const struct {
        const char* address;
        const char* number;
    } cases[] = {
        {"千葉市稲毛区緑町3丁目30-8 郵便ビル403号", "3-30-8-403"},
        {"秋田県大仙市堀見内 南田茂木 添60-1", "60-1"},
        {"東京都台東区台東5-6-3 ABCビル10F", "5-6-3-10"},
        {"北海道札幌市東区北六条東4丁目 郵便センター6号館", "4-6"},
        {"北海道札幌市東区北六条東8丁目 郵便センター10号館", "8-10"},
        {"山梨県韮崎市龍岡町下條南割 韮崎400", "400"},
        {"千葉県鎌ケ谷市右京塚 東3丁目-20-5 郵便・A&bコーポB604号", "3-20-5B604"},
        {"東京都青梅市河辺町十一丁目六番地一号 郵便タワー601", "11-6-1-601"},
        {"岩手県宮古市大字津軽石第二十一地割大淵川", "21"},
        {"大阪府堺市堺区中田出井町四丁目六番十九号", "4-6-19"},
        {"北海道帯広市稲田町南七線 西28", "7-28"},
        {"北海道上川郡東神楽町十四号北1", "14-1"},
        {"東京都千代田区丸の内二丁目22－10", "2-22-10"},
        {"見本市本町二丁目6－19－2", "2-6-19-2"},
        {"見本市新町6-7-15", "6-7-15"},
        // As the barcode object hands them over: every character full width.
        {"台東５－６－３　ＡＢＣビル１０Ｆ", "5-6-3-10"},
        {"見本町百一番地　第二ビル３Ｆ", "101-3"},
        {"見本町二〇一号の２", "201-2"},
        {"見本町千二百三十四番地", "1234"},
        {"四日市見本町", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddressNumberText(cp932(c.address)), c.number) << c.address;
}

TEST(CustomerBarcode, LettersTakeAControlCodeAndADigit) {
    constexpr int CC1 = 11;
    constexpr int CC2 = 12;
    constexpr int CC3 = 13;
    EXPECT_EQ(AddressNumber(cp932("東3丁目-20-5 郵便・A&bコーポB604号")),
              (std::vector<int>{3, Hyphen, 2, 0, Hyphen, 5, CC1, 1, 6, 0, 4}));
    EXPECT_EQ(AddressNumber(cp932("1-K棟-Z")), (std::vector<int>{1, CC2, 0, Hyphen, CC3, 5}));
    // A letter cut in half at the 13th character is left out whole.
    EXPECT_EQ(AddressNumber(cp932("123456789012A")),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2}));
}

// 1+2+...+7 = 28, "1-2-3" = 26, eight fillers CC4 = 112: 166 = 8 x 19 + 14, so the check
// value is 19 - 14 = 5.
TEST(CustomerBarcode, CheckValueMakesTheSumAMultipleOf19) {
    const auto characters = EncodeCharacters("1234567", cp932("１－２－３"));
    ASSERT_TRUE(characters);
    ASSERT_EQ(characters->size(), 21u);
    EXPECT_EQ(characters->back(), 5);
    EXPECT_EQ((*characters)[12], Filler);
    EXPECT_EQ(CheckValue({19 - 1, 1}), 0);
    EXPECT_EQ(CheckValue({1}), 18);

    const std::vector<Bar> bars = Bars(*characters);
    EXPECT_EQ(bars.size(), 67u);
    EXPECT_EQ(BarCount, 67);
    EXPECT_EQ(bars[0], Bar::Long);
    EXPECT_EQ(bars[1], Bar::Descender);
    // "1" is long, long, timing.
    EXPECT_EQ(bars[2], Bar::Long);
    EXPECT_EQ(bars[4], Bar::Timing);
    EXPECT_EQ(bars[65], Bar::Descender);
    EXPECT_EQ(bars[66], Bar::Long);
}

TEST(CustomerBarcode, PostalCodeMustHaveSevenDigits) {
    EXPECT_TRUE(EncodeCharacters("123-4567", ""));
    EXPECT_FALSE(EncodeCharacters("123456", ""));
    EXPECT_FALSE(EncodeCharacters("12345678", ""));
    EXPECT_FALSE(EncodeCharacters("12345a7", ""));
    EXPECT_FALSE(EncodeCharacters("", ""));
}

} // namespace
