#pragma once

#include "shell/startup/input_password_rules.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The start-up password dialog: asked before any window of the address book opens when a
// start-up password is set; the program ends unless it closes with OK.
class TInputPassword : public QDialog {
public:
    explicit TInputPassword(StartupPassword expected, QWidget* parent = nullptr);

    QLabel* lblMsg1;
    QLabel* lblMsg2;
    QLineEdit* medtPassword;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    void FormCreate();
    void btnOkClick();
    void btnCancelClick();
    // Any attempt to close but OK asks first; the answer No keeps the dialog open.
    bool FormCloseQuery(int modalResult);

    // Every way of closing (OK, Cancel, Escape, the close box) passes FormCloseQuery.
    void done(int result) override;

private:
    TInputPasswordRules rules_;
};
