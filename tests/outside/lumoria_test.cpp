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
