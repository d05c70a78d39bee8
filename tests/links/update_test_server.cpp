/*
 * Builds a local update server for tests: a temporary root holds the program folder, the settings
 * folder and the served tree, the server starts on a port it picks, and the program's global state
 * is pointed at that host with fixed check and download paths. manifest and fileElement build XML
 * bodies by joining strings, and answer registers a body and status for one request path on the
 * running server. The connection settings carry the shared authority and the timeout, and the
 * guard member receives them for as long as this object lives.
 */
#include "tests/links/update_test_server.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"

#include <QDir>
#include <QTcpServer>

UpdateTestServer::UpdateTestServer(int timeoutMs)
    : connection{{authority().authority}, timeoutMs}, trust_(&connection) {
    // root is the first member, so its temporary directory already exists here; both paths end in
    // a slash and are stored in the program state as they are.
    programFolder = root.path() + "/program/";
    settingsFolder = root.path() + "/settings/";
    QDir().mkpath(programFolder);
    QDir().mkpath(settingsFolder);
    server = std::make_unique<UpdateServer>(root.path() + "/served", authority());
    // start returns the port actually bound, which goes into UpdateHost and stays in port for the
    // tests.
    port = server->start();
    ProgramState& state = programState();
    state.ExeFolder = programFolder;
    state.SettingsFolder = settingsFolder;
    state.UpdateHost = toAnsi("127.0.0.1:" + QString::number(port));
    state.UpdateCheckPath = AnsiString::fromAscii("/check/");
    state.UpdateDownloadPath = AnsiString::fromAscii("/app/");
}

const TestAuthority& UpdateTestServer::authority() {
    // A function-local static, so the authority is made once per process on the first call and
    // shared by every instance.
    static const TestAuthority made = makeTestAuthority();
    return made;
}

QByteArray UpdateTestServer::manifest(int count, const QString& files, const QString& noticeDate) {
    // An empty noticeDate drops the whole info element rather than writing an empty date.
    const QString info =
        noticeDate.isEmpty() ? QString() : "<info><date>" + noticeDate + "</date></info>";
    // dlpath is always "/dl/", and files is inserted verbatim.
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<update><app>Zelmot215</app>" + info +
            "<count>" + QString::number(count) + "</count><dlpath>/dl/</dlpath>" + files +
            "</update>")
        .toUtf8();
}

QString UpdateTestServer::fileElement(const QString& name, qint64 size, const QString& datetime,
                                      const QString& dlfile, const QString& dlparam,
                                      const QString& version, const QString& path, bool restart) {
    // Only size is formatted; every other value goes in as given, with no XML escaping.
    QString element = "<file><name>" + name + "</name><size>" + QString::number(size) +
                      "</size><datetime>" + datetime + "</datetime><dlfile>" + dlfile +
                      "</dlfile><dlparam>" + dlparam + "</dlparam>";
    if (!version.isEmpty())
        element += "<version>" + version + "</version>";
    if (!path.isEmpty())
        element += "<path>" + path + "</path>";
    // A false restart writes no element at all.
    if (restart)
        element += "<restart>1</restart>";
    return element + "</file>";
}

void UpdateTestServer::answer(const QString& path, const QByteArray& body, int status) {
    UpdateServer::Answer reply;
    reply.status = status;
    reply.body = body;
    server->setAnswer(path, reply);
}

// Binds an ephemeral loopback port and returns its number; the listener closes when probe goes out
// of scope, so nothing listens there afterwards. If listen fails, serverPort gives 0.
quint16 UpdateTestServer::closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}
