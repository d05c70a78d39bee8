/*
 * Gives the table print the open book's visible column ids. The print window follows the book: it
 * refreshes its names, lays out again when the columns change and redraws the preview when group
 * names change.
 */
#include "shell/addresslist/list_print_window.h"

std::vector<int> TAddressListRows::VisibleColumnIds() const {
    std::vector<int> ids;
    if (const TOpenBook* open = book())
        for (int column = 0; column < open->GetColumnCount(); ++column)
            ids.push_back(open->GetColumnId(column));
    return ids;
}

TListPrintWindow::TListPrintWindow(TOpenBook& book, QWidget* owner)
    : RowsHolder(book), TListPrint(rows, owner) {
    followBookRowCount(book, this);
    connectHandler(&book, &TOpenBook::keywordNamesChanged, this, [this] { UpdateKeywordNames(); });
    connectHandler(&book, &TOpenBook::protectMemoNamesChanged, this,
                   [this] { UpdateProtectMemoNames(); });
    connectHandler(&book, &TOpenBook::columnsChanged, this, [this] { UpdateAddressListLayout(); });
    connectHandler(&book, &TOpenBook::groupNamesChanged, this, [this] { RefreshPreview(); });
}
