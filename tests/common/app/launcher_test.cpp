/*
 * Runs the system launcher, with the seam set to null, against shell scripts written into the home
 * folder, so the test can read back what a started program received. Both waiting modes must
 * report the script's exit code and pass the arguments through without any shell expanding them.
 * openWithDesktop is checked by making PATH hold only a folder that contains a scripted xdg-open.
 */
#include "common/app/launcher.h"

#include "common/app/seam_guard.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The system launcher itself, with a script of the test's own in place of a program: it
// records its working folder and arguments and exits with 3.
class SystemLauncher : public testing::Test {
protected:
    // The script writes its working folder and then each argument followed by | to ran.txt in
    // HOME, and exits with 3.
    void SetUp() override {
        const QString folder = QDir::home().filePath("tool");
        QDir().mkpath(folder);
        script = folder + "/record.sh";
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\npwd > \"$HOME/ran.txt\"\nprintf '%s|' \"$@\" >> \"$HOME/ran.txt\"\n"
                   "exit 3\n");
        file.close();
        // Without the owner's execute bit, the script could not be started as a program.
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    }

    // Answers an empty string when the script never ran.
    static QString record() {
        QFile file(QDir::home().filePath("ran.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }

    // Null in place of a launcher selects the system one for this fixture.
    SeamGuard<setLauncher> system_{nullptr};
    QString script;
};

} // namespace

TEST_F(SystemLauncher, StartsWithTheArgumentListAndAnswersTheExitCode) {
    const QString folder = QDir::homePath();
    for (const LaunchWait wait : {LaunchWait::KeepingInterface, LaunchWait::Blocking}) {
        // The record is removed first, so the first mode's output cannot pass for the second's.
        QFile::remove(QDir::home().filePath("ran.txt"));
        const LaunchOutcome outcome =
            launcher().startProgram({script, {"a b", "$HOME", ";x"}, folder, wait});
        EXPECT_TRUE(outcome.started);
        EXPECT_EQ(outcome.exitCode, 3);
        // pwd prints the resolved path, hence canonicalPath.
        EXPECT_EQ(record(), QDir(folder).canonicalPath() + "\na b|$HOME|;x|");
    }
}

TEST_F(SystemLauncher, ReportsAProgramThatCannotStart) {
    const LaunchOutcome outcome =
        launcher().startProgram({QDir::home().filePath("missing"), {}, {}, LaunchWait::Blocking});
    EXPECT_FALSE(outcome.started);
}

// The desktop's opener stands in as a script of the test's own, found on the PATH: its exit
// status says whether the address was taken.
TEST_F(SystemLauncher, AnAddressIsOpenedWhenTheDesktopsOpenerSucceeds) {
    const QString folder = QDir::home().filePath("opener");
    QDir().mkpath(folder);
    const QByteArray path = qgetenv("PATH");
    // PATH holds only the opener folder, so this xdg-open is the one found; the old value is put
    // back after the loop.
    qputenv("PATH", QFile::encodeName(folder));
    // Exit status 0 must answer true, and 4 must answer false.
    for (const int status : {0, 4}) {
        QFile opener(folder + "/xdg-open");
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly | QIODevice::Truncate));
        opener.write("#!/bin/sh\nprintf '%s|' \"$@\" > \"$HOME/opened.txt\"\nexit " +
                     QByteArray::number(status) + "\n");
        opener.close();
        opener.setPermissions(opener.permissions() | QFile::ExeOwner);
        EXPECT_EQ(launcher().openWithDesktop(QUrl("https://example.jp/a b?q=%E6%9D%B1")),
                  status == 0);
        QFile opened(QDir::home().filePath("opened.txt"));
        ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
        // The blank is percent-encoded, and the query that is already encoded is passed on
        // unchanged.
        EXPECT_EQ(opened.readAll(), "https://example.jp/a%20b?q=%E6%9D%B1|");
    }
    qputenv("PATH", path);
}
