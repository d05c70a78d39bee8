#include "common/text/text_cells.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The UTF-16 units of each cell of the text, in order.
std::vector<qsizetype> cellUnitsOf(const QString& text) {
    std::vector<qsizetype> units;
    for (qsizetype at = 0; at < text.size(); at += CellUnits(text, at))
        units.push_back(CellUnits(text, at));
    return units;
}

} // namespace

// A variation selector or a combining mark stays in the cell of the character before it, a
// character beyond the basic plane whole; the half-width voiced marks, spacing marks and a mark
// with nothing or a blank before it are cells of their own.
TEST(TextCells, MarksStayWithTheCharacterBeforeThem) {
    const struct {
        const char* what;
        QString text;
        std::vector<qsizetype> units;
    } cases[] = {
        {"a kanji with a selector beyond the basic plane", u"葛\U000E0100城"_qs, {3, 1}},
        {"a kanji with a selector of the basic plane", u"辻\uFE00本"_qs, {2, 1}},
        {"a kana with the combining voiced mark", u"か\u3099ん田"_qs, {2, 1, 1}},
        {"a kana with the combining semi-voiced mark", u"ハ\u309Aン"_qs, {2, 1}},
        {"a letter with two accents", u"e\u0301\u0302x"_qs, {3, 1}},
        {"an enclosing circle", u"A\u20DD"_qs, {2}},
        {"a character beyond the basic plane with a selector", u"𠮷\U000E0100"_qs, {4}},
        {"characters beyond the basic plane", u"𠮷𩸽"_qs, {2, 2}},
        {"half-width kana with their voiced marks", u"ｶﾞﾊﾟ"_qs, {1, 1, 1, 1}},
        {"spacing voiced marks", u"か゛"_qs, {1, 1}},
        {"a mark at the start", u"\u3099か"_qs, {1, 1}},
        {"marks at the start", u"\U000E0100\u3099か"_qs, {3, 1}},
        {"a mark after a blank", u"葛 \u3099子"_qs, {1, 1, 1, 1}},
        {"a mark after an ideographic space", u"葛　\U000E0100"_qs, {1, 1, 2}},
        {"a lone surrogate before a mark", u"\xD842\u3099"_qs, {2}},
        {"a lone low surrogate", u"\xDFB7あ"_qs, {1, 1}},
        {"nothing", QString(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cellUnitsOf(c.text), c.units);
        EXPECT_EQ(CellCount(c.text), static_cast<qsizetype>(c.units.size()));
    }
}
