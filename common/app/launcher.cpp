#include "common/app/launcher.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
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

    // The desktop's opener tells by its exit status whether a handler took the address; one
    // that is still running after a while has handed it to a program that runs on (where the
    // opener waits for the browser itself), which counts as opened. Without the opener, Qt's
    // own search for a browser decides.
    bool openWithDesktop(const QUrl& url) override {
        const QString opener = QStandardPaths::findExecutable(QString::fromLatin1(DesktopOpener));
        if (opener.isEmpty())
            return QDesktopServices::openUrl(url);
        auto* process = new QProcess;
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(opener, {QString::fromUtf8(url.toEncoded())});
        if (!process->waitForStarted(-1)) {
            delete process;
            return false;
        }
        QEventLoop loop;
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
        bound.start(OpenerAnswerMs);
        if (process->state() != QProcess::NotRunning)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (process->state() != QProcess::NotRunning) {
            QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
            return true;
        }
        const bool opened =
            process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return opened;
    }

private:
    static constexpr const char* DesktopOpener = "xdg-open";
    static constexpr int OpenerAnswerMs = 5000;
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
