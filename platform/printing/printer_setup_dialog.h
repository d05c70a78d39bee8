#pragma once

#include "platform/printing/printer_setup_rules.h"

#include <QDialog>
#include <QPoint>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class PrinterService;

// The printer set-up dialog in place of the system's: printer, paper, orientation and copies of
// the program's printer. OK hands the choices to the printer; Cancel changes nothing.
class PrinterSetupDialog : public QDialog {
    Q_OBJECT

public:
    PrinterSetupDialog(PrinterService& printer, QWidget* owner);

    QComboBox* cbPrinter;
    QLabel* lblDriver;
    QLabel* lblPort;
    QComboBox* cbPaper;
    QRadioButton* rbPortrait;
    QRadioButton* rbLandscape;
    QSpinBox* spCopies;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    void cbPrinterChange(int index);
    void cbPaperChange(int position);
    void rbOrientationClick();
    void spCopiesChange(int copies);
    void btnOkClick();

private:
    void showPrinter();

    PrinterService& printer_;
    PrinterSetupRules rules_;
    bool loading_ = false;
};

// The test seam of the printer set-up dialog: while a responder is installed no dialog shows;
// the responder may change the program's printer as a user would and answers OK (true) or
// Cancel.
class PrinterSetupResponder {
public:
    virtual ~PrinterSetupResponder() = default;
    virtual bool respond(PrinterService& printer) = 0;
};

// Installs a responder (nullptr restores the real dialog). Returns the previous one.
PrinterSetupResponder* setPrinterSetupResponder(PrinterSetupResponder* responder);

// Runs the printer set-up dialog over the program's printer, at `position` when one is given;
// true when the user confirmed it.
bool ExecutePrinterSetupDialog(QWidget* owner, std::optional<QPoint> position = std::nullopt);
