#pragma once

#include "platform/table/table_cursor.h"

#include <QVector>
#include <cstdint>
#include <string_view>

class Table;

// The order a book's rows were collected in: the index and direction of the walk, or rows in an
// order of their own (the duplicate view), which follow no index.
struct TRowsOrder {
    std::string_view IndexName;
    bool Ascending = true;
    bool FollowsIndex = false;
};

// Brings a cursor of its own to the records of the list's rows, one row after the other. Rows
// taken in the order the list shows them follow the index the list was collected in, so the
// cursor walks on through that index instead of searching every record afresh. Records the
// list does not show (narrowed away, added since) lie between its rows and are passed over, at
// most WalkBound of them: a row the walk does not reach by then (far apart, moved, or no longer
// in the table) is looked up by its record number, and the walk goes on from there.
class TListRowWalker {
public:
    static constexpr int WalkBound = 64;

    // rows: record numbers in list order, kept by reference for the walker's life.
    TListRowWalker(Table& table, const QVector<std::int32_t>& rows, const TRowsOrder& order);

    // Positions the cursor on the row's record; false when the record is not in the table.
    bool MoveTo(int row);
    TableCursor& Cursor() { return cursor_; }
    // How many rows were looked up by their record number instead of reached by the walk.
    int LookUps() const { return lookUps_; }

private:
    bool walkTo(std::int32_t recNo);

    TableCursor cursor_;
    const QVector<std::int32_t>& rows_;
    bool ascending_;
    bool walking_;
    int nextRow_ = -1;
    int lookUps_ = 0;
};
