#pragma once

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

// What running a self-extracting file left behind.
struct Restore {
    int exitCode = -1;
    QStringList written;
};

// Runs a self-extracting file with the password on standard input into an empty folder, the
// way a script restores it.
inline Restore runProduct(const QString& product, const QByteArray& password,
                          const QString& outFolder) {
    QProcess process;
    process.start(product, {"--password-stdin", "--out", outFolder});
    process.write(password + "\n");
    process.closeWriteChannel();
    Restore restore;
    if (process.waitForFinished(50000) && process.exitStatus() == QProcess::NormalExit)
        restore.exitCode = process.exitCode();
    restore.written = QDir(outFolder).entryList(QDir::Files | QDir::Hidden);
    return restore;
}
