#include "common/text/numbers_of_japan.h"

#include <gtest/gtest.h>

// Digits dialled in Japan as they stand are a number of Japan when no number beginning with them
// has fewer, and when they dial no one abroad; fewer digits are a number given in part.
TEST(NumbersOfJapan, DigitsAreANumberOfJapanByTheLengthTheirPrefixAllows) {
    struct Case {
        const char* digits;
        DomesticNumberCheck check;
        std::size_t most;
        const char* prefix;
    } cases[] = {
        {"0312345678", DomesticNumberCheck::Valid, 10, "03"},
        {"031234567890", DomesticNumberCheck::TooLong, 10, "03"},
        {"03123456789", DomesticNumberCheck::TooLong, 10, "03"},
        {"01201234567", DomesticNumberCheck::TooLong, 10, "01"},
        {"0120123456", DomesticNumberCheck::Valid, 10, "01"},
        {"09012345678", DomesticNumberCheck::Valid, 11, "090"},
        {"08001234567", DomesticNumberCheck::Valid, 11, "080"},
        {"05212345678", DomesticNumberCheck::TooLong, 10, "052"},
        {"061234567", DomesticNumberCheck::Valid, 10, "061"}, // the old numbering of Osaka
        {"0101234567", DomesticNumberCheck::Valid, 10, "01"}, // an old mobile number
        {"01012345678", DomesticNumberCheck::TooLong, 10, "01"},
        {"0301234567", DomesticNumberCheck::Valid, 10, "03"},
        {"031234", DomesticNumberCheck::Valid, 10, "03"}, // a number given in part
        {"12345678", DomesticNumberCheck::Valid, 8, ""},  // a local number
        {"110", DomesticNumberCheck::Valid, 8, ""},
        {"123456789", DomesticNumberCheck::TooLong, 8, ""},
        {"12345678901", DomesticNumberCheck::TooLong, 8, ""},
        {"81312345678", DomesticNumberCheck::TooLong, 8, ""},
        {"8161234567", DomesticNumberCheck::TooLong, 8, ""},
        {"00777111", DomesticNumberCheck::Valid, 11, "00"}, // a carrier's number
        {"0088212000", DomesticNumberCheck::Valid, 11, "00"},
        {"0011234567", DomesticNumberCheck::DialledAbroad, 11, "00"}, // KDDI's 001 abroad
        {"00330101234", DomesticNumberCheck::DialledAbroad, 11, "00"},
        {"", DomesticNumberCheck::Valid, 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(checkDomesticNumber(c.digits), c.check);
        EXPECT_EQ(mostDigitsOfNumber(c.digits), c.most);
        EXPECT_EQ(lengthPrefixOf(c.digits), c.prefix);
    }
}

// Abroad is where the digits say so: the prefixes of a call abroad, or more digits without a 0
// than a number of Japan has.
TEST(NumbersOfJapan, TheDigitsOfACallAbroadAreToldFromTheirPrefix) {
    struct Case {
        const char* digits;
        std::optional<std::size_t> start;
    } cases[] = {
        {"01081312345678", 3}, {"00101081312345678", 6}, {"0018131234567", 3}, {"0081312345678", 2},
        {"81312345678", 0},    {"8161234567", 0},        {"0088212000", {}},   {"0101234567", {}},
        {"0312345678", {}},    {"12345678", {}},         {"8131234567", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(countryCodeStart(c.digits), c.start) << c.digits;
}
