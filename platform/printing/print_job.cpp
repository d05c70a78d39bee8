/*
 * Wraps one document's engine so that onClose runs once, when the document ends, is aborted, or
 * the job is destroyed; open_ turns every later call into a no-op or failure.
 */
#include "platform/printing/print_job.h"

PrintJob::PrintJob(std::unique_ptr<PrintJobEngine> engine, const DeviceMetrics& metrics,
                   std::function<void()> onClose)
    : engine_(std::move(engine)), metrics_(metrics), onClose_(std::move(onClose)) {}

PrintJob::~PrintJob() {
    abortDoc();
}

bool PrintJob::newPage() {
    // After closing, newPage fails without touching the engine.
    return open_ && engine_->newPage();
}

bool PrintJob::endDoc() {
    if (!open_)
        return false;
    const bool finished = engine_->finish();
    // close runs even when finish failed.
    close();
    return finished;
}

void PrintJob::abortDoc() {
    if (!open_)
        return;
    engine_->abort();
    close();
}

void PrintJob::close() {
    open_ = false;
    if (onClose_)
        onClose_();
}
