// The address-book window's actions on the captions of the keyword and protected-memo fields
// and on the list's columns.

#include "shell/addresslist/address_list.h"

#include "common/app/modeless_windows.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "shell/addresslist/address_list_links.h"
#include "shell/recordeditor/data_inquiry.h"
#include "shell/settings/caption_edit.h"
#include "shell/settings/header_select.h"

namespace {

TDataInquiry* recordEditorWindow() {
    return findModelessWindow<TDataInquiry>(RecordEditorWindowName);
}

} // namespace

void TAddressList::actKeywordEditExecute() {
    std::unique_ptr<TKeywordEdit> dialog;
    {
        const WaitCursor wait;
        dialog = std::make_unique<TKeywordEdit>(this);
        CenterFormOnOwner(dialog.get(), this);
    }
    if (dialog->exec() != QDialog::Accepted)
        return;
    TDataInquiry* editor = recordEditorWindow();
    if (dialog->CaptionsChanged) {
        const int first = GetFirstSelectedRow();
        FillSortCombo();
        RefreshList(true, false, true);
        SelectRow(first, false, false);
        if (editor)
            editor->ApplyKeywordCaptions();
        tellClients({FileExportWindowName, ListPrintWindowName},
                    [](TAddressListClient& client) { client.UpdateKeywordNames(); });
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
    TDataInquiry* editor = recordEditorWindow();
    if (dialog->CaptionsChanged) {
        if (editor)
            editor->ApplyProtectMemoCaptions();
        tellClients({FileExportWindowName, ListPrintWindowName},
                    [](TAddressListClient& client) { client.UpdateProtectMemoNames(); });
    }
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
        dialog->SetColumns(Columns);
    }
    if (dialog->exec() != QDialog::Accepted)
        return;
    dialog->GetColumns(Columns);
    const int first = GetFirstSelectedRow();
    RefreshList(true, false, true);
    SelectRow(first, false, false);
    tellClients({ListPrintWindowName},
                [](TAddressListClient& client) { client.UpdateAddressListLayout(); });
    lvAddress->setFocus();
}
