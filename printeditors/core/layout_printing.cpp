/*
 * Prints an editor page as one printer document. PrintLayout checks for a printer and starts the
 * document, then runs the printing loop on an output that forwards each drawing and page call to
 * the job. A scope guard, made before the loop starts, disables the other windows for the duration
 * of the print. When the function is left, whether by return or by an exception from the loop, the
 * guard ends the document and restores the windows.
 */
#include "printeditors/core/layout_printing.h"

#include "platform/printing/print_job.h"
#include "platform/printing/printer_service.h"

namespace {

// The printing loop's pages on a printer document.
class JobOutput : public TPrintOutput {
public:
    explicit JobOutput(PrintJob& job) : job_(job) {}
    QPainter& Canvas() override { return job_.canvas(); }
    void NewPage() override { job_.newPage(); }
    int DpiX() const override { return job_.metrics().dpiX; }
    int DpiY() const override { return job_.metrics().dpiY; }
    QPoint PhysicalOffset() const override {
        return {job_.metrics().offsetX, job_.metrics().offsetY};
    }

private:
    PrintJob& job_;
};

// Ends the document and gives the windows back, however the loop left.
class JobRelease {
public:
    // Disabling happens here rather than in PrintLayout, so that it is paired with the restore in
    // the destructor; a null link skips both.
    JobRelease(PrintJob& job, TPrintWindowLink* windows) : job_(job), windows_(windows) {
        if (windows_ != nullptr)
            windows_->DisableOtherWindows();
    }
    JobRelease(const JobRelease&) = delete;
    JobRelease& operator=(const JobRelease&) = delete;
    ~JobRelease() {
        job_.endDoc();
        if (windows_ != nullptr)
            windows_->RestoreWindows();
    }

private:
    PrintJob& job_;
    TPrintWindowLink* windows_;
};

} // namespace

TLayoutPrintResult PrintLayout(TEditorPage& page, const TPrintState& state, TPrintRecordFill* fill,
                               TPrintWindowLink* windows) {
    PrinterService& printer = printerService();
    if (!printer.hasPrinter())
        return TLayoutPrintResult::NoPrinter;
    std::unique_ptr<PrintJob> job = printer.beginDoc(PrintJobTitle(page));
    if (!job)
        return TLayoutPrintResult::NotStarted;
    // Declared after the job is known to exist and before the loop, so its destructor runs however
    // RunPrintLoop leaves.
    JobRelease release(*job, windows);
    JobOutput output(*job);
    RunPrintLoop(page, state, output, fill);
    // The result is Printed only when the job reports that ending the document succeeded.
    return job->endDoc() ? TLayoutPrintResult::Printed : TLayoutPrintResult::Failed;
}
