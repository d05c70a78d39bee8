/*
 * Holds the dialog-free rules behind the environment dialog: its remembered page and data-folder
 * history in the settings INI, drive entries and selection, the map search-kind lists, the history
 * count, the My Number and its label, the data-folder check, and the comparing, applying and
 * saving of collected values. The dialog gathers EnvironmentValues, and Changes compares them with
 * the current ProgramState, so it has to run before Apply overwrites that state. SaveSettings then
 * writes the INI and either writes or removes the My Number file. Drive and folder checks take the
 * volume list and a writability test as parameters rather than querying them.
 */
#include "shell/settings/environment_rules.h"

#include "base/binary_document.h"
#include "base/cp932_codec.h"
#include "common/app/folder_helpers.h"
#include "common/codecs/text_codecs.h"
#include "common/text/text_helpers.h"
#include "platform/ini_file.h"
#include "platform/volumes.h"
#include "shell/settings/settings_loader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <unistd.h>

namespace {

constexpr const char* EnvironmentSection = "ENVIRONMENT";

// History slots are numbered from 1, so n = 3 gives the key "DataPath3".
std::string dataPathKey(int n) {
    return "DataPath" + std::to_string(n);
}

// The volume a path lies on: the one with the longest mount point that contains it.
const Volume* volumeOf(const QString& path, const std::vector<Volume>& volumes) {
    const Volume* best = nullptr;
    qsizetype bestLength = -1;
    for (const Volume& volume : volumes) {
        // The root is cleaned and loses its trailing slash so it compares with the cleaned path;
        // "/" is matched explicitly so the root volume contains every path.
        const QString root = withoutTrailingSlash(QDir::cleanPath(volume.rootPath));
        // The "/" added to the root keeps "/mnt/data2/x" from counting as inside "/mnt/data"; for
        // "/mnt/data/x" with volumes "/" and "/mnt/data", both contain it and the longer root
        // wins.
        const bool contains = path == root || root == "/" || path.startsWith(root + "/");
        if (contains && root.size() > bestLength) {
            best = &volume;
            bestLength = root.size();
        }
    }
    return best;
}

// Climbs parent by parent to the first ancestor that is a directory, so "/home/u/new/sub" with
// only "/home/u" present yields "/home/u"; it stops when QFileInfo::path no longer shortens the
// path and returns that path even if it is not a directory.
QString nearestExistingFolder(QString path) {
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    return path;
}

} // namespace

EnvironmentFormSettings TEnvironmentRules::LoadFormSettings(const IniFile& ini) {
    EnvironmentFormSettings form;
    form.InitTab = ini.ReadInteger(EnvironmentSection, "InitTab", 0);
    // A stored page index outside 0..PageCount-1 falls back to the first page.
    if (form.InitTab < 0 || form.InitTab >= PageCount)
        form.InitTab = 0;
    for (int n = 1; n <= DataPathHistoryCount; ++n) {
        const QString folder =
            toWide(ini.ReadString(EnvironmentSection, dataPathKey(n), AnsiString()));
        // Empty and repeated folders are dropped, keeping slot order, so the history holds at most
        // DataPathHistoryCount distinct folders.
        if (!folder.isEmpty() && !form.DataPathHistory.contains(folder))
            form.DataPathHistory << folder;
    }
    return form;
}

void TEnvironmentRules::SaveFormSettings(const QString& settingsFile,
                                         const EnvironmentFormSettings& form) {
    // Nothing is written unless the settings file already exists, so this never creates it.
    if (!QFileInfo::exists(settingsFile))
        return;
    IniFile ini(settingsFile);
    ini.WriteInteger(EnvironmentSection, "InitTab", form.InitTab);
    // Every slot is deleted first so a shorter history leaves no stale DataPathN keys behind; at
    // most DataPathHistoryCount entries are then written.
    for (int n = 1; n <= DataPathHistoryCount; ++n)
        ini.DeleteKey(EnvironmentSection, dataPathKey(n));
    for (int i = 0; i < std::min<int>(DataPathHistoryCount, form.DataPathHistory.size()); ++i)
        ini.WriteString(EnvironmentSection, dataPathKey(i + 1), toAnsi(form.DataPathHistory[i]));
}

