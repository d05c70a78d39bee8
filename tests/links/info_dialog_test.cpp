/*
 * Drives the notice dialog through runStartNotices and showNoticesOnRequest against
 * UpdateTestServer, with the ProgramState switches set per test. WhenModal runs a handler once a
 * TInfoDialog is shown modally. The handler reads mmoInfo, may change the check boxes, then
 * presses OK or rejects; the switches afterward show what OK took. offline() points UpdateHost at
 * a closed port to stand for an unreachable server. Every start here expects false, except the one
 * where the updater starts the new program.
 */
#include "links/notices/info_dialog.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "links/update/update_dialog.h"
#include "tests/links/update_test_server.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString welcomeShown() {
    // Line ends become LF because the text read back from the plain-text edit is compared with
    // this.
    return QString::fromUtf8(TInfoDialogRules::WelcomeText).replace("\r\n", "\n");
}

// Counts the children made under a window while it lives.
class ChildWatch : public QObject {
public:
    // The filter is installed on the watched object for the watcher's lifetime and removed in the
    // destructor.
    ChildWatch(QObject& watched, int& count) : watched_(watched), count_(count) {
        watched_.installEventFilter(this);
    }
    ~ChildWatch() override { watched_.removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded)
            ++count_;
        // Returning false lets each event go on to the watched object unchanged.
        return false;
    }

private:
    QObject& watched_;
    int& count_;
};

class Notices : public testing::Test {
protected:
    // Every test starts past the first run with both switches on; a test turns off what it does
    // not need.
    void SetUp() override {
        ProgramState& state = programState();
        state.FirstRun = false;
        state.ShowNotices = true;
        state.UpdateCheck = true;
    }

