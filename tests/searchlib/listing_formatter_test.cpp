#include "searchlib/listing_formatter.h"

#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

using namespace quarni;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Undated entries, ascending: high nibble of the first byte the area-code length, then the five
// prefix digits.
const Bytes Table = {
    0x31, 0x10, 0x00, // 11000: 3
    0x01, 0x20, 0x00, // 12000: none
    0x31, 0x23, 0x45, // 12345: 3
    0x01, 0x23, 0x46, // 12346: none
    0x23, 0x00, 0x00, // 30000: 2
    0x04, 0x00, 0x00, // 40000: none
    0x44, 0x22, 0x00, // 42200: 4
    0x34, 0x23, 0x00, // 42300: 3
    0x54, 0x99, 0x20, // 49920: 5
    0x34, 0x99, 0x30, // 49930: 3
    0x37, 0x50, 0x00, // 75000: 3
};

// Prefix 4994 (a 15 nibble ends it) takes length 5 from 2011-07-01 on: year 1997 + 14 and
// month 7 in byte 3, day 1 in byte 4.
const Bytes Updates = {0x54, 0x99, 0x4F, 0xE7, 0x01};

constexpr CalendarDate Today{2024, 5, 20};

class Hyphenation : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testRootFolder() + "/Dic/";
        std::filesystem::create_directories(folder_);
        write("DBHYP", Table);
    }

    void write(const std::string& name, const Bytes& bytes) const {
        std::ofstream file(folder_ + name, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    std::int32_t split(const std::string& number, std::string* text,
                       CalendarDate today = Today) const {
        HyphenatedNumber result;
        result.fill('x');
        const std::int32_t code =
            SplitPhoneNumber(number, &result, folder_ + "DBHYP", folder_ + "DBHYPADD", today);
        EXPECT_EQ(result.back(), '\0');
        *text = result.data();
        return code;
    }

    void expectCases(const std::vector<std::tuple<std::string, std::int32_t, std::string>>& cases,
                     CalendarDate today = Today) const {
        for (const auto& [number, code, expected] : cases) {
            std::string text;
            EXPECT_EQ(split(number, &text, today), code) << number;
            EXPECT_EQ(text, expected) << number;
        }
    }

    std::string folder_;
};

} // namespace

TEST_F(Hyphenation, FixedShapesNeedNoTable) {
    std::filesystem::remove(folder_ + "DBHYP");
    expectCases({
        {"09012345678", 0, "090-1234-5678"},
        {"08012345678", 0, "080-1234-5678"},
        {"08001234567", 0, "0800-1234567"},
        {"0120123456", 0, "0120-123456"},
        {"0990123456", 0, "0990-1-23456"},
        {"0180123456", 0, "0180-12-3456"},
        {"0570123456", 0, "0570-12-3456"},
        {"090-1234-5678", 0, "090-1234-5678"},
    });
}

TEST_F(Hyphenation, TableGivesTheLengthOfTheRangeTheNumberFallsIn) {
    expectCases({
        {"0312345678", 0, "03-1234-5678"},      // between 30000 and 40000
        {"0422001234", 0, "0422-00-1234"},      // exactly 42200
        {"0422123456", 0, "0422-12-3456"},      // between 42200 and 42300
        {"0499212345", 0, "04992-1-2345"},      // five-digit area code
        {"0987654321", 0, "098-765-4321"},      // above every prefix: the last length
        {"0100001234", 0, "0100001234"},        // below every prefix: no hyphens
        {"0123999999", 0, "0123999999"},        // a range without an area code
        {"03-12-345678", 0, "03-1234-5678"},    // hyphens anywhere count for nothing
        {"0312-34-5678--9", 0, "03-1234-5678"}, // only the first 14 characters are read
    });
}

TEST_F(Hyphenation, ShortNumbersAreCutBackAfterFormatting) {
    expectCases({
        {"012345", 0, "012-345"},
        {"042212", 0, "0422-12"},
        {"049921", 0, "04992-1"},
        // The table gives the 5-digit number back with a 0 it did not have.
        {"12345", 1, ""},
        // Its first digit is a 0: no length applies, the number stays as it came.
        {"03123", 0, "03123"},
        {"312345678", 1, ""},
    });
}

TEST_F(Hyphenation, OtherLengthsAndCharactersAreNotNumbers) {
    expectCases({
        {"", 1, ""},
        {"0312", 1, ""},
        {"03123456", 1, ""},
        {"031234567890", 1, ""},
        {"03123A5678", 1, ""},
    });
}

TEST_F(Hyphenation, DatedEntryAppliesFromItsDateOn) {
    write("DBHYPADD", Updates);
    expectCases({{"0499412345", 0, "049-941-2345"}, {"049941", 0, "049-941"}},
                CalendarDate{2011, 6, 30});
    for (const CalendarDate today :
         {CalendarDate{2011, 7, 1}, CalendarDate{2012, 1, 1}, CalendarDate{2030, 12, 31}}) {
        expectCases({{"0499412345", 0, "04994-1-2345"}, {"049941", 0, "04994-1"}}, today);
    }
    // Numbers the entry does not cover still go to the undated table.
    expectCases({{"0312345678", 0, "03-1234-5678"}}, CalendarDate{2011, 7, 1});
}

