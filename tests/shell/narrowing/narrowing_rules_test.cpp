/*
 * Tests the narrowing rules on plain values, with no window involved. It covers TNarrowFilter's
 * pass-all shortcut and its byte-wise text matching, and the group combo filter. It covers how
 * TDuplicateRows gathers runs of equal keys and the outcomes of TDuplicateSearchRules. It checks
 * TWordFinder's wrapping row walk. It also shows how TAddressSearchRules turns dialog inputs into
 * conditions, list rows, a capped condition list and named patterns. Rules that read the shared
 * programState get their values set in the test before they are called.
 */
#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/codecs/text_codecs.h"
#include "shell/narrowing/address_search_rules.h"
#include "shell/narrowing/duplicate_rows.h"
#include "shell/narrowing/duplicate_search_rules.h"
#include "shell/narrowing/narrow_filter.h"
#include "shell/narrowing/word_finder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Only "all groups" with no condition in force lets every record through unread.
TEST(NarrowFilter, PassesAllOnlyWhenNoGroupAndNoConditionIsInForce) {
    // One prefix condition is enough to make the filter do per-record work; its content does not
    // matter to PassesAll.
    TNarrowConditions some;
    some.Items.push_back(
        {11, NarrowKind::Text, AnsiString::fromAscii("A"), 0, 0, NarrowMatch::Prefix, false});
    const struct {
        const char* what;
        int viewGroup;
        bool withConditions;
        bool suspended;
        bool passesAll;
    } cases[] = {
        {"all groups, no conditions", 0, false, false, true},
        {"all groups, conditions suspended", 0, true, true, true},
        {"all groups, conditions", 0, true, false, false},
        {"records without a group", 1, false, false, false},
        {"one group, conditions suspended", 3, true, true, false},
    };
    // Only view group 0 with no conditions, or with suspended ones, passes everything. Any other
    // view group still needs each record checked, even while conditions are suspended.
    for (const auto& c : cases)
        EXPECT_EQ(TNarrowFilter(c.withConditions ? some : TNarrowConditions{}, c.viewGroup,
                                c.suspended, programState())
                      .PassesAll(),
                  c.passesAll)
            << c.what;
}

TEST(NarrowFilterText, ByteExactComparisonsOnCodePageText) {
    struct Case {
        const char* value;
        const char* text;
        int match;
        bool expected;
    };
    // Matching never folds letter case or width. A suffix longer than the value fails. An empty
    // text with NarrowMatch::None matches only an empty value. A match must fall on character
    // boundaries, as the "ア" cases show.
    const std::vector<Case> cases = {
        {"ABCD", "ABC", NarrowMatch::Prefix, true},
        {"abcd", "ABC", NarrowMatch::Prefix, false},
        {"ＡＢＣ", "ABC", NarrowMatch::Prefix, false},
        {"xABC", "ABC", NarrowMatch::Prefix, false},
        {"xABCx", "ABC", NarrowMatch::Contains, true},
        {"xabcx", "ABC", NarrowMatch::Contains, false},
        {"東京都", "都", NarrowMatch::Suffix, true},
        {"都", "東京都", NarrowMatch::Suffix, false}, // a suffix longer than the value
        {"", "A", NarrowMatch::Contains, false},
        {"", "", NarrowMatch::None, true},
        {"A", "", NarrowMatch::None, false},
        // "ア" (83 41) holds the byte of "A" as its trail byte: never a match inside it.
        {"ア", "A", NarrowMatch::Contains, false},
        {"ア", "A", NarrowMatch::Suffix, false},
        {"アA", "A", NarrowMatch::Suffix, true},
        {"0312345678", "03", NarrowMatch::Prefix, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " / " + c.text);
        // Both sides go through ansiFromUtf8, so full-width letters and kana are compared as their
        // code page bytes.
        EXPECT_EQ(TNarrowFilter::MatchesText(ansiFromUtf8(c.value), ansiFromUtf8(c.text), c.match),
                  c.expected);
    }
}

