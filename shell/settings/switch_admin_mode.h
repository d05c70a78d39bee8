#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The administrator password dialog: closes with OK when the typed password is the stored
// administrator password. The caller switches the mode.
class TSwitchAdminMode : public QDialog {
    Q_OBJECT
public:
    explicit TSwitchAdminMode(QWidget* owner = nullptr);

    QLabel* lblMsg1;
    QLabel* lblMsg2;
    QLabel* lblMsg3;
    QLabel* lblPassword;
    QLineEdit* edtPassword;
    QPushButton* btnSwitch;
    QPushButton* btnCancel;

    void btnSwitchClick();
    void btnCancelClick();

protected:
    // Enter in the password edit moves to the switch button instead of closing.
    bool eventFilter(QObject* watched, QEvent* event) override;
};
