#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// The one place where the program starts other programs and hands documents and URLs to the
// desktop. Tests replace it (setLauncher, see common/app/seam_guard.h), so no test ever starts
// a real program.

// How the caller waits for a started program.
enum class LaunchWait {
    None,             // detached: the answer comes once it has started
    KeepingInterface, // the user interface runs on meanwhile, so the caller can be re-entered
    Blocking,         // nothing of the program runs until it ends
};

struct LaunchRequest {
    QString program; // a path as the system finds it
    QStringList arguments;
    QString workFolder; // empty: the program inherits ours
    LaunchWait wait = LaunchWait::None;
};

struct LaunchOutcome {
    bool started = false;
    int exitCode = 0; // of a waited-for program; CrashExitCode when it crashed
    static constexpr int CrashExitCode = -1;
};

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts a program from its path and argument list, never through a shell.
    virtual LaunchOutcome startProgram(const LaunchRequest& request) = 0;
    // Hands a document (file URL) or a web or mail address to the desktop. True when the
    // desktop took it; false when no handler is there or the handler failed.
    virtual bool openWithDesktop(const QUrl& url) = 0;
};

// Installs a launcher (nullptr restores the system one). Returns the previous one.
Launcher* setLauncher(Launcher* launcher);

// The launcher in place: the installed one, else the system's.
Launcher& launcher();
