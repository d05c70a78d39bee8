#pragma once

#include <QStringList>
#include <cstdint>

// What the figure settings dialog decides, without its widgets.
class TFigureSettingDialogRules {
public:
    static constexpr int MinLineWidth = 1;
    static constexpr int MaxLineWidth = 50;
    static constexpr int MaxAngle = 359;

    // The figure kinds 0 to 5 as the kind list shows them.
    static QStringList KindCaptions();
    // The corner sizes of either axis, index 0 to 2.
    static QStringList CornerCaptions();
    // The line-direction mask with bit 2^Tag set or cleared.
    static std::uint8_t WithDirection(std::uint8_t mask, int tag, bool checked);
    // Whether the preview outlines the figure's rectangle: always, except for a rectangle that
    // shows an outline or a background of its own.
    static bool PreviewOutline(std::uint8_t kind, bool frame, bool back);
    // The first colour a figure without background opens with when it has none (black): the
    // light pink of the object dialogs.
    static std::int32_t OpeningColor1(bool back, std::int32_t color1);
    // The second colour a plain-filled figure opens with when it has none (black): white.
    static std::int32_t OpeningColor2(bool gradation, std::int32_t color2);
};
