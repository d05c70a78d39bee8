// The update server stand-in, run by hand: serves a folder over HTTPS on 127.0.0.1 with a test
// authority made up at start, whose certificate it writes beside the folder for whoever wants
// to trust it.
#include "outside/updateserver/update_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("HTTPS stand-in of the update server");
    parser.addHelpOption();
    const QCommandLineOption rootOption("root", "Folder to serve.", "DIR");
    // The default "0" lets the system choose a free port, which is printed once the server is
    // bound.
    const QCommandLineOption portOption("port", "Port on 127.0.0.1 (0: any free one).", "N", "0");
    parser.addOptions({rootOption, portOption});
    parser.process(application);
    QTextStream out(stdout);
    QTextStream errors(stderr);
    // isSet is needed as well because an empty value resolves to the working directory, which
    // always exists.
    const QString root = QDir(parser.value(rootOption)).absolutePath();
    if (!parser.isSet(rootOption) || !QDir(root).exists()) {
        errors << "update-server: --root must name an existing folder\n";
        // Usage errors exit with 2 and runtime failures with 1.
        return 2;
    }
    bool portOk = false;
    // toUInt refuses negatives and non-numbers, and the range check stops 65536 and above, so the
    // quint16 cast below is exact.
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        errors << "update-server: --port must be 0 to 65535\n";
        return 2;
    }
    // A new authority each run, so a client must take the freshly written PEM after every restart.
    const TestAuthority identity = makeTestAuthority();
    // The file sits beside the folder, not in it: root "/srv/upd" gives "/srv/upd.authority.pem",
    // which the server never serves.
    const QString authorityFile = root + QStringLiteral(".authority.pem");
    QFile pem(authorityFile);
    if (!pem.open(QIODevice::WriteOnly) || pem.write(identity.authority.toPem()) < 0) {
        errors << "update-server: cannot write " << authorityFile << '\n';
        return 1;
    }
    pem.close();
    UpdateServer server(root, identity);
    const quint16 bound = server.start(static_cast<quint16>(port));
    if (bound == 0) {
        errors << "update-server: cannot listen\n";
        return 1;
    }
    out << "serving " << root << " on https://127.0.0.1:" << bound << "/\n"
        << "test authority: " << authorityFile << '\n';
    out.flush();
    // The event loop keeps the process alive; the server itself works on its own thread.
    return application.exec();
}
