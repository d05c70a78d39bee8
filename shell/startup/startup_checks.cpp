/*
 * Holds the checks ProgramMain runs before the main form: the administrator-tool lock, the
 * settings folder and the hard-disk search areas. DetectSearchAreas clears every region and reads
 * the installation record through the injected reader. On success it takes the recorded regions
 * and drops those whose data folder is missing. It then shows the text from searchAreaMessage and
 * raises the program's visible windows.
 */
#include "shell/startup/startup_checks.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/folder_helpers.h"
#include "common/app/program_state.h"
#include "common/codecs/machine_keys.h"
#include "phonesearch/hdd_install_info.h"
#include "platform/instance_lock.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QWidget>

namespace {

void raiseProgramWindows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            window->raise();
            window->activateWindow();
        }
    }
}

void showStartupInformation(const QString& text) {
    ApplicationMessageBox(text, ProductTitle, MessageBoxFlags::Information);
}

// Regions recorded as on the hard disk, with the settings folder standing in for an empty or
// vanished recorded folder.
void takeRecordedRegions(const THddInstallInfo& info, ProgramState& state) {
    for (int region = 0; region < RegionCount; ++region) {
        const THddInstallRegion& entry = info.Regions[region];
        // A negative length marks a region not installed on the disk; it stays cleared.
        if (entry.PathLength < 0)
            continue;
        QString folder = state.SettingsFolder;
        // A zero length keeps the settings folder, as does a recorded folder that fails the base
        // check or is not a directory.
        if (entry.PathLength > 0) {
            const QString recorded = withTrailingSlash(toWide(entry.Path));
            if (IsUsableRegionBase(recorded) && QFileInfo(recorded).isDir())
                folder = recorded;
        }
        state.setAreaHddFolder(region, folder);
    }
}

QStringList dropRegionsWithoutData(ProgramState& state) {
    QStringList missing;
    for (int region = 0; region < RegionCount; ++region) {
        if (!state.AreaOnHdd[region])
            continue;
        // The data folder is the region's folder plus its fixed subfolder name.
        if (QFileInfo(state.AreaHddFolder[region] + RegionFolders[region]).isDir())
            continue;
        state.setAreaHddFolder(region, QString());
        missing << QString::fromUtf8(RegionNames[region]);
    }
    return missing;
}

} // namespace

bool CheckAdminToolRunning() {
    InstanceLock lock(AdminToolLockName);
    // Only a lock held by another process stops start-up; every other result lets it go on.
    if (lock.tryLock() != InstanceLock::Result::HeldByOther)
        return false;
    ApplicationMessageBox(QString::fromUtf8(AdminToolRunningMessage), ProductTitle,
                          MessageBoxFlags::Exclamation);
    return true;
}

QString ResolveSettingsFolder(const QString& exeFolder) {
    // Each failed step falls back to the program folder: no common folder, no maker folder, or a
    // product folder that is neither present nor creatable.
    const QString common = GetCommonAppDataFolder();
    if (common.isEmpty())
        return exeFolder;
    const QString maker = common + "KRV";
    if (!CreateSharedFolder(maker))
        return exeFolder;
    const QString folder = maker + "/Zelmot215/";
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        return folder;
    return exeFolder;
}

QString searchAreaMessage(int result, const QStringList& missingRegions) {
    switch (result) {
    case HddInstallResult::Read: {
        // Success with every region found says nothing; otherwise each missing name goes on its
        // own line.
        if (missingRegions.isEmpty())
            return {};
        QString list;
        for (const QString& name : missingRegions)
            list += "\r\n" + name + "  ";
        return "HDDインストールした以下の地域の電話帳データが  \r\nHDD内に見つかりません  \r\n" +
               list + "  " + "\r\n\r\n" + "DVD-ROMを検索するようにします  ";
    }
    case HddInstallResult::NoFile:
        return {};
    case HddInstallResult::OtherProduct:
        return "別のソフトウェアのHDDインストール情報が見つかりました  \r\n"
               "HDDインストールしなおす必要が必要があります  ";
    // Any unlisted result is reported with its number after "RC =".
    default:
        return "HDDインストール情報が正しくありません    \r\n"
               "HDDインストールしなおす必要が必要があります  \r\nRC = " +
               QString::number(result) + "  ";
    }
}

QString DetectSearchAreas(ProgramState& state, const HddInstallReader& read) {
    // Every region starts cleared, so an unread record leaves none on the hard disk.
    for (int region = 0; region < RegionCount; ++region)
        state.setAreaHddFolder(region, QString());
    THddInstallInfo info;
    info.FileName = state.SettingsFolder + HddInstallFileName;
    info.Identity = AnsiString::fromAscii(HddInstallIdentity);
    const int result = read(info);
    QStringList missing;
    if (result == HddInstallResult::Read) {
        takeRecordedRegions(info, state);
        missing = dropRegionsWithoutData(state);
    }
    const QString message = searchAreaMessage(result, missing);
    if (!message.isEmpty())
        showStartupInformation(message);
    // The windows are raised whether or not a message was shown.
    raiseProgramWindows();
    return message;
}
