#include "common/data/list_row_walker.h"

#include "common/data/address_record_mapper.h"
#include "platform/table/table.h"
#include "tests/common/data/fresh_book_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int RecordCount = 150;

// A book of 150 records whose readings run against their record numbers ("1149" for RecNo 1
// down to "1000" for RecNo 150), so the reading index walks them backwards.
class ListRowWalkerTest : public FreshBookTest {
protected:
    void SetUp() override {
        FreshBookTest::SetUp();
        if (HasFatalFailure())
            return;
        module.AdrsTable->beginBatch();
        for (int recNo = 1; recNo <= RecordCount; ++recNo) {
            TableCursor cursor(*module.AdrsTable);
            cursor.append();
            adrsField(cursor, AdrsField::NameKana)
                .setString(AnsiString::fromAscii(std::to_string(readingOf(recNo))));
            cursor.post();
        }
        module.AdrsTable->commitBatch();
    }

    static int readingOf(int recNo) { return 1000 + RecordCount - recNo; }

    static QVector<std::int32_t> numbered(int from, int to, int step = 1) {
        QVector<std::int32_t> rows;
        for (int recNo = from; step > 0 ? recNo <= to : recNo >= to; recNo += step)
            rows << recNo;
        return rows;
    }
};

// Every row is met in list order with its own record under the cursor, the reading (a field
// no index walk carries at first) included; a row the walk cannot reach within its bound is
// looked up, and the walk goes on from there.
TEST_F(ListRowWalkerTest, EveryRowReachesItsRecordAndOnlyFarRowsAreLookedUp) {
    struct Case {
        const char* what;
        TRowsOrder order;
        QVector<std::int32_t> rows;
        int lookUps;
    };
    const std::vector<Case> cases = {
        {"posting order", {"", true, true}, numbered(1, RecordCount), 1},
        {"posting order, descending", {"", false, true}, numbered(RecordCount, 1, -1), 1},
        {"by reading", {"NameKana", true, true}, numbered(RecordCount, 1, -1), 1},
        {"by reading, descending", {"NameKana", false, true}, numbered(1, RecordCount), 1},
        {"every third record (narrowed)", {"", true, true}, numbered(1, RecordCount, 3), 1},
        {"a gap wider than the walk's bound",
         {"NameKana", true, true},
         {140, 139, 139 - TListRowWalker::WalkBound - 2, 5, 4},
         3},
        {"a gap of the bound exactly",
         {"", true, true},
         {1, 2 + TListRowWalker::WalkBound, 3 + TListRowWalker::WalkBound},
         1},
        {"rows in an order of their own", {"", true, false}, {5, 3, 9}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TListRowWalker walker(*module.AdrsTable, c.rows, c.order);
        for (int row = 0; row < c.rows.size(); ++row) {
            ASSERT_TRUE(walker.MoveTo(row)) << "row " << row;
            TableCursor& record = walker.Cursor();
            EXPECT_EQ(adrsField(record, AdrsField::RecNo).asInteger(), c.rows[row]);
            EXPECT_EQ(adrsField(record, AdrsField::NameKana).asString().bytes(),
                      std::to_string(readingOf(c.rows[row])));
        }
        EXPECT_EQ(walker.LookUps(), c.lookUps);
    }
}

// A record deleted since the rows were collected is not found; the rows around it still are,
// and rows asked out of order or outside the list are answered by look-up or refused.
TEST_F(ListRowWalkerTest, ADeletedRecordAndRowsOutOfOrder) {
    {
        TableCursor cursor(*module.AdrsTable);
        ASSERT_TRUE(cursor.findKey({TableValue(3)}));
        cursor.deleteRecord();
    }
    const QVector<std::int32_t> rows = numbered(1, 6);
    TListRowWalker walker(*module.AdrsTable, rows, {"", true, true});
    const std::vector<std::pair<int, bool>> asked = {{0, true},  {1, true}, {2, false}, {3, true},
                                                     {4, true},  {1, true}, {5, true},  {-1, false},
                                                     {6, false}, {2, false}};
    for (const auto& [row, found] : asked) {
        SCOPED_TRACE(row);
        EXPECT_EQ(walker.MoveTo(row), found);
        if (found) {
            EXPECT_EQ(adrsField(walker.Cursor(), AdrsField::RecNo).asInteger(), rows[row]);
        }
    }
}

} // namespace
