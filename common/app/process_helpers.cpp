/*
 * Checks and starts outside programs through the replaceable launcher. RunProgramAndWait locates
 * the program by its path or on the PATH and answers an errno value for a missing or unrunnable
 * one. ShellOpenAndWait runs an executable file or hands any other file or folder to the desktop.
 * Both pass the working folder through resolveWorkingFolder and turn noWait into LaunchWait::None.
 */
#include "common/app/process_helpers.h"

#include "common/app/launcher.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>

namespace {

// The program as the system would find it: a path as it stands, a bare name on the PATH.
QString locateProgram(const QString& program) {
    // Any '/' marks a path, relative ones included, so "tools/x" is used as given and never
    // searched on the PATH.
    if (program.contains(QLatin1Char('/')))
        return program;
    return QStandardPaths::findExecutable(program);
}

// Why the program cannot be run, or 0 when it looks runnable.
int startProblem(const QString& located) {
    const QFileInfo info(located);
    // findExecutable answers empty text for a name not on the PATH, which is reported like a
    // missing file.
    if (located.isEmpty() || !info.exists())
        return ENOENT;
    if (info.isDir() || !info.isExecutable())
        return EACCES;
    return 0;
}

// Starts a located program through the launcher.
LaunchOutcome run(const QString& located, const QStringList& arguments, const QString& workFolder,
                  bool noWait, LaunchWait wait) {
    return launcher().startProgram(
        {located, arguments, workFolder, noWait ? LaunchWait::None : wait});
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
    const LaunchOutcome outcome = run(located, arguments, resolveWorkingFolder(workFolder, program),
                                      noWait, LaunchWait::KeepingInterface);
    return outcome.started ? outcome.exitCode : ENOEXEC;
}

int ShellOpenAndWait(const QString& file, const QStringList& arguments, const QString& folder,
                     bool noWait) {
    const QFileInfo info(file);
    if (!info.exists())
        return ENOENT;
    // A folder, or a file without execute permission such as a document, goes to the desktop's
    // handler instead of being run.
    if (info.isDir() || !info.isExecutable()) {
        const bool opened =
            launcher().openWithDesktop(QUrl::fromLocalFile(info.absoluteFilePath()));
        return opened ? 0 : ENOEXEC;
    }
    const QString located = info.absoluteFilePath();
    QString workFolder = folder.trimmed();
    if (workFolder == QLatin1String("@"))
        workFolder = info.absolutePath();
    const LaunchOutcome outcome = run(located, arguments, resolveWorkingFolder(workFolder, located),
                                      noWait, LaunchWait::Blocking);
    // Unlike RunProgramAndWait, the exit code is dropped: any started program answers 0.
    return outcome.started ? 0 : ENOEXEC;
}
