/*
 * Maps the typed start-up password to an OK outcome and supplies the dialog's message texts. Empty
 * input is caught first, so it is never compared with the stored password.
 */
#include "shell/startup/input_password_rules.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"

TInputPasswordRules::TInputPasswordRules(StartupPassword expected)
    : expected_(std::move(expected)) {}

TInputPasswordRules::OkOutcome TInputPasswordRules::okClicked(const AnsiString& typed) const {
    if (typed.empty())
        return OkOutcome::AskForInput;
    return expected_.matches(typed) ? OkOutcome::Accept : OkOutcome::WrongPassword;
}

bool TInputPasswordRules::closeAllowed(int answer) {
    // Any answer but No allows the close, so only an explicit No keeps the dialog open.
    return answer != MessageBoxResult::No;
}

QString TInputPasswordRules::messageFor(OkOutcome outcome) {
    switch (outcome) {
    case OkOutcome::AskForInput:
        return QStringLiteral("パスワードを入力してください  ");
    case OkOutcome::WrongPassword:
        return QStringLiteral("パスワードが違います  \r\n正しいパスワードを入力してください  ");
    case OkOutcome::Accept:
        break;
    }
    // Accept has no message. Any value outside the listed cases also gets an empty string.
    return {};
}

QString TInputPasswordRules::closeQuestion() {
    return QString::fromUtf8(ProductTitle) +
           QStringLiteral(" の起動を中止します  \r\nよろしいですか？  ");
}
