/*
 * Asks the questions before a copy in a fixed order, and the first refusal or failure decides the
 * returned CopyStart. Free space comes first, then the user's yes, then the target folder, which
 * is created only after a second yes. Every message goes through one helper that captions it with
 * the product title.
 */
#include "exchange/backup/copy_start.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/folder_helpers.h"
#include "exchange/backup/backup_layout.h"

#include <QFileInfo>

namespace {

int askBeforeCopy(QWidget* owner, const char* text, unsigned flags) {
    return AppMessageBox(owner, QString::fromUtf8(text), QString::fromUtf8(ProductTitle), flags);
}

} // namespace

CopyStart ConfirmCopyStart(QWidget* owner, const SpaceCheck& space, const QString& folder,
                           const CopyStartTexts& texts) {
    // When space is short the user is only told: nothing is asked, and no folder is created.
    if (!space.EnoughSpace()) {
        askBeforeCopy(owner, "空き容量が足りません  ", MessageBoxFlags::Information);
        return CopyStart::NoSpace;
    }
    if (askBeforeCopy(owner, texts.Confirm, MessageBoxFlags::YesNoDefaultNo) !=
        MessageBoxResult::Yes)
        return CopyStart::Declined;
    if (QFileInfo(folder).isDir())
        return CopyStart::Go;
    if (askBeforeCopy(owner, texts.FolderMissing, MessageBoxFlags::YesNo) != MessageBoxResult::Yes)
        return CopyStart::Declined;
    if (!CreateFolderPath(folder)) {
        askBeforeCopy(owner, texts.FolderNotCreated, MessageBoxFlags::Information);
        return CopyStart::FolderNotCreated;
    }
    return CopyStart::Go;
}
