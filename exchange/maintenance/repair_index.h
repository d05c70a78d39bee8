#pragma once

#include "exchange/maintenance/maintenance_dialog.h"
#include "exchange/maintenance/repair_index_rules.h"

class QCheckBox;
class QListWidget;

// The index repair: rebuilds the indexes of one chosen book and of the sender table after a
// safety copy.
class TRepairIndex : public TMaintenanceDialog {
    Q_OBJECT
public:
    explicit TRepairIndex(QWidget* owner = nullptr, CloseSubWindowsStep closeSubWindows = {});

    void FormCreate();
    void chkAdrsClick();
    void chkSenderClick();
    void btnRepairClick();
    // Enter in the list or a check box moves the focus to the next control.
    void NextFocusKeyPress();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Whether the repaired book is the open one (after OK, the list must be refreshed).
    bool RepairedOpenBook() const { return Rules.RepairedOpenBook(); }

    QCheckBox* chkAdrs;
    QListWidget* lvAdrs;
    QCheckBox* chkSender;
    QPushButton* btnRepair;
    TRepairIndexRules Rules;

private:
    void showCheckState(QCheckBox* box);
    void updateControls();
};
