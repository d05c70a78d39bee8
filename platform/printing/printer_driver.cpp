/*
 * Applies one driver's rules to settings blocks. defaultDevMode builds a printer's starting block,
 * and mergeDevMode starts from that block and copies over only the fields the input marks and the
 * checks pass. paperSizeOf, orientedMargins and deviceMetrics turn a block into the page a device
 * context would report. Sizes and margins stay in tenths of a millimetre until toDevice converts
 * them with the printer's dpi.
 */
#include "platform/printing/printer_driver.h"

#include <algorithm>
#include <cmath>

namespace {

// Every default block marks these fields; a merged block adds the user-size pair only when it
// keeps a user size.
constexpr std::uint32_t DriverFields = DevModeFields::Orientation | DevModeFields::PaperSize |
                                       DevModeFields::Scale | DevModeFields::Copies;
constexpr std::uint32_t UserSizeFields = DevModeFields::PaperLength | DevModeFields::PaperWidth;

// Returns the first paper with this id, or null. The pointer stays valid only while the
// description's paper list is unchanged.
const PaperInfo* findPaper(const PrinterDescription& printer, std::int16_t id) {
    const auto found = std::find_if(printer.papers.begin(), printer.papers.end(),
                                    [id](const PaperInfo& paper) { return paper.id == id; });
    return found == printer.papers.end() ? nullptr : &*found;
}

int toDevice(int tenthsOfMillimetre, int dpi) {
    // 254 tenths of a millimetre make an inch, so 2100 at 600 dpi gives 2100 / 254 * 600 = 4960.6,
    // rounded to 4961.
    return static_cast<int>(std::lround(tenthsOfMillimetre / 254.0 * dpi));
}

void takeOrientation(const DevModeBlock& in, DevModeBlock& out) {
    if (in.orientation() == OrientationPortrait || in.orientation() == OrientationLandscape)
        out.setOrientation(in.orientation());
}

void takePaper(const PrinterDescription& printer, const DevModeBlock& in, DevModeBlock& out) {
    const std::int16_t id = in.paperSize();
    // A paper the printer does not list leaves the default paper in place.
    if (!findPaper(printer, id))
        return;
    if (id != PaperUser) {
        out.setPaperSize(id);
        return;
    }
    // A user size counts only when both size fields are marked and both sizes are positive;
    // otherwise the default paper stays.
    const bool sized = (in.fields() & UserSizeFields) == UserSizeFields && in.paperWidth() > 0 &&
                       in.paperLength() > 0;
    if (!sized || !printer.keepsUserSize)
        return;
    out.setPaperSize(PaperUser);
    out.setPaperWidth(in.paperWidth());
    out.setPaperLength(in.paperLength());
    out.addFields(UserSizeFields);
}

} // namespace

DevModeBlock defaultDevMode(const PrinterDescription& printer) {
    DevModeBlock block =
        DevModeBlock::create(DevModeOwner{printer.backend, printer.name}, printer.driverVersion);
    block.setFields(DriverFields);
    block.setOrientation(OrientationPortrait);
    block.setPaperSize(printer.defaultPaper);
    block.setScale(100);
    block.setCopies(1);
    return block;
}

DevModeBlock mergeDevMode(const PrinterDescription& printer, const DevModeBlock& in) {
    DevModeBlock out = defaultDevMode(printer);
    const std::uint32_t asked = in.fields();
    if (asked & DevModeFields::Orientation)
        takeOrientation(in, out);
    if (asked & DevModeFields::PaperSize)
        takePaper(printer, in, out);
    if ((asked & DevModeFields::Scale) && in.scale() >= 1 && in.scale() <= 400)
        out.setScale(in.scale());
    if ((asked & DevModeFields::Copies) && in.copies() >= 1)
        out.setCopies(static_cast<std::int16_t>(std::min<int>(in.copies(), printer.maxCopies)));
    return out;
}

QSize paperSizeOf(const PrinterDescription& printer, const DevModeBlock& block) {
    // A user size comes from the block itself. A listed paper with an empty size, such as the
    // user-size entry, falls back to the default paper.
    if (block.paperSize() == PaperUser && block.paperWidth() > 0 && block.paperLength() > 0)
        return QSize(block.paperWidth(), block.paperLength());
    const PaperInfo* paper = findPaper(printer, block.paperSize());
    if (!paper || paper->size.isEmpty())
        paper = findPaper(printer, printer.defaultPaper);
    return paper ? paper->size : QSize();
}

PaperMargins orientedMargins(const PrinterDescription& printer, const DevModeBlock& block) {
    const PaperMargins& upright = printer.margins;
    if (block.orientation() != OrientationLandscape)
        return upright;
    // Upright margins of left 40, top 50, right 60 and bottom 70 become landscape margins of left
    // 50, top 60, right 70 and bottom 40.
    return PaperMargins{upright.top, upright.right, upright.bottom, upright.left};
}

DeviceMetrics deviceMetrics(const PrinterDescription& printer, const DevModeBlock& block) {
    QSize paper = paperSizeOf(printer, block);
    // Landscape swaps width and length before conversion, so an A4 landscape block at 600 dpi
    // gives 7016 by 4961 pixels.
    if (block.orientation() == OrientationLandscape)
        paper.transpose();
    const PaperMargins margins = orientedMargins(printer, block);
    DeviceMetrics metrics;
    metrics.dpiX = printer.dpiX;
    metrics.dpiY = printer.dpiY;
    metrics.physicalWidth = toDevice(paper.width(), printer.dpiX);
    metrics.physicalHeight = toDevice(paper.height(), printer.dpiY);
    metrics.offsetX = toDevice(margins.left, printer.dpiX);
    metrics.offsetY = toDevice(margins.top, printer.dpiY);
    metrics.pageWidth =
        metrics.physicalWidth - metrics.offsetX - toDevice(margins.right, printer.dpiX);
    metrics.pageHeight =
        metrics.physicalHeight - metrics.offsetY - toDevice(margins.bottom, printer.dpiY);
    return metrics;
}
