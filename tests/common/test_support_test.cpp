/*
 * Checks the test-support seams: scripted message boxes that answer in order and report stray or
 * unused answers, seams that refuse any dialog or program start nobody scripted, WhenModal
 * handlers that receive a running modal dialog or close it after a timeout, and a separate home
 * folder for each test. failuresOf runs an action under a fake gtest reporter, so a test can
 * assert on the failures a seam raises without those failures failing the test itself; mentions
 * then searches their messages for a fragment.
 */
#include "tests/support/modal_dialogs.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <chrono>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// The messages of the failures that `action` reports, kept from the running test.
std::vector<std::string> failuresOf(const std::function<void()>& action) {
    testing::TestPartResultArray failures;
    {
        // INTERCEPT_ONLY_CURRENT_THREAD routes failures raised on this thread into failures
        // instead of the running test. The inner scope ends the interception before the messages
        // are read, so the EXPECTs that follow report normally.
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        action();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < failures.size(); ++i)
        messages.emplace_back(failures.GetTestPartResult(i).message());
    return messages;
}

bool mentions(const std::vector<std::string>& failures, const char* text) {
    for (const std::string& message : failures) {
        if (message.find(text) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

TEST(ScriptedMessageBoxes, AnswersInOrderAndRecordsTheRequests) {
    ScriptedMessageBoxes boxes;
    // The second expectation gives no answer, and the information box below is expected to return
    // Ok.
    boxes.expect("よろしいですか？  ", MessageBoxResult::No).expect("完了しました  ");
    EXPECT_EQ(AppMessageBox(nullptr, "よろしいですか？  ", "c", MessageBoxFlags::YesNo),
              MessageBoxResult::No);
    EXPECT_EQ(AppMessageBox(nullptr, "完了しました  ", "c", MessageBoxFlags::Information),
              MessageBoxResult::Ok);
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(boxes.requests()[0].flags, MessageBoxFlags::YesNo);
}

TEST(ScriptedMessageBoxes, AnUnexpectedBoxAWrongTextAndAnUnusedAnswerFail) {
    const auto failures = failuresOf([] {
        ScriptedMessageBoxes boxes;
        boxes.expect("一つ目  ").expect("三つ目  ");
        AppMessageBox(nullptr, "違う  ", "c", MessageBoxFlags::Information);
    });
    // Both failures are raised inside the lambda, where boxes is also destroyed: one names the
    // unmatched text 違う and one reports an answer that was never used.
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_TRUE(mentions(failures, "違う"));
    EXPECT_TRUE(mentions(failures, "never used"));

    const auto unexpected = failuresOf([] {
        ScriptedMessageBoxes boxes;
        // With nothing scripted, a box gets Cancel as its answer and raises exactly one failure.
        EXPECT_EQ(AppMessageBox(nullptr, "予定外  ", "c", MessageBoxFlags::YesNo),
                  MessageBoxResult::Cancel);
    });
    EXPECT_EQ(unexpected.size(), 1u);
    EXPECT_TRUE(mentions(unexpected, "unexpected message box"));
}

// Outside any script, every seam of a test process refuses and fails the test.
TEST(UnexpectedSeams, ADialogOrAProgramNobodyScriptedFailsTheTest) {
    const auto failures = failuresOf([] {
        EXPECT_FALSE(ShowFileDialog({}));
        EXPECT_FALSE(launcher().startProgram({"/bin/true", {}, {}, LaunchWait::Blocking}).started);
        EXPECT_FALSE(launcher().openWithDesktop(QUrl("https://example.com/")));
        EXPECT_FALSE(ShowColorDialog({}).color);
    });
    // There is one failure for each refused seam: the file dialog, the program start, the desktop
    // open and the colour dialog.
    EXPECT_EQ(failures.size(), 4u);
    EXPECT_TRUE(mentions(failures, "unexpected program start /bin/true"));
}

TEST(WhenModal, HandsTheDialogToTheTest) {
    QDialog dialog;
    dialog.setWindowTitle("確認");
    QString seen;
    // The handler runs while exec() is blocking, and accepting the dialog there makes exec()
    // return Accepted.
    const WhenModal<QDialog> answer([&seen](QDialog& shown) {
        seen = shown.windowTitle();
        shown.accept();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(seen, "確認");
    EXPECT_TRUE(answer.handled());
}

// A dialog nobody closes ends the test with a failure within the timeout instead of hanging it.
TEST(WhenModal, ADialogLeftOpenFailsAndIsClosedAfterTheTimeout) {
    QDialog dialog;
    dialog.setWindowTitle("放置");
    int result = -1;
    const auto failures = failuresOf([&] {
        // The handler waits for a QFileDialog, so the plain QDialog never matches it. After 200 ms
        // the open dialog is rejected, and the failure names its title, 放置.
        const WhenModal<QFileDialog> neverShown([](QFileDialog&) {},
                                                std::chrono::milliseconds(200));
        result = dialog.exec();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(mentions(failures, "放置"));
}

// Each test starts in a fresh, empty folder of its own, and HOME follows it.
TEST(TestFolders, EveryTestHasAFreshFolder) {
    const QString home = QDir::homePath();
    EXPECT_TRUE(home.startsWith(QString::fromStdString(testRootFolder())));
    EXPECT_TRUE(home.contains("EveryTestHasAFreshFolder"));
    EXPECT_FALSE(QFile::exists(QDir::home().filePath("left-behind")));
    // The file is left in this test's folder, and the next test checks that it cannot see it.
    QFile file(QDir::home().filePath("left-behind"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(TestFolders, TheNextTestDoesNotSeeTheFilesOfTheLast) {
    EXPECT_FALSE(QFile::exists(QDir::home().filePath("left-behind")));
}
