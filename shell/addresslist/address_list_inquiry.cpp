// The address-book window's two ways into the record editor, and its reading of a row's
// record for it.
#include "shell/addresslist/address_list.h"

#include "common/data/address_fields.h"
#include "common/data/open_book.h"
#include "shell/windowlinks/window_links.h"

void TAddressList::actInquiryExecute() {
    if (Book.GetRowCount() == 0 || Book.GetSelCount() == 0)
        return;
    // Only the first selected row is shown: the others, bar the focused one, are let go.
    const int focused = Book.GetFocusedRow();
    const QList<int> selected = Book.SelectedRows();
    for (auto row = selected.rbegin(); row != selected.rend() && Book.GetSelCount() > 1; ++row)
        if (*row != focused)
            Book.SetRowSelected(*row, false);
    const int first = Book.GetFirstSelectedRow();
    bool refresh = false;
    if (TRecordEditorLink* editor = recordEditor()) {
        if (first == Book.CurrentRow() && editor->GetSource() == 1) {
            editor->ShowEditor();
            return;
        }
        const int answer = editor->QuerySaveChanges(false, false);
        if (answer == 9)
            return;
        refresh = answer == 0;
    }
    TAddressRecord record;
    if (ReadRowRecord(first, record)) {
        TRecordEditorLink* editor = provideRecordEditor();
        editor->SetSource(1);
        editor->LoadRecord(record);
        ClearAddressRecord(&record);
        editor->ShowEditor();
    }
    if (refresh) {
        RefreshList(false, true, true);
        Book.SelectRow(Book.CurrentRow(), false, false);
    }
}

void TAddressList::actNumerSearchExecute() {
    TRecordEditorLink* editor = provideRecordEditor();
    editor->NewRecord();
    editor->ShowEditor();
}

bool TAddressList::ReadRowRecord(int Row, TAddressRecord& Record) {
    return ReportBookRead(Book.ReadRowRecord(Row, Record), this);
}
