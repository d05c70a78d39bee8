/*
 * Tests the pure rules behind the list-print settings: reading offset text as tenths, switching
 * rule lines and their types, editing the list of row colours, and the preview's zoom, panel
 * placement and cell masking. Each test builds its object from plain values and checks what it
 * returns, so no window or printer is needed. The offset test also wires ReadOffsetText into an
 * UpDownValue, so the reader and the spin control refuse the same texts.
 */
#include "exchange/listprint/list_print_page_rules.h"

#include "common/controls/up_down_value.h"

#include <gtest/gtest.h>

namespace {

TEST(ListPrintOffsetText, CommitsOrBringsBackThePreviousValue) {
    struct Case {
        const char* text;
        std::optional<int> tenths;
    };
    // Each text maps to its value in tenths, or to nullopt where it is refused. The cases accept
    // at most one decimal digit and a bare trailing point, but refuse signs, spaces and full-width
    // digits. "50.0" is accepted and "50.1" and "60" are not, so 500 tenths is the top.
    const Case cases[] = {
        {"5", 50},
        {"5.", 50},
        {"12", 120},
        {"12.", 120},
        {"4.5", 45},
        {"50.0", 500},
        {"0", 0},
        {"5.25", std::nullopt},
        {"1.2.3", std::nullopt},
        {"ab", std::nullopt},
        {"", std::nullopt},
        {"60", std::nullopt},
        {"50.1", std::nullopt},
        {"123", std::nullopt},
        {"123.", std::nullopt},
        {"-5", std::nullopt},
        {" 5", std::nullopt},
        {"５", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadOffsetText(QString::fromUtf8(c.text)), c.tenths);
        // The offset edits read their text so and refuse what the up-down refuses.
        UpDownValue offset(0, MaxOffsetTenths, 33, UpDownValue::Display::Tenths);
        // The control starts at 33, a value no accepted case yields. A refused text therefore
        // shows as an unchanged 33, while an accepted one, even 0, moves it.
        offset.setTextReader(ReadOffsetText);
        offset.setOutOfRange(UpDownValue::OutOfRange::Refuse);
        EXPECT_EQ(offset.takeText(QString::fromUtf8(c.text)), c.tenths.has_value());
        // When the text is refused, value_or(33) expects the starting position to survive.
        EXPECT_EQ(offset.position(), c.tenths.value_or(33));
    }
}

// Every rule starts off with type 0, one entry per rule position, so each test starts from a known
// blank state.
TListPrintLayout layoutWithRules() {
    TListPrintLayout layout;
    layout.Line = {false, false, false, false, false, false};
    layout.LineType = {0, 0, 0, 0, 0, 0};
    return layout;
}

// True when all four outer rules match on. When they are on, each must also carry type; the type
// of a rule that is off is not compared.
bool outerRules(const TListPrintRuleState& rules, bool on, std::int32_t type) {
    for (int position :
         {RulePosition::Top, RulePosition::Bottom, RulePosition::Left, RulePosition::Right})
        if (rules.IsOn(position) != on || (on && rules.Type(position) != type))
            return false;
    return true;
}

// Pressing Outer on a set that is off lights all four with the selected type, and a second press
// turns them off. After SelectType(3), a press on lit rules of another type keeps them on and
// retypes them, so it takes a further press to switch them off. Each press returns true.
TEST(ListPrintRuleState, OuterSwitchesOnThenOffAndTakesANewType) {
    TListPrintRuleState rules(layoutWithRules());
    EXPECT_TRUE(rules.PressOuter());
    EXPECT_TRUE(outerRules(rules, true, 0));
    EXPECT_FALSE(rules.IsOn(RulePosition::InnerHorizontal));
    EXPECT_TRUE(rules.PressOuter());
    EXPECT_TRUE(outerRules(rules, false, 0));

    EXPECT_TRUE(rules.PressOuter());
    rules.SelectType(3);
    EXPECT_TRUE(rules.PressOuter()) << "the top and bottom rules change type";
    EXPECT_TRUE(outerRules(rules, true, 3));
    EXPECT_TRUE(rules.PressOuter());
    EXPECT_TRUE(outerRules(rules, false, 3));
}

TEST(ListPrintRuleState, InnerAndNoneAndSinglePositions) {
    TListPrintRuleState rules(layoutWithRules());
    rules.SelectType(2);
    // The selected type 2 lights both inner positions. False is returned because inner rules do
    // not change the records per page.
    EXPECT_FALSE(rules.PressInner()) << "inner rules leave the records per page alone";
    EXPECT_TRUE(rules.IsOn(RulePosition::InnerHorizontal));
    EXPECT_TRUE(rules.IsOn(RulePosition::InnerVertical));

    // A single position follows the same cycle as Outer: it lights in the selected type, and a
    // press with a different type retypes it instead of switching it off. A press with the same
    // type, 5 here, turns it off.
    EXPECT_FALSE(rules.PressPosition(RulePosition::Left));
    EXPECT_TRUE(rules.IsOn(RulePosition::Left));
    rules.SelectType(5);
    EXPECT_FALSE(rules.PressPosition(RulePosition::Left));
    EXPECT_TRUE(rules.IsOn(RulePosition::Left)) << "another type: stays on and takes it";
    EXPECT_EQ(rules.Type(RulePosition::Left), 5);
    EXPECT_FALSE(rules.PressPosition(RulePosition::Left));
    EXPECT_FALSE(rules.IsOn(RulePosition::Left));

    EXPECT_TRUE(rules.PressPosition(RulePosition::Top));
    // PressNone returns true only when something was lit. Here Top was on, and on the second call
    // nothing was.
    EXPECT_TRUE(rules.PressNone());
    for (int i = 0; i < RuleCount; ++i)
        EXPECT_FALSE(rules.IsOn(i)) << i;
    EXPECT_FALSE(rules.PressNone());

    TListPrintLayout written;
    rules.PressPosition(RulePosition::Bottom);
    // ApplyTo writes both the switch and the type back, so Bottom carries the selected type 5.
    rules.ApplyTo(written);
    EXPECT_TRUE(written.Line[RulePosition::Bottom]);
    EXPECT_EQ(written.LineType[RulePosition::Bottom], 5);
}

// Only Left is lit, so the selected type, 4, is taken from it. Top's stored 9 is unknown and reads
// back as 0.
TEST(ListPrintRuleState, StartsFromTheLayoutWithItsType) {
    TListPrintLayout layout = layoutWithRules();
    layout.Line[RulePosition::Left] = true;
    layout.LineType = {9, 0, 0, 4, 0, 0};
    const TListPrintRuleState rules(layout);
    EXPECT_EQ(rules.SelectedType(), 4);
    EXPECT_EQ(rules.Type(RulePosition::Top), 0) << "an unknown type reads as the thin one";
}

// Add returns the new line's index, inserting after the selection. With selection -1 on an empty
// list it inserts at 0. StartColor gives white with no selection and the selected colour
// otherwise. The list stops at ten colours and Add then returns nullopt.
TEST(RowColorList, AddsAfterTheSelectionUpToTen) {
    TRowColorList list({});
    EXPECT_EQ(list.StartColor(-1), 0x00FFFFFFu);
    EXPECT_EQ(list.Add(1, -1), 0);
    EXPECT_EQ(list.Add(2, 0), 1);
    EXPECT_EQ(list.Add(3, 0), 1) << "inserted after the selected line";
    EXPECT_EQ(list.Colors(), (std::vector<COLORREF>{1, 3, 2}));
    EXPECT_EQ(list.StartColor(1), 3u);
    for (COLORREF c = 4; c <= 10; ++c)
        EXPECT_TRUE(list.Add(c, static_cast<int>(list.Colors().size()) - 1));
    EXPECT_FALSE(list.CanAdd());
    EXPECT_EQ(list.Add(11, 0), std::nullopt) << "no 11th colour";
    EXPECT_EQ(list.Colors().size(), 10u);
}

// Exchange refuses equal indices and an index past the end. Remove returns the new selection:
// removing the last line moves it up one, and an empty list gives -1. The constructor keeps at
// most ten of what it is given.
TEST(RowColorList, RemovesAndExchanges) {
    TRowColorList list({1, 2, 3});
    EXPECT_TRUE(list.Exchange(0, 2));
    EXPECT_EQ(list.Colors(), (std::vector<COLORREF>{3, 2, 1}));
    EXPECT_FALSE(list.Exchange(1, 1));
    EXPECT_FALSE(list.Exchange(1, 3));
    EXPECT_EQ(list.Remove(2), 1) << "the last line removed: the selection moves up";
    EXPECT_EQ(list.Remove(0), 0);
    EXPECT_EQ(list.Colors(), (std::vector<COLORREF>{2}));
    EXPECT_EQ(list.Remove(0), -1);
    EXPECT_EQ(list.Remove(0), -1);
    EXPECT_EQ(TRowColorList(std::vector<COLORREF>(25, 7)).Colors().size(), 10u)
        << "a damaged setting holds no more than ten";
}

// Step 7 is the 50% caption, so the factor is exactly 0.5. The panel is 794×0.5 = 397 wide and
// 1123×0.5 = 561.5 high, which rounds to 562. In a 1000×800 view it is centred at (301.5, 119),
// which rounds to (302, 119). A view smaller than the panel puts it at (20, 20).
TEST(ListPrintPreviewZoom, FiftyPercentOfA4) {
    const QSize a4(794, 1123); // A4 in 96-dpi units
    const double factor = PreviewZoomFactor(7, {300, 300}, a4);
    EXPECT_DOUBLE_EQ(factor, 0.5);
    const QSize panel = PreviewPanelSize(a4, factor);
    EXPECT_EQ(panel, QSize(397, 562));
    EXPECT_EQ(PreviewPanelPosition({300, 300}, panel), QPoint(20, 20));
    EXPECT_EQ(PreviewPanelPosition({1000, 800}, panel), QPoint(302, 119));
}

// Step 0 fits the paper. It takes 44 from each side of the view and uses the smaller ratio: for
// {844,544} and {400,1000} that is min(800/400, 500/1000) = 0.5. A view under 44 clamps to 0, and
// zero-sized paper gives 1.0.
TEST(ListPrintPreviewZoom, StepsAndFitToPaper) {
    const QString captions[] = {"用紙全体", "200%", "175%", "150%", "125%", "100%", "75%", "50%"};
    for (int i = 0; i < ZoomStepCount; ++i)
        EXPECT_EQ(ZoomStepCaption(i), captions[i]);
    EXPECT_DOUBLE_EQ(PreviewZoomFactor(0, {444, 1044}, {400, 500}), 1.0);
    EXPECT_DOUBLE_EQ(PreviewZoomFactor(0, {844, 544}, {400, 1000}), 0.5);
    EXPECT_DOUBLE_EQ(PreviewZoomFactor(0, {10, 10}, {400, 500}), 0.0) << "never negative";
    EXPECT_DOUBLE_EQ(PreviewZoomFactor(0, {500, 500}, {0, 0}), 1.0) << "no paper, no division";
}

// Items 15 and 50 show six stars whatever the value's length while access is off. Other items, and
// an empty value, pass through unchanged.
TEST(ListPrintPreviewCells, ProtectedValuesAreMaskedWhileNotAccessible) {
    const int myNumber = 15;
    const int protectedMemo = 50;
    const int name = 1;
    const QString value = QStringLiteral("秘密123𠮷");
    EXPECT_EQ(PreviewCellText(myNumber, value, false), QStringLiteral("******"));
    EXPECT_EQ(PreviewCellText(protectedMemo, value, false), QStringLiteral("******"));
    EXPECT_EQ(PreviewCellText(myNumber, value, true), value);
    EXPECT_EQ(PreviewCellText(name, value, false), value);
    EXPECT_EQ(PreviewCellText(myNumber, QString(), false), QString());
}

} // namespace
