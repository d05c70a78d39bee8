/*
 * Checks each filter of the area search against a small hand-written region, through the library
 * entry points bound at run time. The suite writes fourteen listings once. Every test builds its
 * condition from region_->condition, changes some fields, and reads results through searchPage and
 * the count entry. selected runs both the paged search and the count for one condition and
 * requires them to agree, so every table row checks both entries. Other tests cover the fields of
 * returned items, the separate fax set with its own error codes, and how count and search treat
 * page capacity.
 */
#include "tests/searchlib/area_search_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Fourteen listings that the filters tell apart; the masked one is never returned.
class AreaSearchFilters : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The region is written once for the whole suite. Listings left at the Entry defaults
        // share kind 15, code 13101001001 and listed month 201504, which several table rows rely
        // on.
        region_ = new TestRegion("filters");
        const TestRegion::Entry entries[] = {
            {.number = 310000001, .name = "山田太郎", .listed = "201504"},
            {.number = 310000002, .name = "山田", .address = "２", .listed = "201503"},
            {.number = 310000003, .name = "小山田花子", .division = 2, .listed = "201512"},
            {.number = 310000004, .name = "ＡＢＡＢ", .kind = 0, .listed = "201601"},
            {.number = 310000005, .name = "ＸＡＢ", .kind = 0, .division = 1, .listed = "201601"},
            {.number = 310000006,
             .name = "カタカナ商店",
             .kind = 0,
             .division = 3,
             .code = "13104001001",
             .listed = "200001"},
            {.number = 310000007,
             .name = "（株）ひかり建設",
             .kind = 0,
             .code = "13104001002",
             .listed = "201001"},
            {.number = 420000008, .name = "さくら工業", .kind = 2, .code = "13201001000"},
            {.number = 422000009, .name = "みどり商会", .kind = 3, .code = "13203001001"},
            {.number = 422000010, .name = "ガス器具店", .kind = 0, .code = "13203002001"},
            {.number = 422000011, .name = "ケーキ工房", .kind = 0, .code = "13203002001"},
            {.number = 420000012, .name = "キャノン堂", .kind = 0, .code = "13201003000"},
            {.number = 310000013, .name = "山田次郎", .masked = true},
            {.number = 310000014, .name = "山田三郎", .code = "13101004002"},
        };
        for (const TestRegion::Entry& entry : entries)
            region_->add(entry);
        region_->write();
    }
    static void TearDownTestSuite() {
        // Only the object is freed. The files written below the temporary folder are left in
        // place.
        delete region_;
        region_ = nullptr;
    }

    // The numbers (without 0, as the table writes them) the condition selects, by page and by
    // count, which must agree.
    static std::vector<std::string> selected(const TAreaSearchCondition& condition,
                                             std::int32_t* code) {
        // Each table case uses a capacity of 50, more than the thirteen selectable listings, so
        // one page from a fresh state holds every match.
        const Page page = searchPage(areaEntries().area, condition, TAreaSearchState{});
        std::int32_t total = -1;
        // The count entry is called with a progress interval of 1 and no callback. Its return code
        // and total must match the page.
        const std::int32_t countCode = areaEntries().count(&condition, &total, 1, nullptr);
        EXPECT_EQ(countCode, page.code);
        EXPECT_EQ(total, static_cast<std::int32_t>(page.items.size()));
        *code = page.code;
        std::vector<std::string> numbers;
        for (const TAreaSearchItem& item : page.items)
            numbers.push_back(std::string(item.Number).substr(1));
        // Sorting makes the comparison independent of the order the engine returns items in.
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

    static TestRegion* region_;
};

TestRegion* AreaSearchFilters::region_ = nullptr;

std::function<void(TAreaSearchCondition&)> nameKey(const char* utf8, int mode) {
    // The key is converted to CP932 once and captured by value, so the returned change stays valid
    // after the literal's caller returns.
    return [key = cp932(utf8), mode](TAreaSearchCondition& c) {
        setField(c.NameKey, key);
        c.MatchMode = mode;
    };
}

} // namespace

