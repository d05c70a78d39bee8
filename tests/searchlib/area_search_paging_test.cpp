/*
 * Exercises paged area searches over one shared test region that the suite builds once. Each test
 * builds a condition and asks searchPage for a first page from an empty state. It then hands the
 * returned state back with PagingMode 1 for the next page or 2 for the previous one. The tests
 * check that pages gone through forwards and backwards agree, that pages add up to the count
 * without repeats, and how the end, a stopping callback, a capacity of zero and a house-number
 * start are reported.
 */
#include "tests/searchlib/area_search_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Listing counts of the fixture's three ranges; expected totals are derived from them, such as 30
// + 240 + 30 + 6 = 306 for a search without an address code.
constexpr int BeforeRange = 30;
constexpr int InRange = 240;
constexpr int AfterRange = 30;

// Spells a value from zero up with one table entry per decimal digit, so 12 gives "１２".
std::string fullWidthDigits(int value) {
    static const char* const digits[] = {"０", "１", "２", "３", "４",
                                         "５", "６", "７", "８", "９"};
    std::string text;
    for (char c : std::to_string(value))
        text += digits[c - '0'];
    return text;
}

// Three hundred listings over several master blocks: 30 before the municipality 13104, 240 in
// it (200 of them under one address code, so that blocks with equal first keys follow each
// other), 30 after it; and six house numbers under 13101001002. Entries are converted as they
// are added, so their texts need not outlive the call.
class AreaSearchPaging : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        region_ = new TestRegion("paging");
        for (int i = 0; i < BeforeRange; ++i)
            region_->add({.number = 311000000u + i, .name = "前田商店", .kind = 0});
        // Listing i gets the house number (i / 10 + 1)－(i % 10 + 1), so i = 23 gives "３－４". Every
        // third listing (i = 0, 3, 6, …) carries the name searched for by "山田", which is 80 = 240
        // / 3 listings.
        for (int i = 0; i < InRange; ++i) {
            const std::string houseNumber =
                fullWidthDigits(i / 10 + 1) + "－" + fullWidthDigits(i % 10 + 1);
            region_->add({.number = 330000000u + i,
                          .name = i % 3 == 0 ? "山田一郎" : "田中花子",
                          .code = i < 200 ? "13104001001" : "13104002001",
                          .address = houseNumber.c_str()});
        }
        for (int i = 0; i < AfterRange; ++i)
            region_->add(
                {.number = 420000000u + i, .name = "後藤商会", .kind = 0, .code = "13201001000"});
        // These six listings get consecutive numbers 312000000 to 312000005, one per house number.
        std::uint32_t number = 312000000;
        for (const char* houseNumber :
             {"１－１", "２－３", "５－１", "５－２", "１０－１", "１０－２"})
            region_->add({.number = number++,
                          .name = "番地順",
                          .code = "13101001002",
                          .address = houseNumber});
        // Writes the region once every listing is added; the tests read only what is written here.
        region_->write();
    }
    static void TearDownTestSuite() {
        delete region_;
        region_ = nullptr;
    }

    // Starts from the region's condition for the capacity and sets only the address code, so other
    // fields keep the region's values.
    static TAreaSearchCondition condition(const char* code, std::int32_t capacity) {
        TAreaSearchCondition c = region_->condition(capacity);
        setField(c.AddressCode, code);
        return c;
    }
    // The condition is taken by value, so setting the paging mode leaves the caller's copy
    // unchanged; the earlier page's state tells the search where to continue.
    static Page next(TAreaSearchCondition c, const Page& before) {
        c.PagingMode = 1;
        return searchPage(areaEntries().area, c, before.state);
    }
    static Page previous(TAreaSearchCondition c, const Page& before) {
        c.PagingMode = 2;
        return searchPage(areaEntries().area, c, before.state);
    }
    // The total starts at -1, so a call that never writes it cannot pass as a count of zero; the
    // interval is 1 and there is no callback.
    static std::int32_t count(const TAreaSearchCondition& c) {
        std::int32_t total = -1;
        EXPECT_EQ(areaEntries().count(&c, &total, 1, nullptr), QuarniSuccess);
        return total;
    }
    // Every page of the search from the first to the one that reports the end.
    static std::vector<Page> allPages(const TAreaSearchCondition& c) {
        // The first page comes from an empty state. The loop ends at the first failing code, at a
        // page reporting the end, or after 1000 pages, so a search that never reports its end
        // still ends the test.
        std::vector<Page> pages{searchPage(areaEntries().area, c, TAreaSearchState{})};
        while (pages.back().code == QuarniSuccess && pages.back().state.AtEnd == 0 &&
               pages.size() < 1000)
            pages.push_back(next(c, pages.back()));
        return pages;
    }

    static TestRegion* region_;
};

