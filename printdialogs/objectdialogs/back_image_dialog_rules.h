#pragma once

#include <QSize>
#include <cstdint>

// What the background dialog works out without its widgets.
struct TBackImageDialogRules {
    // The zoom at which the whole paper stands in the preview: 0.9 of the preview's client
    // height over the paper's longer side, both in screen units.
    static double PreviewZoom(std::int32_t paperWidth, std::int32_t paperHeight, int clientHeight);
    // The card showing the paper at that zoom, rounded to the nearest (ties to even).
    static QSize CardSize(std::int32_t paperWidth, std::int32_t paperHeight, double zoom);
    // The background mode of the kind (0 none, 1 picture, 2 colour), the picture placement
    // (0 fitted, 1 centred, 2 tiled) and the colour kind (0 one colour, 1 gradation).
    static std::uint8_t ModeOf(int kind, int placement, int colourKind);
};