// Moves the folder to the front, removing any earlier copies; the list is not trimmed here, as
// saving caps the count.
void TEnvironmentRules::RememberDataFolder(QStringList& history, const QString& folder) {
    history.removeAll(folder);
    history.prepend(folder);
}

QString TEnvironmentRules::DriveItem(const QString& drive, const QString& label) {
    const QString trimmed = label.trimmed();
    // A drive "/media/usb" with label " DATA " becomes "/media/usb [DATA]"; a blank label shows
    // only the drive.
    return trimmed.isEmpty() ? drive : drive + " [" + trimmed + "]";
}

int TEnvironmentRules::DriveSelection(const QStringList& drives, const QString& phoneBookRoot) {
    if (drives.isEmpty())
        return -1;
    const QString root = withoutTrailingSlash(phoneBookRoot);
    const auto found = std::find_if(drives.begin(), drives.end(), [&](const QString& drive) {
        return withoutTrailingSlash(drive) == root;
    });
    // Matching ignores a trailing slash; with no match the first drive is chosen, and -1 comes
    // back only for an empty list.
    return found == drives.end() ? 0 : static_cast<int>(found - drives.begin());
}

QStringList TEnvironmentRules::DriveLabels(const QStringList& drives,
                                           const std::vector<Volume>& volumes) {
    QStringList labels;
    for (const QString& drive : drives) {
        const auto volume = std::find_if(volumes.begin(), volumes.end(), [&](const Volume& v) {
            return withoutTrailingSlash(v.rootPath) == withoutTrailingSlash(drive);
        });
        // An empty label keeps the lists aligned one label per drive, in the same order, when no
        // volume has that root.
        labels << (volume == volumes.end() ? QString() : volume->label);
    }
    return labels;
}

QStringList TEnvironmentRules::MapSearchKinds(int mapProgram) {
    if (mapProgram == 0)
        return {"緯度・経度を優先", "電話番号を優先"};
    if (mapProgram == 10)
        return {"住所から検索"};
    // Map programs 0 and 10 have their own lists; any other value gets this pair.
    return {"緯度・経度を優先", "住所を優先"};
}

int TEnvironmentRules::ReselectedKind(int previous, int count) {
    // Keeps the previous choice while it still exists in the new list, otherwise the last entry:
    // previous 1 with count 1 gives 0, and count 0 gives -1.
    return previous >= 0 && previous < count ? previous : count - 1;
}

std::optional<int> TEnvironmentRules::HistoryCountText(const AnsiString& text) {
    const AnsiString trimmed = text.trimmed();
    // Blank text, or text with any non-digit such as a sign or an inner space, is not a number.
    if (trimmed.empty() || trimmed != FilterNumberChars(trimmed, NumberChars::Digits))
        return std::nullopt;
    // More than 9 digits is reported as just above the maximum, so it fails the range check
    // instead of overflowing std::stoi; 9 digits always fit an int.
    if (trimmed.size() > 9)
        return HistoryCountMax + 1;
    return std::stoi(trimmed.bytes());
}

int TEnvironmentRules::SteppedHistoryCount(int position, PageKey key) {
    switch (key) {
    case PageKey::PageUp:
        // Page keys move by 10 and clamp to the range, e.g. HistoryCountMax - 3 with PageUp gives
        // HistoryCountMax.
        return std::min(position + 10, HistoryCountMax);
    case PageKey::PageDown:
        return std::max(position - 10, HistoryCountMin);
    case PageKey::Up:
        // Arrow keys step by one without clamping, leaving the range to the up-down's change
        // check.
        return position + 1;
    case PageKey::Down:
        return position - 1;
    }
    return position;
}