TestRegion* AreaSearchPaging::region_ = nullptr;

// Compares the two states byte for byte, so every field must agree, not only the cursor.
bool sameState(const TAreaSearchState& a, const TAreaSearchState& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST_F(AreaSearchPaging, ThreePagesForwardAndBackAgainGiveIdenticalItems) {
    // Capacity 7 over the 240 listings of 13104, so none of the first three pages can reach the
    // end.
    const TAreaSearchCondition c = condition("13104", 7);
    const Page first = searchPage(areaEntries().area, c, TAreaSearchState{});
    const Page second = next(c, first);
    const Page third = next(c, second);
    for (const Page* page : {&first, &second, &third}) {
        ASSERT_EQ(page->code, QuarniSuccess);
        ASSERT_EQ(page->items.size(), 7u);
        EXPECT_EQ(page->state.AtEnd, 0);
    }
    EXPECT_EQ(first.state.OnFirstPage, 1);
    EXPECT_EQ(second.state.OnFirstPage, 0);

    // Going back from the third page must rebuild the second exactly, both its listings and its
    // whole state.
    const Page secondAgain = previous(c, third);
    ASSERT_EQ(secondAgain.code, QuarniSuccess);
    EXPECT_EQ(secondAgain.numbers(), second.numbers());
    EXPECT_TRUE(sameState(secondAgain.state, second.state));
    const Page firstAgain = previous(c, secondAgain);
    ASSERT_EQ(firstAgain.code, QuarniSuccess);
    EXPECT_EQ(firstAgain.numbers(), first.numbers());
    EXPECT_EQ(firstAgain.state.OnFirstPage, 1);
    // Forward again from a page reached backwards.
    EXPECT_EQ(next(c, firstAgain).numbers(), second.numbers());
    // Compares the whole item records byte for byte, not only the numbers that numbers() gives.
    EXPECT_EQ(0, std::memcmp(firstAgain.items.data(), first.items.data(),
                             first.items.size() * sizeof(TAreaSearchItem)));
}

TEST_F(AreaSearchPaging, PagesAddUpToTheCountWithoutRepeats) {
    struct Case {
        const char* code;
        const char* key; // UTF-8, contained in the name
        std::int32_t capacity;
        std::int32_t total;
    };
    // The third case spans the whole file, 306 = 4 × 64 + 50, so it ends on a short fifth page.
    // The last case's 200 listings share one address code across several master blocks.
    const Case cases[] = {
        {"13104", "", 7, InRange},
        {"13104", "山田", 9, InRange / 3},
        {"", "", 64, BeforeRange + InRange + AfterRange + 6},
        {"13104001001", "", 50, 200}, // a run of equal keys over several blocks
    };
    for (const Case& test : cases) {
        TAreaSearchCondition c = condition(test.code, test.capacity);
        // The key is converted to CP932 before it is stored; with the empty key every listing of
        // the code is expected to match.
        setField(c.NameKey, cp932(test.key));
        c.MatchMode = 1;
        EXPECT_EQ(count(c), test.total) << test.code;
        const std::vector<Page> pages = allPages(c);
        std::set<std::string> seen;
        std::size_t items = 0;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].code, QuarniSuccess) << test.code << " page " << i;
            EXPECT_TRUE(pages[i].restZeroed);
            // Only the last page may hold fewer than the capacity.
            if (i + 1 < pages.size()) {
                EXPECT_EQ(pages[i].items.size(), std::size_t(test.capacity));
            }
            items += pages[i].items.size();
            for (const std::string& number : pages[i].numbers())
                seen.insert(number);
        }
        EXPECT_EQ(pages.back().state.AtEnd, 1) << test.code;
        EXPECT_EQ(items, std::size_t(test.total)) << test.code;
        // The set holds each number once, so equal sizes mean no listing appeared on two pages.
        EXPECT_EQ(seen.size(), items) << test.code;
    }
}

