/*
 * Starts the route program's launcher without waiting. Whether its window is open is decided by
 * reading a process number from a mark file in the runtime folder and probing that process.
 */
#include "links/routes/expert_launcher.h"

#include "common/app/launcher.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <signal.h>

namespace {

// A process number is never longer than this.
constexpr qint64 MarkBytes = 32;

} // namespace

bool StartExpertLauncher(const QString& ProgramFolder, const QStringList& Arguments) {
    LaunchRequest request;
    request.program = ProgramFolder + QLatin1String(ExpertLauncherFile);
    request.arguments = Arguments;
    request.wait = LaunchWait::None;
    return launcher().startProgram(request).started;
}

bool ExpertWindowShown() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return false;
    QFile mark(QDir(folder).filePath(QLatin1String(ExpertWindowMarkFile)));
    if (!mark.open(QIODevice::ReadOnly))
        return false;
    bool number = false;
    const qint64 pid = mark.read(MarkBytes).trimmed().toLongLong(&number);
    // Signal 0 only checks that the process exists and may be signalled. The bounds reject zero,
    // negatives and values above the 32-bit signed maximum before the cast.
    return number && pid > 0 && pid <= 0x7FFFFFFF && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

void CloseExpert(const QString& ProgramFolder) {
    StartExpertLauncher(ProgramFolder, {QStringLiteral("-q")});
}
