#pragma once

#include "platform/table/table_cursor.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Table;

// Find, edit, post and delete of one table's records by their RecNo (the primary key), so that
// the forms that show records never write a table themselves. Every change is one post: it is on
// disk when the call returns, or cancelled and nothing of it stays. The service keeps a cursor of
// its own, so it never moves another user's position.
class TRecordService {
public:
    enum class Outcome {
        Done,
        Gone,   // no record has the RecNo (deleted elsewhere meanwhile)
        Refused // the table refused the write (read-only or full disk); nothing changed
    };

    explicit TRecordService(Table& table, std::string keyField = "RecNo");

    // The RecNos of all records in key order.
    std::vector<std::int32_t> RecNos();
    std::int64_t Count();
    // Hands the record to read; false, read not called, when there is none.
    bool Find(std::int32_t recNo, const std::function<void(TableCursor&)>& read);
    // Writes the record through write and posts it.
    Outcome Edit(std::int32_t recNo, const std::function<void(TableCursor&)>& write);
    // Appends a record that write fills, and posts it.
    Outcome Append(const std::function<void(TableCursor&)>& write);
    Outcome Delete(std::int32_t recNo);

private:
    bool locate(std::int32_t recNo);
    // Starts an edit or append, has write fill it and posts it; a refusal cancels it.
    Outcome post(void (TableCursor::*start)(), const std::function<void(TableCursor&)>& write);

    TableCursor cursor_;
    std::string keyField_;
};
