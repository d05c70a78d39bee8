#pragma once

#include "exchange/maintenance/convert_kykbn_rules.h"
#include "exchange/maintenance/maintenance_dialog.h"

// The area-code conversion: brings the telephone numbers of the open book and of the senders
// to the current numbering after a safety copy.
class TConvertKykbn : public TMaintenanceDialog {
    Q_OBJECT
public:
    explicit TConvertKykbn(QWidget* owner = nullptr, CloseSubWindowsStep closeSubWindows = {});

    void btnConvertClick();

    QProgressBar* pgbarConvert;
    QPushButton* btnConvert;
    TConvertKykbnRules Rules;
};
