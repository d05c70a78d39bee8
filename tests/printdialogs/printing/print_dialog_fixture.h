#pragma once

#include "platform/printing/printer_service.h"
#include "platform/printing/printer_setup_dialog.h"

#include <QString>
#include <memory>

// One fake printer "テストプリンター" at 300 dpi with 5 mm margins on every side, on A4.
class FakePrintPage {
public:
    FakePrintPage();

    // The program's settings file as text ("" when it was never written).
    static QString settingsText();
    // Writes one value into the program's settings file.
    static void storeSetting(const char* section, const char* key, int value);

private:
    std::unique_ptr<ScopedPrinterBackends> scope_;
};

// Answers the printer set-up dialog with OK after asking the printer for `copies`.
struct ConfirmingSetup : PrinterSetupResponder {
    explicit ConfirmingSetup(int copies) : copies(copies) {}
    bool respond(PrinterService& printer) override {
        printer.setCopies(copies);
        ++calls;
        return true;
    }
    int copies;
    int calls = 0;
};
