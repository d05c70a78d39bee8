/*
 * Starts the program in a fixed order: private new files, the application object, the
 * administrator-tool and single-instance checks (each ending with exit code 0), style and font,
 * folders, search areas and the optional splash. The main form lives in an inner scope around the
 * event loop, so it and its services are destroyed before the instance lock is released.
 */
#include "shell/startup/program_main.h"

#include "common/app/application.h"
#include "common/app/folder_helpers.h"
#include "common/app/instance_helpers.h"
#include "common/app/program_state.h"
#include "common/app/program_style.h"
#include "common/fonts/face_substitution.h"
#include "phonesearch/dictionaries/name_dic.h"
#include "phonesearch/hdd_install_info.h"
#include "platform/ini_file.h"
#include "platform/instance_lock.h"
#include "shell/settings/settings_loader.h"
#include "shell/startup/main_form.h"
#include "shell/startup/splash_form.h"
#include "shell/startup/startup_checks.h"

#include <QEventLoop>

namespace {

bool readShowSplash(const ProgramState& state) {
    const IniFile ini(state.SettingsFolder + SettingsFileName);
    // A missing file or key shows the splash.
    return ini.ReadBool("OPERATION", "ViewSplash", true);
}

} // namespace

int ProgramMain(int argc, char** argv) {
    KeepNewFilesPrivate();
    TZelmotApplication application(argc, argv);
    if (CheckAdminToolRunning())
        return 0;
    ProgramState& state = programState();
    if (CheckSingleInstance(&state.InstanceMutex, InstanceName, true))
        return 0;
    QApplication::setStyle(new ProgramStyle);
    installProgramUiFont();
    // The hidden main form, through its closed signal, decides when the loop ends; closing the
    // last window does not.
    QApplication::setQuitOnLastWindowClosed(false);
    state.ExeFolder = QCoreApplication::applicationDirPath() + "/";
    state.SettingsFolder = ResolveSettingsFolder(state.ExeFolder);
    DetectSearchAreas(state, ReadHddInstallInfo);
    InstallNameDicPopup();
    state.ShowSplash = readShowSplash(state);
    if (state.ShowSplash) {
        auto* splash = new TSplashForm;
        splash->show();
        splash->repaint();
    }
    int exitCode = 0;
    {
        TMainForm mainForm;
        QObject::connect(&mainForm, &TMainForm::closed, &application,
                         [] { QCoreApplication::exit(0); });
        exitCode = QApplication::exec();
    }
    state.InstanceMutex.reset();
    return exitCode;
}
