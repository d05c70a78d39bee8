#include "shell/addresslist/file_export_window.h"

#include "common/data/data_module.h"
#include "shell/addresslist/address_list.h"

#include <QPointer>

namespace {

// The address-book window's rows and senders as the export reads them. The window owns the
// export, so it outlives it; the guard only keeps a closing window from being read.
class AddressListExportLink final : public TFileExportLink {
public:
    explicit AddressListExportLink(TAddressList& list) : list_(&list) {}

    int GetRowCount() const override { return list_ ? list_->GetRowCount() : 0; }
    int GetSelCount() const override { return list_ ? list_->GetSelCount() : 0; }
    bool IsRowSelected(int Row) const override { return list_ && list_->IsRowSelected(Row); }
    int GetFirstSelectedRow() const override { return list_ ? list_->GetFirstSelectedRow() : -1; }
    int GetLastSelectedRow() const override { return list_ ? list_->GetLastSelectedRow() : -1; }
    std::int32_t GetRowRecNo(int Row) const override {
        return list_ ? list_->GetRowRecNo(Row) : -1;
    }
    std::vector<TExportSender> Senders() const override {
        std::vector<TExportSender> senders;
        if (list_)
            for (const TSenderEntry& sender : list_->Senders)
                senders.push_back({sender.RecNo, sender.Title});
        return senders;
    }
    Table* AdrsTable() const override {
        return DMZelmot215 ? DMZelmot215->AdrsTable.get() : nullptr;
    }

private:
    QPointer<TAddressList> list_;
};

} // namespace

TFileExportWindow::TFileExportWindow(TAddressList& list)
    : TFileExport(std::make_unique<AddressListExportLink>(list)) {}
