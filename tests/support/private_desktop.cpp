/*
 * Starts an Xvfb server and then openbox on it, each as a child process tied to the test process,
 * and reports through `why` which program is missing or did not come up. The server must come
 * first, since the window manager needs the display number the server writes once ready; a failed
 * window manager also stops the server. A function-local state records for the tests whether a
 * private desktop runs, and why not.
 */
#include "tests/support/private_desktop.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <chrono>
#include <csignal>
#include <functional>
#include <sys/prctl.h>

namespace {

// How long each program may take to show it is ready, in the polling loop of waitForOutput.
constexpr std::chrono::seconds DesktopStartLimit{15};
// Openbox echoes this from its start-up command; its standard output containing it means the
// screen is managed.
constexpr const char* WindowManagerReady = "window manager ready";

struct DesktopState {
    bool running = false;
    QString missingReason = QStringLiteral("the test process did not try to start a desktop");
};

DesktopState& desktopState() {
    static DesktopState state;
    return state;
}

// A process that dies takes its server and window manager with it.
void startTiedToTestProcess(QProcess& process, const QString& program, const QStringList& args) {
    process.setProgram(program);
    process.setArguments(args);
    // Runs in the child before exec: the kernel sends it SIGTERM when the thread that started it
    // ends, so a crashed test leaves no server behind.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start();
}

// Reads the process's output until `done` accepts it, it ends, or the limit passes.
bool waitForOutput(QProcess& process, const std::function<bool(const QByteArray&)>& done) {
    QElapsedTimer waited;
    waited.start();
    QByteArray output;
    // Polls in steps of up to 100 ms; `done` sees all output gathered so far, so a marker split
    // across two reads is still found.
    while (!waited.hasExpired(std::chrono::milliseconds(DesktopStartLimit).count())) {
        // A program that ends before `done` accepts its output has failed to start.
        if (process.state() == QProcess::NotRunning)
            return false;
        process.waitForReadyRead(100);
        output += process.readAllStandardOutput();
        if (done(output))
            return true;
    }
    return false;
}

// The program's path, or empty with `why` naming the package that brings it.
QString installedProgram(const char* name, const char* package, QString& why) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (program.isEmpty())
        why = QStringLiteral("%1 is not installed (package %2)")
                  .arg(QLatin1String(name), QLatin1String(package));
    return program;
}

void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    // SIGTERM first; only if the process is still there after 5 s is it killed.
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}

} // namespace

std::unique_ptr<PrivateDesktop> PrivateDesktop::start(QString& why) {
    // The constructor is private, so make_unique cannot be used; returning nullptr destroys the
    // object, and its destructor stops whatever did start.
    std::unique_ptr<PrivateDesktop> desktop(new PrivateDesktop);
    if (!desktop->launchServer(why) || !desktop->launchWindowManager(why))
        return nullptr;
    return desktop;
}

bool PrivateDesktop::launchServer(QString& why) {
    const QString program = installedProgram("Xvfb", "xvfb", why);
    if (program.isEmpty())
        return false;
    // The server picks a free display itself and writes its number once it takes connections.
    startTiedToTestProcess(server_, program,
                           {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    // Only a whole line is taken, so a partly written number is never used: "99\n" gives ":99".
    const bool ready = waitForOutput(server_, [this](const QByteArray& output) {
        if (!output.endsWith('\n'))
            return false;
        display_ = QLatin1Char(':') + QString::fromLatin1(output.trimmed());
        return true;
    });
    if (!ready) {
        // The error output is read before stop, while the process still holds it.
        why = QStringLiteral("Xvfb did not start: %1")
                  .arg(QString::fromLocal8Bit(server_.readAllStandardError()).trimmed());
        stop(server_);
    }
    return ready;
}

bool PrivateDesktop::launchWindowManager(QString& why) {
    const QString program = installedProgram("openbox", "openbox", why);
    // wmctrl is checked here because setMaximisedByWindowManager needs it; `why` names whichever
    // program is missing.
    if (program.isEmpty() || installedProgram("wmctrl", "wmctrl", why).isEmpty())
        return false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    // The window manager looks as the machine's users see it, whatever folders the test gave
    // the program's own settings.
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), QStringLiteral("/etc/xdg"));
    windowManager_.setProcessEnvironment(environment);
    // It runs the start-up command once it manages the screen.
    startTiedToTestProcess(windowManager_, program,
                           {"--sm-disable", "--startup",
                            QStringLiteral("echo %1").arg(QLatin1String(WindowManagerReady))});
    if (!waitForOutput(windowManager_, [](const QByteArray& output) {
            return output.contains(WindowManagerReady);
        })) {
        why = QStringLiteral("openbox did not start: %1")
                  .arg(QString::fromLocal8Bit(windowManager_.readAllStandardError()).trimmed());
        stop(windowManager_);
        // The server is stopped too, after its client.
        stop(server_);
        return false;
    }
    return true;
}

// The window manager goes before the server it is a client of.
PrivateDesktop::~PrivateDesktop() {
    stop(windowManager_);
    stop(server_);
}

bool setMaximisedByWindowManager(WId window, bool maximised) {
    const QString change = maximised ? QStringLiteral("add") : QStringLiteral("remove");
    // The id is written in hex, e.g. 4194311 as "0x400007"; true only on exit status 0, as execute
    // gives -2 when wmctrl cannot start and -1 when it crashes.
    return QProcess::execute(QStringLiteral("wmctrl"),
                             {"-i", "-r", QStringLiteral("0x%1").arg(window, 0, 16), "-b",
                              change + QStringLiteral(",maximized_vert,maximized_horz")}) == 0;
}

void markPrivateDesktop(bool running, const QString& missingReason) {
    desktopState() = {running, missingReason};
}

bool onPrivateDesktop() {
    return desktopState().running;
}

const QString& privateDesktopMissingReason() {
    return desktopState().missingReason;
}
