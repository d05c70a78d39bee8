// The address list's reading of records for the record editor.

#include "shell/addresslist/address_list.h"

#include "common/data/open_book.h"
#include "shell/windowlinks/window_links.h"

bool TAddressList::ReadRowRecord(int Row, TAddressRecord& Record) {
    return ReportBookRead(Book.ReadRowRecord(Row, Record), this);
}