TEnvironmentRules::MyNumberStatus TEnvironmentRules::CheckMyNumber(const AnsiString& digits) {
    MyNumberStatus status;
    const std::size_t length = digits.size();
    // 12 digits are checked as an individual number and 13 as a corporate number; empty is valid,
    // and any other length is invalid.
    if (length == 12)
        status.Valid = ValidateIndividualNumber(digits, PersonalNumberKind::IndividualNumber) ==
                       PersonalNumberCheck::Valid;
    else if (length == 13)
        status.Valid = ValidateIndividualNumber(digits, PersonalNumberKind::CorporateNumber) ==
                       PersonalNumberCheck::Valid;
    else
        status.Valid = length == 0;
    // A picture is chosen only for a valid, non-empty number, and the count text stays empty when
    // nothing is typed, e.g. 12 digits give "12桁".
    if (status.Valid && length > 0)
        status.Picture = length == 12 ? MyNumberPicture::Private : MyNumberPicture::Corporate;
    if (length > 0)
        status.CountText = QString::number(length) + "桁";
    return status;
}

QStringList TEnvironmentRules::MyNumberLabels(const AnsiString& label, int& selected) {
    QStringList labels = {"共通マイナンバー", "自分のマイナンバー", "自社法人番号"};
    const QString wide = toWide(label);
    selected = static_cast<int>(labels.indexOf(wide));
    // An unknown non-empty label is appended as a fourth item and selected; an empty unknown label
    // leaves the selection at -1.
    if (selected < 0 && !wide.isEmpty()) {
        labels << wide;
        selected = 3;
    }
    return labels;
}

TEnvironmentRules::FolderCheck
TEnvironmentRules::CheckDataFolder(const QString& folder, const std::vector<Volume>& volumes,
                                   const std::function<bool(const QString&)>& writable) {
    if (folder.isEmpty())
        return FolderCheck::Empty;
    if (!QDir::isAbsolutePath(folder))
        return FolderCheck::Invalid;
    const QString cleaned = QDir::cleanPath(folder);
    // A missing folder is judged by the nearest ancestor that exists, since that is where it would
    // be created.
    const QString existing = nearestExistingFolder(cleaned);
    const Volume* volume = volumeOf(existing, volumes);
    // An ancestor on no known volume passes the drive-kind check.
    if (volume && (volume->kind == VolumeKind::Optical || volume->kind == VolumeKind::Network))
        return FolderCheck::NotFixedDrive;
    if (!writable(existing))
        return FolderCheck::NotWritable;
    // The folder is Usable when it exists and Missing when it still has to be made.
    return QFileInfo(cleaned).isDir() ? FolderCheck::Usable : FolderCheck::Missing;
}

