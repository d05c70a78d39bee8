#pragma once

class QDialog;
class QDialogButtonBox;

// The one "閉じる" button of the stand-in windows of this folder; it accepts the dialog when
// `Accepts`, else rejects it.
QDialogButtonBox* closeButtonBox(QDialog& Dialog, bool Accepts = false);
