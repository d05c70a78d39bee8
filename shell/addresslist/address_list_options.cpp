// The address-book window's actions that open the option, help and maintenance dialogs.

#include "shell/addresslist/address_list.h"
#include "shell/windowlinks/window_links.h"

#include "base/cp932_codec.h"
#include "common/app/modeless_windows.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/data/data_module.h"
#include "common/data/open_book.h"
#include "links/notices/info_dialog.h"
#include "shell/addresslist/address_list_view.h"
#include "shell/books/address_books.h"
#include "shell/help/version_info.h"
#include "shell/maintenance/address_copy.h"
#include "shell/maintenance/batch_change.h"
#include "shell/phonesearchlink/search_window_link.h"
#include "shell/settings/environment.h"
#include "shell/settings/switch_admin_mode.h"

#include <QAction>
#include <QApplication>
#include <QLabel>

// Panel 1 shows the text and the tint only in administrator mode and is cleared otherwise.
void TAddressList::ShowAdminModePanel() {
    const bool on = programState().AdminMode;
    stbarInfo[1]->setText(on ? "管理者モード" : QString());
    stbarInfo[1]->setStyleSheet(on ? "background-color: rgb(255,191,191);" : QString());
}

void TAddressList::ReopenFromDataFolder() {
    // The rows are dropped first, then the books of the new folder are listed, and last the data
    // module releases its sender and address tables, its connection and its stores in that order;
    // the module may be absent.
    ForgetRows();
    if (TMainFormLink* main = mainFormLink())
        main->InstallHistoryTemplates();
    EnumerateAddressBooks(programState(), false);
    if (DMZelmot215) {
        DMZelmot215->FreeSenderTable();
        DMZelmot215->CloseAdrsTable();
        DMZelmot215->FreeAdrsTable();
        DMZelmot215->Disconnect();
        DMZelmot215->FreeStores();
    }
}

void TAddressList::actEnvironmentExecute() {
    // The dialog calls these steps itself, so the window's conditions, open sub-windows and list
    // settings are handled before the folder switches.
    DataFolderSwitchSteps steps;
    steps.SaveSearchConditions = [this] { SaveSearchConditions(); };
    steps.CloseSubWindows = [this] { return CloseSubWindows(); };
    steps.SaveListSettings = [this] { SaveListSettings(); };
    std::unique_ptr<TEnvironment> dialog;
    {
        const WaitCursor wait;
        dialog = std::make_unique<TEnvironment>(this, steps);
        CenterFormOnOwner(dialog.get(), this);
    }
    const int result = dialog->exec();
    // Checked before the result, so the window closes even when the dialog was not accepted;
    // pending events run before the close.
    if (dialog->MustTerminate) {
        QApplication::processEvents();
        close();
        return;
    }
    if (result != QDialog::Accepted)
        return;
    // The window is rebuilt in order: conditions from the new folder, data closed, list settings
    // and sort controls, then the book opened and the panel shown.
    if (dialog->DataFolderChanged) {
        // The conditions belong to the data folder: the new folder's Search.lst takes over.
        NarrowConditions.clear();
        actDisableSearch->setChecked(false);
        LoadSearchConditions();
        UpdateSortControls();
        ReopenFromDataFolder();
        LoadListSettings();
        FillSortCombo();
        UpdateSortDirectionButton();
        OpenAddressBook(true);
        UpdateNarrowingPanel();
        return;
    }
    RefreshAfterEnvironment(*dialog);
}

// The search and editor windows take their own changes when they are open; the list always
// shows the tint of the record editor's source rows.
void TAddressList::RefreshAfterEnvironment(const TEnvironment& dialog) {
    TRecordEditorLink* editor = recordEditor();
    ApplyEnvironmentToSearchWindow(dialog.AreasChanged, dialog.HistoryCountChanged,
                                   dialog.ListColorChanged);
    if (dialog.ListColorChanged)
        UpdateListColor();
    if (dialog.CooperateChanged && editor)
        editor->ApplyCooperateSetting();
    if (dialog.MyNumberChanged && editor)
        editor->ApplyMyNumberSetting();
}

void TAddressList::actSwitchAdminModeExecute() {
    ProgramState& state = programState();
    // Leaving administrator mode needs no dialog; entering it needs the dialog accepted, and a
    // cancel changes nothing.
    if (state.AdminMode) {
        actSwitchAdminMode->setText("管理者モードへの移行(&A)...");
        state.AdminMode = false;
    } else {
        TSwitchAdminMode dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        actSwitchAdminMode->setText("管理者モードを終了(&A)");
        state.AdminMode = true;
    }
    // The reload runs before the panel and the editor are told, so the list shows the new mode's
    // data.
    actReload->trigger();
    ShowAdminModePanel();
    if (TRecordEditorLink* editor = recordEditor())
        editor->ApplyAdminMode();
}

void TAddressList::actTopicExecute() {
    if (TMainFormLink* main = mainFormLink())
        main->ShowHelpTopic(0);
}

void TAddressList::actInfoExecute() {
    // The notice settings are saved only when showNoticesOnRequest answers true.
    if (showNoticesOnRequest(this))
        SaveNoticeSettings();
}

void TAddressList::actVersionExecute() {
    std::unique_ptr<TVersionInfo> dialog;
    {
        const WaitCursor wait;
        dialog = std::make_unique<TVersionInfo>(this);
    }
    dialog->exec();
}

void TAddressList::actBatchChangeExecute() {
    // A record editor that cannot be closed stops the batch change; the first selected row is
    // taken before the dialog so it can be selected again afterwards.
    if (!closeModelessWindows({RecordEditorWindowName}))
        return;
    const int first = Book.GetFirstSelectedRow();
    {
        std::unique_ptr<TBatchChange> dialog;
        {
            const WaitCursor wait;
            dialog = std::make_unique<TBatchChange>(Book, this);
            CenterFormOnOwner(dialog.get(), this);
        }
        if (dialog->exec() != QDialog::Accepted)
            return;
    }
    RefreshList(false, true, true);
    Book.SelectRow(first, false, true);
    Book.NotifyListChanged();
    lvAddress->setFocus();
}

void TAddressList::actAdrsCopyExecute() {
    const WaitCursor wait;
    auto* copy = showModelessWindow<TAddressCopy>(AddressCopyWindow,
                                                  [this] { return new TAddressCopy(Book); });
    // The window may be null; a minimized one is restored.
    if (copy && copy->isMinimized())
        copy->showNormal();
}
