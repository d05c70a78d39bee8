#pragma once

#include "platform/printing/dev_mode.h"
#include "platform/printing/printer_description.h"

#include <QSize>

// What a printer device context reports of the page: resolution, the whole sheet and the
// printable area in device pixels. Without a printer: 96 dpi and nothing else.
struct DeviceMetrics {
    int dpiX = 96;         // LOGPIXELSX
    int dpiY = 96;         // LOGPIXELSY
    int physicalWidth = 0; // PHYSICALWIDTH
    int physicalHeight = 0;
    int offsetX = 0; // PHYSICALOFFSETX: from the sheet's left edge to the printable area
    int offsetY = 0;
    int pageWidth = 0; // the printable area
    int pageHeight = 0;
};

// The rules one printer's driver applies to settings blocks. Every backend's printers share
// them; what differs is in the printer's description.

// The block a printer starts with: portrait, its default paper, scale 100, one copy.
DevModeBlock defaultDevMode(const PrinterDescription& printer);

// A block merged by the driver: the fields that `in` marks in dmFields and the driver accepts
// are taken, the rest are the driver's defaults. An orientation other than 1 or 2, a paper the
// printer does not list, a user size it does not keep, a scale outside 1..400 and copies
// below 1 are refused; copies above the driver's limit become the limit.
DevModeBlock mergeDevMode(const PrinterDescription& printer, const DevModeBlock& in);

// The paper size a block selects on a printer, in 0.1 mm, upright; the default paper's for a
// paper the printer does not list.
QSize paperSizeOf(const PrinterDescription& printer, const DevModeBlock& block);

// The page as a device context for the printer with this block shows it.
DeviceMetrics deviceMetrics(const PrinterDescription& printer, const DevModeBlock& block);

// The unprintable strips for the block's orientation: a landscape page is the upright one
// turned a quarter to the left, so its left strip is the upright top one.
PaperMargins orientedMargins(const PrinterDescription& printer, const DevModeBlock& block);
