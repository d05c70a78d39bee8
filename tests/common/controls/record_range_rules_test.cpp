/*
 * Tests TRecordRangeRules, which holds a selection mode and a 1-based row range fitted to a list's
 * row count. It turns the choice into a target count and 0-based row indices by querying a
 * TRecordRangeRows. Load takes a stored mode, begin, end and row count; after that, edits, typed
 * text and count updates adjust the range. The cases show mode 0 as selected rows, 1 as a numeric
 * range and 2 as all rows. FakeRows answers the row queries from a fixed count and a selection
 * list.
 */
#include "common/controls/record_range_rules.h"

#include <gtest/gtest.h>

namespace {

// A list of rows with some of them selected.
class FakeRows : public TRecordRangeRows {
public:
    // The selection is kept in the given order, so first and last are the lowest and highest only
    // when it is listed ascending; both are -1 when nothing is selected.
    FakeRows(int rowCount, std::vector<int> selected)
        : rowCount_(rowCount), selected_(std::move(selected)) {}
    int GetRowCount() const override { return rowCount_; }
    int GetSelCount() const override { return static_cast<int>(selected_.size()); }
    bool IsRowSelected(int Row) const override {
        return std::find(selected_.begin(), selected_.end(), Row) != selected_.end();
    }
    int GetFirstSelectedRow() const override { return selected_.empty() ? -1 : selected_.front(); }
    int GetLastSelectedRow() const override { return selected_.empty() ? -1 : selected_.back(); }

private:
    int rowCount_;
    std::vector<int> selected_;
};

} // namespace

TEST(RecordRangeRules, StoredChoiceIsFittedToTheList) {
    struct Case {
        int dataSelect, begin, end, rows;
        TDataSelect mode;
        int wantBegin, wantEnd, wantLowest, wantHighest;
    };
    // Load clamps the range into 1..rows: 12..15 becomes 1..10, and a begin of 8 above an end of 4
    // gives 1..4. Unknown modes 3 and -1 fall back to selected rows, and an empty list makes the
    // bounds and the range all 0.
    const Case cases[] = {
        {1, 3, 7, 10, TDataSelect::NumericRange, 3, 7, 1, 10},
        {2, 0, 0, 10, TDataSelect::AllRows, 1, 10, 1, 10},        // 0 is outside 1..10
        {1, 12, 15, 10, TDataSelect::NumericRange, 1, 10, 1, 10}, // both beyond the list
        {1, 8, 4, 10, TDataSelect::NumericRange, 1, 4, 1, 10},    // begin above end
        {3, 2, 5, 10, TDataSelect::SelectedRows, 2, 5, 1, 10},    // unknown mode
        {-1, 2, 5, 10, TDataSelect::SelectedRows, 2, 5, 1, 10},
        {1, 3, 7, 0, TDataSelect::NumericRange, 0, 0, 0, 0}, // empty list
    };
    for (const Case& c : cases) {
        TRecordRangeRules rules;
        rules.Load(c.dataSelect, c.begin, c.end, c.rows);
        SCOPED_TRACE(testing::Message() << c.dataSelect << " " << c.begin << "-" << c.end);
        EXPECT_EQ(rules.DataSelect(), c.mode);
        EXPECT_EQ(rules.RangeBegin(), c.wantBegin);
        EXPECT_EQ(rules.RangeEnd(), c.wantEnd);
        EXPECT_EQ(rules.LowestBound(), c.wantLowest);
        EXPECT_EQ(rules.HighestBound(), c.wantHighest);
    }
}

// UpdateDataCount reports true only for a new count and then resets the range to the whole list,
// so 4 gives 1..4 and 0 gives 0..0.
TEST(RecordRangeRules, NewRowCountResetsTheRangeOnlyWhenItDiffers) {
    TRecordRangeRules rules;
    rules.Load(1, 3, 7, 10);
    EXPECT_FALSE(rules.UpdateDataCount(10));
    EXPECT_EQ(rules.RangeBegin(), 3);
    EXPECT_EQ(rules.RangeEnd(), 7);

    EXPECT_TRUE(rules.UpdateDataCount(4));
    EXPECT_EQ(rules.RangeBegin(), 1);
    EXPECT_EQ(rules.RangeEnd(), 4);
    EXPECT_TRUE(rules.UpdateDataCount(0));
    EXPECT_EQ(rules.LowestBound(), 0);
    EXPECT_EQ(rules.RangeBegin(), 0);
    EXPECT_EQ(rules.RangeEnd(), 0);
    EXPECT_FALSE(rules.UpdateDataCount(0));
}

