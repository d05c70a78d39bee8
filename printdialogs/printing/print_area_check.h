#pragma once

#include "layoutobjects/objects/draw_rect.h"
#include "platform/printing/printer_driver.h"

#include <QString>

// The fine offset of the print position as the print dialogs keep it: a scroll-bar position
// from 0 to 1000, 500 meaning none, one step 0.1 mm.
namespace PrintOffset {
inline constexpr int None = 500;
inline constexpr int Maximum = 1000;

// "上：" / "左：" up to 500, "下：" / "右：" above.
QString DirectionCaption(int position, bool vertical);
// "%.1f mm" of the distance from 500.
QString SizeCaption(int position);
} // namespace PrintOffset

// Whether content placed on `printArea` (design pixels at 96 dpi), moved by the offsets (0.1 mm,
// positive right and down) and by an envelope's flap (0.1 mm down), leaves the printable area
// of the page the printer reports.
bool LeavesPrintableArea(const DeviceMetrics& page, const TRect& printArea, int offsetX,
                         int offsetY, int flap = 0);