TEST_F(AreaSearchFilters, MatchModesAndFiltersTable) {
    // The thirteen numbers of every listing except the masked 310000013.
    const std::vector<std::string> all = {
        "310000001", "310000002", "310000003", "310000004", "310000005", "310000006", "310000007",
        "310000014", "420000008", "420000012", "422000009", "422000010", "422000011"};
    struct Case {
        const char* what;
        std::function<void(TAreaSearchCondition&)> change;
        std::vector<std::string> expected;
        // Defaults to success, so only rows that expect a failure or an empty result give a code.
        std::int32_t code = QuarniSuccess;
    };
    // Worked checks from the table. With "ends with" and AB, ＡＢＡＢ is not selected because its
    // first ＡＢ does not end the name, but ＸＡＢ is. Division masks select by bit 1 << division: 4
    // selects division 2 (310000003), and 10 = 2 + 8 selects divisions 1 and 3 (310000005,
    // 310000006). Listed-to "2015" takes in 201512, while "201511" drops it. Listed-from "201504"
    // keeps 201504 and drops 201503. Address codes of 2, 5, 8 and 11 characters are accepted, and
    // "131" is invalid.
    const Case cases[] = {
        {"no filter, masked listing left out", [](TAreaSearchCondition&) {}, all},
        {"begins with", nameKey("山田", 0), {"310000001", "310000002", "310000014"}},
        {"contains", nameKey("山田", 1), {"310000001", "310000002", "310000003", "310000014"}},
        {"equals", nameKey("山田", 3), {"310000002"}},
        {"ends with: the first occurrence must end the name", nameKey("AB", 2), {"310000005"}},
        {"half-width ASCII key, full-width name", nameKey("AB", 0), {"310000004"}},
        {"half-width katakana key", nameKey("ｶﾀｶﾅ", 0), {"310000006"}},
        {"half-width voiced kana composed", nameKey("ｶﾞｽ", 0), {"422000010"}},
        {"small ヶ is large ケ", nameKey("ヶ", 0), {"422000011"}},
        {"small kana in the name", nameKey("ｷﾔﾉﾝ", 0), {"420000012"}},
        {"small kana in the key", nameKey("キャノン", 0), {"420000012"}},
        {"small kana on both sides", nameKey("ｷｬﾉﾝ堂", 3), {"420000012"}},
        {"key of control characters only is no filter", nameKey("\t\x01", 0), all},
        {"individuals",
         [](TAreaSearchCondition& c) { c.Category = 0; },
         {"310000001", "310000002", "310000003", "310000014"}},
        {"businesses",
         [](TAreaSearchCondition& c) { c.Category = 1; },
         {"310000004", "310000005", "310000006", "310000007", "420000008", "420000012", "422000009",
          "422000010", "422000011"}},
        {"division mask 4: fax-shared only",
         [](TAreaSearchCondition& c) { c.DivisionMask = 4; },
         {"310000003"}},
        {"division mask 10: fax and main number",
         [](TAreaSearchCondition& c) { c.DivisionMask = 10; },
         {"310000005", "310000006"}},
        {"division mask 15", [](TAreaSearchCondition& c) { c.DivisionMask = 15; }, all},
        {"listed to a year takes in the whole year",
         [](TAreaSearchCondition& c) { setField(c.ListedTo, "2015"); },
         {"310000001", "310000002", "310000003", "310000006", "310000007", "310000014", "420000008",
          "420000012", "422000009", "422000010", "422000011"}},
        {"listed to a month",
         [](TAreaSearchCondition& c) { setField(c.ListedTo, "201511"); },
         {"310000001", "310000002", "310000006", "310000007", "310000014", "420000008", "420000012",
          "422000009", "422000010", "422000011"}},
        {"listed from a month",
         [](TAreaSearchCondition& c) { setField(c.ListedFrom, "201504"); },
         {"310000001", "310000003", "310000004", "310000005", "310000014", "420000008", "420000012",
          "422000009", "422000010", "422000011"}},
        {"listed from and to one year",
         [](TAreaSearchCondition& c) {
             // A year alone in both bounds selects only that year's months, here the two listings
             // of 201601.
             setField(c.ListedFrom, "2016");
             setField(c.ListedTo, "2016");
         },
         {"310000004", "310000005"}},
        {"legal form 1: abbreviation in the name or kind 1 and 2",
         [](TAreaSearchCondition& c) {
             // Legal form 1 selects kinds 1 and 2 or names containing （株）, which gives 310000007
             // by its name and 420000008 by kind 2.
             c.Category = 1;
             c.LegalForm = 1;
         },
         {"310000007", "420000008"}},
        {"legal form 2: kind 3",
         [](TAreaSearchCondition& c) {
             c.Category = 2;
             c.LegalForm = 2;
         },
         {"422000009"}},
        {"legal form 7: none",
         [](TAreaSearchCondition& c) {
             c.Category = 1;
             c.LegalForm = 7;
         },
         {},
         QuarniNothingFound},
        {"legal form 8 selects like 0",
         [](TAreaSearchCondition& c) {
             c.Category = 1;
             c.LegalForm = 8;
         },
         {"310000004", "310000005", "310000006", "310000007", "420000008", "420000012", "422000009",
          "422000010", "422000011"}},
        {"legal form with individuals is invalid",
         [](TAreaSearchCondition& c) {
             // A legal form combined with individuals only is rejected as an invalid condition
             // rather than returning nothing.
             c.Category = 0;
             c.LegalForm = 3;
         },
         {},
         QuarniInvalidCondition},
        {"prefecture", [](TAreaSearchCondition& c) { setField(c.AddressCode, "13"); }, all},
        {"municipality",
         [](TAreaSearchCondition& c) { setField(c.AddressCode, "13104"); },
         {"310000006", "310000007"}},
        {"municipality at the end of the file",
         [](TAreaSearchCondition& c) { setField(c.AddressCode, "13203"); },
         {"422000009", "422000010", "422000011"}},
        {"town",
         [](TAreaSearchCondition& c) { setField(c.AddressCode, "13101004"); },
         {"310000014"}},
        {"whole code",
         [](TAreaSearchCondition& c) { setField(c.AddressCode, "13101001001"); },
         {"310000001", "310000002", "310000003", "310000004", "310000005"}},
        {"code without listings",
         [](TAreaSearchCondition& c) { setField(c.AddressCode, "13102"); },
         {},
         QuarniNothingFound},
        {"prefecture of another region",
         [](TAreaSearchCondition& c) { setField(c.AddressCode, "14"); },
         {},
         QuarniNothingFound},
        {"code of three characters",
         [](TAreaSearchCondition& c) { setField(c.AddressCode, "131"); },
         {},
         QuarniInvalidCondition},
        {"filters together",
         [](TAreaSearchCondition& c) {
             // Only 310000001 and 310000014 pass all five filters. 310000002 is listed in 201503,
             // and 310000003 is in division 2 and listed in 201512.
             setField(c.AddressCode, "13101");
             setField(c.NameKey, cp932("田"));
             c.MatchMode = 1;
             c.Category = 0;
             setField(c.ListedFrom, "201504");
             c.DivisionMask = 1;
         },
         {"310000001", "310000014"}},
    };
    for (const Case& test : cases) {
        // Each case starts from a fresh condition, so one row's changes never carry into the next.
        TAreaSearchCondition condition = region_->condition(50);
        test.change(condition);
        // Starts at -1 so that a search which never sets the code cannot pass as success.
        std::int32_t code = -1;
        EXPECT_EQ(selected(condition, &code), test.expected) << test.what;
        EXPECT_EQ(code, test.code) << test.what;
    }
}

