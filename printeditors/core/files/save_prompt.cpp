/*
 * Asks whether to save a modified page before the caller goes on. Yes runs the save callback and
 * succeeds only if the save cleared the modified flag. No asks for a second confirmation and then
 * clears the flag. Cancel stops.
 */
#include "printeditors/core/files/save_prompt.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "printeditors/core/page/editor_page.h"

bool QuerySaveChanges(TEditorPage& page, QWidget* owner, const std::function<void()>& save) {
    if (!page.Modified())
        return true;
    const TEditorProfile& profile = page.profile();
    const int answer = AppMessageBox(owner, profile.savePrompt, QString::fromUtf8(ProductTitle),
                                     MessageBoxFlags::YesNoCancel);
    if (answer == MessageBoxResult::Cancel)
        return false;
    if (answer == MessageBoxResult::Yes) {
        save();
        // Save reports nothing back, so the modified flag is what tells whether the layout was
        // written.
        return !page.Modified();
    }
    const QString& warning =
        page.FileName().isEmpty() ? profile.discardWarning : profile.revertWarning;
    if (AppMessageBox(owner, warning + QStringLiteral("\r\n") + SaveWarningSecondLine,
                      QString::fromUtf8(ProductTitle),
                      MessageBoxFlags::YesNoDefaultNo) != MessageBoxResult::Yes)
        return false;
    page.SetModified(false);
    return true;
}
