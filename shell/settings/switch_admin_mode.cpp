/*
 * Shows the admin-mode password dialog. Clicking Switch compares the typed password, through
 * TSwitchAdminModeRules, with the admin password in the program state. A match accepts the dialog;
 * a mismatch shows a warning and returns the focus to the edit. Enter in the password edit only
 * moves the focus to the Switch button, so the check never runs straight from the edit.
 */
#include "shell/settings/switch_admin_mode.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "shell/settings/switch_admin_mode_rules.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr HelpTopic SwitchAdminModeHelpContext = HelpTopic::SwitchAdminMode;

} // namespace

TSwitchAdminMode::TSwitchAdminMode(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      lblMsg1(
          new QLabel("Moxtielを管理者モードで利用するためのパスワードを入力してください。", this)),
      lblMsg2(new QLabel("管理者モードでは 「マイナンバー/法人番号」 や 「保護メモ」 などの閲覧・",
                         this)),
      lblMsg3(new QLabel("編集が可能になります。", this)),
      lblPassword(new QLabel("パスワード", this)), edtPassword(new QLineEdit(this)),
      btnSwitch(new QPushButton("モード移行", this)),
      btnCancel(new QPushButton("キャンセル", this)) {
    setObjectName("SwitchAdminMode");
    lblMsg1->setObjectName("lblMsg1");
    lblMsg2->setObjectName("lblMsg2");
    lblMsg3->setObjectName("lblMsg3");
    lblPassword->setObjectName("lblPassword");
    edtPassword->setObjectName("edtPassword");
    btnSwitch->setObjectName("btnSwitch");
    btnCancel->setObjectName("btnCancel");
    setWindowTitle("管理者モードへの移行");
    setHelpContext(*this, SwitchAdminModeHelpContext);

    // The length is capped at the rule's maximum. The style sheet sets the mask character by its
    // code point, and with the input method off the keys go straight into the edit.
    edtPassword->setMaxLength(TSwitchAdminModeRules::MaxPasswordLength);
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->setStyleSheet("lineedit-password-character: 42");
    edtPassword->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Lets eventFilter catch Enter in the password edit.
    edtPassword->installEventFilter(this);

    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(lblPassword);
    passwordRow->addWidget(edtPassword, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSwitch);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMsg1);
    layout->addWidget(lblMsg2);
    layout->addWidget(lblMsg3);
    layout->addSpacing(8);
    layout->addLayout(passwordRow);
    layout->addLayout(buttons);
    // Tab moves from the edit to Switch and then to Cancel, whatever order the widgets were
    // created in.
    setTabOrder(edtPassword, btnSwitch);
    setTabOrder(btnSwitch, btnCancel);

    connectHandler(btnSwitch, &QPushButton::clicked, this, &TSwitchAdminMode::btnSwitchClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &TSwitchAdminMode::btnCancelClick);
    // The size is fixed from the size hint only after every widget and layout is in place, so the
    // dialog cannot be resized.
    setFixedSize(sizeHint());
    CenterFormOnOwner(this, nullptr);
}

bool TSwitchAdminMode::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtPassword && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true swallows the key, so the focus moves to Switch without a click; other
            // keys and objects pass to QDialog.
            btnSwitch->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TSwitchAdminMode::btnSwitchClick() {
    bool matches = false;
    {
        // The wait cursor lives only inside this block, so it is gone before the warning box can
        // appear.
        const WaitCursor wait;
        // The typed text is converted to the ANSI string form before it is compared with the
        // stored admin password.
        matches = TSwitchAdminModeRules::PasswordMatches(toAnsi(edtPassword->text()),
                                                         programState().AdminPassword);
    }
    if (matches) {
        accept();
        return;
    }
    AppMessageBox(this, QString::fromUtf8(TSwitchAdminModeRules::WrongPasswordMessage),
                  ProductTitle, MessageBoxFlags::Exclamation);
    // The typed text is kept, and the focus goes back to the edit for another attempt.
    edtPassword->setFocus();
}

void TSwitchAdminMode::btnCancelClick() {
    reject();
}
