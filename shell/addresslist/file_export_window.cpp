/*
 * Builds the text export over an open book. A local link class gives TFileExport the book's
 * senders and address table. The constructor then follows the book's row count and refreshes
 * keyword and protected-memo names when the book reports that they changed.
 */
#include "shell/addresslist/file_export_window.h"

#include "common/data/book_rows.h"
#include "common/data/data_module.h"

namespace {

// The open book's rows and senders as the export reads them, and the book's table.
class BookExportLink final : public TBookRows<TFileExportLink> {
public:
    using TBookRows::TBookRows;

    std::vector<TExportSender> Senders() const override {
        std::vector<TExportSender> senders;
        // Empty when book() gives no open book; otherwise one sender per index, in index order.
        if (const TOpenBook* open = book())
            for (int index = 0; index < open->GetSenderCount(); ++index)
                senders.push_back({open->GetSenderRecNo(index), open->GetSenderTitle(index)});
        return senders;
    }
    Table* AdrsTable() const override {
        // Null when the data module does not exist.
        return DMZelmot215 ? DMZelmot215->AdrsTable.get() : nullptr;
    }
};

} // namespace

TFileExportWindow::TFileExportWindow(TOpenBook& book)
    : TFileExport(std::make_unique<BookExportLink>(book)) {
    followBookRowCount(book, this);
    connectHandler(&book, &TOpenBook::keywordNamesChanged, this, [this] { UpdateKeywordNames(); });
    connectHandler(&book, &TOpenBook::protectMemoNamesChanged, this,
                   [this] { UpdateProtectMemoNames(); });
}
