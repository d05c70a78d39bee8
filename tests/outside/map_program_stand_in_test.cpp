/*
 * Checks the programs that imitate the outside map programs by starting them as child processes,
 * with ZELMOT_STANDIN_LOG naming a log file in the home folder. The log is read back one JSON
 * object per line (name, arguments, folder), polling until enough entries appear. Later tests set
 * the launcher seam to nullptr through SeamGuard, so the code under test starts these programs
 * itself, and check that the detection finds the launcher in the program folder and passes on the
 * version it reports. CoreApplicationSuite supplies the event loop that the waits pump.
 */
#include "common/app/launcher.h"
#include "common/app/program_state.h"
#include "common/app/seam_guard.h"
#include "links/maps/command_line_maps.h"
#include "links/maps/map_detection.h"
#include "tests/links/map_fixtures.h"
#include "tests/support/core_application_suite.h"
#include "tests/support/test_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Generous, so a loaded machine running the sanitizer build never fails a start.
constexpr int WaitLimitMs = 30000;

// The test-only folder of the map program stand-ins, beside the program folder.
QString standInFolder() {
    // cleanPath folds the "/.." away, so the text equals the folder that a started program
    // records, which the folder check further down compares directly.
    return QDir::cleanPath(QString::fromStdString(programFolder()) + "/../outside-test");
}

// The same path reaches the started programs through ZELMOT_STANDIN_LOG, set per start by run or
// process-wide with qputenv.
QString logFile() {
    return QDir::home().filePath("standin.log");
}

// The starts recorded so far, waiting until there are at least `count`.
QJsonArray recordedStarts(int count) {
    QElapsedTimer timer;
    timer.start();
    QJsonArray starts;
    while (timer.elapsed() < WaitLimitMs) {
        // The whole log is reread on each pass and the array is cleared first, so no line is
        // counted twice; a line that is not valid JSON still counts, as an empty object.
        starts = {};
        QFile file(logFile());
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : file.readAll().split('\n')) {
                if (!line.isEmpty())
                    starts.append(QJsonDocument::fromJson(line).object());
            }
        }
        if (starts.size() >= count)
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // After WaitLimitMs this returns however many entries it has, so callers assert the size
    // before indexing.
    return starts;
}

int run(const QString& program, const QStringList& arguments, const QString& version = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ZELMOT_STANDIN_LOG", logFile());
    if (!version.isEmpty())
        environment.insert("ZELMOT_STANDIN_MAPPLE_VERSION", version);
    process.setProcessEnvironment(environment);
    // The program is started from the test programs' folder with the log variable set and, only
    // when a version is given, the version variable too.
    process.start(standInFolder() + "/" + program, arguments);
    EXPECT_TRUE(process.waitForFinished(WaitLimitMs)) << program.toStdString();
    return process.exitCode();
}

// The launcher's waits run an event loop.
class MapProgramStandIn : public CoreApplicationSuite {};

} // namespace

TEST_F(MapProgramStandIn, RecordsEachStartAndAnswersAsTheLauncher) {
    // -V answers 2 with no version set, answers a set version of 17, and falls back to 2 for 18;
    // every start, queries included, is logged in order, so entry 4 is the address start.
    EXPECT_EQ(run("MappleKick.exe", {"-I"}), 0);
    EXPECT_EQ(run("MappleKick.exe", {"-V"}), 2);
    EXPECT_EQ(run("MappleKick.exe", {"-V"}, "17"), 17);
    EXPECT_EQ(run("MappleKick.exe", {"-V"}, "18"), 2); // no such version
    EXPECT_EQ(run("MappleKick.exe", {"/ADDRESS=a b"}), 0);
    EXPECT_EQ(run("Emapz.exe", {"-V"}), 0);
    const QJsonArray starts = recordedStarts(6);
    ASSERT_EQ(starts.size(), 6);
    EXPECT_EQ(starts[4]["name"].toString(), "MappleKick.exe");
    EXPECT_EQ(starts[4]["arguments"].toArray(), QJsonArray({"/ADDRESS=a b"}));
    EXPECT_EQ(starts[5]["name"].toString(), "Emapz.exe");
}

TEST_F(MapProgramStandIn, GrandMapStartsInItsFolderWithTheAddressAsOneArgument) {
    // Programs started by the code under test inherit this process's environment, so the log
    // variable has to be set here rather than per start.
    qputenv("ZELMOT_STANDIN_LOG", logFile().toUtf8());
    const SeamGuard<setLauncher> realPrograms(nullptr);
    writeRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\MapNet\\GrandMap",
                     {{"Install Directory", standInFolder()}});
    TMapSearchParams request;
    request.Kind = 1;
    request.Address = "a b -x";
    ASSERT_TRUE(OpenGrandMap(request));
    const QJsonArray starts = recordedStarts(1);
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0]["name"].toString(), "GrandMap.exe");
    // The address, with its spaces and dash, arrives as one argument between "/A" and "2500".
    EXPECT_EQ(starts[0]["arguments"].toArray(), QJsonArray({"/A", "a b -x", "2500"}));
    EXPECT_EQ(starts[0]["folder"].toString(), standInFolder());
}

TEST_F(MapProgramStandIn, TheLauncherInTheProgramFolderIsFound) {
    const SeamGuard<setLauncher> realPrograms(nullptr);
    // A folder holding no launcher gives false; the test programs' folder gives true and version
    // 2, the launcher's answer when no version is set.
    programState().ExeFolder = QDir::homePath() + "/";
    EXPECT_FALSE(FindMapple()); // a user's program folder holds no launcher
    programState().ExeFolder = standInFolder() + "/";
    ASSERT_TRUE(FindMapple());
    EXPECT_EQ(mapProgramsFound().MappleVersion, 2);
}

// The version travels from the launcher to the detection whole, also above what an exit
// status could carry as the version times 100.
TEST_F(MapProgramStandIn, TheLaunchersVersionReachesTheDetection) {
    const SeamGuard<setLauncher> realPrograms(nullptr);
    programState().ExeFolder = standInFolder() + "/";
    for (const int version : {1, 3, 4, 17}) {
        qputenv("ZELMOT_STANDIN_MAPPLE_VERSION", QByteArray::number(version));
        ASSERT_TRUE(FindMapple());
        EXPECT_EQ(mapProgramsFound().MappleVersion, version);
    }
    // Removing the variable lets later starts answer the default version again.
    qunsetenv("ZELMOT_STANDIN_MAPPLE_VERSION");
}
