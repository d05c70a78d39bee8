#include "shell/phonesearchlink/search_window_link.h"

#include "phonesearch/searchwindow/name_adrs_search.h"
#include "phonesearch/searchwindow/search_window_links.h"
#include "shell/addresslist/address_list.h"

namespace {

// The address-book window and the record editor as the search window sees them.
class AddressBookSearchLink : public SearchWindowShell {
public:
    SearchInquiryEditor* ExistingEditor() override { return nullptr; }
    SearchInquiryEditor* ProvideEditor() override { return nullptr; }

    void RefreshAddressList(bool rebuildColumns, bool reloadRows, bool keepTopRow) override {
        if (AddressList)
            AddressList->RefreshList(rebuildColumns, reloadRows, keepTopRow);
    }

    int FindAddressRow(std::int32_t recNo) override {
        if (!AddressList)
            return -1;
        return static_cast<int>(AddressList->Rows.indexOf(recNo));
    }

    void SelectAddressRow(int row, bool exclusive, bool makeVisible) override {
        if (AddressList)
            AddressList->SelectRow(row, exclusive, makeVisible);
    }
};

} // namespace

void OpenNameAdrsSearch() {
    static AddressBookSearchLink link;
    setSearchWindowShell(&link);
    TNameAdrsSearch::ShowWindow();
}
