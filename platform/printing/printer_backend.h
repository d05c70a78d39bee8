#pragma once

#include "platform/printing/dev_mode.h"
#include "platform/printing/print_job.h"
#include "platform/printing/printer_description.h"

#include <QString>
#include <memory>
#include <vector>

// One source of printers: the system's print queues, the PDF printer, the test printers.
class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;
    virtual std::vector<PrinterDescription> printers() const = 0;
    // The name of the printer this backend would choose by default, or empty.
    virtual QString defaultPrinter() const { return {}; }
    // Starts a document on one of this backend's printers with the given settings; nothing
    // when it cannot be started (the user gave no output file, the queue refused).
    virtual std::unique_ptr<PrintJobEngine> startJob(const PrinterDescription& printer,
                                                     const DevModeBlock& settings,
                                                     const QString& title) = 0;
};
