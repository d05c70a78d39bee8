#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Whether a process of the machine runs the file: as its program, or as the script its
// interpreter reads.
bool aProcessRuns(const QString& fileName) {
    const QByteArray path = QFile::encodeName(fileName);
    for (const QString& process : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
        QFile arguments("/proc/" + process + "/cmdline");
        if (arguments.open(QIODevice::ReadOnly) && arguments.readAll().split('\0').contains(path))
            return true;
    }
    return false;
}

// An update folder holding a copy of the updater, one downloaded file and the instruction
// file, and a program folder holding the file it replaces and a program that leaves a mark
// when it is started.
class Updater : public testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(updateFolder());
        QDir().mkpath(programFolder());
        ASSERT_TRUE(
            QFile::copy(ZELMOT_OUTSIDE_TEST_DIR "/Vantorel.exe", updateFolder() + "Vantorel.exe"));
        writeFile(updateFolder() + "main.new", "new!");
        writeFile(programFolder() + "Main.dat", "old");
        writeFile(program(), "#!/bin/sh\necho started > \"$(dirname \"$0\")/mark\"\n");
        QFile::setPermissions(program(), QFile::permissions(program()) | QFileDevice::ExeOwner);
    }

    QString updateFolder() const { return root.path() + "/update/"; }
    QString programFolder() const { return root.path() + "/program/"; }
    QString program() const { return programFolder() + "zelmot215"; }

    void writeInstructions(const QByteArray& name, const QByteArray& size, int run,
                           const QByteArray& path = {}, const QByteArray& version = {}) {
        writeFile(updateFolder() + "updateinfo.dat",
                  "[APP]\r\nName=Moxtiel2017 Ver.21.5\r\nExe=" + program().toUtf8() +
                      "\r\nIdent=zelmot215\r\nRun=" + QByteArray::number(run) +
                      "\r\n[FILE1]\r\nName=" + name + "\r\nSize=" + size +
                      "\r\nDateTime=2030/01/01 00:00:00\r\nDLFile=main.new\r\nPath=" + path +
                      "\r\nVersion=" + version + "\r\n");
    }

    int runUpdater(const QStringList& arguments = {"-auto"}) {
        QProcess updater;
        updater.start(updateFolder() + "Vantorel.exe", arguments);
        return updater.waitForFinished(20000) ? updater.exitCode() : -1;
    }

    QTemporaryDir root;
};

TEST_F(Updater, ReplacesTheListedFileAndStartsTheProgramAgain) {
    writeInstructions("Main.dat", "4", 1);
    EXPECT_EQ(runUpdater(), 0);
    EXPECT_EQ(readAll(programFolder() + "Main.dat"), "new!");
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(programFolder() + "mark") && waited.elapsed() < 30000)
        QThread::msleep(20);
    EXPECT_TRUE(QFileInfo::exists(programFolder() + "mark")) << "the program was not started";
}

// The file goes to its path below the program folder, with the listed time and version, as
// the update check then finds it.
TEST_F(Updater, InstallsAFileAtItsPathWithItsTimeAndVersion) {
    writeFile(programFolder() + "versions.ini", "[VERSION]\r\nzelmot215=1.0.0.0\r\n");
    writeInstructions("Main.dat", "4", 0, "sub\\deeper\\", "2.1.0.0");
    EXPECT_EQ(runUpdater(), 0);
    const QString installed = programFolder() + "sub/deeper/Main.dat";
    EXPECT_EQ(readAll(installed), "new!");
    EXPECT_EQ(readAll(programFolder() + "Main.dat"), "old");
    EXPECT_EQ(QFileInfo(installed).lastModified(), QDateTime(QDate(2030, 1, 1), QTime(0, 0, 0)));
    EXPECT_EQ(readAll(programFolder() + "versions.ini"),
              "[VERSION]\r\nzelmot215=1.0.0.0\r\nsub/deeper/Main.dat=2.1.0.0\r\n");
}

TEST_F(Updater, InstructionsThatDoNotCheckReplaceAndStartNothing) {
    const struct {
        QByteArray name;
        QByteArray size;
        QByteArray path;
    } cases[] = {{"../Main.dat", "4", ""},     {"sub/Main.dat", "4", ""},
                 {"Main.dat", "5", ""},        {"", "4", ""},
                 {"Main.dat", "4", "..\\"},    {"Main.dat", "4", "a\\..\\"},
                 {"Main.dat", "4", "\\tmp\\"}, {"Main.dat", "4", "a\\\\"}};
    for (const auto& c : cases) {
        writeInstructions(c.name, c.size, 1, c.path);
        EXPECT_EQ(runUpdater(), 1) << c.name.toStdString() << " " << c.path.toStdString();
        EXPECT_EQ(readAll(programFolder() + "Main.dat"), "old");
        EXPECT_FALSE(QFileInfo::exists(root.path() + "/Main.dat"));
    }
    EXPECT_EQ(runUpdater({}), 2);
    // The updater starts the program before it ends: one started would still run, or would
    // have left its mark by the time it ended.
    EXPECT_FALSE(aProcessRuns(program())) << "the program was started";
    EXPECT_FALSE(QFileInfo::exists(programFolder() + "mark")) << "the program was started";
}

} // namespace
