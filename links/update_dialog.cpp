/*
 * Gives every update step a failing answer; the two connection steps also set MessageText, so the
 * first box of the sequence has a reason to show.
 */
#include "links/update_dialog.h"

namespace {

constexpr const char* NoConnectionText = "インターネットに接続できない環境です";
constexpr int UpdaterFailed = 1;

} // namespace

bool TUpdateDialog::CanConnect() {
    MessageText = QString::fromUtf8(NoConnectionText);
    return false;
}

bool TUpdateDialog::CheckUpdate() {
    MessageText = QString::fromUtf8(NoConnectionText);
    return false;
}

bool TUpdateDialog::FindUpdates() {
    return false;
}

bool TUpdateDialog::DownloadUpdates() {
    return false;
}

int TUpdateDialog::RunUpdater() {
    return UpdaterFailed;
}
