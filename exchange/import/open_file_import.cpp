/*
 * Builds the import window over the open book and runs it modally. The window is given the book's
 * senders, each a title converted by toAnsi with its record number, and the maker of address
 * parsers.
 */
#include "exchange/import/open_file_import.h"

#include "base/cp932_codec.h"
#include "common/app/wait_cursor.h"
#include "common/data/open_book.h"
#include "exchange/import/file_import.h"

bool ImportIntoBook(const TOpenBook& book, QWidget* owner,
                    ImportAddressParserMaker makeAddressParser) {
    FileImportLinks links;
    for (int index = 0; index < book.GetSenderCount(); ++index)
        links.Senders.push_back({toAnsi(book.GetSenderTitle(index)), book.GetSenderRecNo(index)});
    links.MakeAddressParser = std::move(makeAddressParser);
    std::unique_ptr<TFileImport> dialog;
    {
        // The wait cursor covers only building the window and is gone before exec, so the modal
        // window is used with the normal cursor.
        const WaitCursor wait;
        dialog = std::make_unique<TFileImport>(owner, std::move(links));
    }
    const bool imported = dialog->exec() == QDialog::Accepted;
    // A run stopped part-way may already have stored records, so the book's table counts as
    // changed then too.
    return imported || dialog->storedByStoppedRun();
}