// Moving one end past the other drags it along: a begin of 9 raises the end to 9, and an end of 2
// lowers the begin to 2. Values outside 1..10 are clamped.
TEST(RecordRangeRules, EditsStayInBoundsAndPullTheOtherEnd) {
    TRecordRangeRules rules;
    rules.Load(1, 3, 7, 10);
    rules.SetRangeBegin(9);
    EXPECT_EQ(rules.RangeBegin(), 9);
    EXPECT_EQ(rules.RangeEnd(), 9);
    rules.SetRangeEnd(2);
    EXPECT_EQ(rules.RangeBegin(), 2);
    EXPECT_EQ(rules.RangeEnd(), 2);
    rules.SetRangeEnd(25); // Page Up beyond the list stops at its last row
    EXPECT_EQ(rules.RangeEnd(), 10);
    rules.SetRangeBegin(-8);
    EXPECT_EQ(rules.RangeBegin(), 1);
}

// Only plain ASCII digits, with spaces trimmed and within 1..10, are taken. Signs, full-width
// digits and overflowing numbers are refused, and refusal restores the begin remembered at focus
// (3), not the 4 set later.
TEST(RecordRangeRules, LeavingAnEditTakesOnlyDigitsWithinTheBounds) {
    struct Case {
        const char* text;
        bool taken;
        int wantBegin;
    };
    const Case cases[] = {
        {"5", true, 5},
        {" 6 ", true, 6},
        {"10", true, 10},
        {"", false, 3},
        {"11", false, 3},
        {"0", false, 3},
        {"2a", false, 3},
        {"-2", false, 3},
        {"+2", false, 3},
        {"１", false, 3},
        {"99999999999999", false, 3},
    };
    for (const Case& c : cases) {
        TRecordRangeRules rules;
        rules.Load(1, 3, 7, 10);
        rules.RememberBegin();
        rules.SetRangeBegin(4); // an arrow key moved it after the edit got the focus
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rules.TakeBeginText(QString::fromUtf8(c.text)), c.taken);
        EXPECT_EQ(rules.RangeBegin(), c.wantBegin);
        EXPECT_EQ(rules.RangeEnd(), std::max(7, c.wantBegin));
    }
    TRecordRangeRules rules;
    rules.Load(1, 3, 7, 10);
    rules.RememberEnd();
    // An accepted end of 2 pulls the begin down to 2; the refused "x" restores the remembered end
    // of 7.
    EXPECT_TRUE(rules.TakeEndText("2"));
    EXPECT_EQ(rules.RangeBegin(), 2);
    EXPECT_FALSE(rules.TakeEndText("x"));
    EXPECT_EQ(rules.RangeEnd(), 7);
}

TEST(RecordRangeRules, CountAndRowsFollowTheChoice) {
    const FakeRows list(10, {1, 4, 5, 8});
    struct Case {
        int dataSelect, begin, end;
        int wantCount;
        std::vector<int> wantRows;
    };
    // Selected mode yields the selection, range 3..5 yields 0-based rows 2..4, and all-rows mode
    // ignores the range.
    const Case cases[] = {
        {0, 1, 10, 4, {1, 4, 5, 8}},
        {1, 3, 5, 3, {2, 3, 4}},
        {1, 10, 10, 1, {9}},
        {2, 3, 5, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        TRecordRangeRules rules;
        rules.Load(c.dataSelect, c.begin, c.end, 10);
        SCOPED_TRACE(c.dataSelect);
        EXPECT_EQ(rules.TargetCount(list), c.wantCount);
        EXPECT_EQ(rules.Rows(list), c.wantRows);
    }
}

TEST(RecordRangeRules, EmptyListsAndEmptySelectionsCoverNothing) {
    const FakeRows none(0, {});
    const FakeRows unselected(5, {});
    // In every mode, an empty list yields a count of 0 and no rows.
    for (int mode : {0, 1, 2}) {
        TRecordRangeRules rules;
        rules.Load(mode, 1, 1, 0);
        SCOPED_TRACE(mode);
        EXPECT_EQ(rules.TargetCount(none), 0);
        EXPECT_TRUE(rules.Rows(none).empty());
    }
    TRecordRangeRules rules;
    rules.Load(0, 1, 5, 5);
    EXPECT_EQ(rules.TargetCount(unselected), 0);
    EXPECT_TRUE(rules.Rows(unselected).empty());

    // The list lost rows after the range was chosen and before it was told.
    rules.Load(1, 2, 5, 5);
    // The range 2..5 was loaded for five rows, but the list now has three, so Rows stops at the
    // list's end and returns 0-based rows 1 and 2.
    EXPECT_EQ(rules.Rows(FakeRows(3, {})), (std::vector<int>{1, 2}));
}
