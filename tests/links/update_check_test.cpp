/*
 * Runs the update engine (TUpdateDialog) and the manual check flow (RunManualUpdateCheck) end to
 * end against a local UpdateTestServer, which serves a manifest, downloadable files and the
 * updater program. The fixture lays out old program files plus a versions.ini, and each test
 * replaces the server's answers before building a fresh engine. Most tests drive the sequence
 * CheckUpdate, FindUpdates, DownloadUpdates, RunUpdater, either directly or through
 * RunManualUpdateCheck. They then inspect the files under the program and update folders. Message
 * boxes and program launches go through scripted seams, so each test states the dialog texts,
 * answers and process starts it expects.
 */
#include "links/update/update_dialog.h"
#include "links/update/update_sequence.h"

#include "base/cp932_codec.h"
#include "common/app/launcher.h"
#include "common/app/program_state.h"
#include "tests/links/update_test_server.h"
#include "tests/support/scripted_seams.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QWidget>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Returns a marker instead of empty bytes when the file cannot be opened, so a missing file never
// compares equal to an expected empty content.
QByteArray readWholeFile(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE ends only this helper on failure; the calling test carries on, already marked
// failed.
void writeFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The updater executable comes from a fixed test directory and is what the server hands out under
// /app/.
QByteArray updaterProgram() {
    return readWholeFile(QStringLiteral(ZELMOT_OUTSIDE_TEST_DIR "/Vantorel.exe"));
}

// Their sizes, 18 and 11 bytes, are the sizes the manifest lists and that reappear in
// updateinfo.dat.
const QByteArray NewAlpha = "alpha, version two";
const QByteArray NewBeta = "beta, later";
// A time later than any file written during the test, so a manifest entry with it is always newer
// by date.
const QString Later = "2030/01/02 03:04:05";

// Public, so the table of answers below can change the served files.
class UpdateCheck : public testing::Test {
public:
    void SetUp() override {
        writeFile(server.programFolder + "Alpha.dat", "alpha, version one");
        writeFile(server.programFolder + "Beta.dat", "beta, first");
        writeFile(server.programFolder + "versions.ini", "[VERSION]\r\nAlpha.dat=1.2.0.0\r\n");
    }

    // Alpha is newer by its version, Beta by its date.
    QString twoFiles(qint64 alphaSize, const QString& alphaName = "Alpha.dat") const {
        // alphaSize and alphaName let a case list a size that differs from the served body, or a
        // name the parser must refuse, while Beta stays valid.
        return UpdateTestServer::fileElement(alphaName, alphaSize, "2000/01/01 00:00:00",
                                             "alpha.new", "alpha", "1.10") +
               UpdateTestServer::fileElement("Beta.dat", NewBeta.size(), Later, "beta.new", "beta");
    }

    // Serves a manifest of two entries together with both bodies and the updater, so that a full
    // update can succeed unless a case overrides one answer.
    void serveTwoFiles() {
        server.answer("/check/zelmot215/",
                      UpdateTestServer::manifest(2, twoFiles(NewAlpha.size())));
        server.answer("/dl/alpha/", NewAlpha);
        server.answer("/dl/beta/", NewBeta);
        server.answer("/app/", updaterProgram());
    }

    // Downloads, updateinfo.dat, upderr.dat and runapp.log all land here, below the settings
    // folder rather than the program folder.
    QString updateFolder() const { return server.settingsFolder + "update/"; }

    // Both originals must be untouched and no updateinfo.dat may exist, which would otherwise hand
    // the updater a list of files to install.
    void expectNothingInstalled() {
        EXPECT_EQ(readWholeFile(server.programFolder + "Alpha.dat"), "alpha, version one");
        EXPECT_EQ(readWholeFile(server.programFolder + "Beta.dat"), "beta, first");
        EXPECT_FALSE(QFileInfo::exists(updateFolder() + "updateinfo.dat"));
    }

    UpdateTestServer server;
};

// Calls the engine's steps one by one in the order the update needs: connect, check, find,
// download, then run the updater.
TEST_F(UpdateCheck, AnUpdateIsDownloadedAndTheUpdaterReplacesTheFiles) {
    serveTwoFiles();
    TUpdateDialog engine;
    ASSERT_TRUE(engine.CanConnect());
    ASSERT_TRUE(engine.CheckUpdate()) << engine.ErrorCode;
    EXPECT_EQ(engine.ErrorCode, 0);
    ASSERT_TRUE(engine.FindUpdates());
    // Neither entry passes the restart flag to fileElement, so no restart is needed.
    EXPECT_FALSE(engine.NeedsRestart);
    ASSERT_TRUE(engine.DownloadUpdates()) << engine.ErrorCode;
    EXPECT_EQ(readWholeFile(updateFolder() + "alpha.new"), NewAlpha);
    EXPECT_EQ(readWholeFile(updateFolder() + "beta.new"), NewBeta);
    EXPECT_TRUE(QFileInfo(updateFolder() + "Vantorel.exe").isExecutable());

    // The Exe line names the running test binary as if it lived in the program folder.
    const QString program =
        server.programFolder + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QByteArray golden = "[APP]\r\n"
                              "Name=Moxtiel2017 Ver.21.5\r\n"
                              "Exe=" +
                              program.toUtf8() +
                              "\r\n"
                              "Ident=zelmot215\r\n"
                              "Run=0\r\n"
                              "[FILE1]\r\n"
                              "Name=Alpha.dat\r\n"
                              "Size=18\r\n"
                              "DateTime=2000/01/01 00:00:00\r\n"
                              "DLFile=alpha.new\r\n"
                              "Path=\r\n"
                              "Version=1.10.0.0\r\n"
                              "[FILE2]\r\n"
                              "Name=Beta.dat\r\n"
                              "Size=11\r\n"
                              "DateTime=2030/01/02 03:04:05\r\n"
                              "DLFile=beta.new\r\n"
                              "Path=\r\n"
                              "Version=\r\n";
    EXPECT_EQ(readWholeFile(updateFolder() + "updateinfo.dat"), golden);

    // For this scope the launcher seam is set to null, and the checks that follow expect the files
    // to be replaced by the real updater.
    const SeamGuard<setLauncher> realPrograms(nullptr);
    EXPECT_EQ(engine.RunUpdater(), 0);
    EXPECT_EQ(readWholeFile(server.programFolder + "Alpha.dat"), NewAlpha);
    EXPECT_EQ(readWholeFile(server.programFolder + "Beta.dat"), NewBeta);
    // runapp.log is written when the updater cannot be started, so its absence shows the start
    // succeeded.
    EXPECT_FALSE(QFileInfo::exists(updateFolder() + "runapp.log"));

    // The installed files carry what the check compares: nothing is offered again.
    TUpdateDialog again;
    // Alpha now needs 1.10 to beat its recorded version and Beta needs Later to beat its file
    // time; neither does, so FindUpdates returns false.
    ASSERT_TRUE(again.CheckUpdate());
    EXPECT_FALSE(again.FindUpdates());
}

// A file listed with a path is installed below the program folder where the check looks for
// it, never at the top under its name, and is current for the next check.
TEST_F(UpdateCheck, AFileWithAPathIsInstalledWhereTheCheckLooks) {
    // Each case sets the manifest path with backslashes and gives the slash path where the file
    // must land; one case names a folder that does not exist yet.
    const struct {
        QString path;
        QString relative;
        QString version;
    } cases[] = {
        {"sub\\", "sub/alpha.bin", ""},
        {"sub\\", "sub/alpha.bin", "2.0"},
        {"new\\deeper\\", "new/deeper/alpha.bin", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative.toStdString() + " " + c.version.toStdString());
        // Clears the program folder before each case, so a file installed by an earlier case
        // cannot make the check think the file is current.
        QDir(server.programFolder).removeRecursively();
        QDir().mkpath(server.programFolder + "sub");
        writeFile(server.programFolder + "sub/alpha.bin", "old");
        // A file with the same name at the top level must stay untouched, which proves the path
        // was used.
        writeFile(server.programFolder + "alpha.bin", "another file of that name");
        writeFile(server.programFolder + "versions.ini", "[VERSION]\r\nsub/alpha.bin=1.0.0.0\r\n");
        server.answer("/check/zelmot215/",
                      UpdateTestServer::manifest(1, UpdateTestServer::fileElement(
                                                        "alpha.bin", NewAlpha.size(), Later,
                                                        "alpha.new", "alpha", c.version, c.path)));
        server.answer("/dl/alpha/", NewAlpha);
        server.answer("/app/", updaterProgram());
        QWidget window;
        ScriptedMessageBoxes boxes;
        boxes.expect(QString(), MessageBoxResult::Yes);
        const SeamGuard<setLauncher> realPrograms(nullptr);
        TUpdateDialog engine;
        EXPECT_FALSE(RunManualUpdateCheck(engine, &window)); // no restart asked
        EXPECT_EQ(readWholeFile(server.programFolder + c.relative), NewAlpha);
        EXPECT_EQ(readWholeFile(server.programFolder + "alpha.bin"), "another file of that name");

        boxes.expect("最新のプログラムを使用しています  ");
        TUpdateDialog again;
        EXPECT_FALSE(RunManualUpdateCheck(again, &window));
        // Two boxes in all: the confirmation from the first run and the message from the second.
        EXPECT_EQ(boxes.requests().size(), 2u);
    }
}

// Each answer that must not be trusted stops the update before anything is installed or run.
TEST_F(UpdateCheck, AnUntrustworthyAnswerInstallsAndRunsNothing) {
    // checkFails marks answers whose manifest is refused during the check itself, before any
    // download; the remaining cases fail only while downloading.
    const struct {
        const char* what;
        std::function<void(UpdateCheck&)> serve;
        bool checkFails;
        int code;
    } cases[] = {
        {"file shorter than listed",
         [](UpdateCheck& t) {
             // The listed size is one byte more than the served body, so the downloaded body comes
             // up short.
             t.server.answer("/check/zelmot215/",
                             UpdateTestServer::manifest(2, t.twoFiles(NewAlpha.size() + 1)));
         },
         false, UpdateCode::SizeDiffers},
        {"file longer than listed",
         [](UpdateCheck& t) {
             t.server.answer("/check/zelmot215/",
                             UpdateTestServer::manifest(2, t.twoFiles(NewAlpha.size() - 1)));
         },
         false, UpdateCode::SizeDiffers},
        {"name leaving the program folder",
         [](UpdateCheck& t) {
             // twoFiles keeps Beta valid, so the whole manifest is refused only because of Alpha's
             // name.
             t.server.answer("/check/zelmot215/",
                             UpdateTestServer::manifest(2, t.twoFiles(NewAlpha.size(), "../x")));
         },
         true, UpdateCode::NameNotPlain},
        {"size above the download limit",
         [](UpdateCheck& t) {
             // 2'147'483'647 is above the manifest parser's size limit, so the check refuses it
             // before anything is fetched.
             t.server.answer("/check/zelmot215/",
                             UpdateTestServer::manifest(2, t.twoFiles(2'147'483'647)));
         },
         true, UpdateCode::SizeAboveLimit},
        {"file not found", [](UpdateCheck& t) { t.server.answer("/dl/beta/", "gone", 404); }, false,
         UpdateCode::StatusNotOk},
        {"updater not found", [](UpdateCheck& t) { t.server.answer("/app/", "gone", 404); }, false,
         UpdateCode::StatusNotOk},
        {"body cut off",
         [](UpdateCheck& t) {
             // The body is cut off after 4 bytes, which the engine reports as a failed connection
             // and not as a size difference.
             UpdateServer::Answer cut;
             cut.body = NewBeta;
             cut.cutOffAfter = 4;
             t.server.server->setAnswer("/dl/beta/", cut);
         },
         false, UpdateCode::ConnectionFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Re-runs SetUp and clears the update folder, so each case starts from the original files
        // and leaves no earlier download behind.
        SetUp();
        QDir(updateFolder()).removeRecursively();
        // The two-file answers are set first and the case then overrides a single one of them.
        serveTwoFiles();
        c.serve(*this);
        QWidget window;
        ScriptedMessageBoxes boxes;
        TUpdateDialog engine;
        if (c.checkFails) {
            // The server keeps counting across cases, so this takes a baseline; an unchanged total
            // afterwards shows no download was requested.
            const int downloads = server.server->requestCount("/dl/alpha/") +
                                  server.server->requestCount("/dl/beta/") +
                                  server.server->requestCount("/app/");
            boxes.expect(QString());
            EXPECT_FALSE(RunManualUpdateCheck(engine, &window));
            // The refused check shows its code in parentheses in the first box.
            EXPECT_THAT(boxes.requests().front().text.toStdString(),
                        testing::HasSubstr("(" + std::to_string(c.code) + ")"));
            EXPECT_EQ(server.server->requestCount("/dl/alpha/") +
                          server.server->requestCount("/dl/beta/") +
                          server.server->requestCount("/app/"),
                      downloads); // nothing fetched
        } else {
            // The user confirms the update, and then the download failure message must follow.
            boxes.expect(QString(), MessageBoxResult::Yes)
                .expect("アップデートファイルがダウンロードできませんでした  \r\n接続先が混み合っ"
                        "ている可能性があります  \r\n\r\nしばらくしてからお試しいただくか  \r\n"
                        "KelvaraのWebサイトから直接ダウンロードしてください  ");
            EXPECT_FALSE(RunManualUpdateCheck(engine, &window));
        }
        EXPECT_EQ(engine.ErrorCode, c.code);
        expectNothingInstalled();
        // Codes classed as safety checks must also log a header to upderr.dat: a dashed line, the
        // code, another dashed line and a blank line.
        if (UpdateCode::isSafetyCheck(c.code)) {
            EXPECT_TRUE(readWholeFile(updateFolder() + "upderr.dat")
                            .startsWith("----------\r\n" + QByteArray::number(c.code) +
                                        "\r\n----------\r\n\r\n"));
        }
    }
}

TEST_F(UpdateCheck, AServerTheProgramDoesNotTrustFailsTheCheck) {
    serveTwoFiles();
    // The stranger serves the same folder under a test authority made for it alone. The handshake
    // fails, so its count for the check path stays zero.
    UpdateServer stranger(server.root.path() + "/served", makeTestAuthority());
    const quint16 port = stranger.start();
    // UpdateHost is stored through toAnsi, the code-page conversion.
    programState().UpdateHost = toAnsi("127.0.0.1:" + QString::number(port));
    TUpdateDialog engine;
    EXPECT_FALSE(engine.CheckUpdate());
    EXPECT_EQ(engine.ErrorCode, QNetworkReply::SslHandshakeFailedError);
    EXPECT_EQ(engine.MessageText, "接続できませんでした  ");
    EXPECT_EQ(stranger.requestCount("/check/zelmot215/"), 0);
}

TEST_F(UpdateCheck, ConnectionFailuresGiveTheirCodes) {
    // The check answer is delayed 10000 ms while the client gives up after 1000 ms, so the case
    // that points at the real server times out.
    UpdateServer::Answer silent;
    silent.delayMs = 10000;
    server.server->setAnswer("/check/zelmot215/", silent);
    server.connection.timeoutMs = 1000;
    const struct {
        QString host;
        int code;
    } cases[] = {
        {"127.0.0.1:" + QString::number(UpdateTestServer::closedPort()),
         UpdateCode::ConnectionFailed},
        {"no-such-host.invalid", UpdateCode::HostNotFound},
        {"127.0.0.1:" + QString::number(server.port), UpdateCode::TimedOut},
    };
    for (const auto& c : cases) {
        programState().UpdateHost = toAnsi(c.host);
        TUpdateDialog engine;
        EXPECT_FALSE(engine.CheckUpdate()) << c.host.toStdString();
        EXPECT_EQ(engine.ErrorCode, c.code) << c.host.toStdString();
        EXPECT_EQ(engine.MessageText, "接続できませんでした  ");
    }
}

// A manifest without an XML declaration is refused. CheckUpdate still succeeds, but with
// NothingToUpdate, and upderr.dat logs the code followed by the raw body.
TEST_F(UpdateCheck, ARejectedManifestIsLoggedAndCountsAsNothingToUpdate) {
    const QByteArray noDeclaration = "<update><app>Zelmot215</app></update>";
    server.answer("/check/zelmot215/", noDeclaration);
    TUpdateDialog engine;
    ASSERT_TRUE(engine.CheckUpdate());
    EXPECT_EQ(engine.ErrorCode, UpdateCode::NothingToUpdate);
    EXPECT_FALSE(engine.FindUpdates());
    EXPECT_EQ(readWholeFile(updateFolder() + "upderr.dat"),
              "----------\r\n2000\r\n----------\r\n\r\n" + noDeclaration);

    // An empty body is also reported as nothing to update and is not treated as a connection
    // error.
    server.answer("/check/zelmot215/", {});
    ASSERT_TRUE(engine.CheckUpdate());
    EXPECT_EQ(engine.ErrorCode, UpdateCode::NothingToUpdate);
}

TEST_F(UpdateCheck, AManualCheckThatFailedIsNeverReportedAsUpToDate) {
    // A 404 answer makes the first run show the error box with its code, never the up-to-date
    // message.
    server.answer("/check/zelmot215/", "missing", 404);
    QWidget window;
    ScriptedMessageBoxes boxes;
    boxes.expect("アップデートの確認がおこなえません  \r\n\r\n接続できませんでした  (3001)  "
                 "\r\n\r\n次の内容を確認をしてみてください  \r\n・インターネットに接続できる状態か"
                 "  \r\n・セキュリティソフトなどで接続の制限をかけていないか  ");
    TUpdateDialog engine;
    EXPECT_FALSE(RunManualUpdateCheck(engine, &window));

    // The same engine, reused after the failure, does reach the up-to-date message once the server
    // answers.
    server.answer("/check/zelmot215/", {});
    boxes.expect("最新のプログラムを使用しています  ");
    EXPECT_FALSE(RunManualUpdateCheck(engine, &window));
}

TEST_F(UpdateCheck, MissingLocalFilesAreNeededWhenTheManifestGivesAVersionOrADate) {
    const struct {
        QString version;
        QString datetime;
        bool needed;
    } cases[] = {
        {"0.0.0.1", "1899/12/30 00:00:00", true},
        {"", "1899/12/30 00:00:01", true},
        {"0.0.0.0", "1899/12/30 00:00:00", false},
        {"", "1899/12/30 00:00:00", false},
    };
    for (const auto& c : cases) {
        server.answer("/check/zelmot215/",
                      UpdateTestServer::manifest(
                          1, UpdateTestServer::fileElement("Gamma.dat", 1, c.datetime, "g", "g",
                                                           c.version, "", true)));
        TUpdateDialog engine;
        ASSERT_TRUE(engine.CheckUpdate());
        EXPECT_EQ(engine.FindUpdates(), c.needed) << c.version.toStdString();
        EXPECT_EQ(engine.NeedsRestart, c.needed);
    }
}

TEST_F(UpdateCheck, PresentFilesAreComparedByVersionThenByTheirTime) {
    const QDateTime written = QFileInfo(server.programFolder + "Beta.dat").lastModified();
    // These times lie 60 s either side of Beta.dat's modification time, written in the manifest's
    // date format.
    const QString before = written.addSecs(-60).toString("yyyy/MM/dd hh:mm:ss");
    const QString after = written.addSecs(60).toString("yyyy/MM/dd hh:mm:ss");
    const struct {
        QString name;
        QString version;
        QString datetime;
        bool needed;
    } cases[] = {
        {"Alpha.dat", "1.2", before, false}, {"Alpha.dat", "1.2.0.1", before, true},
        {"Alpha.dat", "1.1.9", after, true}, {"Beta.dat", "", before, false},
        {"Beta.dat", "", after, true},       {"Beta.dat", "0.0.0.1", before, true},
    };
    for (const auto& c : cases) {
        server.answer("/check/zelmot215/", UpdateTestServer::manifest(
                                               1, UpdateTestServer::fileElement(
                                                      c.name, 1, c.datetime, "n", "n", c.version)));
        TUpdateDialog engine;
        ASSERT_TRUE(engine.CheckUpdate());
        EXPECT_EQ(engine.FindUpdates(), c.needed)
            << c.name.toStdString() << " " << c.version.toStdString() << " "
            << c.datetime.toStdString();
    }
}

TEST_F(UpdateCheck, AFailedUpdaterStartIsLoggedAndReported) {
    serveTwoFiles();
    // Lists only Beta, with the restart flag set, so the confirmation text must carry the restart
    // notice checked below.
    server.answer("/check/zelmot215/",
                  UpdateTestServer::manifest(
                      1, UpdateTestServer::fileElement("Beta.dat", NewBeta.size(), Later,
                                                       "beta.new", "beta", "", "", true)));
    QWidget window;
    ScriptedMessageBoxes boxes;
    ScriptedLauncher programs;
    // The scripted launcher reports that the updater could not be started.
    programs.answerStart({false, 0});
    boxes.expect(QString(), MessageBoxResult::Yes)
        .expect("アップデートプログラムが起動できませんでした  \r\n\r\n再度アップデートの確認を"
                "お試しいただくか  \r\nKelvaraのWebサイトから直接ダウンロードしてください  ");
    TUpdateDialog engine;
    EXPECT_FALSE(RunManualUpdateCheck(engine, &window));
    EXPECT_TRUE(
        boxes.requests().front().text.contains("※自動的にアプリケーションが再起動されます"));
    ASSERT_EQ(programs.started().size(), 1u);
    // The updater is started with "-auto" and without waiting for it to finish.
    EXPECT_EQ(programs.started()[0].arguments, QStringList{"-auto"});
    EXPECT_EQ(programs.started()[0].wait, LaunchWait::None);
    EXPECT_FALSE(readWholeFile(updateFolder() + "runapp.log").isEmpty());
    // The window must be usable again after the failed start.
    EXPECT_TRUE(window.isEnabled());
}

} // namespace
