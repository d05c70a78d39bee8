#pragma once

#include "exchange/maintenance/convert_adrs_pos_rules.h"
#include "exchange/maintenance/maintenance_dialog.h"

// The address and postal-code conversion: brings the addresses of the open book that
// municipal mergers have changed up to date, with their codes, readings and postal codes,
// after a safety copy.
class TConvertAdrsPos : public TMaintenanceDialog {
    Q_OBJECT
public:
    TConvertAdrsPos(QWidget* owner, CloseSubWindowsStep closeSubWindows,
                    PostalCodeLookUpFactory createLookUp);

    void btnConvertClick();

    QProgressBar* pgbarConvert;
    QPushButton* btnConvert;
    TConvertAdrsPosRules Rules;
};
