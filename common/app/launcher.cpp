#include "common/app/launcher.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QProcess>
#include <utility>

namespace {

class SystemLauncher : public Launcher {
public:
    LaunchOutcome startProgram(const LaunchRequest& request) override {
        QProcess process;
        process.setProgram(request.program);
        process.setArguments(request.arguments);
        process.setWorkingDirectory(request.workFolder);
        // The program talks to our terminal, if any, as it would on its own; nothing is
        // buffered.
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.setInputChannelMode(QProcess::ForwardedInputChannel);
        if (request.wait == LaunchWait::None)
            return {process.startDetached(), 0};

        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        process.start();
        if (!process.waitForStarted(-1))
            return {};
        if (request.wait == LaunchWait::KeepingInterface) {
            if (process.state() != QProcess::NotRunning)
                loop.exec();
        } else {
            process.waitForFinished(-1);
        }
        const bool crashed = process.exitStatus() != QProcess::NormalExit;
        return {true, crashed ? LaunchOutcome::CrashExitCode : process.exitCode()};
    }

    bool openWithDesktop(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

Launcher* installedLauncher = nullptr;

} // namespace

Launcher* setLauncher(Launcher* launcher) {
    return std::exchange(installedLauncher, launcher);
}

Launcher& launcher() {
    static SystemLauncher system;
    return installedLauncher ? *installedLauncher : system;
}
