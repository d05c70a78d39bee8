#include "links/maps/open_mark_export.h"

#include "common/app/modeless_windows.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_names.h"
#include "common/data/book_rows.h"
#include "links/maps/mark_export.h"

namespace {

// The rows come first, so they exist when the window reads them while it is made.
class TBookMarkExport : private TBookRows<TMarkExportRows>, public TMarkExport {
public:
    TBookMarkExport(const TOpenBook& book, QWidget* owner)
        : TBookRows(book), TMarkExport(*this, owner) {
        followBookRowCount(book, this);
    }
};

} // namespace

QWidget* OpenMarkExport(const TOpenBook& book, QWidget* owner) {
    const WaitCursor wait;
    return showModelessWindow<TBookMarkExport>(
        MarkExportWindowName, [&book, owner] { return new TBookMarkExport(book, owner); });
}