TEST_F(AreaSearchPaging, PageFullAtTheEndOfTheRangeReportsTheEnd) {
    // 240 = 5 x 48: the range ends before another match is seen. 30 listings of 13201 are the
    // last of the file.
    const std::pair<const char*, std::int32_t> cases[] = {{"13104", 48}, {"13201", 30}};
    // 240 = 5 × 48, and 13201's 30 listings end the file, so in both cases the last page is full
    // and must still report the end.
    for (const auto& [code, capacity] : cases) {
        const std::vector<Page> pages = allPages(condition(code, capacity));
        ASSERT_EQ(pages.back().code, QuarniSuccess) << code;
        EXPECT_EQ(pages.back().items.size(), std::size_t(capacity)) << code;
        EXPECT_EQ(pages.back().state.AtEnd, 1) << code;
    }
    // One listing short of a full page, and one page later the end.
    const std::vector<Page> pages = allPages(condition("13201", 15));
    // 30 listings at 15 a page: the first full page is not yet at the end, and the second is.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].state.AtEnd, 0);
    EXPECT_EQ(pages[1].state.AtEnd, 1);
}

namespace {

// Records each callback's (examined, found) pair; each test clears it before use.
std::vector<std::pair<std::int32_t, std::int32_t>> progressCalls;

// Returns 0, which stops the search, once 20 listings have been examined.
std::int32_t stopAtTwenty(std::int32_t examined, std::int32_t found) {
    progressCalls.emplace_back(examined, found);
    return examined >= 20 ? 0 : 1;
}

} // namespace

TEST_F(AreaSearchPaging, CallbackStopReturnsTheItemsFoundSoFar) {
    const TAreaSearchCondition c = condition("", 100);
    progressCalls.clear();
    // With interval 4 the callback runs after every fourth listing. Without an address code every
    // listing matches, so examined equals found, and the stop at 20 leaves 20 items.
    const Page page = searchPage(areaEntries().area, c, TAreaSearchState{}, 4, stopAtTwenty);
    EXPECT_EQ(page.code, QuarniStoppedByCallback);
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
        {4, 4}, {8, 8}, {12, 12}, {16, 16}, {20, 20}};
    EXPECT_EQ(progressCalls, expected);
    ASSERT_EQ(page.items.size(), 20u);
    EXPECT_TRUE(page.restZeroed);
    EXPECT_STREQ(page.items[0].Number, "0311000000");
    // PageStartNumber is the first listing's number, the same one that is shown as "0311000000" in
    // the item.
    EXPECT_EQ(page.state.PageStartNumber, 311000000);
    EXPECT_EQ(page.state.OnFirstPage, 1);

    // The count stopped by its callback gives 100 and a count of 0.
    progressCalls.clear();
    std::int32_t total = -1;
    EXPECT_EQ(areaEntries().count(&c, &total, 4, stopAtTwenty), QuarniStoppedByCallback);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(progressCalls, expected);
}

