/*
 * Checks the image browser program by starting it as a child process and exchanging messages
 * through local message windows found by title. RunningBrowser owns one process and kills it if it
 * is still running when the test ends. waitUntil pumps events while it polls, so the test's own
 * ListeningDialog windows keep recording messages in the meantime. The tests cover a second start
 * leaving the running browser alone, handing a picture's path to the background dialog or else the
 * picture editor, closing on WM_CLOSE, and exit code 1 when no window listens or the picture is
 * missing.
 */
#include "base/cp932_codec.h"
#include "platform/image_browser_link.h"
#include "platform/local_message_window.h"
#include "tests/support/core_application_suite.h"
#include "tests/support/test_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Generous, so a loaded machine running the sanitizer build never fails a start; waits end as
// soon as what they wait for happens.
constexpr int PixmendWaitMs = 30000;

QString browserProgram() {
    return QString::fromStdString(programFolder()) + QString::fromUtf8(ImageBrowserProgram);
}

const QString BrowserTitle = QString::fromUtf8(ImageBrowserTitle);
const QString DialogTitle = QString::fromUtf8(BackImageDialogTitle);

bool waitUntil(const std::function<bool()>& done, int timeoutMs = PixmendWaitMs) {
    QElapsedTimer timer;
    timer.start();
    // The condition is checked before any pumping, so one that is already true returns at once;
    // the result is false only once timeoutMs has passed with it still false.
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        // Each pass processes events for up to 50 ms, and the test's own windows take their
        // messages during that time.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// A browser started for the test, ended with the test whatever happens.
class RunningBrowser {
public:
    explicit RunningBrowser(const QStringList& arguments) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // start does not wait, so callers wait for the browser's window or call finish.
        process_.start(browserProgram(), arguments);
    }
    ~RunningBrowser() {
        // The kill and wait run only for a process still going, so the next test never finds this
        // browser's window.
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(PixmendWaitMs);
        }
    }
    RunningBrowser(const RunningBrowser&) = delete;
    RunningBrowser& operator=(const RunningBrowser&) = delete;

    QProcess& process() { return process_; }
    // The exit code once it ends by itself within the limit, else -1. The test's own message
    // windows keep taking messages meanwhile.
    int finish() {
        // Both a timeout and a crash give -1, so a test expecting 0 or 1 fails in either case.
        if (!waitUntil([this] { return process_.state() == QProcess::NotRunning; }) ||
            process_.exitStatus() != QProcess::NormalExit)
            return -1;
        return process_.exitCode();
    }

private:
    QProcess process_;
};

// The background dialog's message window, as the dialog listens while it shows, or another
// window that takes pictures.
struct ListeningDialog {
    explicit ListeningDialog(const QString& title = DialogTitle) : window(title) {
        QObject::connect(&window, &LocalMessageWindow::messageReceived,
                         [this](quint32 message, const QByteArray& data) {
                             // Messages are kept in order of arrival, with their data, so tests
                             // can check which hand-over came first.
                             received.emplace_back(message, data);
                         });
    }
    LocalMessageWindow window;
    std::vector<std::pair<quint32, QByteArray>> received;
};

class Pixmend : public CoreApplicationSuite {
protected:
    // A picture file of the test's folder.
    static QString writePicture(const QString& name, const char* format) {
        const QString path = QString::fromStdString(testRootFolder()) + "/" + name;
        // The format argument decides the encoding, so "背景 見本.JPG" is a JPEG whatever case its
        // extension has.
        QImage picture(40, 30, QImage::Format_RGB888);
        picture.fill(QColor(90, 160, 255));
        picture.save(path, format);
        return path;
    }
};

} // namespace

TEST_F(Pixmend, ASecondStartLeavesTheRunningBrowserAndEnds) {
    writePicture("海.jpg", "JPEG");
    const QString folder = QString::fromStdString(testRootFolder());
    RunningBrowser first({QString::fromUtf8(ImageBrowserSelectArgument), "--folder", folder});
    // The browser's window must be listening before the second starts, or they would not find a
    // browser already running.
    ASSERT_TRUE(waitUntil([] { return LocalMessageWindow::exists(BrowserTitle, 200); }))
        << "the browser's window never listened";

    // A second start, with or without "Select", must end with 0 and leave the first browser
    // running with its window.
    for (const QStringList& arguments : {QStringList{"Select"}, QStringList{}}) {
        RunningBrowser second(arguments);
        EXPECT_EQ(second.finish(), 0) << arguments.join(' ').toStdString();
    }
    EXPECT_EQ(first.process().state(), QProcess::Running);
    EXPECT_TRUE(LocalMessageWindow::exists(BrowserTitle));
}

