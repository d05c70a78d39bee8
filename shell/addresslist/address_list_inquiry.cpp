// The address-book window's two ways into the record editor.
#include "shell/addresslist/address_list.h"

#include "common/app/modeless_windows.h"
#include "common/controls/record_number_model.h"
#include "common/controls/sort_list_view.h"
#include "common/data/address_fields.h"
#include "shell/recordeditor/data_inquiry.h"

#include <QItemSelectionModel>

void TAddressList::actInquiryExecute() {
    if (Rows.isEmpty() || GetSelCount() == 0)
        return;
    // Only the first selected row is shown: the others, bar the focused one, are let go.
    QItemSelectionModel* selection = lvAddress->selectionModel();
    const int focused = lvAddress->currentIndex().row();
    const QList<int> selected = SelectedRows();
    for (auto row = selected.rbegin(); row != selected.rend() && GetSelCount() > 1; ++row)
        if (*row != focused)
            selection->select(model->index(*row, 0),
                              QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    const int first = GetFirstSelectedRow();
    bool refresh = false;
    if (TDataInquiry* editor = TDataInquiry::Find()) {
        if (first == CurrentRow && editor->Source == 1) {
            raiseModelessWindow(editor);
            return;
        }
        const int answer = editor->QuerySaveChanges(false, false);
        if (answer == 9)
            return;
        refresh = answer == 0;
    }
    TAddressRecord record;
    if (ReadRowRecord(first, record)) {
        TDataInquiry* editor = TDataInquiry::FindOrCreate();
        editor->SetSource(1);
        editor->LoadRecord(record);
        ClearAddressRecord(&record);
        editor->show();
        raiseModelessWindow(editor);
    }
    if (refresh) {
        RefreshList(false, true, true);
        SelectRow(CurrentRow, false, false);
    }
}

void TAddressList::actNumerSearchExecute() {
    TDataInquiry* editor = TDataInquiry::FindOrCreate();
    editor->NewRecord();
    editor->show();
    raiseModelessWindow(editor);
}