// With capacity 0 each call returns no items but moves the state's NextNumber/NextSubNumber one
// listing further; the cursors are compared with the numbers a full page lists.
TEST_F(AreaSearchPaging, CapacityZeroMovesOneListingPerCall) {
    const std::vector<std::string> listings =
        searchPage(areaEntries().area, condition("13201", 100), TAreaSearchState{}).numbers();
    ASSERT_EQ(listings.size(), std::size_t(AfterRange));

    const TAreaSearchCondition c = condition("13201", 0);
    Page page = searchPage(areaEntries().area, c, TAreaSearchState{});
    std::vector<std::string> cursors;
    // The bound on the cursor count ends the loop even if the search never stopped advancing.
    while (page.code == QuarniSuccess && cursors.size() <= listings.size()) {
        EXPECT_TRUE(page.items.empty());
        EXPECT_EQ(page.state.AtEnd, 0);
        cursors.push_back("0" + std::to_string(page.state.NextNumber) + "/" +
                          std::to_string(page.state.NextSubNumber));
        page = next(c, page);
    }
    // The step after the 30th listing finds nothing and hands back an all-zero state.
    EXPECT_EQ(page.code, QuarniNothingFound);
    EXPECT_TRUE(sameState(page.state, TAreaSearchState{}));
    EXPECT_EQ(cursors, listings);

    // The page before a page without room cannot be built: refused, with the outputs zeroed.
    const Page first = searchPage(areaEntries().area, c, TAreaSearchState{});
    // Next from the first zero-capacity page and then previous; the previous step is refused.
    const Page before = previous(c, next(c, first));
    EXPECT_EQ(before.code, QuarniInvalidCondition);
    EXPECT_TRUE(sameState(before.state, TAreaSearchState{}));
}

TEST_F(AreaSearchPaging, PageBeforeTheFirstFindsNothing) {
    const TAreaSearchCondition c = condition("13104", 7);
    const Page first = searchPage(areaEntries().area, c, TAreaSearchState{});
    ASSERT_EQ(first.state.OnFirstPage, 1);
    // Going back from a page with OnFirstPage set finds nothing, with an empty item list and a
    // zeroed state.
    const Page before = previous(c, first);
    EXPECT_EQ(before.code, QuarniNothingFound);
    EXPECT_TRUE(before.items.empty());
    EXPECT_TRUE(sameState(before.state, TAreaSearchState{}));
}

TEST_F(AreaSearchPaging, NewSearchSkipsToTheHouseNumber) {
    struct Case {
        const char* from; // UTF-8
        std::vector<const char*> expected;
        std::int32_t atEnd;
    };
    // The six house numbers are 1-1, 2-3, 5-1, 5-2, 10-1 and 10-2, at two a page. "5" and
    // full-width "５－２" both land on the 5-1 page. "5-3" lands on the 10-1 page, which is the last
    // page, so it reports the end. A start past every number, such as "99", also gives that last
    // page.
    const Case cases[] = {
        {"", {"１－１", "２－３"}, 0},       {"5", {"５－１", "５－２"}, 0},
        {"５－２", {"５－１", "５－２"}, 0}, {"5-3", {"１０－１", "１０－２"}, 1},
        {"99", {"１０－１", "１０－２"}, 1}, // the last page, although it lies before
    };
    for (const Case& test : cases) {
        TAreaSearchCondition c = condition("13101001002", 2);
        setField(c.HouseNumberFrom, cp932(test.from));
        const Page page = searchPage(areaEntries().area, c, TAreaSearchState{});
        ASSERT_EQ(page.code, QuarniSuccess) << test.from;
        ASSERT_EQ(page.items.size(), test.expected.size()) << test.from;
        // Each address is the district text followed by the house number, both in CP932.
        for (std::size_t i = 0; i < test.expected.size(); ++i)
            EXPECT_EQ(std::string(page.items[i].Address),
                      cp932("東京都千代田区丸の内二丁目") + cp932(test.expected[i]))
                << test.from;
        EXPECT_EQ(page.state.AtEnd, test.atEnd) << test.from;
        // Any page reached by a house-number start does not count as the first page, even when its
        // listings are the first ones.
        EXPECT_EQ(page.state.OnFirstPage, *test.from ? 0 : 1) << test.from;
    }

    // The page before a skipped-to page is the one that was skipped.
    TAreaSearchCondition c = condition("13101001002", 2);
    // An ASCII "5" needs no CP932 conversion.
    setField(c.HouseNumberFrom, "5");
    // Going back from the skipped-to page gives the page with 1-1 and 2-3, which is the first
    // page.
    const Page before = previous(c, searchPage(areaEntries().area, c, TAreaSearchState{}));
    ASSERT_EQ(before.code, QuarniSuccess);
    ASSERT_EQ(before.items.size(), 2u);
    EXPECT_EQ(std::string(before.items[1].Address), cp932("東京都千代田区丸の内二丁目２－３"));
    EXPECT_EQ(before.state.OnFirstPage, 1);
}
