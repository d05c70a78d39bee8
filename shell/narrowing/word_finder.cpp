/*
 * Picks where a word search starts and walks every row once from there, wrapping past the last row
 * and asking the caller's callback about each row.
 */
#include "shell/narrowing/word_finder.h"

int TWordFinder::StartRow(int searchRow, int focusedRow, int rowCount) {
    const int start = std::max(searchRow == -1 ? focusedRow : searchRow, 0);
    return start >= rowCount ? 0 : start;
}

TWordSearchResult TWordFinder::FindNext(const QString& word, int rowCount, int startRow,
                                        const RowHolds& holds) {
    if (rowCount <= 0 || word.isEmpty())
        return {};
    for (int step = 0; step < rowCount; ++step) {
        // Example: startRow 4 of 6 rows visits 4, 5, 0, 1, 2, 3.
        const int row = (startRow + step) % rowCount;
        const std::optional<bool> found = holds(row);
        if (!found)
            return {TWordSearchResult::ReadFailed, row};
        if (*found)
            return {TWordSearchResult::Found, row};
    }
    return {};
}
