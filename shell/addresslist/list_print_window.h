#pragma once

#include "exchange/listprint/list_print.h"

class QWidget;
class TOpenBook;

// The open book's rows and visible columns as the table print reads them.
class TAddressListRows : public TListPrintRows {
public:
    explicit TAddressListRows(const TOpenBook& book) : book_(book) {}
    int GetRowCount() const override;
    int GetSelCount() const override;
    bool IsRowSelected(int Row) const override;
    std::int32_t GetRowRecNo(int Row) const override;
    int GetFirstSelectedRow() const override;
    int GetLastSelectedRow() const override;
    std::vector<int> VisibleColumnIds() const override;

private:
    const TOpenBook& book_;
};

namespace list_print_detail {
// Holds the rows before the window that reads them is built.
struct RowsHolder {
    explicit RowsHolder(const TOpenBook& book) : rows(book) {}
    TAddressListRows rows;
};
} // namespace list_print_detail

// The table print on the open book: it follows the book's rows, selection, captions, columns
// and group names.
class TListPrintWindow : private list_print_detail::RowsHolder, public TListPrint {
public:
    TListPrintWindow(TOpenBook& book, QWidget* owner);
};
