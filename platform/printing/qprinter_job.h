#pragma once

#include "platform/printing/print_job.h"
#include "platform/printing/printer_description.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <memory>

// The page a printer with these settings prints: paper, orientation and the printer's
// unprintable strips, the origin at the printable corner.
QPageLayout printerPageLayout(const PrinterDescription& printer, const DevModeBlock& settings);

// Sets a QPrinter up as a printer with these settings prints: the page above, copies and
// resolution.
void applyPrinterSettings(QPrinter& target, const PrinterDescription& printer,
                          const DevModeBlock& settings);

// A document on a system print queue.
class QPrinterJobEngine : public PrintJobEngine {
public:
    // Nothing when painting on the printer cannot begin.
    static std::unique_ptr<PrintJobEngine> start(std::unique_ptr<QPrinter> printer);

    QPainter& painter() override { return painter_; }
    bool newPage() override { return printer_->newPage(); }
    // False also when the queue refused the document.
    bool finish() override;
    void abort() override;
    QString refusingQueue() const override {
        return refused_ ? printer_->printerName() : QString();
    }

private:
    explicit QPrinterJobEngine(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    bool refused_ = false;
};
