#pragma once

#include "layoutobjects/objects/draw_rect.h"

#include <QStringList>
#include <cstdint>

// What the text settings dialog decides, without its widgets.
class TWordSettingDialogRules {
public:
    static constexpr int MinRatio = 20;
    static constexpr int MaxRatio = 300;

    // "自動" (index 0), then the points of the size indexes 1 to 27.
    static QStringList SizeCaptions();
    // An alignment with its horizontal part (0 right, 1 centre, 2 left) replaced.
    static std::int32_t WithHorizontal(std::int32_t alignment, int tag);
    // An alignment with its vertical part (0 top, 1 centre, 2 bottom) replaced.
    static std::int32_t WithVertical(std::int32_t alignment, int tag);
    // Line spacing: 0 when not specified, else the list index + 1.
    static std::uint8_t LineSpaceOf(bool specified, int index);
    // A change of writing direction: the rectangle keeps its top-left corner, width and height
    // exchanged.
    static TRect Transposed(const TRect& rect);
};
