#include "platform/printing/qprinter_job.h"

#include "platform/printing/printer_driver.h"

#include <QMarginsF>

namespace {

QMarginsF millimetres(const PaperMargins& margins) {
    return QMarginsF(margins.left / 10.0, margins.top / 10.0, margins.right / 10.0,
                     margins.bottom / 10.0);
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

void QPrinterJobEngine::abort() {
    printer_->abort();
    if (painter_.isActive())
        painter_.end();
}
