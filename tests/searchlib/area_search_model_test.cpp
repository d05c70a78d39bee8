/*
 * Cross-checks the engine against a direct model of its filters, over a generated region of 12000
 * listings. The suite generates and writes the region once and records the masked numbers. Each
 * case pairs a change to the condition with a predicate over listings. modelSelection applies the
 * predicate to the listings in memory, and engineSelection pages through the whole result and
 * checks the count entry and that no item repeats. Both return sorted "number/sub-number" texts,
 * so a case passes only when the two sets are equal.
 */
#include "tests/searchlib/area_search_fixture.h"

#include "searchlib/name_matching.h"
#include "tools/phonebook/synthetic_region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

// The engine against a plain model of its filters, over a generated region large enough for
// every index level to hold more than one page's worth of blocks.
namespace {

constexpr std::size_t Listings = 12000;

class AreaSearchModel : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        region_ = new TestRegion("model");
        // Replaces the set read by the constructor with the generated one, so that one is what
        // gets written.
        region_->set = phonebook::generateSyntheticRegion(phonebook::readDataSet(ZELMOT_SAMPLE_DIR),
                                                          ZELMOT_SAMPLE_DIR, 3, Listings, 7);
        region_->write();
        for (const phonebook::Listing& listing : region_->set.listings) {
            // Masked listings are recorded by number, so the model also leaves out any other
            // listing that shares a masked number.
            if (listing.masked)
                masked_.insert(listing.number);
        }
    }
    static void TearDownTestSuite() {
        delete region_;
        region_ = nullptr;
    }

    // "0number/sub-number" of every listing the model selects, sorted.
    static std::vector<std::string>
    modelSelection(const std::function<bool(const phonebook::Listing&)>& passes, bool fax = false) {
        std::vector<std::string> numbers;
        for (const phonebook::Listing& listing : region_->set.listings) {
            // For the fax set the model keeps only divisions 1 and 2, matching the listings the
            // fax entry returns in the filters test.
            if (masked_.count(listing.number) || !passes(listing) ||
                (fax && listing.division != 1 && listing.division != 2))
                continue;
            // Builds the same text that Page::numbers gives, so the two lists can be compared
            // directly.
            numbers.push_back(phonebook::numberText(listing.number) + "/" +
                              std::to_string(listing.subNumber));
        }
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

    // Every item of every page, sorted, after checking that the count agrees.
    static std::vector<std::string> engineSelection(const TAreaSearchCondition& condition,
                                                    bool fax = false) {
        const AreaEntries& entries = areaEntries();
        std::vector<std::string> numbers;
        TAreaSearchCondition paged = condition;
        // The first page starts from an empty state with the condition's own paging mode. Every
        // later page sets PagingMode to 1 and passes back the state from the previous page.
        Page page = searchPage(fax ? entries.areaFax : entries.area, paged, TAreaSearchState{});
        paged.PagingMode = 1;
        for (;;) {
            // NothingFound is allowed only as the answer of the first page. Any other failure or a
            // late NothingFound fails the check.
            EXPECT_TRUE(page.code == QuarniSuccess ||
                        (page.code == QuarniNothingFound && numbers.empty()));
            for (const std::string& number : page.numbers())
                numbers.push_back(number);
            // Paging ends on a failure code or when the returned state reports AtEnd.
            if (page.code != QuarniSuccess || page.state.AtEnd != 0)
                break;
            page = searchPage(fax ? entries.areaFax : entries.area, paged, page.state);
        }
        std::int32_t total = -1;
        (fax ? entries.countFax : entries.count)(&condition, &total, 1000, nullptr);
        EXPECT_EQ(total, static_cast<std::int32_t>(numbers.size()));
        std::sort(numbers.begin(), numbers.end());
        // After sorting, adjacent equal entries would mean an item was returned on two pages.
        EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
        return numbers;
    }

    static TestRegion* region_;
    static std::set<std::uint32_t> masked_;
};

