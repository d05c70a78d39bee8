#pragma once

#include "exchange/backup/data_folder_wizard.h"
#include "exchange/backup/restore_data_rules.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The restore wizard: copies a backup folder into the data folder in use or another folder,
// matching the books by name so that a restored book never overwrites a different one, and
// offers to move to the restored folder.
class TRestoreData : public TDataFolderWizard {
    Q_OBJECT
public:
    explicit TRestoreData(QWidget* owner = nullptr, CloseSubWindowsStep closeSubWindows = {});

    // After OK: the user chose to switch the data folder to the restored one.
    bool GetChangeDataPath() const;

    void FormCreate();
    void bbtnBrowseClick(QPushButton* button);
    void btnNextClick();
    void btnPriorClick();
    void btnRestoreClick();
    void btnCloseClick();
    void rbDataPathClick();
    void chkChangeDataPathClick();
    void edtSrcKeyPress();
    void edtDestKeyPress();

    QStackedWidget* pgctlRestore;
    QLineEdit* edtSrc;
    QPushButton* bbtnBrowseSrc;
    QRadioButton* rbNowDataPath;
    QRadioButton* rbSelectDataPath;
    QLineEdit* edtDest;
    QPushButton* bbtnBrowseDest;
    QLabel* pnlConfirmationSrc;
    QLabel* pnlConfirmationDest;
    QCheckBox* chkChangeDataPath;
    QPushButton* btnRestore;
    TRestoreDataRules Rules;

private:
    CloseSubWindowsStep closeSubWindows_;
};
