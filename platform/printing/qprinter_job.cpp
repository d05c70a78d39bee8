#include "platform/printing/qprinter_job.h"

#include "platform/printing/printer_driver.h"

#include <QMarginsF>
#include <dlfcn.h>
#include <optional>

namespace {

QMarginsF millimetres(const PaperMargins& margins) {
    return QMarginsF(margins.left / 10.0, margins.top / 10.0, margins.right / 10.0,
                     margins.bottom / 10.0);
}

// The first status of the printing protocol that is an error; the CUPS library's own errors
// lie above it.
constexpr int FirstIppErrorStatus = 0x0400;

// Qt's print support hands the document to the queue as the painting ends, through the CUPS
// library, and keeps the queue's answer to itself; the answer stays the library's last status
// on this thread. It is read from the library that Qt's print support loaded: none loaded, no
// document went to CUPS.
std::optional<int> lastCupsStatus() {
    void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr)
        return std::nullopt;
    std::optional<int> status;
    if (auto* lastError = reinterpret_cast<int (*)()>(dlsym(library, "cupsLastError")))
        status = lastError();
    dlclose(library);
    return status;
}

} // namespace

QPageLayout printerPageLayout(const PrinterDescription& printer, const DevModeBlock& settings) {
    const QPageSize pageSize = pageSizeOf(settings.paperSize(), paperSizeOf(printer, settings));
    const QPageLayout::Orientation orientation = settings.orientation() == OrientationLandscape
                                                     ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait;
    return QPageLayout(pageSize, orientation, millimetres(orientedMargins(printer, settings)),
                       QPageLayout::Millimeter);
}

void applyPrinterSettings(QPrinter& target, const PrinterDescription& printer,
                          const DevModeBlock& settings) {
    target.setResolution(printer.dpiX);
    target.setPageLayout(printerPageLayout(printer, settings));
    target.setFullPage(false);
    target.setCopyCount(std::max<int>(1, settings.copies()));
}

std::unique_ptr<PrintJobEngine> QPrinterJobEngine::start(std::unique_ptr<QPrinter> printer) {
    std::unique_ptr<QPrinterJobEngine> engine(new QPrinterJobEngine(std::move(printer)));
    if (!engine->painter_.begin(engine->printer_.get()))
        return nullptr;
    return engine;
}

bool QPrinterJobEngine::finish() {
    if (!painter_.end())
        return false;
    const std::optional<int> status = lastCupsStatus();
    refused_ = status && *status >= FirstIppErrorStatus;
    return !refused_;
}

void QPrinterJobEngine::abort() {
    printer_->abort();
    if (painter_.isActive())
        painter_.end();
}
