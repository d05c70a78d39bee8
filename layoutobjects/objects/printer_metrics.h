#pragma once

#include <QPoint>
#include <optional>

// What the objects need of the current printer: its resolution and the offset of its printable
// area from the paper's corner, in device pixels.
struct PrinterMetrics {
    int dpiX = 96;
    int dpiY = 96;
    QPoint physicalOffset;
};

// The program's current printer, or nothing when no printer is installed: then objects measure
// at 96 dpi without a reference device.
std::optional<PrinterMetrics> CurrentPrinterMetrics();
// The resolution content is laid out at: the printer's, or 96 x 96 without one.
PrinterMetrics LayoutResolution();
