#pragma once

#include "common/app/window_helpers.h"

#include <QDialog>

// A dialog shown modally over the window that opened it.

// Shows the dialog where CenterFormOnOwner puts it; true when it was accepted.
inline bool execCentredOnOwner(QDialog& dialog, const QWidget* owner) {
    CenterFormOnOwner(&dialog, owner);
    return dialog.exec() == QDialog::Accepted;
}
