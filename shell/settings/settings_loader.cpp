/*
 * Reads the settings file and the shared My Number file into ProgramState at start-up.
 * LoadSettings runs the steps in a fixed order: switches, then the phone-book root from the disc
 * drives, then the data folder, then the book to open. The outcome of the data-folder step
 * (DataPathDefaulted) decides whether the saved book name is used at all. Admin mode always starts
 * off.
 */
#include "shell/settings/settings_loader.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/folder_helpers.h"
#include "common/app/program_state.h"
#include "common/codecs/text_codecs.h"
#include "platform/ini_file.h"
#include "platform/volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

void readPhoneBookRoot(const IniFile& ini, ProgramState& state, QWidget* owner) {
    // DriveCount comes from this fill, so it must run before the check below. The message shows
    // only when no region is on the hard disk and no optical drive was found.
    fillDriveList(DriveKinds::Optical, mountedVolumes(), state);
    const bool anyOnHdd = std::any_of(state.AreaOnHdd.begin(), state.AreaOnHdd.end(),
                                      [](bool onHdd) { return onHdd; });
    if (!anyOnHdd && state.DriveCount == 0)
        AppMessageBox(owner, QString::fromUtf8(NoDiscDriveMessage), ProductTitle,
                      MessageBoxFlags::Information,
                      static_cast<int>(MessageBoxPlacement::SystemDefault));
    // A stored DVD path wins over the detected drives. Without one, the first detected drive is
    // used, or an empty root when there is none.
    const QString disc = toWide(ini.ReadString("BASE", "DVD", AnsiString()));
    if (!disc.isEmpty())
        state.PhoneBookRoot = withoutTrailingSlash(disc);
    else
        state.PhoneBookRoot = state.DriveCount > 0 ? state.DriveList[0] : QString();
}

void readDataFolder(const IniFile& ini, ProgramState& state) {
    QString folder;
    // A stored path that is empty, not a folder or too long falls back to Data/ under the settings
    // folder; mkpath creates whichever folder is chosen when it is missing.
    state.DataPathDefaulted =
        !usableDataPath(toWide(ini.ReadString("BASE", "DataPath", AnsiString())), folder);
    if (state.DataPathDefaulted)
        folder = state.SettingsFolder + "Data/";
    QDir().mkpath(folder);
    state.setDataFolder(folder);
}

void readBookToOpen(const IniFile& ini, ProgramState& state) {
    const AnsiString defaultBook = toAnsi(QString::fromUtf8(DefaultBookName));
    state.ChooseBookAtStart = false;
    // With a defaulted data folder the stored book name is not read: the default book is set, and
    // ChooseBookAtStart asks the user to choose.
    if (state.DataPathDefaulted) {
        state.AdrsName = defaultBook;
        state.ChooseBookAtStart = true;
        return;
    }
    state.AdrsName = ini.ReadString("BASE", "AdrsName", AnsiString());
    if (state.AdrsName.empty()) {
        state.AdrsName = defaultBook;
        state.ChooseBookAtStart = true;
    }
}

} // namespace

bool usableDataPath(const QString& value, QString& folder) {
    if (value.isEmpty() || !QFileInfo(value).isDir())
        return false;
    const QString candidate = withTrailingSlash(value);
    // The byte count includes the trailing slash, so a 199-byte path without a slash becomes 200
    // bytes and still fits.
    if (toAnsi(candidate).size() > static_cast<std::size_t>(DataFolderMaxBytes))
        return false;
    folder = candidate;
    return true;
}

AnsiString readCommonMyNumberFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    const QByteArray bytes = file.read(size);
    // A short read returns empty instead of unscrambling a partial value.
    if (bytes.size() != size)
        return {};
    return UnscrambleBytes(AnsiString::fromBytes(bytes.toStdString()));
}

void LoadSettings(ProgramState& state, QWidget* owner) {
    const QString fileName = state.SettingsFolder + SettingsFileName;
    state.FirstRun = !QFileInfo::exists(fileName);
    const IniFile ini(fileName);
    readSettingSwitches(ini, state);
    readPhoneBookRoot(ini, state, owner);
    readDataFolder(ini, state);
    readBookToOpen(ini, state);
    state.CommonMyNumber = readCommonMyNumberFile(state.SettingsFolder + MyNumberFileName);
    readMachinePasswords(state);
    state.AdminMode = false;
}
