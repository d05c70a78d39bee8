#pragma once

#include "platform/printing/printer_driver.h"

#include <QPainter>
#include <functional>
#include <memory>

// What a backend gives for one document: a painter whose origin is the printable corner of the
// page and whose unit is the device pixel, as on a printer device context.
class PrintJobEngine {
public:
    virtual ~PrintJobEngine() = default;
    virtual QPainter& painter() = 0;
    virtual bool newPage() = 0;
    // Ends the document; false when it could not be completed.
    virtual bool finish() = 0;
    // Drops the document; nothing of it is kept.
    virtual void abort() = 0;
};

// One document being printed, in the role of the printer object's BeginDoc .. EndDoc. A job
// that is neither ended nor aborted when it goes is aborted.
class PrintJob {
public:
    PrintJob(std::unique_ptr<PrintJobEngine> engine, const DeviceMetrics& metrics,
             std::function<void()> onClose);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    QPainter& canvas() { return engine_->painter(); }
    // The page as this job prints it.
    const DeviceMetrics& metrics() const { return metrics_; }
    bool newPage();
    bool endDoc();
    void abortDoc();

private:
    void close();

    std::unique_ptr<PrintJobEngine> engine_;
    DeviceMetrics metrics_;
    std::function<void()> onClose_;
    bool open_ = true;
};
