#include "shell/addresslist/list_print_window.h"

#include "shell/addresslist/address_list.h"

int TAddressListRows::GetRowCount() const {
    return list_.GetRowCount();
}

int TAddressListRows::GetSelCount() const {
    return list_.GetSelCount();
}

bool TAddressListRows::IsRowSelected(int Row) const {
    return list_.IsRowSelected(Row);
}

std::int32_t TAddressListRows::GetRowRecNo(int Row) const {
    return list_.GetRowRecNo(Row);
}

int TAddressListRows::GetFirstSelectedRow() const {
    return list_.GetFirstSelectedRow();
}

int TAddressListRows::GetLastSelectedRow() const {
    return list_.GetLastSelectedRow();
}

std::vector<int> TAddressListRows::VisibleColumnIds() const {
    std::vector<int> ids;
    for (int column = 0; column < list_.GetColumnCount(); ++column)
        ids.push_back(list_.GetColumnId(column));
    return ids;
}

TListPrintWindow::TListPrintWindow(TAddressList& list)
    : RowsHolder(list), TListPrint(rows, &list) {}
