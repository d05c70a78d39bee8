/*
 * Makes a dialog's single Close button box, owned by the dialog.
 */
#include "links/close_button.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QDialogButtonBox* closeButtonBox(QDialog& Dialog, bool Accepts) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &Dialog);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    // Close emits rejected, never accepted, so Accepts only chooses which slot that signal
    // reaches.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &Dialog,
                     Accepts ? &QDialog::accept : &QDialog::reject);
    return buttons;
}
