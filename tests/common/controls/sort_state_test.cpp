/*
 * Checks SortState, which holds a sort column index, a sort direction and the set of allowed
 * directions. Each setter and ColumnClick returns a SortChange of the old and new index when the
 * index or the direction changed, and an empty result otherwise; a direction-only change carries
 * the same index twice. A new state sorts column 0 ascending, with ascending and descending
 * allowed.
 */
#include "common/controls/sort_state.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using enum TSortDir;

// One row of the click table: the allowed set, the direction that set leaves, and the direction
// after each click.
struct ClickCycleCase {
    const char* name;
    TSortDirs allowed;
    TSortDir start;                       // the direction once the set is given
    std::vector<TSortDir> afterEachClick; // direction after each click on the sort column
};

} // namespace

// Clicks on the sort column step through the allowed directions only; a click that cannot
// change the direction reports nothing.
TEST(SortState, ClicksOnSortColumnCycleThroughAllowedDirections) {
    const ClickCycleCase cases[] = {
        {"two directions alternate", {sdAsc, sdDesc}, sdAsc, {sdDesc, sdAsc, sdDesc}},
        {"three cycle through none", {sdAsc, sdDesc, sdNone}, sdAsc, {sdDesc, sdNone, sdAsc}},
        {"ascending or none", {sdAsc, sdNone}, sdAsc, {sdNone, sdAsc}},
        {"descending or none", {sdDesc, sdNone}, sdDesc, {sdNone, sdDesc}},
        {"only ascending", {sdAsc}, sdAsc, {sdAsc, sdAsc}},
        {"only none", {sdNone}, sdNone, {sdNone, sdNone}},
    };
    for (const auto& [name, allowed, start, afterEachClick] : cases) {
        SortState state;
        state.SetSortDirs(allowed);
        ASSERT_EQ(state.SortDir(), start) << name;
        for (TSortDir expected : afterEachClick) {
            const TSortDir before = state.SortDir();
            const auto change = state.ColumnClick(0);
            EXPECT_EQ(state.SortDir(), expected) << name;
            EXPECT_EQ(state.SortIndex(), 0) << name;
            // A click that leaves the direction as it was returns an empty result; one that
            // changes it returns {0, 0}, the index moving from 0 to 0.
            if (expected == before)
                EXPECT_FALSE(change) << name;
            else
                EXPECT_EQ(change, (SortChange{0, 0})) << name;
        }
    }
}

TEST(SortState, ClickOnAnotherColumnMovesWithFirstAllowedDirection) {
    SortState state;
    state.ColumnClick(0); // descending on column 0
    // Clicking another column takes the first allowed direction, whatever the old one was.
    EXPECT_EQ(state.ColumnClick(2), (SortChange{0, 2}));
    EXPECT_EQ(state.SortIndex(), 2);
    EXPECT_EQ(state.SortDir(), sdAsc);

    state.SetSortDirs({sdDesc, sdNone});
    EXPECT_EQ(state.ColumnClick(1), (SortChange{2, 1}));
    EXPECT_EQ(state.SortDir(), sdDesc);
}

TEST(SortState, SetSortIndexClampsOnlyFromAbove) {
    struct Case {
        std::int32_t value;
        std::int32_t expectedIndex;
    };
    // With three columns, 3 and 7 are past the last and become 0, while -1 is kept: only values
    // from above are clamped.
    const Case cases[] = {{3, 0}, {7, 0}, {2, 2}, {-1, -1}};
    for (const auto& [value, expectedIndex] : cases) {
        SortState state;
        state.SetSortIndex(1, 3);
        const auto change = state.SetSortIndex(value, 3);
        EXPECT_EQ(state.SortIndex(), expectedIndex) << value;
        EXPECT_EQ(change, (SortChange{1, expectedIndex})) << value;
    }
    SortState state;
    EXPECT_FALSE(state.SetSortIndex(0, 3)) << "the current index changes nothing";
    // 5 is past the columns and so means 0, the current index, giving no change.
    EXPECT_FALSE(state.SetSortIndex(5, 3)) << "past the last column is column 0, the current one";
}

TEST(SortState, SetSortIndexTakesFirstAllowedDirection) {
    SortState state;
    // The descending direction set here is dropped when the index moves.
    state.SetSortDir(sdDesc);
    state.SetSortIndex(1, 3);
    EXPECT_EQ(state.SortDir(), sdAsc);
}

TEST(SortState, SetSortDirIgnoresDirectionsOutsideTheSet) {
    SortState state;
    // None is not in the default set, so it is ignored and the result is empty.
    EXPECT_FALSE(state.SetSortDir(sdNone));
    EXPECT_EQ(state.SortDir(), sdAsc);
    EXPECT_FALSE(state.SetSortDir(sdAsc));
    state.SetSortIndex(2, 3);
    EXPECT_EQ(state.SetSortDir(sdDesc), (SortChange{2, 2}));
    EXPECT_EQ(state.SortDir(), sdDesc);
}

TEST(SortState, SetSortDirsNeverEmptiesTheSet) {
    SortState state;
    EXPECT_FALSE(state.SetSortDirs({}));
    EXPECT_EQ(state.SortDirs(), (TSortDirs{sdAsc, sdDesc}));
    EXPECT_FALSE(state.SetSortDirs({sdAsc, sdDesc}));
    EXPECT_FALSE(state.SetSortDirs({sdAsc, sdNone})) << "the current direction stays allowed";
    EXPECT_EQ(state.SortDirs(), (TSortDirs{sdAsc, sdNone}));
    // The current ascending direction is not in {desc}, so the direction moves to descending and
    // {0, 0} is reported.
    EXPECT_EQ(state.SetSortDirs({sdDesc}), (SortChange{0, 0}));
    EXPECT_EQ(state.SortDir(), sdDesc);
}

TEST(SortState, DirectionSetIsOneByteOfDirectionBits) {
    EXPECT_EQ(sizeof(TSortDir), 1u);
    EXPECT_EQ(sizeof(TSortDirs), 1u);
    // The set is stored as bits: ascending and descending together give 3, none alone 4, and
    // fromBits keeps only the low three bits, so 0xFF gives 7.
    EXPECT_EQ((TSortDirs{sdAsc, sdDesc}).bits(), 3);
    EXPECT_EQ((TSortDirs{sdNone}).bits(), 4);
    EXPECT_EQ(TSortDirs::fromBits(0xFF).bits(), 7);
}

// Forms set SortIndex, then SortDir, then SortDirs: a direction outside the default set is
// reached through the set.
TEST(SortState, LoadingOrderReachesDirectionOutsideDefaultSet) {
    SortState state;
    state.SetSortIndex(0, 4);
    state.SetSortDir(sdNone);
    EXPECT_EQ(state.SortDir(), sdAsc);
    // Setting the set to {none} is what finally brings the direction to none.
    state.SetSortDirs({sdNone});
    EXPECT_EQ(state.SortDir(), sdNone);
    // A new column keeps none, the only allowed direction; clicking it again changes nothing.
    EXPECT_EQ(state.ColumnClick(3), (SortChange{0, 3}));
    EXPECT_EQ(state.SortDir(), sdNone);
    EXPECT_FALSE(state.ColumnClick(3));
}
