// Stand-in of the outside map programs that the map links start by command line: e-map Z,
// its-mo Navi, GrandMap and the Super Mapple Digital launcher. One program, built under each
// of their names into a test-only folder. It records every start as one JSON line
// {"name", "arguments", "folder"} appended to the file named by ZELMOT_STANDIN_LOG and answers
// with the exit code the real program would give:
//
//   MappleKick.exe -I      0 (the launcher serves)
//   MappleKick.exe -V      the version itself (an exit status holds 8 bits): the version is
//                          ZELMOT_STANDIN_MAPPLE_VERSION, 1 to 17 (default 2)
//   anything else          0
//
// The route launcher Exp_kick.exe stands for the route program as well: started to search
// ("-d<date> -c<conditions> <home> <destination>") it stays running, with its process number in
// "Exp_kick.pid" of XDG_RUNTIME_DIR, which stands for the route program's window, until "-q"
// takes that file away (or ten minutes have passed, so that no test leaves it behind).

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QThread>

namespace {

constexpr int DefaultMappleVersion = 2;
constexpr int LatestMappleVersion = 17;

void record(const QString& name, const QStringList& arguments) {
    const QString log = qEnvironmentVariable("ZELMOT_STANDIN_LOG");
    if (log.isEmpty())
        return;
    QFile file(log);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QJsonObject start{{"name", name},
                            {"arguments", QJsonArray::fromStringList(arguments)},
                            {"folder", QDir::currentPath()}};
    // One write per start, so starts of several stand-ins never interleave within a line.
    file.write(QJsonDocument(start).toJson(QJsonDocument::Compact) + '\n');
}

QString routeWindowMark() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("Exp_kick.pid"));
}

bool marksThisProcess(const QString& mark) {
    QFile file(mark);
    return file.open(QIODevice::ReadOnly) &&
           file.readAll().trimmed().toLongLong() == QCoreApplication::applicationPid();
}

// The route program's window: open until "-q" or the time limit.
void keepRouteWindowOpen() {
    const QString mark = routeWindowMark();
    QFile file(mark);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(QByteArray::number(QCoreApplication::applicationPid()));
    file.close();
    const QDeadlineTimer limit(10 * 60 * 1000);
    while (marksThisProcess(mark) && !limit.hasExpired())
        QThread::msleep(50);
    if (marksThisProcess(mark))
        QFile::remove(mark);
}

bool isRouteLauncher(const QString& name) {
    return name.compare(QLatin1String("Exp_kick.exe"), Qt::CaseInsensitive) == 0;
}

int mappleVersion() {
    const int version = qEnvironmentVariableIntValue("ZELMOT_STANDIN_MAPPLE_VERSION");
    return version >= 1 && version <= LatestMappleVersion ? version : DefaultMappleVersion;
}

int exitCode(const QString& name, const QStringList& arguments) {
    if (name.compare(QLatin1String("MappleKick.exe"), Qt::CaseInsensitive) != 0 ||
        arguments.size() != 1)
        return 0;
    if (arguments.front() == QLatin1String("-V"))
        return mappleVersion();
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    record(name, arguments);
    if (isRouteLauncher(name) && arguments == QStringList{QStringLiteral("-q")})
        QFile::remove(routeWindowMark());
    else if (isRouteLauncher(name) && arguments.size() == 4 &&
             arguments.front().startsWith(QLatin1String("-d")))
        keepRouteWindowOpen();
    return exitCode(name, arguments);
}
