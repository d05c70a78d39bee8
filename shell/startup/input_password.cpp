/*
 * Builds the start-up password dialog and hands every decision to the widget-free rules object. OK
 * converts the edit's text with toAnsi and asks the rules for an outcome. Only Accept closes;
 * otherwise a message is shown and the focus goes back to the edit. Every close passes through
 * done, so Cancel, Escape and the close box all reach the confirmation question in FormCloseQuery.
 */
#include "shell/startup/input_password.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/window_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr HelpTopic InputPasswordHelpContext = HelpTopic::InputPassword;

QString productTitle() {
    return QString::fromUtf8(ProductTitle);
}

} // namespace

TInputPassword::TInputPassword(StartupPassword expected, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      lblMsg1(new QLabel(this)), lblMsg2(new QLabel(this)), medtPassword(new QLineEdit(this)),
      btnOk(new QPushButton(QStringLiteral("OK"), this)),
      btnCancel(new QPushButton(QStringLiteral("キャンセル"), this)), rules_(std::move(expected)) {
    setObjectName(QStringLiteral("InputPassword"));
    lblMsg1->setObjectName(QStringLiteral("lblMsg1"));
    lblMsg2->setObjectName(QStringLiteral("lblMsg2"));
    medtPassword->setObjectName(QStringLiteral("medtPassword"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    setWindowTitle(QStringLiteral("起動時パスワードの入力"));
    setHelpContext(*this, InputPasswordHelpContext);
    lblMsg2->setText(QStringLiteral("を起動するためのパスワードを入力してください"));
    // Uses the same limit the rules declare, so longer text cannot be typed at all.
    medtPassword->setMaxLength(TInputPasswordRules::MaxPasswordLength);
    medtPassword->setEchoMode(QLineEdit::Password);
    medtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    // Input methods are off, so keys reach the masked edit directly instead of as composed text.
    medtPassword->setAttribute(Qt::WA_InputMethodEnabled, false);
    btnOk->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMsg1);
    layout->addWidget(lblMsg2);
    layout->addWidget(medtPassword);
    layout->addLayout(buttons);

    connectHandler(btnOk, &QPushButton::clicked, this, &TInputPassword::btnOkClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &TInputPassword::btnCancelClick);
    // FormCreate sets the product title before the size is fixed, so the title counts in sizeHint.
    FormCreate();

    // The dialog is frozen at its laid-out size; together with the fixed-size hint, it cannot be
    // resized.
    setFixedSize(sizeHint());
    CenterFormOnOwner(this, nullptr);
}

void TInputPassword::FormCreate() {
    lblMsg1->setText(productTitle());
}

void TInputPassword::btnOkClick() {
    using Outcome = TInputPasswordRules::OkOutcome;
    // The text goes to the rules untrimmed, so an empty edit yields AskForInput and a lone space
    // is compared as a password.
    const Outcome outcome = rules_.okClicked(toAnsi(medtPassword->text()));
    if (outcome == Outcome::Accept) {
        accept();
        return;
    }
    AppMessageBox(this, TInputPasswordRules::messageFor(outcome), productTitle(),
                  MessageBoxFlags::Information);
    // Only a wrong password clears the edit; an empty one has nothing to clear. Both outcomes put
    // the focus back.
    if (outcome == Outcome::WrongPassword)
        medtPassword->clear();
    medtPassword->setFocus();
}

void TInputPassword::btnCancelClick() {
    reject();
}

// Returns true to let the close proceed. A close with Accepted never asks; any other result asks
// Yes/No.
bool TInputPassword::FormCloseQuery(int modalResult) {
    if (!TInputPasswordRules::asksBeforeClosing(modalResult == QDialog::Accepted))
        return true;
    const int answer = AppMessageBox(this, TInputPasswordRules::closeQuestion(), productTitle(),
                                     MessageBoxFlags::YesNo);
    return TInputPasswordRules::closeAllowed(answer);
}

// When the query refuses, QDialog::done is skipped, so the dialog stays open and exec keeps
// running.
void TInputPassword::done(int result) {
    if (FormCloseQuery(result))
        QDialog::done(result);
}
