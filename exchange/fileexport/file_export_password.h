#pragma once

#include "exchange/fileexport/file_export_password_rules.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The self-extracting password dialog: the password twice and the save box. After OK,
// Password holds the accepted password.
class TFileExportPassword : public QDialog {
    Q_OBJECT
public:
    // settingsFolder ends with "/".
    TFileExportPassword(QWidget* owner, const QString& settingsFolder, const QString& settingsFile);

    QString Password;

    QLineEdit *edPassword, *edConfirm;
    QCheckBox* cbSave;
    QPushButton *btnOk, *btnCancel;

    void btnOkClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void edPasswordEnter();
    void edConfirmEnter();
    void cbSaveEnter();
    void refuse(TFileExportPasswordRules::Check check);
    static void focusSelected(QLineEdit* edit);

    TFileExportPasswordRules rules_;
};
