#include "common/app/process_helpers.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>

namespace {

constexpr int CrashExitCode = -1;

// The program as the system would find it: a path as it stands, a bare name on the PATH.
QString locateProgram(const QString& program) {
    if (program.contains(QLatin1Char('/')))
        return program;
    return QStandardPaths::findExecutable(program);
}

// Why the program cannot be run, or 0 when it looks runnable.
int startProblem(const QString& located) {
    const QFileInfo info(located);
    if (located.isEmpty() || !info.exists())
        return ENOENT;
    if (info.isDir() || !info.isExecutable())
        return EACCES;
    return 0;
}

struct RunOutcome {
    bool started = false;
    int exitCode = 0;
};

// Runs a located program. While waiting, the user interface runs on when keepInterfaceAlive,
// so the caller can be re-entered by the user; otherwise it is blocked until the end.
RunOutcome run(const QString& located, const QStringList& arguments, const QString& workFolder,
               bool noWait, bool keepInterfaceAlive) {
    QProcess process;
    process.setProgram(located);
    process.setArguments(arguments);
    process.setWorkingDirectory(workFolder);
    // The program talks to our terminal, if any, as it would on its own; nothing is buffered.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    if (noWait)
        return {process.startDetached(), 0};

    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    process.start();
    if (!process.waitForStarted(-1))
        return {};
    if (keepInterfaceAlive) {
        if (process.state() != QProcess::NotRunning)
            loop.exec();
    } else {
        process.waitForFinished(-1);
    }
    const bool crashed = process.exitStatus() != QProcess::NormalExit;
    return {true, crashed ? CrashExitCode : process.exitCode()};
}

} // namespace

QString resolveWorkingFolder(const QString& requested, const QString& program) {
    QString folder = requested.trimmed();
    if (folder == QLatin1String("@"))
        folder = program.contains(QLatin1Char('/')) ? QFileInfo(program).path() : QString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    return folder;
}

int RunProgramAndWait(const QString& program, const QStringList& arguments,
                      const QString& workFolder, bool noWait) {
    const QString located = locateProgram(program);
    if (const int problem = startProblem(located))
        return problem;
    const RunOutcome outcome =
        run(located, arguments, resolveWorkingFolder(workFolder, program), noWait, true);
    return outcome.started ? outcome.exitCode : ENOEXEC;
}

int ShellOpenAndWait(const QString& file, const QStringList& arguments, const QString& folder,
                     bool noWait) {
    const QFileInfo info(file);
    if (!info.exists())
        return ENOENT;
    if (info.isDir() || !info.isExecutable()) {
        const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
        return opened ? 0 : ENOEXEC;
    }
    const QString located = info.absoluteFilePath();
    QString workFolder = folder.trimmed();
    if (workFolder == QLatin1String("@"))
        workFolder = info.absolutePath();
    const RunOutcome outcome =
        run(located, arguments, resolveWorkingFolder(workFolder, located), noWait, false);
    return outcome.started ? 0 : ENOEXEC;
}