// Index 0 passes any group. Index 1 passes only group 0. Index 2 passes group 1 but not group 0.
// Index 3 does not pass group 1.
TEST(NarrowFilterGroup, TheGroupCombosThreeMeanings) {
    EXPECT_TRUE(PassesGroupFilter(0, 5));
    EXPECT_TRUE(PassesGroupFilter(1, 0));
    EXPECT_FALSE(PassesGroupFilter(1, 3));
    EXPECT_TRUE(PassesGroupFilter(2, 1));
    EXPECT_FALSE(PassesGroupFilter(2, 0));
    EXPECT_FALSE(PassesGroupFilter(3, 1));
}

// The second key defaults to empty, which is the shape of a single-item duplicate search.
TDuplicateEntry entry(std::int32_t recNo, const char* key1, const char* key2 = "", int group = 0) {
    return {recNo, group, AnsiString::fromAscii(key1), AnsiString::fromAscii(key2)};
}

TEST(DuplicateRows, RunsOfEqualKeysInKeyOrderThenRecNoOrder) {
    struct Case {
        const char* what;
        std::vector<TDuplicateEntry> entries;
        bool twoItems;
        int viewGroup;
        std::vector<std::int32_t> rows;
    };
    // Runs come out in key order ("A" before "B") and in record-number order within a run. A key
    // seen once gives no row. An empty key never forms a run, but a pair counts as a whole: two
    // entries with an empty first key and an equal second key do show, while a pair that is empty
    // on both sides does not. With viewGroup 2, the other group's entry is left out, and a run
    // needs two entries of group 1 itself.
    const std::vector<Case> cases = {
        {"three equal numbers",
         {entry(4, "0312345678"), entry(7, "0312345678"), entry(8, "0399"), entry(9, "0312345678")},
         false,
         0,
         {4, 7, 9}},
        {"runs in key order",
         {entry(1, "B"), entry(2, "A"), entry(3, "B"), entry(4, "A")},
         false,
         0,
         {2, 4, 1, 3}},
        {"empty keys are never shown", {entry(1, ""), entry(2, ""), entry(3, "X")}, false, 0, {}},
        {"a pair must match whole",
         {entry(1, "A", "X"), entry(2, "A", "Y"), entry(3, "A", "X")},
         true,
         0,
         {1, 3}},
        {"one key of a pair empty",
         {entry(1, "", "X"), entry(2, "", "X"), entry(3, "", "")},
         true,
         0,
         {1, 2}},
        {"group 1 only: the key shared with another group once",
         {entry(1, "A", "", 1), entry(2, "A", "", 2)},
         false,
         2,
         {}},
        {"group 1 only: two of group 1 beside another group",
         {entry(1, "A", "", 2), entry(2, "A", "", 1), entry(3, "A", "", 1)},
         false,
         2,
         {2, 3}},
        {"records without a group",
         {entry(1, "A", "", 0), entry(2, "A", "", 3), entry(3, "A", "", 0)},
         false,
         1,
         {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TDuplicateRows::Collect(c.entries, c.twoItems, c.viewGroup), c.rows);
    }
}

TEST(DuplicateRows, StoredItemsOutsideTheirRangeReadAsNone) {
    // A first item of 7 or -1 reads as none, and so does a second item of 3 beside an empty first.
    // An out-of-range second item alone is dropped, so (2, 9) becomes (2, 0), while (4, 1) is
    // kept.
    EXPECT_EQ(TDuplicateRows::Checked(7, 2), (TDuplicateItems{0, 0}));
    EXPECT_EQ(TDuplicateRows::Checked(-1, 0), (TDuplicateItems{0, 0}));
    EXPECT_EQ(TDuplicateRows::Checked(0, 3), (TDuplicateItems{0, 0}));
    EXPECT_EQ(TDuplicateRows::Checked(2, 9), (TDuplicateItems{2, 0}));
    EXPECT_EQ(TDuplicateRows::Checked(4, 1), (TDuplicateItems{4, 1}));
}

TEST(DuplicateSearchRules, SameItemUnchangedAndChanged) {
    // Given holds the items already in force. ItemsOf(1, 2) names one item twice, ItemsOf(0, 0)
    // gives back Given, and ItemsOf(0, 3) differs from it.
    TDuplicateSearchRules rules;
    rules.Given = {1, 0};
    EXPECT_EQ(rules.View(TDuplicateSearchRules::ItemsOf(1, 2)), TDuplicateViewOutcome::SameItem);
    EXPECT_EQ(rules.View(TDuplicateSearchRules::ItemsOf(0, 0)), TDuplicateViewOutcome::Unchanged);
    EXPECT_EQ(rules.View(TDuplicateSearchRules::ItemsOf(0, 3)), TDuplicateViewOutcome::Changed);
    EXPECT_EQ(rules.Result({2, 3}), (TDuplicateItems{2, 3}));
    // Once Ended is set, Result gives no items, whatever choice is passed.
    rules.Ended = true;
    EXPECT_EQ(rules.Result({2, 3}), (TDuplicateItems{0, 0}));
}

TEST(WordFinder, StartsAtTheFocusedRowAndWrapsOnce) {
    const QList<QStringList> rows = {{"abc"}, {"東京", "ABC"}, {"x"}, {"ABC"}};
    int examined = 0;
    // Each call of the predicate counts in examined, so the test can prove that a failed search
    // looks at each row exactly once.
    const auto holding = [&](const QString& word) -> TWordFinder::RowHolds {
        return [&, word](int row) -> std::optional<bool> {
            ++examined;
            const QStringList& cells = rows.at(row);
            return std::any_of(cells.begin(), cells.end(),
                               [&](const QString& cell) { return cell.contains(word); });
        };
    };
    // A first argument of -1 falls back to the second, and to 0 when that is also -1. A first
    // argument equal to the row count wraps to 0. Any other first argument is kept: 2 stays 2 even
    // though row 0 is focused.
    EXPECT_EQ(TWordFinder::StartRow(-1, 3, 4), 3);
    EXPECT_EQ(TWordFinder::StartRow(-1, -1, 4), 0);
    EXPECT_EQ(TWordFinder::StartRow(4, 1, 4), 0); // after a hit on the last row
    EXPECT_EQ(TWordFinder::StartRow(2, 0, 4), 2);

    TWordSearchResult found = TWordFinder::FindNext("ABC", 4, 3, holding("ABC"));
    EXPECT_EQ(found.outcome, TWordSearchResult::Found);
    EXPECT_EQ(found.row, 3); // the start row itself first
    // Starting at row 0, the lower-case "abc" there does not hold "ABC", because QString::contains
    // is case-sensitive by default; row 1 is the first hit.
    found = TWordFinder::FindNext("ABC", 4, 0, holding("ABC"));
    EXPECT_EQ(found.row, 1);
    examined = 0;
    // No half-width cell holds the full-width word. Four calls for four rows show the start row is
    // examined once and not again after the wrap.
    EXPECT_EQ(TWordFinder::FindNext("ａｂｃ", 4, 2, holding("ａｂｃ")).outcome,
              TWordSearchResult::NotFound);
    EXPECT_EQ(examined, 4); // every row once
    // With zero rows the search reports NotFound without ever calling the predicate.
    EXPECT_EQ(TWordFinder::FindNext("abc", 0, 0, holding("abc")).outcome,
              TWordSearchResult::NotFound);

    // Returning nullopt marks a row that could not be read. From start row 1, row 1 gives false
    // and row 2 stops the walk with ReadFailed at that row.
    const TWordFinder::RowHolds unreadable = [&](int row) -> std::optional<bool> {
        if (row == 2)
            return std::nullopt;
        return false;
    };
    found = TWordFinder::FindNext("zz", 4, 1, unreadable);
    EXPECT_EQ(found.outcome, TWordSearchResult::ReadFailed);
    EXPECT_EQ(found.row, 2);
}

TEST(AddressSearchRules, InputsBecomeConditions) {
    TConditionInput phone;
    phone.Item = 1;
    phone.Text = "03-1234-5678";
    phone.MatchIndex = 2;
    // The hyphens are dropped, so "03-1234-5678" becomes "0312345678", and match index 2 becomes
    // NarrowMatch::Suffix.
    const TNarrowCondition tel = TAddressSearchRules::BuildCondition(phone);
    EXPECT_EQ(tel.Text, AnsiString::fromAscii("0312345678"));
    EXPECT_EQ(tel.Match, NarrowMatch::Suffix);
    EXPECT_EQ(tel.ValueKind, NarrowKind::Text);

    TConditionInput range;
    range.Item = 4;
    range.FromYear = 2010;
    range.FromMonth = 5;
    range.ToYear = 2001;
    range.ToMonth = 3;
    // A range typed backwards, 2010/05 to 2001/03, is stored in order as 200103 to 201005, with no
    // match mode.
    const TNarrowCondition dates = TAddressSearchRules::BuildCondition(range);
    EXPECT_EQ(dates.ValueKind, NarrowKind::YearMonthRange);
    EXPECT_EQ(dates.Value1, 200103);
    EXPECT_EQ(dates.Value2, 201005);
    EXPECT_EQ(dates.Match, NarrowMatch::None);

    TConditionInput name;
    name.Item = 15;
    name.Text = "山田";
    // Item 15 keeps its text through EncodeWideText instead of the code page, and InputOf decodes
    // it back to the same characters.
    const TNarrowCondition wide = TAddressSearchRules::BuildCondition(name);
    EXPECT_EQ(wide.Text, EncodeWideText("山田"));
    EXPECT_EQ(TAddressSearchRules::InputOf(wide).Text, "山田");

    TConditionInput empty;
    empty.Item = 11;
    empty.MatchIndex = 1;
    // An empty text forces NarrowMatch::None, whatever match index was chosen.
    EXPECT_EQ(TAddressSearchRules::BuildCondition(empty).Match, NarrowMatch::None);

    TConditionInput choice;
    choice.Item = 9;
    choice.Choice = 1;
    choice.Negate = true;
    // A choice keeps the chosen index in Value1 and carries the negation flag.
    const TNarrowCondition company = TAddressSearchRules::BuildCondition(choice);
    EXPECT_EQ(company.ValueKind, NarrowKind::Choice);
    EXPECT_EQ(company.Value1, 1);
    EXPECT_TRUE(company.Negate);
}

TEST(AddressSearchRules, ListRowsShowCaptionValueAndCondition) {
    // RowTexts reads keyword captions from the shared state, so item 24 shows the caption written
    // into KeywordCaptions[0] here. An empty text shows a blank marker and an empty match column.
    // A wide name is decoded. A negated choice adds a negation word, and a range shows both
    // year-months.
    ProgramState& state = programState();
    state.KeywordCaptions[0] = ansiFromUtf8("趣味");
    struct Case {
        TNarrowCondition condition;
        QStringList row;
    };
    const std::vector<Case> cases = {
        {{11, NarrowKind::Text, {}, 0, 0, -1, false}, {"会社名", "＜空白＞", ""}},
        {{24, NarrowKind::Text, ansiFromUtf8("釣り"), 0, 0, 1, false},
         {"趣味", "釣り", "あいまい"}},
        {{15, NarrowKind::Text, EncodeWideText("髙橋"), 0, 0, 0, false},
         {"名前", "髙橋", "前方一致"}},
        {{9, NarrowKind::Choice, {}, 1, 0, -1, true}, {"個人会社区分", "会社", "以外"}},
        {{33, NarrowKind::Choice, {}, 5, 0, -1, false}, {"シンボルマーク", "★", ""}},
        {{4, NarrowKind::YearMonthRange, {}, 200103, 201005, -1, false},
         {"初期掲載年月", "2001年03月～2010年05月", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TAddressSearchRules::RowTexts(c.condition, state), c.row);
}

TEST(AddressSearchRules, TheConditionListAndItsLimits) {
    TAddressSearchRules rules;
    const TNarrowCondition a{0, NarrowKind::Text, AnsiString::fromAscii("A"), 0, 0, 0, false};
    TNarrowCondition b = a;
    b.Text = AnsiString::fromAscii("a"); // texts differ by letter case
    EXPECT_EQ(rules.Add(a), 0);
    // Add returns the new row's index, or -1 when it refuses.
    EXPECT_EQ(rules.Add(a), -1); // identical: not added twice
    EXPECT_EQ(rules.Add(b), 1);
    // Replace refuses to make row 1 identical to row 0, but accepts c, which differs only in its
    // match.
    EXPECT_FALSE(rules.Replace(1, a));
    TNarrowCondition c = a;
    c.Match = 2;
    EXPECT_TRUE(rules.Replace(1, c));
    EXPECT_EQ(rules.Conditions.Items.at(1), c);
    // Rows 2 onward are filled up to MaxNarrowConditions with distinct texts. After that, CanAdd
    // is false and Add refuses even a condition not yet listed.
    for (int i = 2; i < MaxNarrowConditions; ++i) {
        TNarrowCondition next = a;
        next.Text = AnsiString::fromAscii(std::to_string(i));
        EXPECT_EQ(rules.Add(next), i);
    }
    EXPECT_FALSE(rules.CanAdd());
    TNarrowCondition eleventh = a;
    eleventh.Text = AnsiString::fromAscii("11");
    EXPECT_EQ(rules.Add(eleventh), -1);

    // Delete takes indexes in any order. With ten rows, removing 3 and 1 leaves eight and returns
    // 1. Removing 6 and 7 of those eight returns 5, the new last row. Removing all six remaining
    // rows returns -1.
    EXPECT_EQ(rules.Delete({3, 1}), 1); // the row now at the first removed index
    EXPECT_EQ(rules.Delete({6, 7}), 5); // the last rows: the new last row
    EXPECT_EQ(rules.Conditions.Items.size(), 6u);
    EXPECT_EQ(rules.Delete({0, 1, 2, 3, 4, 5}), -1);
}

TEST(AddressSearchRules, PatternsByNameWithTheirMessages) {
    TAddressSearchRules rules;
    rules.Conditions.Items.push_back(
        {0, NarrowKind::Text, AnsiString::fromAscii("A"), 0, 0, 0, false});
    rules.Conditions.MatchAll = false;
    // A name of only spaces counts as empty and gets a message instead of a save.
    const TPatternOutcome empty = rules.SavePattern("  ");
    EXPECT_STREQ(empty.Message, "保存するにはパターン名を入力してください  ");
    // Names are trimmed of surrounding spaces, so " 顧客 " is saved and found as "顧客", while an
    // inner space makes a different name.
    EXPECT_TRUE(rules.SavePattern(" 顧客 ").Done);
    EXPECT_EQ(rules.Patterns.size(), 1u);
    EXPECT_EQ(rules.FindPattern("顧客"), 0);
    EXPECT_EQ(rules.FindPattern("顧 客"), -1);

    rules.Conditions = {};
    EXPECT_TRUE(rules.SavePattern("別").Done);
    // Saving under an existing name replaces that pattern at its index with the current, now
    // empty, conditions.
    EXPECT_TRUE(rules.SavePattern("顧客").Done); // overwritten in its place
    EXPECT_EQ(rules.Patterns.size(), 2u);
    EXPECT_TRUE(rules.Patterns.at(0).Conditions.Items.empty());

    EXPECT_STREQ(rules.ViewPattern("").Message, "表示したいパターン名を入力してください  ");
    EXPECT_STREQ(rules.ViewPattern("無い").Message, "指定したパターン名は保存されていません  ");
    EXPECT_STREQ(rules.DeletePattern(" ").Message, "削除したいパターン名を入力してください  ");
    EXPECT_TRUE(rules.DeletePattern("顧客").Done);
    EXPECT_EQ(rules.Patterns.size(), 1u);
    // Deleting "顧客" moves "別" down to index 0.
    EXPECT_EQ(rules.FindPattern("別"), 0);
}

} // namespace
