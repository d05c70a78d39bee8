#include "common/app/process_helpers.h"

#include "tests/support/scripted_seams.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// An executable file at `path`; the scripted launcher stands in for running it.
QString writeProgram(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 3\n");
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner);
    return path;
}

} // namespace

// "@" runs the program in its own folder, a folder with a blank included; arguments with
// blanks and quotes reach it as they are, and its exit code is the answer.
TEST(RunProgramAndWait, RunsInTheProgramsFolderAndAnswersItsExitCode) {
    const QString folder = QDir::home().filePath("Program Files/tool");
    const QString program = writeProgram(folder + "/run it.sh");
    ScriptedLauncher launcher;
    launcher.answerStart({true, 3}).answerStart({true, LaunchOutcome::CrashExitCode});

    EXPECT_EQ(RunProgramAndWait(program, {"a b", "\"q\"", "$HOME"}, " @ ", false), 3);
    // A working folder that does not exist is not passed on: the program inherits ours.
    EXPECT_EQ(RunProgramAndWait(program, {}, QDir::home().filePath("nowhere"), false),
              LaunchOutcome::CrashExitCode);

    ASSERT_EQ(launcher.started().size(), 2u);
    const LaunchRequest& first = launcher.started()[0];
    EXPECT_EQ(first.program, program);
    EXPECT_EQ(first.arguments, QStringList({"a b", "\"q\"", "$HOME"}));
    EXPECT_EQ(first.workFolder, folder);
    EXPECT_EQ(first.wait, LaunchWait::KeepingInterface);
    EXPECT_TRUE(launcher.started()[1].workFolder.isEmpty());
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

    // The launcher could not start it after all.
    ScriptedLauncher launcher;
    launcher.answerStart({false, 0});
    EXPECT_EQ(RunProgramAndWait(writeProgram(QDir::home().filePath("p.sh")), {}, "", false),
              ENOEXEC);
}

// A bare name is looked up on the PATH; without waiting the answer is 0 once it started.
TEST(RunProgramAndWait, WithoutWaitingAnswersZero) {
    ScriptedLauncher launcher;
    launcher.answerStart({true, 0});
    EXPECT_EQ(RunProgramAndWait("sh", {}, "", true), 0);
    ASSERT_EQ(launcher.started().size(), 1u);
    EXPECT_TRUE(launcher.started()[0].program.endsWith("/sh"));
    EXPECT_EQ(launcher.started()[0].wait, LaunchWait::None);
}

TEST(ShellOpenAndWait, RunsAProgramInItsFolderBlockingAndAnswersZero) {
    const QString folder = QDir::home().filePath("shell open");
    const QString program = writeProgram(folder + "/tool.sh");
    ScriptedLauncher launcher;
    launcher.answerStart({true, 3});
    EXPECT_EQ(ShellOpenAndWait(program, {"x"}, "@", false), 0);
    ASSERT_EQ(launcher.started().size(), 1u);
    EXPECT_EQ(launcher.started()[0].workFolder, QDir(folder).absolutePath());
    EXPECT_EQ(launcher.started()[0].arguments, QStringList{"x"});
    EXPECT_EQ(launcher.started()[0].wait, LaunchWait::Blocking);
    EXPECT_EQ(ShellOpenAndWait(folder + "/missing.pdf", {}, "", true), ENOENT);
}

// Anything but a program goes to the desktop as a file URL.
TEST(ShellOpenAndWait, HandsDocumentsToTheDesktop) {
    const QString document = QDir::home().filePath("guide.pdf");
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ScriptedLauncher launcher;
    launcher.answerOpen(true).answerOpen(false);
    EXPECT_EQ(ShellOpenAndWait(document, {}, "", true), 0);
    EXPECT_EQ(ShellOpenAndWait(document, {}, "", true), ENOEXEC);
    ASSERT_EQ(launcher.opened().size(), 2u);
    EXPECT_EQ(launcher.opened()[0], QUrl::fromLocalFile(document));
}
