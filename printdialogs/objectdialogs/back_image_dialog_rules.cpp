/*
 * Computes the preview zoom, the preview card size and the background mode code for the background
 * dialog, all from plain numbers.
 */
#include "printdialogs/objectdialogs/back_image_dialog_rules.h"

#include "layoutobjects/objects/back_image.h"

#include <algorithm>
#include <cmath>

double TBackImageDialogRules::PreviewZoom(std::int32_t paperWidth, std::int32_t paperHeight,
                                          int clientHeight) {
    const int longer = std::max(PaperScreenUnits(paperWidth), PaperScreenUnits(paperHeight));
    // A paper with no positive side gets zoom 1.0 instead of a division by zero. A longer side of
    // 300 units in a 313 client gives 0.9 * 313 / 300, about 0.939.
    return longer > 0 ? 0.9 * clientHeight / longer : 1.0;
}

QSize TBackImageDialogRules::CardSize(std::int32_t paperWidth, std::int32_t paperHeight,
                                      double zoom) {
    return {static_cast<int>(std::nearbyint(PaperScreenUnits(paperWidth) * zoom)),
            static_cast<int>(std::nearbyint(PaperScreenUnits(paperHeight) * zoom))};
}

std::uint8_t TBackImageDialogRules::ModeOf(int kind, int placement, int colourKind) {
    switch (kind) {
    case 1:
        // Out-of-range placements are clamped, so -1 gives BackFitted and 5 gives BackFitted + 2.
        return static_cast<std::uint8_t>(BackFitted + std::clamp(placement, 0, 2));
    case 2:
        return colourKind == 1 ? BackGradation : BackColour;
    default:
        return BackNone;
    }
}
