#pragma once

#include "platform/printing/printer_backend.h"

#include <QImage>
#include <QString>
#include <vector>

// One document a test printer received: every page as an image of the whole sheet at the
// printer's resolution, white where nothing was printed.
struct FakePrintedJob {
    QString printer;
    QString title;
    int copies = 1;
    DeviceMetrics metrics;
    std::vector<QImage> pages;
    bool finished = false;
    bool aborted = false;
};

// Printers a test makes up: their paper lists, resolution, margins and driver version are
// whatever the test sets, and what they print is kept as images.
class FakePrinterBackend : public PrinterBackend {
public:
    static constexpr const char* Key = "fake";

    // A printer named `name`: 300 dpi, no margins, driver version 1, A4 (the default), B5,
    // the Japanese postcard and the user size.
    static PrinterDescription describe(const QString& name);

    void addPrinter(PrinterDescription printer);
    void setDefaultPrinter(const QString& name) { defaultPrinter_ = name; }
    // Whether documents can start (a test of a queue that refuses them sets false).
    void setAcceptsJobs(bool accepts) { acceptsJobs_ = accepts; }
    const std::vector<FakePrintedJob>& jobs() const { return jobs_; }

    std::vector<PrinterDescription> printers() const override { return printers_; }
    QString defaultPrinter() const override { return defaultPrinter_; }
    std::unique_ptr<PrintJobEngine> startJob(const PrinterDescription& printer,
                                             const DevModeBlock& settings,
                                             const QString& title) override;

private:
    friend class FakeJobEngine;

    std::vector<PrinterDescription> printers_;
    QString defaultPrinter_;
    bool acceptsJobs_ = true;
    std::vector<FakePrintedJob> jobs_;
};
