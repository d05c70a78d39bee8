#include "layoutobjects/rendering/vertical_forms.h"

#include <gtest/gtest.h>

namespace {

// Full-width as the code page counts it stands upright; what the code page cannot hold counts
// by its block; the table's strokes, brackets and marks take their vertical forms.
TEST(VerticalForms, EveryCharacterHasItsPlacement) {
    struct Case {
        QString characters;
        VerticalForm form;
    } cases[] = {
        {u"漢あアＡ１〒"_qs, VerticalForm::Upright},
        {u"𠮷"_qs, VerticalForm::Upright}, // outside the code page, CJK block
        {u"Aa1 ｱﾞ"_qs, VerticalForm::Turned},
        {u"é"_qs, VerticalForm::Turned}, // outside the code page, Latin block
        {u"ー－―‐～…‥「」『』（）【】〈〉《》［］｛｝＝"_qs, VerticalForm::TurnedCentred},
        {u"、。ぁっゃァッョヵヶ"_qs, VerticalForm::Moved},
    };
    for (const Case& c : cases) {
        for (qsizetype i = 0; i < c.characters.size(); ++i) {
            const int units = c.characters.at(i).isHighSurrogate() ? 2 : 1;
            const QString character = c.characters.mid(i, units);
            i += units - 1;
            EXPECT_EQ(verticalPlacement(character).form, c.form) << character.toStdString();
        }
    }
    const QPointF comma = verticalPlacement(u"、"_qs).shiftEm;
    EXPECT_GT(comma.x(), 0.4);  // to the right
    EXPECT_LT(comma.y(), -0.4); // and up
    const QPointF smallKana = verticalPlacement(u"ゃ"_qs).shiftEm;
    EXPECT_GT(smallKana.x(), 0);
    EXPECT_LT(smallKana.y(), 0);
    EXPECT_LT(smallKana.x(), comma.x());
}

} // namespace
