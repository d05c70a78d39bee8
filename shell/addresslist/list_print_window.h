#pragma once

#include "common/data/book_rows.h"
#include "exchange/listprint/list_print.h"

#include <vector>

class QWidget;

// The open book's rows and visible columns as the table print reads them.
class TAddressListRows : public TBookRows<TListPrintRows> {
public:
    using TBookRows::TBookRows;
    std::vector<int> VisibleColumnIds() const override;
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
