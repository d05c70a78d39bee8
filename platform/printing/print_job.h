#pragma once

#include "platform/printing/printer_driver.h"

#include <QPainter>
#include <QString>
#include <functional>
#include <memory>

// Where a document that could not be completed was going, for the user to act on: the file the
// PDF printer could not write it to, or the print queue that refused it (both empty: neither).
struct PrintJobFailure {
    QString unwrittenFile;
    QString refusingQueue;
};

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
    // The file the document is written to; empty on a print queue.
    virtual QString outputFile() const { return {}; }
    // The print queue that refused the document when finish failed for that; else empty.
    virtual QString refusingQueue() const { return {}; }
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
    // False when the document could not be completed: for a file, when it could not be
    // written whole (it is then not there, and a file of its name is kept as it was).
    bool endDoc();
    void abortDoc();
    // The file the document is written to; empty on a print queue.
    QString outputFile() const { return engine_->outputFile(); }
    // Where the document went that endDoc could not complete.
    PrintJobFailure failure() const { return {outputFile(), engine_->refusingQueue()}; }

private:
    void close();

    std::unique_ptr<PrintJobEngine> engine_;
    DeviceMetrics metrics_;
    std::function<void()> onClose_;
    bool open_ = true;
};
