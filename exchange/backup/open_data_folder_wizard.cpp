/*
 * Runs the backup and restore wizards modally over their owner, building each under a wait cursor
 * that ends once construction is done, and turns how the restore dialog ended into a cancelled,
 * restored or data-folder-changed outcome.
 */
#include "exchange/backup/open_data_folder_wizard.h"

#include "common/app/wait_cursor.h"
#include "exchange/backup/backup_data.h"
#include "exchange/backup/restore_data.h"

#include <memory>

void OpenBackup(QWidget* owner) {
    std::unique_ptr<TBackupData> dialog;
    {
        const WaitCursor wait;
        dialog = std::make_unique<TBackupData>(owner);
    }
    dialog->exec();
}

TRestoreOutcome OpenRestore(QWidget* owner, CloseSubWindowsStep closeSubWindows) {
    std::unique_ptr<TRestoreData> dialog;
    {
        const WaitCursor wait;
        dialog = std::make_unique<TRestoreData>(owner, std::move(closeSubWindows));
    }
    if (dialog->exec() != QDialog::Accepted)
        return TRestoreOutcome::Cancelled;
    // The check box is read after exec has returned, while the dialog still exists.
    return dialog->GetChangeDataPath() ? TRestoreOutcome::DataFolderChanged
                                       : TRestoreOutcome::Restored;
}