TEST_F(AreaSearchFilters, ItemsCarryNumberNameAddressAndDate) {
    // Capacity 3 with municipality 13201 selects two listings, 420000008 and 420000012, which
    // leaves one slot that must come back zeroed.
    TAreaSearchCondition condition = region_->condition(3);
    setField(condition.AddressCode, "13201");
    for (std::int32_t formatNames : {0, 1}) {
        // With FormatNames set, a kind-2 name gets （株） appended, and a kind-0 name is returned
        // unchanged in both passes.
        condition.FormatNames = formatNames;
        const Page page = searchPage(areaEntries().area, condition, TAreaSearchState{});
        ASSERT_EQ(page.code, QuarniSuccess);
        ASSERT_EQ(page.items.size(), 2u);
        EXPECT_TRUE(page.restZeroed);
        const TAreaSearchItem& business = page.items[0];
        EXPECT_STREQ(business.Number, "0420000008");
        EXPECT_EQ(business.SubNumber, 0);
        EXPECT_EQ(business.Division, 0);
        EXPECT_EQ(std::string(business.DisplayName),
                  cp932(formatNames ? "さくら工業（株）" : "さくら工業"));
        // The address joins the dictionary's names for code 13201001000 with the listing's own
        // address text "１".
        EXPECT_EQ(std::string(business.Address), cp932("東京都八王子市旭町１"));
        // Only the first six characters of Listed are compared.
        EXPECT_EQ(std::string(business.Listed, 6), "201504");
        // A business without a legal form keeps its name either way.
        EXPECT_EQ(std::string(page.items[1].DisplayName), cp932("キャノン堂"));
    }
}

