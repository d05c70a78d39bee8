// The address-book window's ways into the data exchange and the map marks: each action opens
// its feature's entry on the open book, with this window as the owner, and shows the book
// anew where the feature changed it.

#include "shell/addresslist/address_list.h"

#include "common/app/program_state.h"
#include "common/data/data_module.h"
#include "common/data/open_book.h"
#include "exchange/backup/open_data_folder_wizard.h"
#include "exchange/fileexport/open_file_export.h"
#include "exchange/import/open_file_import.h"
#include "exchange/listprint/open_list_print.h"
#include "exchange/maintenance/open_maintenance_tool.h"
#include "links/maps/open_mark_export.h"
#include "shell/addresslist/address_list_view.h"
#include "shell/books/address_books.h"
#include "shell/phonesearchlink/address_lookups_link.h"

#include <algorithm>

// Sub-windows are closed first, and the import does not start if any of them stays open. A
// successful import reloads the rows and selects the first.
void TAddressList::actImportFileExecute() {
    if (!CloseSubWindows())
        return;
    if (ImportIntoBook(Book, this, MakeContinualAddressParser))
        ShowMaintainedBook();
    lvAddress->setFocus();
}

void TAddressList::actExportFileExecute() {
    OpenFileExport(Book);
}

void TAddressList::actMarkExportExecute() {
    OpenMarkExport(Book, this);
}

void TAddressList::actListPrintExecute() {
    OpenListPrint(Book, this);
}

void TAddressList::actBackupExecute() {
    OpenBackup(this);
    lvAddress->setFocus();
}

void TAddressList::actRestoreExecute() {
    // The restore is given a callback so that it can close the sub-windows itself when it needs
    // to.
    const TRestoreOutcome outcome = OpenRestore(this, [this] { return CloseSubWindows(); });
    if (outcome == TRestoreOutcome::Cancelled)
        return;
    // A new data folder means new books: the old tables are closed and the first book is opened.
    if (outcome == TRestoreOutcome::DataFolderChanged) {
        ReopenFromDataFolder();
        OpenAddressBook(true);
        lvAddress->setFocus();
        return;
    }
    // Otherwise the list of books is read again and the data module reconnected. The current book
    // is found again by its name, or set to -1 when no book has that name any more.
    ProgramState& state = programState();
    EnumerateAddressBooks(state, false);
    if (DMZelmot215) {
        DMZelmot215->Disconnect();
        DMZelmot215->Connect();
    }
    const auto book =
        std::find_if(state.AddressBooks.begin(), state.AddressBooks.end(),
                     [&](const AddressBookEntry& b) { return b.Name == state.AdrsName; });
    state.CurrentBook =
        book == state.AddressBooks.end() ? -1 : static_cast<int>(book - state.AddressBooks.begin());
    // The rows are reloaded without keeping the top row, and the first row is selected.
    RefreshList(false, true, false);
    Book.SelectRow(0, false, false);
    lvAddress->setFocus();
}

void TAddressList::actOptimizeExecute() {
    RunMaintenanceTool(TMaintenanceTool::Optimize);
}

void TAddressList::actConvertKykbnExecute() {
    RunMaintenanceTool(TMaintenanceTool::ConvertKykbn);
}

void TAddressList::actConvertAdrsPosExecute() {
    RunMaintenanceTool(TMaintenanceTool::ConvertAdrsPos);
}

void TAddressList::actRepairIndexExecute() {
    RunMaintenanceTool(TMaintenanceTool::RepairIndex);
}

// Each tool is given a callback that closes the sub-windows, one that shows the changed book, and
// the maker of the position lookup.
void TAddressList::RunMaintenanceTool(TMaintenanceTool tool) {
    OpenMaintenanceTool(tool, Book, this,
                        {[this] { return CloseSubWindows(); }, [this] { ShowMaintainedBook(); },
                         MakePosSearchLookUp});
    lvAddress->setFocus();
}

// Used after an import or a maintenance tool: the rows are read again and the first row is
// selected, keeping neither the old top row nor the old selection.
void TAddressList::ShowMaintainedBook() {
    RefreshList(false, true, false);
    Book.SelectRow(0, false, false);
}
