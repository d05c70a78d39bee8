// The address-book window's actions on the captions of the keyword and protected-memo fields
// and on the list's columns.

#include "shell/addresslist/address_list.h"

#include "common/app/modeless_windows.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/data/open_book.h"
#include "shell/settings/caption_edit.h"
#include "shell/settings/header_select.h"
#include "shell/windowlinks/window_links.h"

// The wait cursor lives only in the inner block, so it covers building the dialog but not the time
// the user spends in it.
void TAddressList::actKeywordEditExecute() {
    std::unique_ptr<TKeywordEdit> dialog;
    {
        const WaitCursor wait;
        dialog = std::make_unique<TKeywordEdit>(this);
        CenterFormOnOwner(dialog.get(), this);
    }
    if (dialog->exec() != QDialog::Accepted)
        return;
    // The editor is looked up after the dialog closes and may be null, in which case only the list
    // is updated.
    TRecordEditorLink* editor = recordEditor();
    if (dialog->CaptionsChanged) {
        // The first selected row is kept and selected again after the refresh. The sort combo and
        // the columns are rebuilt so that they carry the new captions.
        const int first = Book.GetFirstSelectedRow();
        FillSortCombo();
        RefreshList(true, false, true);
        Book.SelectRow(first, false, false);
        Book.NotifyKeywordNamesChanged();
    }
    if (dialog->ModesChanged && editor)
        editor->ApplyKeywordModes();
    lvAddress->setFocus();
}

void TAddressList::actProtectMemoEditExecute() {
    std::unique_ptr<TProtectMemoEdit> dialog;
    {
        const WaitCursor wait;
        dialog = std::make_unique<TProtectMemoEdit>(this);
        CenterFormOnOwner(dialog.get(), this);
    }
    if (dialog->exec() != QDialog::Accepted)
        return;
    TRecordEditorLink* editor = recordEditor();
    // Unlike the keyword captions, a change here only notifies the book; the list is neither
    // refreshed nor reselected.
    if (dialog->CaptionsChanged)
        Book.NotifyProtectMemoNamesChanged();
    if (dialog->ModesChanged && editor)
        editor->ApplyProtectMemoModes();
    lvAddress->setFocus();
}

void TAddressList::actViewColumnExecute() {
    std::unique_ptr<THeaderSelect> dialog;
    {
        const WaitCursor wait;
        dialog = std::make_unique<THeaderSelect>(this);
        CenterFormOnOwner(dialog.get(), this);
        dialog->SetColumns(Book.Columns());
    }
    if (dialog->exec() != QDialog::Accepted)
        return;
    // The dialog writes into a copy of the current settings, and the copy is stored back. The
    // first selected row is kept across the column rebuild.
    TColumnSettings columns = Book.Columns();
    dialog->GetColumns(columns);
    Book.SetColumns(columns);
    const int first = Book.GetFirstSelectedRow();
    RefreshList(true, false, true);
    Book.SelectRow(first, false, false);
    lvAddress->setFocus();
}
