#pragma once

#include "layoutobjects/objects/draw_rect.h"
#include "layoutobjects/printdata/print_kinds.h"

#include <memory>
#include <vector>

// The fixed frames of an editor kind, in the order of their records in the print-data files and
// of the paper format's default rectangles: the automatic set and the individual set. The
// designer has none; the business cards have no barcode.
struct TFixedFrameSets {
    std::vector<std::unique_ptr<TDrawRect>> automatic;
    std::vector<std::unique_ptr<TDrawRect>> individual;
};

TFixedFrameSets makeFixedFrames(TPrintDataKind kind);
