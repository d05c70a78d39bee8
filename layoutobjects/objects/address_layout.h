#pragma once

#include "layoutobjects/objects/text_layout.h"

#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// What an address layout is given: up to three lines, the fixed size (0 automatic, vertical
// writing only), digit handling and the frame in printer pixels.
struct AddressLayoutInput {
    std::array<QString, 3> lines;
    std::int32_t sizeIndex = 0;
    bool vertNumeral = false;
    bool upsideDown = false;
    QSize size;
};

// Columns from right to left; later columns end at the bottom, short digit runs stand upright.
std::vector<TextRun> LayoutVerticalAddress(LayoutMetrics& Metrics, const AddressLayoutInput& Input);
// Lines from the top; later lines end at the right margin. The size is always automatic.
std::vector<TextRun> LayoutHorizontalAddress(LayoutMetrics& Metrics,
                                             const AddressLayoutInput& Input);
