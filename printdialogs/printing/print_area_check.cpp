/*
 * Formats the captions of the fine print offset and tests whether the shifted print area still
 * fits the printer's printable area. Offsets and the flap arrive in 0.1 mm, so toDevice divides
 * them by 254 tenths per inch. The print area arrives in 96-dpi design pixels, so it is divided by
 * 96. Both are scaled to the printer's own dpi.
 */
#include "printdialogs/printing/print_area_check.h"

#include "common/text/text_helpers.h"

#include <cstdlib>

QString PrintOffset::DirectionCaption(int position, bool vertical) {
    // Position 500 itself, with no offset, counts as up or left.
    if (vertical)
        return position <= None ? QStringLiteral("上：") : QStringLiteral("下：");
    return position <= None ? QStringLiteral("左：") : QStringLiteral("右：");
}

QString PrintOffset::SizeCaption(int position) {
    // Example: positions 523 and 477 both give "2.3 mm"; the direction shows only in the direction
    // caption.
    return QString::asprintf("%.1f mm", std::abs(position - None) / 10.0);
}

namespace {

int toDevice(long double length, int dpi, long double per) {
    return static_cast<int>(RoundHalfAway(length * dpi / per));
}

} // namespace

bool LeavesPrintableArea(const DeviceMetrics& page, const TRect& printArea, int offsetX,
                         int offsetY, int flap) {
    const int dx = toDevice(offsetX, page.dpiX, 254);
    // The flap only moves content down, so it adds to the vertical shift alone.
    const int dy = toDevice(offsetY, page.dpiY, 254) + toDevice(flap, page.dpiY, 254);
    const int left = toDevice(printArea.Left, page.dpiX, 96) + dx;
    const int top = toDevice(printArea.Top, page.dpiY, 96) + dy;
    const int right = left + toDevice(printArea.Width(), page.dpiX, 96);
    const int bottom = top + toDevice(printArea.Height(), page.dpiY, 96);
    // True as soon as any edge lies outside the rectangle that starts at the printer's offsets and
    // spans its page width and height.
    return left < page.offsetX || top < page.offsetY || page.offsetX + page.pageWidth < right ||
           page.offsetY + page.pageHeight < bottom;
}
