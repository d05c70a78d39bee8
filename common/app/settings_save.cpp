/*
 * Writes an ini file for a save the user asked for, and shows a stop-icon box over the owner when
 * the write fails.
 */
#include "common/app/settings_save.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "platform/ini_file.h"

bool saveSettingsReported(IniFile& ini, QWidget* owner) {
    if (ini.UpdateFile())
        return true;
    AppMessageBox(owner, SaveFailedMessage, QString::fromUtf8(ProductTitle), MessageBoxFlags::Stop);
    return false;
}
