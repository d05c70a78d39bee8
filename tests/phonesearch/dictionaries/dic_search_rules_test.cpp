/*
 * Tests the pure rules behind the dictionary-search dialog: which region indices a number's second
 * digit selects under a region mask, which kana filter row admits a half-width initial and what
 * heading that initial gets, how typed numbers are checked and reduced, the saved-prefix settings
 * file, a number's area code, and how a phone-book listing becomes a search result.
 */
#include "phonesearch/dictionaries/dic_search_rules.h"

#include "base/cp932_codec.h"
#include "tests/phonesearch/dictionaries/dictionary_test_support.h"
#include "tests/support/test_environment.h"

#include <QString>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace DicSearchRules;

// Results keep the order that the rules give, for example digit 2 selects 1, 3, 0. Regions
// switched off simply drop out, so digit 2 with index 1 off selects 3, 0. Digit 0 selects nothing
// under any mask.
TEST(DicSearchRules, RegionsForEverySecondDigitUnderThreeMasks) {
    const std::array<bool, RegionCount> all{true, true, true, true, true, true, true};
    const std::array<bool, RegionCount> none{};
    // 関東 and 近畿 off.
    const std::array<bool, RegionCount> some{true, false, true, true, false, true, true};
    const struct {
        int digit;
        std::vector<int> all;
        std::vector<int> some;
    } cases[] = {
        {0, {}, {}},   {1, {0}, {0}},          {2, {1, 3, 0}, {3, 0}},
        {3, {2}, {2}}, {4, {2, 1, 3}, {2, 3}}, {5, {3, 4}, {3}},
        {6, {4}, {}},  {7, {4, 3}, {3}},       {8, {5}, {5}},
        {9, {6}, {6}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SelectRegionsForNumber(c.digit, all), c.all) << c.digit;
        EXPECT_EQ(SelectRegionsForNumber(c.digit, some), c.some) << c.digit;
        EXPECT_TRUE(SelectRegionsForNumber(c.digit, none).empty()) << c.digit;
    }
}

TEST(DicSearchRules, KanaFilterRowsAndHeadings) {
    const struct {
        const char* initial;
        int row; // the one row besides すべて that admits it; 0 for none
        const char* heading;
    } cases[] = {
        {"ｱ", 1, "あ"}, {"ｵ", 1, "お"},  {"ｶ", 2, "か"}, {"ｺ", 2, "こ"}, {"ｻ", 3, "さ"},
        {"ﾄ", 4, "と"}, {"ﾉ", 5, "の"},  {"ﾎ", 6, "ほ"}, {"ﾓ", 7, "も"}, {"ﾖ", 8, "よ"},
        {"ﾛ", 9, "ろ"}, {"ﾜ", 10, "わ"}, {"ｦ", 0, "を"}, {"ﾝ", 0, "ん"}, {"A", 0, "A"},
    };
    // Row 0 admits every initial. ｦ, ﾝ and a Latin letter fall in no other row, and a non-kana
    // initial serves as its own heading.
    for (const auto& c : cases) {
        const AnsiString initial = ansi(c.initial);
        EXPECT_TRUE(KanaInRow(0, initial)) << c.initial;
        for (int row = 1; row <= 10; ++row)
            EXPECT_EQ(KanaInRow(row, initial), row == c.row) << c.initial << " row " << row;
        EXPECT_EQ(KanaLabel(initial), QString::fromUtf8(c.heading));
    }
    // An empty initial is admitted by no row, as this check on row 2 shows.
    EXPECT_FALSE(KanaInRow(2, AnsiString()));
    // Index 2 of the list is か行, so row numbers index the filter list directly.
    EXPECT_EQ(QString::fromUtf8(KanaFilterRows()[2]), QStringLiteral("か行"));
}

TEST(DicSearchRules, NumberInputChecks) {
    const struct {
        const char* text;
        InputCheck check;
        const char* startText;
    } cases[] = {
        {"", InputCheck::Empty, ""},
        {"   ", InputCheck::Empty, ""},
        {"03-ABC", InputCheck::InvalidChars, "03-"},
        {"０３", InputCheck::InvalidChars, ""},
        {"---", InputCheck::HyphensOnly, ""},
        {" 03-3211 ", InputCheck::Ok, "03-3211"},
        {"〒100-0005", InputCheck::InvalidChars, "100-0005"},
    };
    // StartNumberText trims the ends and keeps only half-width digits and hyphens. That is why
    // 〒100-0005 still yields 100-0005 even though the check rejects it, and why full-width digits
    // yield nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(CheckNumberInput(QString::fromUtf8(c.text)), c.check) << c.text;
        EXPECT_EQ(StartNumberText(QString::fromUtf8(c.text)), QString::fromUtf8(c.startText))
            << c.text;
    }
}