    void storeNotice(const QByteArray& bytes) {
        QDir().mkpath(noticeFolder());
        QFile file(noticeFolder() + "info.dat");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The notice folder lies under the server's settings folder, which is where the code under
    // test is expected to read info.dat.
    QString noticeFolder() const { return server.settingsFolder + "info/"; }

    void offline() {
        // A port with nothing listening makes every request to the server fail.
        programState().UpdateHost =
            toAnsi("127.0.0.1:" + QString::number(UpdateTestServer::closedPort()));
    }

    UpdateTestServer server;
    QWidget addressList;
};

TEST_F(Notices, TheFirstStartShowsTheWelcomeAndTakesBothSwitches) {
    programState().FirstRun = true;
    offline();
    bool shown = false;
    const WhenModal<TInfoDialog> answer([&](TInfoDialog& dialog) {
        shown = true;
        EXPECT_EQ(dialog.windowTitle(), "お知らせ");
        EXPECT_EQ(dialog.mmoInfo->toPlainText(), welcomeShown());
        EXPECT_TRUE(dialog.mmoInfo->isReadOnly());
        EXPECT_EQ(dialog.chkInfo->text(), "起動時にお知らせ情報を取得し、お知らせを表示する");
        EXPECT_EQ(dialog.chkUpdate->text(), "起動時に最新アップデートの確認をする");
        EXPECT_TRUE(dialog.chkInfo->isChecked());
        EXPECT_TRUE(dialog.chkUpdate->isChecked());
        saveScreenshot(dialog, "TInfoDialog-welcome");
        dialog.chkInfo->setChecked(false);
        dialog.btnOK->click();
    });
    // OK with chkInfo cleared turns ShowNotices off, while the untouched update switch stays on.
    EXPECT_FALSE(runStartNotices(&addressList));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(programState().ShowNotices);
    EXPECT_TRUE(programState().UpdateCheck);
}

TEST_F(Notices, ANewerNoticeIsFetchedShownAndStoredInTheCodePage) {
    storeNotice("2017/04/01\r\nold notice\r\n");
    // The manifest carries a notice date newer than the stored stamp, so /info/ is fetched. Its
    // "é" shows as "?" because the notice passes through the code page.
    server.answer("/check/zelmot215/", UpdateTestServer::manifest(0, {}, "2017/05/01"));
    server.answer("/info/zelmot215/", u"新製品のお知らせ\r\ncafé\r\n"_qs.toUtf8());
    programState().UpdateCheck = false;
    QString memo;
    const WhenModal<TInfoDialog> answer([&](TInfoDialog& dialog) {
        memo = dialog.mmoInfo->toPlainText();
        saveScreenshot(dialog, "TInfoDialog-notice");
        // UpdateCheck starts off here, so checking the box before OK must switch it on.
        dialog.chkUpdate->setChecked(true);
        dialog.btnOK->click();
    });
    EXPECT_FALSE(runStartNotices(&addressList));
    EXPECT_EQ(memo, u"新製品のお知らせ\ncaf?"_qs);
    EXPECT_TRUE(programState().UpdateCheck);
    EXPECT_EQ(readAll(noticeFolder() + "info.dat"),
              "2017/05/01\r\n" + QByteArray::fromStdString(toAnsi(u"新製品のお知らせ"_qs).bytes()) +
                  "\r\ncaf?\r\n");
}

TEST_F(Notices, TheSameNoticeDateShowsTheStoredNoticeWithoutFetching) {
    storeNotice("2017/05/01\r\nstored notice\r\n");
    server.answer("/check/zelmot215/", UpdateTestServer::manifest(0, {}, "2017/05/01"));
    programState().UpdateCheck = false;
    QString memo;
    const WhenModal<TInfoDialog> answer([&](TInfoDialog& dialog) {
        memo = dialog.mmoInfo->toPlainText();
        dialog.reject();
    });
    EXPECT_FALSE(runStartNotices(&addressList));
    EXPECT_EQ(memo, "stored notice");
    // An equal date must not request the notice at all.
    EXPECT_EQ(server.server->requestCount("/info/zelmot215/"), 0);
}

TEST_F(Notices, AStartWithoutTheServerShowsNothing) {
    offline();
    EXPECT_FALSE(runStartNotices(&addressList));
}

TEST_F(Notices, TheMenuActionWithoutAConnectionReportsItAndShowsNoDialog) {
    offline();
    ScriptedMessageBoxes boxes;
    // The expected text includes the error code 1503 for a failed connection, and no dialog
    // follows.
    boxes.expect("お知らせ情報の取得がおこなえません  \r\n\r\n接続できませんでした  (1503)  "
                 "\r\n\r\n次の内容を確認をしてみてください  \r\n・インターネットに接続できる状態か"
                 "  \r\n・セキュリティソフトなどで接続の制限をかけていないか  ");
    EXPECT_FALSE(showNoticesOnRequest(&addressList));
}

// The manifest lists one file to update; the single question is answered Yes, and the program in
// the update folder is then started. The address list must be enabled again afterward.
TEST_F(Notices, TheAutomaticCheckAsksAndRestartsThroughTheUpdater) {
    server.answer("/check/zelmot215/",
                  UpdateTestServer::manifest(
                      1, UpdateTestServer::fileElement("Main.dat", 3, "2030/01/01 00:00:00",
                                                       "main.new", "main", "", "", true)));
    server.answer("/dl/main/", "new");
    server.answer("/app/", "#!/bin/sh\n");
    programState().ShowNotices = false;
    ScriptedMessageBoxes boxes;
    boxes.expect(QString(), MessageBoxResult::Yes);
    ScriptedLauncher programs;
    programs.answerStart({true, 0});
    EXPECT_TRUE(runStartNotices(&addressList));
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].program, TUpdateDialog::UpdateFolder() + "Vantorel.exe");
    EXPECT_TRUE(addressList.isEnabled());
}

// With both switches off there is no check request, no child widget under the address list, and no
// notice file written.
TEST_F(Notices, BothSwitchesOffAskNothingAndBuildNoDialog) {
    server.answer("/check/zelmot215/", UpdateTestServer::manifest(0, {}, "2030/01/01"));
    programState().ShowNotices = false;
    programState().UpdateCheck = false;
    int childrenMade = 0;
    ChildWatch watch(addressList, childrenMade);
    EXPECT_FALSE(runStartNotices(&addressList));
    EXPECT_EQ(server.server->requestCount("/check/zelmot215/"), 0);
    EXPECT_EQ(childrenMade, 0);
    EXPECT_FALSE(QFile::exists(noticeFolder() + "info.dat"));
}

TEST_F(Notices, NoUpdateMeansNoQuestionAtStart) {
    server.answer("/check/zelmot215/", UpdateTestServer::manifest(0, {}));
    programState().ShowNotices = false;
    EXPECT_FALSE(runStartNotices(&addressList));
}

} // namespace
