#pragma once

#include <QString>
#include <functional>
#include <optional>

// Where the word search goes next in the rows the list shows.
struct TWordSearchResult {
    enum Outcome { Found, NotFound, ReadFailed };
    Outcome outcome = NotFound;
    int row = -1; // the row found, or the row that could not be read
};

// Finds the next row whose searchable cells contain the word, starting at the start row and
// wrapping once around the list. Containment is exact on wide text: letter case and full- and
// half-width forms are told apart.
class TWordFinder {
public:
    // Whether one of the searchable cells of a row contains the word; nothing when its record
    // cannot be read.
    using RowHolds = std::function<std::optional<bool>(int row)>;

    // searchRow -1 starts at the focused row; a start below 0 is taken as 0 and one beyond the
    // last row as row 0.
    static int StartRow(int searchRow, int focusedRow, int rowCount);
    static TWordSearchResult FindNext(const QString& word, int rowCount, int startRow,
                                      const RowHolds& holds);
};
