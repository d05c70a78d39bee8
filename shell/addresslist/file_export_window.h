#pragma once

#include "exchange/fileexport/file_export.h"
#include "shell/addresslist/address_list_links.h"

class TAddressList;

// The text export as the address-book window owns it: it reads the window's rows, selection,
// senders and the open book's table, and follows the window's notifications.
class TFileExportWindow final : public TFileExport, public TAddressListClient {
public:
    explicit TFileExportWindow(TAddressList& list);

    void UpdateDataCount() override { TFileExport::UpdateDataCount(); }
    void UpdateKeywordNames() override { TFileExport::UpdateKeywordNames(); }
    void UpdateProtectMemoNames() override { TFileExport::UpdateProtectMemoNames(); }
};
