#include "layoutobjects/rendering/vertical_forms.h"

#include "base/cp932_codec.h"

#include <QList>

namespace {

// Strokes, dashes, ellipses and brackets run along the column in vertical writing.
constexpr char16_t TurnedCharacters[] = u"ー－―‐～…‥「」『』（）【】〈〉《》［］｛｝＝";
// The ideographic comma and full stop sit in the upper right of their square.
constexpr char16_t UpperRightCharacters[] = u"、。";
// Small kana sit a little to the right and higher than on a horizontal line.
constexpr char16_t SmallKana[] = u"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";

constexpr QPointF UpperRightShift(0.6, -0.6);
constexpr QPointF SmallKanaShift(0.1, -0.1);

bool isIn(const char16_t* table, const QString& character) {
    return character.size() == 1 && QStringView(table).contains(character.at(0));
}

bool isHalfWidthForm(char32_t codePoint) {
    return (codePoint >= 0xFF61 && codePoint <= 0xFFDC) ||
           (codePoint >= 0xFFE8 && codePoint <= 0xFFEE);
}

// Full-width as the code page counts it: a double-byte character. What the code page cannot
// hold counts by its block: CJK and everything after stand upright, the half-width forms not.
bool isFullWidth(const QString& character) {
    const AnsiString ansi = toAnsi(character);
    const bool unmappable = ansi.size() == 1 && ansi.byteAt(0) == '?' && character != u"?";
    if (!unmappable)
        return ansi.size() == 2;
    const char32_t codePoint = character.toUcs4().value(0);
    return codePoint >= 0x2E80 && !isHalfWidthForm(codePoint);
}

} // namespace

VerticalPlacement verticalPlacement(const QString& character) {
    if (isIn(TurnedCharacters, character))
        return {VerticalForm::TurnedCentred, {}};
    if (isIn(UpperRightCharacters, character))
        return {VerticalForm::Moved, UpperRightShift};
    if (isIn(SmallKana, character))
        return {VerticalForm::Moved, SmallKanaShift};
    if (isFullWidth(character))
        return {VerticalForm::Upright, {}};
    return {VerticalForm::Turned, {}};
}
