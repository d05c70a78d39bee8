/*
 * Runs the chosen maintenance tool as a modal dialog over the address-book window. When the tool
 * reports a change to the open book, the window shows the book anew. After the area-code
 * conversion the sender list is also read again.
 */
#include "exchange/maintenance/open_maintenance_tool.h"

#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/data/open_book.h"
#include "exchange/maintenance/convert_adrs_pos.h"
#include "exchange/maintenance/convert_kykbn.h"
#include "exchange/maintenance/optimize_data.h"
#include "exchange/maintenance/repair_index.h"

#include <memory>

namespace {

// Creates the dialog centred over the owner with the hourglass and shows it modally; the
// dialog when it closed with OK, else null.
template <typename Dialog, typename... Arguments>
std::unique_ptr<Dialog> runMaintenanceDialog(QWidget* owner, Arguments&&... arguments) {
    std::unique_ptr<Dialog> dialog;
    {
        const WaitCursor wait;
        // The dialog is created and centred while the hourglass shows. The cursor is restored
        // before exec, so the modal loop runs with the normal cursor.
        dialog = std::make_unique<Dialog>(owner, std::forward<Arguments>(arguments)...);
        CenterFormOnOwner(dialog.get(), owner);
    }
    // Closing with "閉じる", Esc or a failed run (reject) gives null, and the tool then counts as not
    // run.
    if (dialog->exec() != QDialog::Accepted)
        return nullptr;
    return dialog;
}

// Whether the tool ran and changed the open book.
bool runTool(TMaintenanceTool tool, QWidget* owner, const MaintenanceLinks& links) {
    switch (tool) {
    case TMaintenanceTool::Optimize:
        return runMaintenanceDialog<TOptimizeData>(owner, links.CloseSubWindows) != nullptr;
    case TMaintenanceTool::ConvertKykbn:
        return runMaintenanceDialog<TConvertKykbn>(owner, links.CloseSubWindows) != nullptr;
    case TMaintenanceTool::ConvertAdrsPos:
        return runMaintenanceDialog<TConvertAdrsPos>(owner, links.CloseSubWindows,
                                                     links.CreatePostalCodeLookUp) != nullptr;
    case TMaintenanceTool::RepairIndex: {
        const auto dialog = runMaintenanceDialog<TRepairIndex>(owner, links.CloseSubWindows);
        // An accepted repair may have left the open book untouched, so only RepairedOpenBook
        // counts as a change.
        return dialog && dialog->RepairedOpenBook();
    }
    }
    // Reached only for a value outside the four enumerators.
    return false;
}

} // namespace

void OpenMaintenanceTool(TMaintenanceTool tool, TOpenBook& book, QWidget* owner,
                         const MaintenanceLinks& links) {
    if (!runTool(tool, owner, links))
        return;
    links.ShowChangedBook();
    // Only the area-code conversion also rewrites the sender table, so only it needs the sender
    // list reloaded.
    if (tool == TMaintenanceTool::ConvertKykbn)
        book.LoadSenderList();
}
