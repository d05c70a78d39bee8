#pragma once

#include "base/ansi_word_sieve.h"
#include "common/app/program_state.h"
#include "common/data/list_columns.h"
#include "common/data/table_definitions.h"

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <string_view>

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

    // The run looks for this word in the cells. Hyphenating a number of ASCII digits and "-"
    // only puts hyphens between its digits, so such a number holds the word, hyphenated or
    // not, only if the word is made of the same characters and its digits stand in a row among
    // the number's. Every other number of that kind is read as stored, without the hyphenation
    // library; the search still finds what it finds in the shown texts.
    void SearchFor(const QString& Word);
    // Whether the column's text for the cursor's current record holds the searched word, as
    // Text(...).contains(Word) says (letter case and widths told apart). The table's plain texts
    // are looked at in a buffer kept for the run, and a cell of CP932 bytes that lack the bytes
    // of one of the word's characters is passed over without making its text, as is a group
    // name once looked at: a search that finds nothing reads every cell of every row.
    bool Holds(TableCursor& cursor, int id, int row, TFieldKeyReader& key);

private:
    // How a search looks at a column's cells: the field it reads first, if any, and whether it
    // can tell from that alone. Settled once per column for the reader's run.
    enum class CellSearch { Shown, PlainText, Address, RowNumber, Group, WideText, Phone };
    struct ColumnSearch {
        CellSearch how = CellSearch::Shown;
        AdrsField field{};
    };
    const ColumnSearch& columnSearch(int id);

    TableField field(TableCursor& cursor, AdrsField field);
    // The same as field(...).asStringView() and field(...).asInteger(), in one call to the cursor.
    std::string_view storedText(TableCursor& cursor, AdrsField field);
    int storedInteger(TableCursor& cursor, AdrsField field);
    int position(TableCursor& cursor, AdrsField field);
    QString groupText(TableCursor& cursor);
    QString addressText(TableCursor& cursor);
    // Keeps the address parts' trimmed bytes in addressBytes_, each part's end in partEnds_.
    void gatherAddress(TableCursor& cursor);
    // Joins the gathered parts, read as wide text, in joined_.
    void joinGatheredAddress();
    void joinAddress(TableCursor& cursor);
    bool addressHolds(TableCursor& cursor);
    bool groupHolds(TableCursor& cursor);
    // Whether the trimmed bytes of a plain text hold the searched word.
    bool textHolds(std::string_view trimmed);
    QString symbolText(TableCursor& cursor);
    QString phoneText(TableCursor& cursor, AdrsField field);
    // Whether a stored number of digits and hyphens can hold the searched word once hyphenated.
    bool mayHoldWord(std::string_view stored) const;

    const ProgramState& state_;
    std::array<std::optional<QString>, GroupCount> groupNames_;
    // Each field's position in the record, looked up by name at its first read; -1 until then.
    std::array<int, AdrsFieldCount> positions_;
    QString joined_;
    std::string addressBytes_;
    std::array<std::size_t, 4> partEnds_{}; // of the prefecture and the three address lines
    // The searched word without its hyphens (UTF-8), none outside a search. A number of digits
    // and hyphens is hyphenated only when its digits hold it in a row; a word with any other
    // character is thereby in none of them.
    std::optional<std::string> searchedWithoutHyphens_;
    QString searched_;
    bool searchedIsAscii_ = true;
    bool searchedIsDigits_ = true;
    AnsiWordSieve sieve_;
    std::array<std::optional<ColumnSearch>, ColumnCount> columnSearches_;
    std::array<std::optional<bool>, GroupCount> groupHolds_;
};
