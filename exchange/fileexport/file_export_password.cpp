/*
 * Builds a modal dialog with two masked password fields and a save box, filled in from the saved
 * state that rules_.Open() returns. The Enter key moves focus along a chain from the password to
 * the confirmation, then the save box, then OK; an empty field steers focus to Cancel or back to
 * the first field. OK runs the rules' checks. A failed check shows its message and puts focus on
 * the field at fault. An accepted pair is stored in Password and handed to rules_.Accept before
 * the dialog closes as accepted.
 */
#include "exchange/fileexport/file_export_password.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/window_helpers.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/input_face.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* passwordEdit(QWidget* parent, const char* name) {
    auto* edit = named<QLineEdit>(name, parent);
    edit->setMaxLength(TFileExportPasswordRules::MaxLength);
    edit->setEchoMode(QLineEdit::Password);
    setInputMethodOff(*edit);
    return edit;
}

} // namespace

TFileExportPassword::TFileExportPassword(QWidget* owner, const QString& settingsFolder,
                                         const QString& settingsFile)
    : QDialog(owner), rules_(settingsFolder, settingsFile) {
    buildForm();
    // Runs after buildForm because it fills widgets that buildForm creates. Both fields get the
    // same saved password, so pressing OK without retyping passes the Mismatch check.
    const TFileExportPasswordRules::Opening opening = rules_.Open();
    edPassword->setText(opening.password);
    edConfirm->setText(opening.password);
    cbSave->setChecked(opening.saveTicked);
    paintCheckCaption(*cbSave);
}

void TFileExportPassword::buildForm() {
    setWindowTitle(QStringLiteral("自己復元パスワードの入力"));
    setModal(true);
    edPassword = passwordEdit(this, "edPassword");
    edConfirm = passwordEdit(this, "edConfirm");
    cbSave =
        named<QCheckBox>("cbSave", this, QStringLiteral("パスワードを保存する （推奨しません）"));
    btnOk = named<QPushButton>("btnOk", this, QStringLiteral("設定"));
    btnCancel = named<QPushButton>("btnCancel", this, QStringLiteral("キャンセル"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("パスワード"), this), 0, 0);
    fields->addWidget(edPassword, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("パスワード（確認用）"), this), 1, 0);
    fields->addWidget(edConfirm, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* form = new QVBoxLayout(this);
    form->addLayout(fields);
    form->addWidget(cbSave);
    form->addLayout(buttons);

    widenForCaption(*this);

    connect(edPassword, &QLineEdit::returnPressed, this, &TFileExportPassword::edPasswordEnter);
    connect(edConfirm, &QLineEdit::returnPressed, this, &TFileExportPassword::edConfirmEnter);
    connect(cbSave, &QCheckBox::toggled, this, [this] { paintCheckCaption(*cbSave); });
    connect(btnOk, &QPushButton::clicked, this, &TFileExportPassword::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // With these filters, Enter on the save box or a button runs that control's own action in
    // eventFilter.
    cbSave->installEventFilter(this);
    btnOk->installEventFilter(this);
    btnCancel->installEventFilter(this);
}

void TFileExportPassword::showEvent(QShowEvent* event) {
    CenterFormOnOwner(this, parentWidget());
    QDialog::showEvent(event);
}

// Only Enter presses are intercepted. Returning true consumes the key, so it goes no further than
// the handler chosen here.
bool TFileExportPassword::eventFilter(QObject* watched, QEvent* event) {
    if (!isEnterKeyPress(event))
        return QDialog::eventFilter(watched, event);
    if (watched == cbSave)
        cbSaveEnter();
    else if (watched == btnOk)
        btnOkClick();
    else if (watched == btnCancel)
        reject();
    return true;
}

void TFileExportPassword::focusSelected(QLineEdit* edit) {
    edit->setFocus();
    edit->selectAll();
}

// An empty password sends focus to Cancel rather than onward, since OK would only refuse it.
void TFileExportPassword::edPasswordEnter() {
    if (edPassword->text().isEmpty())
        btnCancel->setFocus();
    else
        focusSelected(edConfirm);
}

// An empty confirmation sends focus back to the first field, with its text selected for retyping.
void TFileExportPassword::edConfirmEnter() {
    if (edConfirm->text().isEmpty())
        focusSelected(edPassword);
    else
        cbSave->setFocus();
}

void TFileExportPassword::cbSaveEnter() {
    if (edPassword->text().isEmpty())
        btnCancel->setFocus();
    else
        btnOk->setFocus();
}

// After the message, focus goes to the field to correct. On Mismatch the confirmation is cleared
// so only it needs retyping. BadLength and BadCharacter select the whole first field so typing
// replaces it.
void TFileExportPassword::refuse(TFileExportPasswordRules::Check check) {
    using Check = TFileExportPasswordRules::Check;
    AppMessageBox(this, TFileExportPasswordRules::CheckText(check), QString::fromUtf8(ProductTitle),
                  MessageBoxFlags::Information);
    switch (check) {
    case Check::FirstEmpty:
        edPassword->setFocus();
        break;
    case Check::SecondEmpty:
        edConfirm->setFocus();
        break;
    case Check::Mismatch:
        edConfirm->clear();
        edConfirm->setFocus();
        break;
    default:
        focusSelected(edPassword);
        break;
    }
}

// Password is set only after every check passes. rules_.Accept writes the save setting and the
// file before accept() closes the dialog.
void TFileExportPassword::btnOkClick() {
    const auto check =
        TFileExportPasswordRules::CheckPasswords(edPassword->text(), edConfirm->text());
    if (check != TFileExportPasswordRules::Check::Accepted) {
        refuse(check);
        return;
    }
    Password = edPassword->text();
    rules_.Accept(Password, cbSave->isChecked());
    accept();
}
