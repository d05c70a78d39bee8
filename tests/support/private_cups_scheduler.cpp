/*
 * Runs a private cupsd for one test. The scheduler writes the settings for one PDF queue, starts
 * cupsd in the foreground and waits until its socket appears. The queue writes jobs to out/job.pdf
 * below the process's folder. Tests read the scheduler's error log to list job titles and to wait
 * for completed jobs. The destructor terminates cupsd and kills it if it lingers.
 */
#include "tests/support/private_cups_scheduler.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <sys/prctl.h>

namespace {

// A PDF printer's description: it takes PDF documents as they come and lists A4 (its
// default), the Japanese postcard and Letter at 600 dpi. The pass-through filter is what
// makes the scheduler copy a document to the queue's file device.
constexpr const char* QueueDescription = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "ZTEST.PPD"
*Manufacturer: "Zelmot"
*Product: "(Test PDF Queue)"
*ModelName: "Test PDF Queue"
*ShortNickName: "Test PDF Queue"
*NickName: "Test PDF Queue"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "application/pdf 0 gziptoany"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Postcard/Postcard: "<</PageSize[283 420]>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Postcard/Postcard: "<</PageSize[283 420]>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "12 12 583 830"
*ImageableArea Postcard/Postcard: "12 12 271 408"
*ImageableArea Letter/US Letter: "12 12 600 780"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Postcard/Postcard: "283 420"
*PaperDimension Letter/US Letter: "612 792"
*OpenUI *Resolution/Resolution: PickOne
*OrderDependency: 20 AnySetup *Resolution
*DefaultResolution: 600dpi
*Resolution 600dpi/600 dpi: "<</HWResolution[600 600]>>setpagedevice"
*CloseUI: *Resolution
)ppd";

// How long launch waits for the socket to appear before it kills cupsd and fails.
constexpr std::chrono::seconds StartLimit{15};

// True only when the file opened and every byte of the UTF-8 text was written; an existing file is
// truncated.
bool writeText(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text.toUtf8()) == text.toUtf8().size();
}

// The scheduler listens on a socket only, shares and announces nothing, and keeps the log
// lines (with each job's title) that the tests read.
QString schedulerSettings(const QString& socket) {
    return QStringLiteral("LogLevel debug\n"
                          "MaxLogSize 0\n"
                          "Listen %1\n"
                          "Browsing No\n"
                          "BrowseLocalProtocols none\n"
                          "DefaultShared No\n"
                          "WebInterface No\n"
                          "DefaultAuthType None\n"
                          "PreserveJobHistory Yes\n"
                          "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                          "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                          "</Policy>\n")
        .arg(socket);
}

QString schedulerFiles(const QString& folder, const QString& serverRoot) {
    return QStringLiteral("ServerRoot %2\n"
                          "RequestRoot %1/spool\n"
                          "TempDir %1/tmp\n"
                          "CacheDir %1/cache\n"
                          "StateDir %1/state\n"
                          "ServerKeychain %1/state/ssl\n"
                          "ErrorLog %1/log/error_log\n"
                          "AccessLog %1/log/access_log\n"
                          "PageLog %1/log/page_log\n"
                          "Printcap %1/printcap\n"
                          "FileDevice Yes\n")
        .arg(folder, serverRoot);
}

// One default queue named QueueName, idle, that accepts jobs or not according to `state`, and
// sends every job to the same out/job.pdf under the folder.
QString queueSettings(const QString& folder, PrivateCupsScheduler::QueueState state) {
    return QStringLiteral("<DefaultPrinter %1>\n"
                          "Info %1\n"
                          "DeviceURI file://%2/out/job.pdf\n"
                          "State Idle\n"
                          "Accepting %3\n"
                          "Shared No\n"
                          "</DefaultPrinter>\n")
        .arg(QString::fromUtf8(PrivateCupsScheduler::QueueName), folder,
             state == PrivateCupsScheduler::QueueState::Accepting ? QStringLiteral("Yes")
                                                                  : QStringLiteral("No"));
}

// The filters run as the scheduler's own user, who must be able to pass through the test
// folders to read the spooled documents.
void letFiltersPassThrough(const QString& folder) {
    // Walks upward from the folder, adding execute-for-others to each directory, and stops before
    // the root or the temp directory, or when cdUp fails.
    for (QDir dir(folder); dir.path() != QDir::rootPath() && dir.path() != QDir::tempPath();) {
        QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ExeOther);
        if (!dir.cdUp())
            break;
    }
}

} // namespace