TEST(DicSearchRules, SavedPrefixFileRoundTripsAndAreaCodes) {
    const QString folder = QString::fromStdString(testSubfolder("Settings"));
    // Before anything has been written, the file reads as not saved with no number. Writing false
    // with an empty number reads back the same way.
    EXPECT_FALSE(ReadSavedPrefix(folder).save);
    EXPECT_TRUE(ReadSavedPrefix(folder).tel.empty());
    WriteSavedPrefix(folder, {true, AnsiString::fromAscii("03")});
    EXPECT_TRUE(ReadSavedPrefix(folder).save);
    EXPECT_EQ(ReadSavedPrefix(folder).tel, AnsiString::fromAscii("03"));
    WriteSavedPrefix(folder, {false, AnsiString()});
    EXPECT_FALSE(ReadSavedPrefix(folder).save);
    EXPECT_TRUE(ReadSavedPrefix(folder).tel.empty());

    const struct {
        const char* number;
        const char* areaCode;
    } cases[] = {{"03-3211-1234", "03"},
                 {"0422-55-1234", "0422"},
                 {"0332111234", "0332111234"},
                 {"-123", "-123"},
                 {"", ""}};
    // The part before the first hyphen is taken only when it is not empty. Otherwise the whole
    // text is returned: 0332111234 has no hyphen, and -123 has an empty first part.
    for (const auto& c : cases)
        EXPECT_EQ(AreaCodeOf(AnsiString::fromAscii(c.number)), AnsiString::fromAscii(c.areaCode));
}

// A second digit of 0, a single digit and an empty text all select no region, so the search
// returns 1 even with every region on.
TEST(DicSearchRules, NumbersWithoutARegionTryNoPhoneBook) {
    ProgramState state;
    state.RegionUse.fill(true);
    for (const char* digits : {"0012345678", "3", ""})
        EXPECT_EQ(SearchPhoneBookListings(AnsiString::fromAscii(digits), state).result, 1)
            << digits;
}

// The CP932 bytes are cut to the field size. A field that is filled completely gets no terminator;
// shorter ones rely on the listing having been zeroed.
template <std::size_t N> void put(char (&field)[N], const char* utf8) {
    const AnsiString text = ansiFromUtf8(utf8);
    std::memcpy(field, text.data(), std::min(text.size(), N));
}

TEST(DicSearchRules, ResultOfAListing) {
    TListingDetail listing{};
    put(listing.Number, "03-5017-2159");
    listing.Division = 2;
    put(listing.PostalCode, "1000005");
    put(listing.Name, "ひかり建設（株）");
    put(listing.Reading, "ﾋｶﾘｹﾝｾﾂ");
    put(listing.PrefectureName, "東京都");
    put(listing.CityName, "千代田区");
    put(listing.TownName, "丸の内 ");
    put(listing.AzaName, "二丁目");
    put(listing.AddressText, "２２－１０");
    put(listing.PrefectureKana, "ﾄｳｷｮｳﾄ");
    put(listing.CityKana, "ﾁﾖﾀﾞｸ");
    put(listing.TownKana, "ﾏﾙﾉｳﾁ");
    put(listing.AzaKana, "2ﾁｮｳﾒ");
    put(listing.AddressCode, "13101001002");
    put(listing.Listed, "200807");
    listing.Kind = 8;
    listing.Latitude = 16;
    listing.Longitude = 48;
    // Kind 8 makes a company whose bracketed abbreviation is written out. Town joins the trimmed
    // town name, the aza and the address text, the kana joins four parts, and a hyphen goes after
    // the third postal digit. The address code splits into 13101 and 001002, and 16 and 48 become
    // 63 and 188 ms.
    const TDicSearchResult company = ResultFromListing(listing);
    EXPECT_FALSE(company.Individual);
    EXPECT_EQ(toWide(company.Name.text()), QStringLiteral("ひかり建設株式会社"));
    EXPECT_EQ(company.Number.text(), AnsiString::fromAscii("03-5017-2159"));
    EXPECT_EQ(company.Division, 2);
    EXPECT_EQ(company.PostalCode.text(), AnsiString::fromAscii("100-0005"));
    EXPECT_EQ(toWide(company.Town.text()), QStringLiteral("丸の内二丁目２２－１０"));
    EXPECT_EQ(toWide(company.AddressKana.text()), QStringLiteral("ﾄｳｷｮｳﾄﾁﾖﾀﾞｸﾏﾙﾉｳﾁ2ﾁｮｳﾒ"));
    EXPECT_EQ(company.JisCode.text(), AnsiString::fromAscii("13101"));
    EXPECT_EQ(company.TownCode.text(), AnsiString::fromAscii("001002"));
    EXPECT_EQ(company.FirstListed.text(), AnsiString::fromAscii("200807"));
    EXPECT_EQ(company.Latitude, 63);
    EXPECT_EQ(company.Longitude, 188);
    EXPECT_TRUE(company.Address3.empty());

    listing.Kind = 99;
    // Kind 99 marks an individual, whose name is kept exactly as listed.
    const TDicSearchResult person = ResultFromListing(listing);
    EXPECT_TRUE(person.Individual);
    EXPECT_EQ(toWide(person.Name.text()), QStringLiteral("ひかり建設（株）"));
}

} // namespace
