#include "shell/addresslist/list_print_window.h"

#include "common/app/handler_connector.h"
#include "common/data/open_book.h"

int TAddressListRows::GetRowCount() const {
    return book_.GetRowCount();
}

int TAddressListRows::GetSelCount() const {
    return book_.GetSelCount();
}

bool TAddressListRows::IsRowSelected(int Row) const {
    return book_.IsRowSelected(Row);
}

std::int32_t TAddressListRows::GetRowRecNo(int Row) const {
    return book_.GetRowRecNo(Row);
}

int TAddressListRows::GetFirstSelectedRow() const {
    return book_.GetFirstSelectedRow();
}

int TAddressListRows::GetLastSelectedRow() const {
    return book_.GetLastSelectedRow();
}

std::vector<int> TAddressListRows::VisibleColumnIds() const {
    std::vector<int> ids;
    for (int column = 0; column < book_.GetColumnCount(); ++column)
        ids.push_back(book_.GetColumnId(column));
    return ids;
}

TListPrintWindow::TListPrintWindow(TOpenBook& book, QWidget* owner)
    : RowsHolder(book), TListPrint(rows, owner) {
    for (auto signal : {&TOpenBook::rowsChanged, &TOpenBook::selectionChanged})
        connectHandler(&book, signal, this, [this] { UpdateDataCount(); });
    connectHandler(&book, &TOpenBook::keywordNamesChanged, this, [this] { UpdateKeywordNames(); });
    connectHandler(&book, &TOpenBook::protectMemoNamesChanged, this,
                   [this] { UpdateProtectMemoNames(); });
    connectHandler(&book, &TOpenBook::columnsChanged, this, [this] { UpdateAddressListLayout(); });
    connectHandler(&book, &TOpenBook::groupNamesChanged, this, [this] { RefreshPreview(); });
}