// The full path as Shift-JIS text with its ending zero byte.
QByteArray shiftJisPath(const QString& path) {
    const AnsiString text = toAnsi(path);
    // The expected data is compared byte for byte, so the ending zero byte has to be in it.
    return QByteArray(text.data(), static_cast<qsizetype>(text.size())) + QByteArray(1, '\0');
}

TEST_F(Pixmend, HandsThePictureToTheDialogAsShiftJisText) {
    ListeningDialog dialog;
    ASSERT_TRUE(dialog.window.listen());
    const QString jpeg = writePicture("背景 見本.JPG", "JPEG");
    const QString bitmap = writePicture("tile.bmp", "BMP");

    // Each hand-over process ends before the next starts, so the dialog must receive the JPEG
    // first, as WM_COPYDATA, then the bitmap.
    for (const QString& path : {jpeg, bitmap}) {
        RunningBrowser handOver({"--hand-over", path});
        EXPECT_EQ(handOver.finish(), 0);
    }
    ASSERT_TRUE(waitUntil([&] { return dialog.received.size() == 2; }));
    EXPECT_EQ(dialog.received[0], std::make_pair(WM_COPYDATA, shiftJisPath(jpeg)));
    EXPECT_EQ(dialog.received[1].second, shiftJisPath(bitmap));
}

// Without a background dialog the open print editor takes the picture; a dialog that shows
// comes first.
TEST_F(Pixmend, HandsThePictureToTheEditorWhenNoDialogShows) {
    ListeningDialog editor(QString::fromUtf8(PictureEditorTitle));
    ASSERT_TRUE(editor.window.listen());
    const QString picture = writePicture("イラスト.bmp", "BMP");
    {
        RunningBrowser handOver({"--hand-over", picture});
        EXPECT_EQ(handOver.finish(), 0);
    }
    ASSERT_TRUE(waitUntil([&] { return editor.received.size() == 1; }));
    EXPECT_EQ(editor.received[0], std::make_pair(WM_COPYDATA, shiftJisPath(picture)));

    // Once a dialog also listens, the next hand-over goes to it while the editor's count stays at
    // one.
    ListeningDialog dialog;
    ASSERT_TRUE(dialog.window.listen());
    {
        RunningBrowser handOver({"--hand-over", picture});
        EXPECT_EQ(handOver.finish(), 0);
    }
    ASSERT_TRUE(waitUntil([&] { return dialog.received.size() == 1; }));
    EXPECT_EQ(editor.received.size(), 1u);
}

TEST_F(Pixmend, ARunningBrowserClosesWhenAsked) {
    RunningBrowser browser({QString::fromUtf8(ImageBrowserSelectArgument), "--folder",
                            QString::fromStdString(testRootFolder())});
    ASSERT_TRUE(waitUntil([] { return LocalMessageWindow::exists(BrowserTitle, 200); }));
    // WM_CLOSE goes to the browser's window; the browser must then end by itself with 0 within the
    // wait limit.
    ASSERT_TRUE(LocalMessageWindow::send(BrowserTitle, WM_CLOSE));
    EXPECT_EQ(browser.finish(), 0);
}

TEST_F(Pixmend, AHandOverWithoutADialogOrPictureFails) {
    const QString picture = writePicture("花.bmp", "BMP");
    {
        RunningBrowser noDialog({"--hand-over", picture});
        // With no window listening, the hand-over ends with 1.
        EXPECT_EQ(noDialog.finish(), 1);
    }
    ListeningDialog dialog;
    ASSERT_TRUE(dialog.window.listen());
    RunningBrowser missing(
        {"--hand-over", QString::fromStdString(testRootFolder()) + "/ありません.jpg"});
    EXPECT_EQ(missing.finish(), 1);
    // Pumping events for a while gives any message a chance to arrive before the dialog is checked
    // to have received none.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_TRUE(dialog.received.empty());
}
