#include "shell/narrowing/word_finder.h"

int TWordFinder::StartRow(int searchRow, int focusedRow, int rowCount) {
    const int start = std::max(searchRow == -1 ? focusedRow : searchRow, 0);
    return start >= rowCount ? 0 : start;
}

TWordSearchResult TWordFinder::FindNext(const QString& word, int rowCount, int startRow,
                                        const RowTexts& texts) {
    if (rowCount <= 0 || word.isEmpty())
        return {};
    for (int step = 0; step < rowCount; ++step) {
        const int row = (startRow + step) % rowCount;
        const std::optional<QStringList> cells = texts(row);
        if (!cells)
            return {TWordSearchResult::ReadFailed, row};
        for (const QString& cell : *cells)
            if (cell.contains(word, Qt::CaseSensitive))
                return {TWordSearchResult::Found, row};
    }
    return {};
}