TEST_F(Hyphenation, DatedEntryWithoutPrefixCoversEveryNumber) {
    // Length 2, no prefix digit, from 1997-01-01; the first entry that applies wins.
    write("DBHYPADD", {0x2F, 0xFF, 0xFF, 0x01, 0x01, 0x54, 0x99, 0x4F, 0xE7, 0x01});
    expectCases({
        {"0499412345", 0, "04-9941-2345"},
        {"0422001234", 0, "04-2200-1234"},
        {"09012345678", 0, "090-1234-5678"}, // fixed shapes come first
    });
}

TEST_F(Hyphenation, DatedEntryThatCannotFormatKeepsTheNumber) {
    // Length 0 for every number: a key that kept its 0 cannot be formatted with it.
    write("DBHYPADD", {0x0F, 0xFF, 0xFF, 0x01, 0x01});
    expectCases({{"0031234567", 0, "0031234567"}, {"0312345678", 0, "0312345678"}});
}

TEST_F(Hyphenation, ReportsAMissingOrDamagedTable) {
    std::filesystem::remove(folder_ + "DBHYP");
    expectCases({{"0312345678", 6, ""}});
    std::filesystem::create_directory(folder_ + "DBHYP");
    expectCases({{"0312345678", 6, ""}});
    std::filesystem::remove(folder_ + "DBHYP");

    Bytes cut = Table;
    cut.resize(cut.size() - 1);
    write("DBHYP", cut);
    // Answered before the damaged last entry is reached; above it the table is unreadable.
    expectCases({{"0312345678", 0, "03-1234-5678"}, {"0987654321", 52, ""}});

    write("DBHYP", {});
    expectCases({{"0312345678", 0, "0312345678"}});
}

TEST_F(Hyphenation, FormatterFallsBackToThePlainDigits) {
    ListingFormatter formatter;
    char number[16];
    std::memset(number, 'x', sizeof number);
    EXPECT_EQ(formatter.HyphenateNumber("0312345678", number, folder_, Today), 0);
    EXPECT_STREQ(number, "03-1234-5678");

    std::memset(number, 'x', sizeof number);
    EXPECT_EQ(formatter.HyphenateNumber("12345", number, folder_, Today), 1);
    EXPECT_EQ(formatter.LastHyphenationCode(), 1);
    EXPECT_EQ(std::string(number, sizeof number), std::string("12345") + std::string(11, '\0'));

    std::memset(number, 'x', sizeof number);
    EXPECT_EQ(formatter.HyphenateNumber("0312345678", number, testRootFolder() + "/", Today), 6);
    EXPECT_STREQ(number, "0312345678");
}

namespace {

// CP932 of 山田商事 and of the abbreviations.
const std::string Yamada = "\x8e\x52\x93\x63\x8f\xa4\x8e\x96";
const std::string Kabushiki = "\x81\x69\x8a\x94\x81\x6a"; // （株）
const std::string Shadan = "\x81\x69\x8e\xd0\x81\x6a";    // （社）

std::string applied(std::int32_t kind, const std::string& text) {
    char name[120] = {};
    text.copy(name, sizeof name);
    ListingFormatter::ApplyCompanyType(kind, name);
    EXPECT_TRUE(std::memchr(name, '\0', sizeof name)) << kind;
    return std::string(name, strnlen(name, sizeof name));
}

} // namespace

TEST(ApplyCompanyType, PutsTheAbbreviationBeforeOrAfterTheName) {
    EXPECT_EQ(applied(1, Yamada), Kabushiki + Yamada);
    EXPECT_EQ(applied(2, Yamada), Yamada + Kabushiki);
    EXPECT_EQ(applied(13, Yamada), Shadan + Yamada);
    EXPECT_EQ(applied(14, Yamada), Yamada + Shadan);
    for (std::int32_t kind : {0, 15, 99, -1})
        EXPECT_EQ(applied(kind, Yamada), Yamada) << kind;
    for (std::size_t form = 0; form < LegalFormAbbreviations.size(); ++form) {
        const std::string abbreviation(LegalFormAbbreviations[form]);
        EXPECT_EQ(applied(static_cast<std::int32_t>(2 * form + 2), "A"), "A" + abbreviation);
    }
}

TEST(ApplyCompanyType, CutsALongNameNeverTheAbbreviation) {
    // 119 bytes hold the result: 113 for a name of single-byte characters.
    EXPECT_EQ(applied(1, std::string(119, 'a')), Kabushiki + std::string(113, 'a'));
    // A name of double-byte characters loses a whole character, not half of one.
    std::string wide;
    for (int i = 0; i < 59; ++i)
        wide += "\x8e\x52";
    EXPECT_EQ(applied(2, wide), wide.substr(0, 112) + Kabushiki);
}
