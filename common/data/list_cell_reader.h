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

    // The run looks for this word in the cells. A word with any character but ASCII digits and
    // "-" is in no number that holds only those, hyphenated or not (hyphenating puts hyphens
    // between the digits): such numbers are then read as stored, without the hyphenation
    // library, and the search finds what it finds in the shown texts.
    void SearchFor(const QString& Word);

private:
    TableField field(TableCursor& cursor, AdrsField field);
    QString groupText(TableCursor& cursor);
    QString addressText(TableCursor& cursor);
    QString symbolText(TableCursor& cursor);
    QString phoneText(TableCursor& cursor, AdrsField field);

    const ProgramState& state_;
    std::array<std::optional<QString>, GroupCount> groupNames_;
    // Each field's position in the record, looked up by name at its first read; -1 until then.
    std::array<int, AdrsFieldCount> positions_;
    QString joined_;
    bool numbersAsStored_ = false;
};
