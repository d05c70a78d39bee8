/*
 * Pure helpers for the text settings dialog: size captions taken from the font-size table,
 * alignment packed as vertical * 3 + horizontal, the line-space code, and the rectangle swap
 * applied when the writing direction changes.
 */
#include "printdialogs/objectdialogs/word_setting_dialog_rules.h"

#include "layoutobjects/objects/font_tables.h"

QStringList TWordSettingDialogRules::SizeCaptions() {
    QStringList captions{QStringLiteral("自動")};
    // Entry 0 of FontSizePoints is not shown as a number; "自動" stands in its place, so caption k
    // matches size index k.
    for (std::size_t i = 1; i < FontSizePoints.size(); ++i)
        captions << QString::number(FontSizePoints[i]);
    return captions;
}

std::int32_t TWordSettingDialogRules::WithHorizontal(std::int32_t alignment, int tag) {
    // For example, alignment 7 with tag 0 gives 0 + 2 * 3 = 6.
    return tag + (alignment / 3) * 3;
}

std::int32_t TWordSettingDialogRules::WithVertical(std::int32_t alignment, int tag) {
    // For example, alignment 7 with tag 0 gives 0 * 3 + 7 % 3 = 1.
    return tag * 3 + alignment % 3;
}

std::uint8_t TWordSettingDialogRules::LineSpaceOf(bool specified, int index) {
    // Index 4 gives 5. An index of -1 would give 0, the same as not specified.
    return specified ? static_cast<std::uint8_t>(index + 1) : 0;
}

TRect TWordSettingDialogRules::Transposed(const TRect& rect) {
    return {rect.Left, rect.Top, rect.Left + rect.Height(), rect.Top + rect.Width()};
}
