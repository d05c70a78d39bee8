#pragma once

#include "common/app/program_state.h"
#include "common/data/table_definitions.h"

#include <QString>
#include <array>
#include <optional>

class TableCursor;
class TableField;
class TFieldKeyReader;

// The texts of the address list's columns over a run of records of one table, as a search of
// the list reads them row after row: what is the same for every row (the group names as
// text, where each field sits in the record) is worked out once for the run, not once per cell.
class TListCellReader {
public:
    explicit TListCellReader(const ProgramState& state) : state_(state) { positions_.fill(-1); }

    // The text of one list column for the cursor's current record (row counted from 0); the
    // key opens the protected values of the run of cells it serves.
    QString Text(TableCursor& cursor, int id, int row, TFieldKeyReader& key);

private:
    TableField field(TableCursor& cursor, AdrsField field);
    QString groupText(TableCursor& cursor);
    QString addressText(TableCursor& cursor);
    QString symbolText(TableCursor& cursor);

    const ProgramState& state_;
    std::array<std::optional<QString>, GroupCount> groupNames_;
    // Each field's position in the record, looked up by name at its first read; -1 until then.
    std::array<int, AdrsFieldCount> positions_;
    QString joined_;
};
