/*
 * Pure decisions of the figure dialog: the caption lists, a direction-bit update, when the preview
 * adds an outline, and the colours a load substitutes for 0.
 */
#include "printdialogs/objectdialogs/figure_setting_dialog_rules.h"

#include "layoutobjects/objects/figure_rect.h"

QStringList TFigureSettingDialogRules::KindCaptions() {
    return {QStringLiteral("直線"), QStringLiteral("四角"), QStringLiteral("四角（角丸）"),
            QStringLiteral("円"),   QStringLiteral("扇形"), QStringLiteral("ひし形")};
}

QStringList TFigureSettingDialogRules::CornerCaptions() {
    return {QStringLiteral("小さい"), QStringLiteral("普通"), QStringLiteral("大きい")};
}

std::uint8_t TFigureSettingDialogRules::WithDirection(std::uint8_t mask, int tag, bool checked) {
    const auto bit = static_cast<std::uint8_t>(1u << tag);
    return static_cast<std::uint8_t>(checked ? mask | bit : mask & ~bit);
}

// Example: a rectangle with neither frame nor background gets an outline, a rectangle with either
// gets none, and any other kind always gets one.
bool TFigureSettingDialogRules::PreviewOutline(std::uint8_t kind, bool frame, bool back) {
    return !(kind == FigureRectangle && (frame || back));
}

// With a background, or with any colour other than 0, the colour is kept as it is.
std::int32_t TFigureSettingDialogRules::OpeningColor1(bool back, std::int32_t color1) {
    return !back && color1 == 0 ? 0xBFBFFF : color1;
}

std::int32_t TFigureSettingDialogRules::OpeningColor2(bool gradation, std::int32_t color2) {
    return !gradation && color2 == 0 ? 0xFFFFFF : color2;
}
