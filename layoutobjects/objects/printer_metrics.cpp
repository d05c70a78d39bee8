/*
 * Copies the printer service's resolution and printable-area offset into PrinterMetrics, falling
 * back to the struct's 96 dpi defaults when no printer exists.
 */
#include "layoutobjects/objects/printer_metrics.h"

#include "platform/printing/printer_service.h"

std::optional<PrinterMetrics> CurrentPrinterMetrics() {
    const PrinterService& printer = printerService();
    if (!printer.hasPrinter())
        return std::nullopt;
    const DeviceMetrics metrics = printer.metrics();
    return PrinterMetrics{metrics.dpiX, metrics.dpiY, QPoint(metrics.offsetX, metrics.offsetY)};
}

PrinterMetrics LayoutResolution() {
    return CurrentPrinterMetrics().value_or(PrinterMetrics{});
}
