#include "common/data/list_rows.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

// A walk of the whole list that counts how often it was taken.
struct CountedWalk {
    std::vector<std::int64_t> rows;
    int taken = 0;

    TListRows::TWalk walk() {
        return [this] {
            ++taken;
            return rows;
        };
    }
};

std::vector<std::int32_t> all(const TListRows& rows) {
    const QVector<std::int32_t>& every = rows.All();
    return {every.begin(), every.end()};
}

} // namespace

// Rows 1 to 3 of six are held; the walk is taken once, and only when a row beyond them is
// asked for (by one row, a range that reaches past them, every row, or a record not held).
TEST(ListRowsTest, TheRestIsWalkedOnceAndOnlyWhenAskedBeyondTheRowsHeld) {
    const std::vector<std::int64_t> list = {11, 12, 13, 14, 15, 16};
    struct Case {
        const char* what;
        std::function<void(const TListRows&)> ask;
        bool walks;
    };
    const std::vector<Case> cases = {
        {"a held row", [](const TListRows& rows) { EXPECT_EQ(rows.At(2), 13); }, false},
        {"outside the rows", [](const TListRows& rows) { EXPECT_EQ(rows.At(6), -1); }, false},
        {"before the first", [](const TListRows& rows) { EXPECT_EQ(rows.At(-1), -1); }, false},
        {"the held rows", [](const TListRows& rows) { EXPECT_EQ(rows.Through(2).size(), 3); },
         false},
        {"a held record", [](const TListRows& rows) { EXPECT_EQ(rows.Find(12), 1); }, false},
        {"no record", [](const TListRows& rows) { EXPECT_EQ(rows.Find(-1), -1); }, false},
        {"a row beyond", [](const TListRows& rows) { EXPECT_EQ(rows.At(4), 15); }, true},
        {"rows beyond", [](const TListRows& rows) { EXPECT_EQ(rows.Through(3).size(), 6); }, true},
        {"every row",
         [](const TListRows& rows) {
             EXPECT_EQ(all(rows), (std::vector<std::int32_t>{11, 12, 13, 14, 15, 16}));
         },
         true},
        {"a record beyond", [](const TListRows& rows) { EXPECT_EQ(rows.Find(16), 5); }, true},
        {"a record nowhere", [](const TListRows& rows) { EXPECT_EQ(rows.Find(99), -1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountedWalk walk{list};
        const TListRows rows({11, 12, 13}, 6, walk.walk());
        EXPECT_EQ(rows.Count(), 6);
        c.ask(rows);
        EXPECT_EQ(walk.taken, c.walks ? 1 : 0);
        EXPECT_EQ(rows.RestPending(), !c.walks);
        EXPECT_EQ(all(rows), (std::vector<std::int32_t>{11, 12, 13, 14, 15, 16}));
        EXPECT_EQ(rows.At(5), 16);
        EXPECT_EQ(walk.taken, 1) << "walked once in all";
    }
}

// Rows that are all held at the start never walk; a copy walks on its own.
TEST(ListRowsTest, RowsHeldInFullNeverWalk) {
    CountedWalk walk{{1, 2, 3}};
    const TListRows whole({1, 2, 3}, 3, walk.walk());
    EXPECT_FALSE(whole.RestPending());
    EXPECT_EQ(whole.At(2), 3);
    const TListRows more({1, 2, 3, 4}, 3, walk.walk());
    EXPECT_EQ(all(more), (std::vector<std::int32_t>{1, 2, 3})) << "no more rows than announced";
    EXPECT_EQ(walk.taken, 0);
    EXPECT_EQ(TListRows().Count(), 0);
    EXPECT_EQ(TListRows({5, 6}).Find(6), 1);
}

// The table changed between the first rows and the rest: the rows held stay, no record shows
// twice, and the count stays the one announced (rows without a record at the end, or records
// beyond it left for the next rebuild).
TEST(ListRowsTest, AChangedTableNeitherRepeatsARecordNorChangesTheCount) {
    struct Case {
        const char* what;
        std::vector<std::int64_t> walked;
        std::vector<std::int32_t> rows;
    };
    const std::vector<Case> cases = {
        {"unchanged", {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
        {"a record added among the held ones", {1, 9, 2, 3, 4, 5}, {1, 2, 3, 9, 4}},
        {"a held record moved beyond them", {1, 3, 4, 2, 5}, {1, 2, 3, 4, 5}},
        {"a record beyond them deleted", {1, 2, 3, 5}, {1, 2, 3, 5, -1}},
        {"a held record deleted", {1, 3, 4, 5}, {1, 2, 3, 4, 5}},
        {"a record added beyond them", {1, 2, 3, 4, 9, 5}, {1, 2, 3, 4, 9}},
        {"every record gone", {}, {1, 2, 3, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountedWalk walk{c.walked};
        const TListRows rows({1, 2, 3}, 5, walk.walk());
        EXPECT_EQ(all(rows), c.rows);
        EXPECT_EQ(rows.Count(), 5);
    }
}

// A walk that fails is reported once; the rows it did not bring stay rows without a record,
// and nothing asks the table again.
TEST(ListRowsTest, AFailedWalkIsReportedOnceAndLeavesRowsWithoutRecords) {
    int taken = 0;
    const TListRows rows({1, 2}, 4, [&taken]() -> std::vector<std::int64_t> {
        ++taken;
        throw std::runtime_error("read error");
    });
    EXPECT_THROW(rows.At(3), std::runtime_error);
    EXPECT_EQ(rows.At(3), -1);
    EXPECT_EQ(all(rows), (std::vector<std::int32_t>{1, 2, -1, -1}));
    EXPECT_EQ(rows.Find(2), 1);
    EXPECT_EQ(taken, 1);
}

// While the table cannot be read the rows beyond those held read as rows without a record; the
// next ask walks again and brings them.
TEST(ListRowsTest, RowsBeyondThoseHeldComeOnceTheTableCanBeReadAgain) {
    bool readable = false;
    int taken = 0;
    const TListRows rows({1, 2}, 4, [&]() -> std::optional<std::vector<std::int64_t>> {
        ++taken;
        if (!readable)
            return std::nullopt;
        return std::vector<std::int64_t>{1, 2, 3, 4};
    });
    EXPECT_EQ(rows.At(3), -1);
    EXPECT_EQ(rows.Find(4), -1);
    EXPECT_EQ(all(rows), (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(rows.RestPending());
    EXPECT_EQ(rows.At(1), 2);
    readable = true;
    EXPECT_EQ(rows.Find(4), 3);
    EXPECT_EQ(all(rows), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(taken, 4);
}
