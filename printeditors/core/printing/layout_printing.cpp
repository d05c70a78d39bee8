/*
 * Prints an editor page as one printer document. PrintLayout checks for a printer, begins a
 * document titled by the editor and runs the shared printing loop on a JobOutput, which passes on
 * the job's canvas, page breaks, resolution and physical offset. A JobRelease built before the
 * loop disables the other windows and, on return or exception, closes the document and restores
 * them. TFillerRecordFill fills records for the loop through the frame filler.
 */
#include "printeditors/core/printing/layout_printing.h"

#include "platform/printing/print_job.h"
#include "platform/printing/printer_service.h"
#include "printeditors/core/fill/frame_filler.h"
#include "printeditors/core/page/editor_page.h"

#include <algorithm>
#include <exception>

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

// Ends the document and gives the windows back, however the loop left. A printer prints the
// pages it was sent before a failure; a file gets no document rather than the part of one.
class JobRelease {
public:
    // Keeps the count of exceptions already in flight, so the destructor reacts only to a throw
    // from inside its own scope.
    JobRelease(PrintJob& job, TPrintWindowLink* windows)
        : job_(job), windows_(windows), exceptionsBefore_(std::uncaught_exceptions()) {
        if (windows_ != nullptr)
            windows_->DisableOtherWindows();
    }
    JobRelease(const JobRelease&) = delete;
    JobRelease& operator=(const JobRelease&) = delete;
    ~JobRelease() {
        // Only an unwinding with a file as the output aborts the document; a printer job is ended
        // even then, so pages already sent still print.
        if (std::uncaught_exceptions() > exceptionsBefore_ && !job_.outputFile().isEmpty())
            job_.abortDoc();
        else
            job_.endDoc();
        if (windows_ != nullptr)
            windows_->RestoreWindows();
    }

private:
    PrintJob& job_;
    TPrintWindowLink* windows_;
    int exceptionsBefore_;
};

} // namespace

TLayoutPrintResult PrintLayout(TEditorPage& page, const TPrintState& state, TPrintRecordFill* fill,
                               TPrintWindowLink* windows) {
    PrinterService& printer = printerService();
    if (!printer.hasPrinter())
        return {TLayoutPrintOutcome::NoPrinter, {}};
    std::unique_ptr<PrintJob> job = printer.beginDoc(PrintJobTitle(page));
    if (!job)
        return {TLayoutPrintOutcome::NotStarted, {}};
    // Built before the output and the loop and destroyed after them, so an exception from
    // RunPrintLoop passes through its destructor.
    JobRelease release(*job, windows);
    JobOutput output(*job);
    RunPrintLoop(page, state, output, fill);
    if (!job->endDoc())
        return {TLayoutPrintOutcome::Failed, job->failure()};
    return {TLayoutPrintOutcome::Printed, {}};
}

bool TFillerRecordFill::FillRecord(std::int32_t recNo) {
    const TRecipientResult filled = filler_.FillRecipientFrames(recNo);
    // A record gone from the table gives false, and the loop skips it without using a cell.
    if (filled.outcome == TRecipientFill::Missing)
        return false;
    if (!filler_.PrintsAddressFromSender() && !IsLabelEditor(page_.profile().kind))
        filler_.FillSenderFrames();
    return true;
}

void TFillerRecordFill::RestoreFrames() {
    filler_.RefillFrames();
}

bool HasPrintData(const TEditorPage& page, int bookRows, std::int32_t currentSender) {
    const bool frames = !page.ZOrder().empty();
    // The designer needs frames or a background mode other than 0; sender-only label sheets and
    // business cards need a current sender. Otherwise frames are needed and, when records print, a
    // book row: an address layout printing records with bookRows 0 has nothing.
    switch (page.profile().kind) {
    case TPrintDataKind::Design:
        return frames || page.Background().GetMode() != 0;
    case TPrintDataKind::LabelSheet:
    case TPrintDataKind::BusinessCard:
        if (page.PrintTarget() == TPrintTarget::SenderOnly && currentSender == 0)
            return false;
        break;
    case TPrintDataKind::AddressLayout:
        break;
    }
    return frames && !(PrintsRecords(page) && bookRows <= 0);
}

TRect PrintAreaOf(const TEditorPage& page) {
    if (page.ZOrder().empty())
        return {};
    TRect area = page.ZOrder().front()->GetRect();
    for (const TDrawRect* frame : page.ZOrder()) {
        const TRect rect = frame->GetRect();
        area.Left = std::min(area.Left, rect.Left);
        area.Top = std::min(area.Top, rect.Top);
        area.Right = std::max(area.Right, rect.Right);
        area.Bottom = std::max(area.Bottom, rect.Bottom);
    }
    // The frames' union is shifted by the first cell's origin and stretched across the remaining
    // cells: union 10..50, origin 20, cell width 100, gap 5 and 3 columns give left 30 and right
    // 50 + 20 + 105 * 2 = 280.
    if (const std::optional<TSheetGeometry> sheet = GetSheetGeometry(page, 96, 96)) {
        area.Left += sheet->OriginX;
        area.Top += sheet->OriginY;
        area.Right += sheet->OriginX + (sheet->CellWidth + sheet->GapX) * (sheet->Columns - 1);
        area.Bottom += sheet->OriginY + (sheet->CellHeight + sheet->GapY) * (sheet->Rows - 1);
    }
    return area;
}
