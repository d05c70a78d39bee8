/*
 * Opens the text export window on an open book. BookExportLink gives the export the book's senders
 * and the address table. TBookFileExport builds the export on that link and ties it to the book's
 * row count and its keyword and protected-memo name changes.
 */
#include "exchange/fileexport/open_file_export.h"

#include "common/app/modeless_windows.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_names.h"
#include "common/data/book_rows.h"
#include "common/data/data_module.h"
#include "exchange/fileexport/file_export.h"
#include "exchange/fileexport/file_export_link.h"

namespace {

// The open book's rows and senders as the export reads them, and the book's table.
class BookExportLink final : public TBookRows<TFileExportLink> {
public:
    using TBookRows::TBookRows;

    // Senders come in the book's index order, each as its record number and title; with no open
    // book the list is empty.
    std::vector<TExportSender> Senders() const override {
        std::vector<TExportSender> senders;
        if (const TOpenBook* open = book())
            for (int index = 0; index < open->GetSenderCount(); ++index)
                senders.push_back({open->GetSenderRecNo(index), open->GetSenderTitle(index)});
        return senders;
    }
    // Null while no data module exists, so readers of the table must check.
    Table* AdrsTable() const override {
        return DMZelmot215 ? DMZelmot215->AdrsTable.get() : nullptr;
    }
};

class TBookFileExport final : public TFileExport {
public:
    explicit TBookFileExport(TOpenBook& book)
        : TFileExport(std::make_unique<BookExportLink>(book)) {
        followBookRowCount(book, this);
        // Each name change in the book refreshes the matching names in this window.
        connectHandler(&book, &TOpenBook::keywordNamesChanged, this,
                       [this] { UpdateKeywordNames(); });
        connectHandler(&book, &TOpenBook::protectMemoNamesChanged, this,
                       [this] { UpdateProtectMemoNames(); });
    }
};

} // namespace

QWidget* OpenFileExport(TOpenBook& book) {
    // The wait cursor lasts until the function returns, covering the window's creation or lookup.
    const WaitCursor wait;
    return showModelessWindow<TBookFileExport>(FileExportWindowName,
                                               [&book] { return new TBookFileExport(book); });
}
