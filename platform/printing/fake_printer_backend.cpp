/*
 * Records what test printers print. startJob stores a FakePrintedJob holding the metrics derived
 * from the printer and settings. It then hands out a FakeJobEngine that refers to that job by
 * index into jobs_. Each page is painted on a fresh sheet-sized image and appended to the job when
 * the next page starts or the document finishes. abort empties the job's pages and marks it
 * aborted.
 */
#include "platform/printing/fake_printer_backend.h"

#include <cmath>

// Paints each page on a sheet-sized image; the painter's origin is moved to the printable
// corner and clipped to the printable area, as a printer's device context is.
class FakeJobEngine : public PrintJobEngine {
public:
    // The first page begins at once, so painter() is ready before any newPage.
    FakeJobEngine(FakePrinterBackend& backend, std::size_t job) : backend_(backend), job_(job) {
        startPage();
    }

    QPainter& painter() override { return painter_; }

    bool newPage() override {
        endPage();
        startPage();
        return true;
    }

    bool finish() override {
        endPage();
        record().finished = true;
        return true;
    }

    void abort() override {
        // Pages kept so far are cleared, and finished stays false.
        painter_.end();
        record().pages.clear();
        record().aborted = true;
    }

private:
    // The job is looked up by index on each call, because jobs_ can reallocate as later jobs
    // start.
    FakePrintedJob& record() { return backend_.jobs_[job_]; }

    void startPage() {
        const DeviceMetrics& metrics = record().metrics;
        page_ = QImage(metrics.physicalWidth, metrics.physicalHeight, QImage::Format_RGB32);
        // Dots per metre are derived from dpi: 300 / 0.0254 = 11811.02, stored as 11811.
        page_.setDotsPerMeterX(static_cast<int>(std::lround(metrics.dpiX / 0.0254)));
        page_.setDotsPerMeterY(static_cast<int>(std::lround(metrics.dpiY / 0.0254)));
        page_.fill(Qt::white);
        painter_.begin(&page_);
        // After the shift and clip, coordinates are device pixels from the printable corner, and
        // nothing lands outside the printable area.
        painter_.translate(metrics.offsetX, metrics.offsetY);
        painter_.setClipRect(0, 0, metrics.pageWidth, metrics.pageHeight);
    }

    void endPage() {
        painter_.end();
        // The painter is ended before the image is stored, so the stored page holds all its
        // painting.
        record().pages.push_back(page_);
    }

    FakePrinterBackend& backend_;
    std::size_t job_;
    QImage page_;
    QPainter painter_;
};

PrinterDescription FakePrinterBackend::describe(const QString& name) {
    PrinterDescription printer;
    printer.backend = QString::fromLatin1(Key);
    printer.name = name;
    printer.driver = QStringLiteral("Fake Driver");
    printer.port = QStringLiteral("FAKE:");
    printer.driverVersion = 1;
    printer.dpiX = 300;
    printer.dpiY = 300;
    printer.papers = {
        PaperInfo{9, QStringLiteral("A4"), QSize(2100, 2970)},
        PaperInfo{13, QStringLiteral("B5 (JIS)"), QSize(1820, 2570)},
        PaperInfo{43, QString::fromUtf8("はがき"), QSize(1000, 1480)},
        PaperInfo{PaperUser, QString::fromUtf8("ユーザー定義サイズ"), QSize()},
    };
    printer.defaultPaper = 9;
    return printer;
}

void FakePrinterBackend::addPrinter(PrinterDescription printer) {
    // The backend field is set to this backend's key whatever the test put there.
    printer.backend = QString::fromLatin1(Key);
    printers_.push_back(std::move(printer));
}

std::unique_ptr<PrintJobEngine> FakePrinterBackend::startJob(const PrinterDescription& printer,
                                                             const DevModeBlock& settings,
                                                             const QString& title) {
    // A refusing backend gives no engine and records no job.
    if (!acceptsJobs_)
        return nullptr;
    FakePrintedJob job;
    job.printer = printer.name;
    job.title = title;
    job.copies = settings.copies();
    job.metrics = deviceMetrics(printer, settings);
    jobs_.push_back(std::move(job));
    return std::make_unique<FakeJobEngine>(*this, jobs_.size() - 1);
}