bool TEnvironmentRules::IsWritableFolder(const QString& folder) {
    // Asks for write and search permission for this process, with the path in the file-name
    // encoding.
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

// Cleans the path and ends it in exactly one slash, so folders differing only in redundant
// separators or a trailing slash compare equal.
QString TEnvironmentRules::NormalizedFolder(const QString& folder) {
    return withTrailingSlash(withoutTrailingSlash(QDir::cleanPath(folder)));
}

EnvironmentChanges TEnvironmentRules::Changes(const EnvironmentValues& values,
                                              const ProgramState& state,
                                              const QString& originalDataPath,
                                              const AnsiString& storedMyNumber) {
    // Each flag compares a collected value with the current state, so it is only meaningful before
    // Apply copies the values in.
    EnvironmentChanges changes;
    changes.Areas = values.RegionUse != state.RegionUse;
    // This file system tells letter case apart, so folders compare exactly.
    changes.DataFolder = NormalizedFolder(values.DataFolder) != NormalizedFolder(originalDataPath);
    changes.HistoryCount = values.HistoryCount != state.HistoryCount;
    changes.ListColor = values.ListBackgroundPaint != state.ListBackgroundPaint ||
                        values.ListBackgroundColor != state.ListBackgroundColor;
    // The map search method is saved but not compared.
    changes.Cooperate =
        values.MapProgram != state.MapProgram || values.RouteProgram != state.RouteProgram;
    changes.MyNumber =
        values.MyNumberLabel != state.MyNumberLabel || storedMyNumber != state.CommonMyNumber;
    return changes;
}

void TEnvironmentRules::Apply(const EnvironmentValues& values, const AnsiString& storedMyNumber,
                              ProgramState& state) {
    // Copies every value over the state; the data folder is stored normalized and the
    // scrambled-free stored My Number replaces the common one.
    state.PhoneBookRoot = values.PhoneBookRoot;
    state.RegionUse = values.RegionUse;
    state.setDataFolder(NormalizedFolder(values.DataFolder));
    state.HistoryCount = values.HistoryCount;
    state.ShowSplash = values.ShowSplash;
    state.AutoSaveOnRecordChange = values.AutoSaveOnRecordChange;
    state.AutoSaveOnClose = values.AutoSaveOnClose;
    state.ConfirmBeforeSave = values.ConfirmBeforeSave;
    state.SkipSearchedData = values.SkipSearchedData;
    state.CheckSameNumber = values.CheckSameNumber;
    state.ListBackgroundPaint = values.ListBackgroundPaint;
    state.ListBackgroundColor = values.ListBackgroundColor;
    state.MapProgram = values.MapProgram;
    state.MapSearchKind = values.MapSearchKind;
    state.RouteProgram = values.RouteProgram;
    state.UpdateCheck = values.UpdateCheck;
    state.MyNumberLabel = values.MyNumberLabel;
    state.CommonMyNumber = storedMyNumber;
}

EnvironmentSaveResult TEnvironmentRules::SaveSettings(const QString& settingsFolder,
                                                      const EnvironmentValues& values,
                                                      const AnsiString& storedMyNumber,
                                                      const AnsiString& adrsName) {
    // The settings folder is joined to the file name without a separator, so it is expected to end
    // in one.
    IniFile ini(settingsFolder + SettingsFileName);
    ini.WriteString("BASE", "DVD", toAnsi(values.PhoneBookRoot));
    for (int i = 0; i < RegionCount; ++i)
        ini.WriteBool("BASE", "Use" + std::to_string(i + 1), values.RegionUse[i]);
    ini.WriteString("BASE", "DataPath", toAnsi(NormalizedFolder(values.DataFolder)));
    ini.WriteString("BASE", "AdrsName", adrsName);
    ini.WriteInteger("OPERATION", "HisCount", values.HistoryCount);
    ini.WriteBool("OPERATION", "ViewSplash", values.ShowSplash);
    ini.WriteBool("ADDRESS", "ChangeData", values.AutoSaveOnRecordChange);
    ini.WriteBool("ADDRESS", "FormClose", values.AutoSaveOnClose);
    ini.WriteBool("ADDRESS", "Confirmation", values.ConfirmBeforeSave);
    ini.WriteBool("ADDRESS", "OutOfTarget", values.SkipSearchedData);
    ini.WriteBool("ADDRESS", "SameNum", values.CheckSameNumber);
    ini.WriteBool("VIEW", "BGPaint", values.ListBackgroundPaint);
    // The colour is written as a signed 32-bit integer.
    ini.WriteInteger("VIEW", "BGColor", static_cast<std::int32_t>(values.ListBackgroundColor));
    ini.WriteInteger("COOPERATE", "Map", values.MapProgram);
    ini.WriteInteger("COOPERATE", "MapSearchKind", values.MapSearchKind);
    ini.WriteInteger("COOPERATE", "Root", values.RouteProgram);
    ini.WriteBool("UPDATE", "UpdateCheck", values.UpdateCheck);
    ini.WriteString("MYNUMBER", "MyNumberLabel", values.MyNumberLabel);
    // A failed INI write returns before the My Number file is touched.
    if (!ini.UpdateFile())
        return EnvironmentSaveResult::SettingsNotSaved;

    const QString myNumberFile = settingsFolder + MyNumberFileName;
    // A non-empty number is written scrambled; an empty one removes the file, and the result is
    // Saved whether or not removal succeeds.
    if (!storedMyNumber.empty())
        return WriteMyNumberFile(myNumberFile, storedMyNumber)
                   ? EnvironmentSaveResult::Saved
                   : EnvironmentSaveResult::MyNumberNotSaved;
    QFile::remove(myNumberFile);
    return EnvironmentSaveResult::Saved;
}

bool TEnvironmentRules::WriteMyNumberFile(const QString& fileName, const AnsiString& stored) {
    // The stored digits are passed through ScrambleBytes before being written.
    const AnsiString bytes = ScrambleBytes(stored);
    return writePrivateFile(fileName, bytes.view());
}
