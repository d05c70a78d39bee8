#include "layoutobjects/objects/printer_metrics.h"

namespace {

std::optional<PrinterMetrics> current;

} // namespace

std::optional<PrinterMetrics> CurrentPrinterMetrics() {
    return current;
}

PrinterMetrics LayoutResolution() {
    return current.value_or(PrinterMetrics{});
}

ScopedPrinterMetrics::ScopedPrinterMetrics(std::optional<PrinterMetrics> metrics)
    : previous_(current) {
    current = metrics;
}

ScopedPrinterMetrics::~ScopedPrinterMetrics() {
    current = previous_;
}
