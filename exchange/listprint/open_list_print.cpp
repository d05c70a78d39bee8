/*
 * Opens the table print on the open book, but only when at least one printer is installed.
 * TBookListPrintRows gives the print the book's rows and the ids of its visible columns.
 * TBookListPrint builds those rows before its TListPrint base, which reads them. It then ties the
 * window to the book's signals, so that row counts, keyword and protect-memo captions, columns and
 * group names stay current. The window is created through a factory that runs under a wait cursor.
 */
#include "exchange/listprint/open_list_print.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/modeless_windows.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_names.h"
#include "common/data/book_rows.h"
#include "exchange/listprint/list_print.h"
#include "platform/printing/printer_service.h"

#include <vector>

namespace {

constexpr const char* ListPrintNoPrinterText = "プリンターがインストールされていません  ";

// The open book's rows and visible columns as the table print reads them.
class TBookListPrintRows : public TBookRows<TListPrintRows> {
public:
    using TBookRows::TBookRows;
    // Column ids come in the book's display order. With no open book the list is empty.
    std::vector<int> VisibleColumnIds() const override {
        std::vector<int> ids;
        if (const TOpenBook* open = book())
            for (int column = 0; column < open->GetColumnCount(); ++column)
                ids.push_back(open->GetColumnId(column));
        return ids;
    }
};

// Holds the rows before the window that reads them is built.
struct BookListPrintRowsHolder {
    explicit BookListPrintRowsHolder(const TOpenBook& book) : rows(book) {}
    TBookListPrintRows rows;
};

// Base classes are constructed in the order they are listed. BookListPrintRowsHolder comes first,
// so `rows` already exists when TListPrint is handed a reference to it. Swapping the two bases
// would pass TListPrint an object that is not yet built.
class TBookListPrint : private BookListPrintRowsHolder, public TListPrint {
public:
    TBookListPrint(TOpenBook& book, QWidget* owner)
        : BookListPrintRowsHolder(book), TListPrint(rows, owner) {
        // Each of the book's signals re-runs one update on this window. A column change rebuilds
        // the address-list layout.
        followBookRowCount(book, this);
        connectHandler(&book, &TOpenBook::keywordNamesChanged, this,
                       [this] { UpdateKeywordNames(); });
        connectHandler(&book, &TOpenBook::protectMemoNamesChanged, this,
                       [this] { UpdateProtectMemoNames(); });
        connectHandler(&book, &TOpenBook::columnsChanged, this,
                       [this] { UpdateAddressListLayout(); });
        connectHandler(&book, &TOpenBook::groupNamesChanged, this, [this] { RefreshPreview(); });
    }
};

} // namespace

QWidget* OpenListPrint(TOpenBook& book, QWidget* owner) {
    // This check runs before the wait cursor and before any window is built. Without a printer the
    // user sees a message and nullptr is returned.
    if (printerService().printers().isEmpty()) {
        AppMessageBox(owner, QString::fromUtf8(ListPrintNoPrinterText), ProductTitle,
                      MessageBoxFlags::Information);
        return nullptr;
    }
    const WaitCursor wait;
    // The lambda only builds the window. Whether one is created is decided by showModelessWindow,
    // keyed by ListPrintWindowName.
    return showModelessWindow<TBookListPrint>(
        ListPrintWindowName, [&book, owner] { return new TBookListPrint(book, owner); });
}
