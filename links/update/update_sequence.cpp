/*
 * Runs the update check as a chain of message boxes. RunManualUpdateCheck asks the engine whether
 * it can connect and then checks the server under a wait cursor, reporting each failure in its own
 * box, and hands a successful check to RunFoundUpdates. That function finds the updates, asks the
 * user, downloads under a wait cursor and starts the updater through startUpdater, which keeps the
 * window disabled meanwhile. The boxes read the engine's MessageText, ErrorCode and NeedsRestart
 * as the preceding engine call left them, so the engine calls must run in this order.
 */
#include "links/update/update_sequence.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "links/update/update_dialog.h"

#include <QWidget>

namespace {

constexpr const char* UpToDateMessage = "最新のプログラムを使用しています  ";
constexpr const char* DownloadFailedMessage =
    "アップデートファイルがダウンロードできませんでした  \r\n接続先が混み合っている可能性があり"
    "ます  \r\n\r\nしばらくしてからお試しいただくか  \r\nKelvaraのWebサイトから直接ダウンロード"
    "してください  ";
constexpr const char* UpdaterFailedMessage =
    "アップデートプログラムが起動できませんでした  \r\n\r\n再度アップデートの確認をお試しいただ"
    "くか  \r\nKelvaraのWebサイトから直接ダウンロードしてください  ";
constexpr const char* CancelledMessage = "アップデートを中止しました  ";

// Every box carries the product title as its caption; the returned answer matters only for the
// Yes/No update question.
int message(QWidget* window, const QString& text, unsigned flags) {
    return AppMessageBox(window, text, QString::fromUtf8(ProductTitle), flags);
}

QString updateQuestion(bool restart) {
    return QStringLiteral("最新のアップデートが見つかりました  \r\nこのアップデートを適用しても"
                          "よろしいですか？  \r\n\r\n") +
           (restart ? QStringLiteral("※自動的にアプリケーションが再起動されます  \r\n\r\n")
                    : QString()) +
           "※Windows 10 / 8 / 7 / Vista の場合、アップデートの途中で  \r\n"
           "　ユーザーアカウント制御（UAC）のダイアログが表示される  \r\n"
           "　ことがあります  ";
}

// Starts the updater with the window disabled and the hourglass showing; its answer.
int startUpdater(TUpdateDialog& engine, QWidget* window) {
    // The window stays disabled until the updater's answer has been reported, and is enabled again
    // whatever that answer is.
    window->setEnabled(false);
    int result = TUpdateDialog::UpdaterFailed;
    {
        // The wait cursor is scoped to the updater call alone, so it is gone before a failure or
        // cancellation box appears.
        const WaitCursor wait;
        result = engine.RunUpdater();
    }
    // A started updater gets no box; only failure and cancellation are reported.
    if (result == TUpdateDialog::UpdaterFailed)
        message(window, QString::fromUtf8(UpdaterFailedMessage), MessageBoxFlags::Stop);
    else if (result == TUpdateDialog::UpdaterCancelled)
        message(window, QString::fromUtf8(CancelledMessage), MessageBoxFlags::Information);
    window->setEnabled(true);
    // Brings the top-level window holding `window` back to the front after the updater step.
    ForceForegroundWindow(window->window());
    return result;
}

} // namespace

bool RunManualUpdateCheck(TUpdateDialog& engine, QWidget* window) {
    bool online = false;
    bool checked = false;
    {
        const WaitCursor wait;
        online = engine.CanConnect();
        // The && short-circuits, so CheckUpdate is called only when CanConnect answered true.
        checked = online && engine.CheckUpdate();
    }
    // When offline, the engine's own MessageText is shown as it stands; a failed check instead
    // gets the heading, code and hints of checkFailureText.
    if (!online) {
        message(window, engine.MessageText, MessageBoxFlags::Exclamation);
        return false;
    }
    if (!checked) {
        message(window, checkFailureText("アップデートの確認がおこなえません  ", engine),
                MessageBoxFlags::Information);
        return false;
    }
    // The manual check always reports "up to date" when nothing is found.
    return RunFoundUpdates(engine, window, true);
}

bool RunFoundUpdates(TUpdateDialog& engine, QWidget* window, bool reportUpToDate) {
    if (!engine.FindUpdates()) {
        if (reportUpToDate)
            message(window, QString::fromUtf8(UpToDateMessage), MessageBoxFlags::Information);
        return false;
    }
    // Any answer but Yes, including closing the box, ends the sequence without a further message.
    if (message(window, updateQuestion(engine.NeedsRestart), MessageBoxFlags::YesNo) !=
        MessageBoxResult::Yes)
        return false;
    bool downloaded = false;
    {
        const WaitCursor wait;
        downloaded = engine.DownloadUpdates();
    }
    if (!downloaded) {
        message(window, QString::fromUtf8(DownloadFailedMessage), MessageBoxFlags::Exclamation);
        return false;
    }
    // A started updater with no restart pending still returns false, so the caller is told to end
    // only when both hold.
    return startUpdater(engine, window) == TUpdateDialog::UpdaterStarted && engine.NeedsRestart;
}

QString checkFailureText(const char* heading, const TUpdateDialog& engine) {
    // The code follows the message in parentheses; for example, an ErrorCode of 1502 adds "(1502)
    // " after MessageText, then the two hints.
    return QString::fromUtf8(heading) + "\r\n\r\n" + engine.MessageText + "(" +
           QString::number(engine.ErrorCode) + ")  " +
           "\r\n\r\n次の内容を確認をしてみてください  \r\n・インターネットに接続できる状態か  "
           "\r\n・セキュリティソフトなどで接続の制限をかけていないか  ";
}
