#include "common/app/modeless_windows.h"
#include "common/app/wait_cursor.h"
#include "common/data/book_rows.h"
#include "links/maps/mark_export.h"
#include "shell/addresslist/address_list.h"

namespace {

// The map-mark export on the open book, recounting its rows as the book's rows and selection
// change. The rows come first, so they exist when the window reads them while it is made.
class TBookMarkExport : private TBookRows<TMarkExportRows>, public TMarkExport {
public:
    TBookMarkExport(const TOpenBook& book, QWidget* owner)
        : TBookRows(book), TMarkExport(*this, owner) {
        followBookRowCount(book, this);
    }
};

} // namespace

void TAddressList::actMarkExportExecute() {
    const WaitCursor wait;
    showModelessWindow<TBookMarkExport>(MarkExportWindowName,
                                        [this] { return new TBookMarkExport(Book, this); });
}
