#pragma once

#include "platform/printing/printer_backend.h"

// The system's print queues, as Qt's print support finds them through CUPS. The list is read
// once, when the backend is made.
class CupsPrinterBackend : public PrinterBackend {
public:
    static constexpr const char* Key = "cups";

    CupsPrinterBackend();
    std::vector<PrinterDescription> printers() const override { return printers_; }
    QString defaultPrinter() const override { return defaultPrinter_; }
    std::unique_ptr<PrintJobEngine> startJob(const PrinterDescription& printer,
                                             const DevModeBlock& settings,
                                             const QString& title) override;

private:
    std::vector<PrinterDescription> printers_;
    QString defaultPrinter_;
};
