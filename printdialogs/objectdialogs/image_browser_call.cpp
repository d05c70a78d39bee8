/*
 * Starts or raises an external image browser program and reads back the picture path it hands
 * over. CallImageBrowser first looks for the browser's window by title, and if it finds one only
 * sends it a message. Otherwise it launches the program from the executable folder with arguments
 * that place it over the caller's frame, then polls for its window. CloseImageBrowser messages the
 * same window title, and HandedOverPicturePath decodes the block the browser sends back.
 */
#include "printdialogs/objectdialogs/image_browser_call.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/launcher.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "platform/image_browser_link.h"
#include "platform/local_message_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QWidget>

namespace {

// Poll interval in milliseconds, shared by the window lookups, the event processing and the sleep
// between them.
constexpr int BrowserPollMs = 100;

QString browserName() {
    return QString::fromUtf8(ImageBrowserTitle);
}

// Until the started browser's window can be found, or the limit passes.
bool waitForBrowser(std::chrono::milliseconds waitLimit) {
    QElapsedTimer waited;
    waited.start();
    while (!LocalMessageWindow::exists(browserName(), BrowserPollMs)) {
        // The limit is checked only after a failed lookup, so at least one lookup runs even with a
        // zero limit.
        if (waited.elapsed() >= waitLimit.count())
            return false;
        // Excluding user input lets windows repaint during the wait without the dialog acting on
        // clicks or keys.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, BrowserPollMs);
        QThread::msleep(BrowserPollMs);
    }
    return true;
}

} // namespace

TImageBrowserCall CallImageBrowser(const QWidget& caller, std::chrono::milliseconds waitLimit) {
    if (LocalMessageWindow::exists(browserName())) {
        // The browser brings its own window forward: the desktop lets no other program do it.
        LocalMessageWindow::send(browserName(), WM_APP_IMAGEBROWSER);
        return TImageBrowserCall::Raised;
    }
    const QString program = programState().ExeFolder + QString::fromUtf8(ImageBrowserProgram);
    // Checked before launching, so an absent file reports Missing without a launch attempt.
    if (!QFileInfo(program).isFile())
        return TImageBrowserCall::Missing;
    // The wait cursor lasts until this function returns, covering both the launch and the wait.
    const WaitCursor wait;
    LaunchRequest request;
    request.program = program;
    request.arguments = {QString::fromUtf8(ImageBrowserSelectArgument),
                         QString::fromUtf8(ImageBrowserOverOption),
                         imageBrowserOverValue(caller.window()->frameGeometry())};
    // A failed launch is reported as Missing too, the same result as an absent file.
    if (!launcher().startProgram(request).started)
        return TImageBrowserCall::Missing;
    return waitForBrowser(waitLimit) ? TImageBrowserCall::Started : TImageBrowserCall::NoWindow;
}

void TellImageBrowserMissing(QWidget* owner) {
    AppMessageBox(owner, ImageBrowserMissingMessage, QString::fromUtf8(ProductTitle),
                  MessageBoxFlags::Information);
}

void CloseImageBrowser() {
    LocalMessageWindow::send(browserName(), WM_CLOSE, {}, BrowserPollMs);
}

QString HandedOverPicturePath(const QByteArray& data) {
    // Only the bytes before the first zero byte form the path; anything after the terminator is
    // ignored.
    const qsizetype end = data.indexOf('\0');
    const QByteArray path = end < 0 ? data : data.left(end);
    return toWide(AnsiString::fromBytes(path.constData(), static_cast<std::size_t>(path.size())));
}
