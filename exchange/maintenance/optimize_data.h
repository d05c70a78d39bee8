#pragma once

#include "exchange/maintenance/maintenance_dialog.h"
#include "exchange/maintenance/optimize_data_rules.h"

// The optimisation: packs the open book's table and the sender table after a safety copy.
class TOptimizeData : public TMaintenanceDialog {
    Q_OBJECT
public:
    explicit TOptimizeData(QWidget* owner = nullptr, CloseSubWindowsStep closeSubWindows = {});

    void btnOptimizeClick();

    QPushButton* btnOptimize;
    TOptimizeDataRules Rules;
};
