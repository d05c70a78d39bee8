#include "common/app/modeless_windows.h"
#include "common/app/wait_cursor.h"
#include "links/mark_export.h"
#include "shell/addresslist/address_list.h"
#include "shell/addresslist/address_list_links.h"

#include <QPointer>

namespace {

// The address-book window's rows as the map-mark export reads them.
class AddressListMarkRows : public TMarkExportRows {
public:
    explicit AddressListMarkRows(TAddressList& list) : list_(&list) {}

    int GetRowCount() const override { return list_ ? list_->GetRowCount() : 0; }
    int GetSelCount() const override { return list_ ? list_->GetSelCount() : 0; }
    bool IsRowSelected(int Row) const override { return list_ && list_->IsRowSelected(Row); }
    int GetFirstSelectedRow() const override { return list_ ? list_->GetFirstSelectedRow() : -1; }
    int GetLastSelectedRow() const override { return list_ ? list_->GetLastSelectedRow() : -1; }
    std::int32_t GetRowRecNo(int Row) const override {
        return list_ ? list_->GetRowRecNo(Row) : -1;
    }

private:
    QPointer<TAddressList> list_;
};

// The map-mark export, told of the list's changes by name. The rows come first, so they exist
// when the window reads them while it is made.
class TAddressListMarkExport : private AddressListMarkRows,
                               public TMarkExport,
                               public TAddressListClient {
public:
    explicit TAddressListMarkExport(TAddressList& list)
        : AddressListMarkRows(list), TMarkExport(*this, &list) {}

    void UpdateDataCount() override { TMarkExport::UpdateDataCount(); }
};

} // namespace

void TAddressList::actMarkExportExecute() {
    const WaitCursor wait;
    showModelessWindow<TAddressListMarkExport>(
        MarkExportWindowName, [this] { return new TAddressListMarkExport(*this); });
}
