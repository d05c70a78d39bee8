#pragma once

#include <QString>
#include <functional>

struct ProgramState;
struct THddInstallInfo;

// The warning when the administrator tool runs.
inline constexpr const char* AdminToolRunningMessage =
    "「管理者モード設定ツール」が動作中です  \r\n"
    "「管理者モード設定ツール」を終了してから実行してください  ";

// True, after its warning, while the administrator tool holds its lock.
bool CheckAdminToolRunning();

// The settings folder ("KRV/Zelmot215/" below the common application-data folder, created when
// missing), with a trailing "/"; the program folder when that cannot be made.
QString ResolveSettingsFolder(const QString& exeFolder);

// Reads the hard-disk installation record.
using HddInstallReader = std::function<int(THddInstallInfo&)>;

// Sets AreaOnHdd and AreaHddFolder from the installation record, taking off the hard disk every
// region whose data folder is missing, and tells the user what could not be used. Returns the
// text shown, empty when nothing was.
QString DetectSearchAreas(ProgramState& state, const HddInstallReader& read);

// The message of DetectSearchAreas for a reader result and the display names of the regions
// whose folder was missing (result 0); empty when nothing is to be said.
QString searchAreaMessage(int result, const QStringList& missingRegions);
