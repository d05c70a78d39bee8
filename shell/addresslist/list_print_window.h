#pragma once

#include "exchange/listprint/list_print.h"
#include "shell/addresslist/address_list_links.h"

class TAddressList;

// The address-book window's rows and visible columns as the table print reads them.
class TAddressListRows : public TListPrintRows {
public:
    explicit TAddressListRows(const TAddressList& list) : list_(list) {}
    int GetRowCount() const override;
    int GetSelCount() const override;
    bool IsRowSelected(int Row) const override;
    std::int32_t GetRowRecNo(int Row) const override;
    int GetFirstSelectedRow() const override;
    int GetLastSelectedRow() const override;
    std::vector<int> VisibleColumnIds() const override;

private:
    const TAddressList& list_;
};

namespace list_print_detail {
// Holds the rows before the window that reads them is built.
struct RowsHolder {
    explicit RowsHolder(const TAddressList& list) : rows(list) {}
    TAddressListRows rows;
};
} // namespace list_print_detail

// The table print as the address-book window opens and notifies it.
class TListPrintWindow : private list_print_detail::RowsHolder,
                         public TListPrint,
                         public TAddressListClient {
public:
    explicit TListPrintWindow(TAddressList& list);

    void UpdateDataCount() override { TListPrint::UpdateDataCount(); }
    void UpdateKeywordNames() override { TListPrint::UpdateKeywordNames(); }
    void UpdateProtectMemoNames() override { TListPrint::UpdateProtectMemoNames(); }
    void UpdateAddressListLayout() override { TListPrint::UpdateAddressListLayout(); }
    void RefreshPreview() override { TListPrint::RefreshPreview(); }
};
