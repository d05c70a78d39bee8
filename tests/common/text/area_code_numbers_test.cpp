/*
 * Checks the two phone-number rewrites, ConvertKykbnNumber for old Osaka, mobile and PHS numbers
 * and ConvertKykbn0720 for the 0720 exchange, applied in that order by converted. The table ties
 * each rule to an exact length and prefix, so shorter, longer or differently prefixed numbers come
 * back unchanged. A FixedClock sets the day that the date-dependent 0720 rule sees.
 */
#include "common/text/area_code_numbers.h"

#include "tests/support/fixed_clock.h"

#include <gtest/gtest.h>

namespace {

AnsiString ascii(const char* text) {
    return AnsiString::fromAscii(text);
}

// Both rules in the order the conversion and the import apply them.
std::string converted(const char* number) {
    return ConvertKykbn0720(ConvertKykbnNumber(ascii(number))).bytes();
}

struct NumberCase {
    const char* number;
    const char* expected;
    const char* why;
};

} // namespace

TEST(AreaCodeNumbers, OldNumbersGetTheCurrentDigitsAndOthersStay) {
    // The clock is fixed to a day after the start of 2000, so the 0720 rule is in force for every
    // row.
    const FixedClock clock(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    const NumberCase cases[] = {
        {"061234567", "0661234567", "nine-digit Osaka 06: a 6 after the area code"},
        {"0612345678", "0612345678", "ten-digit 06 is current"},
        {"0101234567", "09011234567", "010 mobile: 0901 + the last seven digits"},
        {"0201234567", "09021234567", "020 mobile"},
        {"0301234567", "09031234567", "030 mobile"},
        {"0401234567", "09041234567", "040 mobile"},
        {"0801234567", "09081234567", "ten-digit 080 mobile"},
        {"08012345678", "08012345678", "eleven-digit 080 is current"},
        {"0501234567", "07051234567", "050 PHS"},
        {"0601234567", "07061234567", "060 PHS, before the Osaka rule"},
        {"09012345678", "09012345678", "eleven digits: too long for any rule"},
        {"0612", "0612", "a short 06 number is no nine-digit Osaka number"},
        {"06123", "06123", "five digits"},
        {"06123456", "06123456", "eight digits"},
        {"061", "061", "three digits or fewer stay"},
        {"0101234", "0101234", "a short 010 number is no ten-digit mobile number"},
        {"010123456", "010123456", "nine digits beginning 010"},
        {"0501234", "0501234", "a short 050 number is no ten-digit PHS number"},
        {"01012125550100", "01012125550100", "010 and another country's number"},
        {"0", "0", "a lone 0"},
        {"", "", "empty"},
        {"61234567", "61234567", "not beginning with 0"},
        {"0720123456", "0728123456", "0720 exchange"},
        {"07201", "07201", "0720 and one more digit is no ten-digit number"},
        {"07201234567", "07201234567", "eleven digits beginning 0720"},
        {"0720", "0720", "0720 alone is not longer than four"},
        {"0721123456", "0721123456", "another 072 exchange"},
        {"0312345678", "0312345678", "Tokyo stays"},
    };
    // Each failure prints its reason. For example, 0101234567 keeps its last seven digits,
    // 1234567, after 0901, which gives 09011234567.
    for (const NumberCase& c : cases)
        EXPECT_EQ(converted(c.number), c.expected) << c.why;
}

TEST(AreaCodeNumbers, The0720RuleStartsOnTheFirstDayOf2000) {
    struct DayCase {
        QDate day;
        const char* expected;
    };
    const DayCase days[] = {
        {QDate(1999, 12, 31), "0720123456"},
        {QDate(2000, 1, 1), "0728123456"},
        {QDate(2030, 6, 1), "0728123456"},
    };
    for (const DayCase& d : days) {
        // 23:59 on 1999-12-31 is the last minute before the rule starts, so 0720123456 stays as it
        // is. From 2000-01-01 on, its fourth digit becomes 8.
        const FixedClock clock(QDateTime(d.day, QTime(23, 59)));
        EXPECT_EQ(ConvertKykbn0720(ascii("0720123456")).bytes(), d.expected)
            << d.day.toString(Qt::ISODate).toStdString();
    }
}
