#pragma once

#include "platform/table/table_cursor.h"

#include <QVector>
#include <cstdint>
#include <string_view>

class Table;

// Brings a cursor of its own to the records of the list's rows, one row after the other. Rows
// taken in the order the list shows them follow the index the list was collected in, so the
// cursor walks on through that index instead of searching every record afresh. A row the walk
// does not reach (the list no longer follows the table) is looked up by its record number, and
// so is every row after it.
class TListRowWalker {
public:
    // rows: record numbers in list order; indexName and ascending: the order they were
    // collected in; followsIndex: false for rows in an order of their own (the duplicate view).
    TListRowWalker(Table& table, const QVector<std::int32_t>& rows, std::string_view indexName,
                   bool ascending, bool followsIndex);

    // Positions the cursor on the row's record; false when the record is not in the table.
    bool MoveTo(int row);
    TableCursor& Cursor() { return cursor_; }

private:
    bool walkTo(std::int32_t recNo);

    TableCursor cursor_;
    const QVector<std::int32_t>& rows_;
    bool ascending_;
    bool walking_;
    int nextRow_ = -1;
};