TestRegion* AreaSearchModel::region_ = nullptr;
std::set<std::uint32_t> AreaSearchModel::masked_;

bool nameHas(const phonebook::Listing& listing, const std::string& key,
             quarni::NameMatchMode mode) {
    // Both texts go through the engine's own NormalizeName, at the name and key limits, so the
    // model reuses the engine's matching rules rather than restating them.
    return quarni::NameMatches(quarni::NormalizeName(listing.name, quarni::NameTextLimit).view(),
                               quarni::NormalizeName(key, quarni::NameKeyLimit).view(), mode);
}

} // namespace

TEST_F(AreaSearchModel, EngineSelectsWhatTheModelSelects) {
    // The address code of listing 5. Its first eight characters give the town used by the "town"
    // case.
    const std::string someTown = region_->set.listings[5].addressCode;
    const std::string satou = cp932("佐藤");
    struct Case {
        const char* what;
        std::function<void(TAreaSearchCondition&)> condition;
        std::function<bool(const phonebook::Listing&)> model;
    };
    const Case cases[] = {
        {"whole region", [](TAreaSearchCondition&) {}, [](const auto&) { return true; }},
        {"municipality 13104", [](TAreaSearchCondition& c) { setField(c.AddressCode, "13104"); },
         [](const auto& l) { return l.addressCode.starts_with("13104"); }},
        {"last municipality", [](TAreaSearchCondition& c) { setField(c.AddressCode, "13203"); },
         [](const auto& l) { return l.addressCode.starts_with("13203"); }},
        {"town", [&](TAreaSearchCondition& c) { setField(c.AddressCode, someTown.substr(0, 8)); },
         [&](const auto& l) { return l.addressCode.starts_with(someTown.substr(0, 8)); }},
        {"address code", [&](TAreaSearchCondition& c) { setField(c.AddressCode, someTown); },
         [&](const auto& l) { return l.addressCode == someTown; }},
        {"name in a municipality",
         [&](TAreaSearchCondition& c) {
             setField(c.AddressCode, "13201");
             setField(c.NameKey, satou);
         },
         [&](const auto& l) {
             return l.addressCode.starts_with("13201") &&
                    nameHas(l, satou, quarni::NameMatchMode::BeginsWith);
         }},
        {"individuals listed in the 2000s",
         [](TAreaSearchCondition& c) {
             c.Category = 0;
             setField(c.ListedFrom, "2000");
             setField(c.ListedTo, "200912");
         },
         [](const auto& l) {
             // Kind 15 marks individuals. Listed months are six-character texts compared as
             // strings, so "2000" as the lower bound stands for 200001.
             return l.kind == 15 && l.listed >= "200001" && l.listed <= "200912";
         }},
        {"businesses of legal form 1",
         [](TAreaSearchCondition& c) {
             c.Category = 1;
             c.LegalForm = 1;
         },
         [](const auto& l) {
             return l.kind != 15 && (l.kind == 1 || l.kind == 2 ||
                                     l.name.find(cp932("（株）")) != std::string::npos);
         }},
        {"fax and fax-shared divisions", [](TAreaSearchCondition& c) { c.DivisionMask = 6; },
         [](const auto& l) { return l.division == 1 || l.division == 2; }},
    };
    for (const Case& test : cases) {
        TAreaSearchCondition condition = region_->condition(100);
        test.condition(condition);
        const std::vector<std::string> expected = modelSelection(test.model);
        // A non-empty model result keeps a case from passing with both sides empty.
        EXPECT_FALSE(expected.empty()) << test.what;
        EXPECT_EQ(engineSelection(condition), expected) << test.what;
    }
}

TEST_F(AreaSearchModel, FaxSetSelectsTheFaxListings) {
    // Capacity 200 means the fax selection of municipality 13104 may span several pages.
    TAreaSearchCondition condition = region_->condition(200);
    setField(condition.AddressCode, "13104");
    EXPECT_EQ(
        engineSelection(condition, true),
        modelSelection([](const auto& l) { return l.addressCode.starts_with("13104"); }, true));
}
