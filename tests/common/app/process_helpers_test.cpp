#include "common/app/process_helpers.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// A shell script at `path` that records its working folder and arguments and exits with 3.
QString writeScript(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\npwd > \"$HOME/ran.txt\"\nprintf '%s|' \"$@\" >> \"$HOME/ran.txt\"\n"
               "exit 3\n");
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner);
    return path;
}

QString readRecord() {
    QFile file(QDir::home().filePath("ran.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

// "@" runs the program in its own folder, a folder with a blank included; arguments with
// blanks and quotes reach it as they are.
TEST(RunProgramAndWait, RunsInTheProgramsFolderAndAnswersItsExitCode) {
    const QString folder = QDir::home().filePath("Program Files/tool");
    const QString script = writeScript(folder + "/run it.sh");

    EXPECT_EQ(RunProgramAndWait(script, {"a b", "\"q\"", "$HOME"}, " @ ", false), 3);
    EXPECT_EQ(readRecord(), QDir(folder).canonicalPath() + "\na b|\"q\"|$HOME|");

    // A working folder that does not exist is not passed on: the program inherits ours.
    EXPECT_EQ(RunProgramAndWait(script, {}, QDir::home().filePath("nowhere"), false), 3);
    EXPECT_EQ(readRecord().section('\n', 0, 0), QDir::currentPath());
}

TEST(RunProgramAndWait, ProgramsThatCannotStartAnswerTheSystemError) {
    EXPECT_EQ(RunProgramAndWait(QDir::home().filePath("missing.sh"), {}, "@", false), ENOENT);
    EXPECT_EQ(RunProgramAndWait("no-such-program-zelmot", {}, "", true), ENOENT);

    const QString plain = QDir::home().filePath("plain.txt");
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(RunProgramAndWait(plain, {}, "", false), EACCES);
    EXPECT_EQ(RunProgramAndWait(QDir::homePath(), {}, "", false), EACCES);
}

TEST(RunProgramAndWait, WithoutWaitingAnswersZero) {
    EXPECT_EQ(RunProgramAndWait("true", {}, "", true), 0);
}

TEST(ShellOpenAndWait, RunsAProgramInItsFolderAndAnswersZero) {
    const QString folder = QDir::home().filePath("shell open");
    const QString script = writeScript(folder + "/tool.sh");
    EXPECT_EQ(ShellOpenAndWait(script, {"x"}, "@", false), 0);
    EXPECT_EQ(readRecord(), QDir(folder).canonicalPath() + "\nx|");
    EXPECT_EQ(ShellOpenAndWait(folder + "/missing.pdf", {}, "", true), ENOENT);
}