TEST_F(AreaSearchFilters, FaxSetHoldsFaxListingsWithItsOwnCodes) {
    TAreaSearchCondition condition = region_->condition(10);
    // Only divisions 1 and 2 are in the fax set, which gives 310000003 (division 2) and 310000005
    // (division 1), each with sub-number 0.
    const Page page = searchPage(areaEntries().areaFax, condition, TAreaSearchState{});
    ASSERT_EQ(page.code, QuarniSuccess);
    EXPECT_EQ(page.numbers(), (std::vector<std::string>{"0310000003/0", "0310000005/0"}));
    std::int32_t total = 0;
    EXPECT_EQ(areaEntries().countFax(&condition, &total, 1, nullptr), QuarniSuccess);
    EXPECT_EQ(total, 2);

    // The fax set is read from its own files: without them the fax codes, not the area ones.
    TestRegion empty("empty");
    condition = empty.condition(10);
    // The same condition fails with a fax-specific code on the fax entry and an area-specific code
    // on the area entry.
    EXPECT_EQ(searchPage(areaEntries().areaFax, condition, TAreaSearchState{}).code,
              QuarniFaxIndex1Unreadable);
    EXPECT_EQ(areaEntries().countFax(&condition, &total, 1, nullptr), QuarniFaxIndex1Unreadable);
    EXPECT_EQ(searchPage(areaEntries().area, condition, TAreaSearchState{}).code,
              QuarniAreaIndex1Unreadable);
}

TEST_F(AreaSearchFilters, CountIgnoresPageCapacityAndHouseNumber) {
    // The negative capacity is accepted by the count entry but rejected by the search entry.
    TAreaSearchCondition condition = region_->condition(-5);
    setField(condition.AddressCode, "13101001001");
    setField(condition.HouseNumberFrom, "9");
    std::int32_t total = 0;
    // Six listings carry code 13101001001 (310000001 to 310000005 and the masked 310000013).
    // Leaving out the masked one gives 5, even though a house-number bound is set.
    EXPECT_EQ(areaEntries().count(&condition, &total, 1, nullptr), QuarniSuccess);
    EXPECT_EQ(total, 5);
    // A search needs a capacity that is not negative.
    std::int32_t count = -1;
    TAreaSearchState state{};
    // The entry is called directly because searchPage sizes its item vector from PageCapacity.
    EXPECT_EQ(areaEntries().area(&condition, nullptr, &count, &state, 1, nullptr),
              QuarniInvalidCondition);
}
