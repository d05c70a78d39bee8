/*
 * Builds the notices dialog with the notice and update-check settings copied from the program
 * state when it is made; no notice is ever fetched.
 */
#include "links/info_dialog.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/program_state.h"

namespace {

constexpr const char* NoServerMessage =
    "お知らせ情報を取得できませんでした  \r\nインターネットに接続できない環境です  ";

} // namespace

TInfoDialog::TInfoDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("InfoDialog");
    setWindowTitle("お知らせ");
    const ProgramState& state = programState();
    ShowNotices_ = state.ShowNotices;
    CheckUpdate_ = state.UpdateCheck;
}

// Always returns false; Silent decides only whether the warning box is shown first.
bool TInfoDialog::CheckServer(bool Silent) {
    if (!Silent)
        AppMessageBox(this, QString::fromUtf8(NoServerMessage), ProductTitle,
                      MessageBoxFlags::Exclamation);
    return false;
}

void TInfoDialog::LoadNotice(bool) {}
