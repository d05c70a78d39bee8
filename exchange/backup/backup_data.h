#pragma once

#include "exchange/backup/backup_data_rules.h"
#include "exchange/backup/data_folder_wizard.h"

class QLineEdit;
class QPushButton;
class QStackedWidget;

// The backup wizard: copies the user's data out of the data folder in use into a folder the
// user chooses, after a look at the space it needs, and reports each item.
class TBackupData : public TDataFolderWizard {
    Q_OBJECT
public:
    explicit TBackupData(QWidget* owner = nullptr);

    void FormCreate();
    void bbtnBrowseDestClick();
    void btnNextClick();
    void btnPriorClick();
    void btnBackupClick();
    void edtDestKeyPress();

    QStackedWidget* pgctlBackup;
    QLineEdit* edtDest;
    QPushButton* bbtnBrowseDest;
    QLabel* pnlConfirmationDest;
    QPushButton* btnBackup;
    TBackupDataRules Rules;
};
