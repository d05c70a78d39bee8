/*
 * Builds a simulated machine for the environment-settings tests. It has three volumes: a fixed
 * root, an optical disc labelled ZELMOT215 and a network share, the last two under the test root.
 * It installs the shipped machine settings and points the program state's settings, data and
 * phone-book folders into that tree.
 */
#include "tests/shell/settings/environment_machine.h"

#include "common/app/program_state.h"
#include "platform/ini_file.h"
#include "tests/support/machine_settings.h"
#include "tests/support/sample_text.h"
#include "tests/support/test_environment.h"

#include <QDir>

// volumes_ can use base in its initialiser because base is declared before it in the class.
EnvironmentMachine::EnvironmentMachine()
    : base(QString::fromStdString(testRootFolder())),
      volumes_({{"/", VolumeKind::Fixed, ""},
                {base + "/disc", VolumeKind::Optical, "ZELMOT215"},
                {base + "/share", VolumeKind::Network, ""}}) {
    installShippedMachineSettings();
    QDir().mkpath(base + "/disc/data");
    QDir().mkpath(base + "/share/data");
    ProgramState& state = programState();
    state.SettingsFolder = base + "/settings/";
    QDir().mkpath(state.SettingsFolder);
    state.setDataFolder(base + "/data/");
    QDir().mkpath(state.DataFolder);
    state.RegionUse.fill(true);
    state.HistoryCount = 10;
    state.MapProgram = 0;
    state.MapSearchKind = 1;
    state.ListBackgroundColor = 0x00FFEEDD;
    state.MyNumberLabel = ansi("共通マイナンバー");
    state.AdrsName = ansi("仕事");
    state.DriveList[0] = base + "/disc";
    state.DriveCount = 1;
    state.PhoneBookRoot = base + "/disc";
    // Writing the address-book name to the program settings file keeps that file in step with the
    // state.
    IniFile(programSettingsFile()).WriteString("BASE", "AdrsName", state.AdrsName);
}