std::unique_ptr<PrivateCupsScheduler> PrivateCupsScheduler::start(QString& why, QueueState state) {
    // The test process must name its own scheduler: the server as an absolute socket path, and a
    // non-empty server root.
    const QString socket = qEnvironmentVariable("CUPS_SERVER");
    const QString serverRoot = qEnvironmentVariable("CUPS_SERVERROOT");
    if (!socket.startsWith(QLatin1Char('/')) || serverRoot.isEmpty()) {
        why = QStringLiteral("the test process names no scheduler of its own");
        return nullptr;
    }
    // The socket and the server root must sit in the same folder, which becomes the scheduler's
    // working folder, and an existing socket means another scheduler already listens there.
    const QString folder = QFileInfo(serverRoot).path();
    if (QFileInfo(serverRoot).path() != QFileInfo(socket).path() || QFileInfo::exists(socket)) {
        why = QStringLiteral("a scheduler already listens at %1").arg(socket);
        return nullptr;
    }
    // A failed launch drops the scheduler here, and its destructor finds cupsd not running, since
    // launch kills it on the only failure that follows its start.
    std::unique_ptr<PrivateCupsScheduler> scheduler(new PrivateCupsScheduler(folder));
    if (!scheduler->launch(why, state))
        return nullptr;
    return scheduler;
}

bool PrivateCupsScheduler::launch(QString& why, QueueState state) {
    // Only /usr/sbin and /sbin are searched, not PATH.
    const QString program =
        QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/sbin"});
    if (program.isEmpty()) {
        why = QStringLiteral("cupsd is not installed (package cups)");
        return false;
    }
    const QString serverRoot = qEnvironmentVariable("CUPS_SERVERROOT");
    const QString socket = qEnvironmentVariable("CUPS_SERVER");
    // The folder is the process's: a scheduler an earlier test of the process started left its
    // jobs, logs and documents in it. Each scheduler starts without any.
    for (const char* sub : {"spool", "tmp", "cache", "state", "log", "out"}) {
        const QString path = folder_ + QLatin1Char('/') + QLatin1String(sub);
        QDir(path).removeRecursively();
        QDir().mkpath(path);
    }
    QDir().mkpath(serverRoot + "/ppd");
    const QString queue = QString::fromUtf8(QueueName);
    if (!writeText(serverRoot + "/cupsd.conf", schedulerSettings(socket)) ||
        !writeText(serverRoot + "/cups-files.conf", schedulerFiles(folder_, serverRoot)) ||
        !writeText(serverRoot + "/printers.conf", queueSettings(folder_, state)) ||
        !writeText(serverRoot + "/ppd/" + queue + ".ppd", QString::fromLatin1(QueueDescription))) {
        why = QStringLiteral("cannot write the scheduler's settings below %1").arg(folder_);
        return false;
    }
    letFiltersPassThrough(folder_);

    cupsd_.setProgram(program);
    // -f keeps cupsd in the foreground as this QProcess, so the destructor can stop it; -c and -s
    // name the two files just written.
    cupsd_.setArguments(
        {"-f", "-c", serverRoot + "/cupsd.conf", "-s", serverRoot + "/cups-files.conf"});
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    // A test process that dies takes its scheduler with it.
    cupsd_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    cupsd_.start();
    QElapsedTimer waited;
    waited.start();
    // The socket file appearing counts as readiness; the loop polls every 20 ms and gives up when
    // cupsd exits or StartLimit passes.
    while (!QFileInfo::exists(socket)) {
        if (cupsd_.state() == QProcess::NotRunning ||
            waited.hasExpired(std::chrono::milliseconds(StartLimit).count())) {
            cupsd_.kill();
            // Reaped before its output is read, so readAll gets everything cupsd wrote; the
            // message adds the last 600 characters of the error log.
            cupsd_.waitForFinished();
            why = QStringLiteral("cupsd did not start: %1 %2")
                      .arg(QString::fromLocal8Bit(cupsd_.readAll()).trimmed(),
                           logText().right(600).trimmed());
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

PrivateCupsScheduler::~PrivateCupsScheduler() {
    if (cupsd_.state() == QProcess::NotRunning)
        return;
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(10000)) {
        cupsd_.kill();
        cupsd_.waitForFinished();
    }
}

QString PrivateCupsScheduler::logText() const {
    QFile log(folder_ + "/log/error_log");
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll());
}

QStringList PrivateCupsScheduler::receivedJobs() const {
    // Matches the debug lines giving each job's argv[3], its title: '[Job 7] argv[3]="Report"'
    // becomes "7: Report", and every matching line adds an entry.
    static const QRegularExpression titleLine(
        QStringLiteral(R"re(\[Job (\d+)\] argv\[3\]="([^"]*)")re"));
    QStringList jobs;
    for (auto match = titleLine.globalMatch(logText()); match.hasNext();) {
        const QRegularExpressionMatch line = match.next();
        jobs << line.captured(1) + QStringLiteral(": ") + line.captured(2);
    }
    return jobs;
}

std::optional<QString>
PrivateCupsScheduler::waitForCompletedJobs(int count, std::chrono::milliseconds limit) const {
    QElapsedTimer waited;
    waited.start();
    // Completions are counted across the whole log, so `count` is a total since start; events are
    // processed between rereads so the test's Qt work continues.
    while (logText().count(QStringLiteral("] Job completed.")) < count) {
        if (waited.hasExpired(limit.count()))
            return std::nullopt;
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
    const QString document = folder_ + "/out/job.pdf";
    // Even with enough completions, a missing output file is a failure, and the one path is
    // returned whichever job wrote it last.
    if (!QFileInfo::exists(document))
        return std::nullopt;
    return document;
}
