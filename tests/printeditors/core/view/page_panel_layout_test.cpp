/*
 * Checks the page panel's layout arithmetic, which takes a ratio index, page size, box size and
 * scroll state. From these it derives the zoom, the spacer and panel rectangles, which scroll bars
 * show, and the zoom label. Separate cases cover the wheel-scroll helpers and rounding ties to
 * even.
 */
#include "printeditors/core/view/page_panel_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(PagePanelLayout, WholePageFitsTheViewWithTheMargins) {
    TPanelLayoutInput input;
    input.checkedRatio = 0;
    input.pageSize = QSize(300, 200);
    input.scrollBoxSize = QSize(644, 444);
    // Ratio 0 fits the page: the 644 x 444 box leaves a 640 x 440 view, 20-pixel margins leave 600
    // x 400, and a 300 x 200 page fills that at 2.0.
    const TPanelLayout layout = LayoutPagePanel(input);
    EXPECT_DOUBLE_EQ(layout.zoom, 2.0);
    EXPECT_TRUE(layout.zoomChanged);
    EXPECT_EQ(layout.spacer, QRect(0, 0, 640, 440));
    EXPECT_EQ(layout.panel, QRect(20, 20, 600, 400));
    EXPECT_FALSE(layout.horizontalBar);
    EXPECT_FALSE(layout.verticalBar);
    EXPECT_EQ(layout.zoomText, QStringLiteral("  表示： 200%"));
}

TEST(PagePanelLayout, FixedZoomsCentreOrScroll) {
    struct Case {
        int ratio;
        QSize page;
        QPoint scroll;
        QRect spacer;
        bool horizontal;
        bool vertical;
        const char* text;
    };
    // A 644 x 444 box: a view of 640 x 440; bars 17 pixels.
    for (const Case& c : {
             // 50 %: 150 x 100 + margins, centred.
             Case{7, QSize(300, 200), QPoint(5, 5), QRect(225, 150, 190, 140), false, false,
                  "  表示： 50%"},
             // 200 % of a tall page: the vertical bar only, scrolled by its position.
             Case{1, QSize(200, 400), QPoint(0, 30), QRect(91, -30, 440, 840), false, true,
                  "  表示： 200%"},
             // 200 % of a wide page that just fits in height until the bar takes its room.
             Case{1, QSize(400, 205), QPoint(10, 0), QRect(-10, 0, 840, 450), true, true,
                  "  表示： 200%"},
             // 175 %: 262.5 rounds to 262 (halves to even).
             Case{2, QSize(150, 10), QPoint(), QRect(169, 191, 302, 58), false, false,
                  "  表示： 175%"},
         }) {
        // The spacer is the zoomed page plus 40, centred in the view less any bar. At 200 % a 200
        // x 400 page becomes 440 x 840, at x (623 - 440) / 2 = 91 and y -30 from the scroll. At
        // 175 % a 150 x 10 page becomes 302 x 58, placed at 169, 191.
        SCOPED_TRACE(c.ratio);
        TPanelLayoutInput input;
        input.checkedRatio = c.ratio;
        input.pageSize = c.page;
        input.scrollBoxSize = QSize(644, 444);
        input.horizontalBarHeight = 17;
        input.verticalBarWidth = 17;
        input.scrollPosition = c.scroll;
        const TPanelLayout layout = LayoutPagePanel(input);
        EXPECT_EQ(layout.spacer, c.spacer);
        EXPECT_EQ(layout.horizontalBar, c.horizontal);
        EXPECT_EQ(layout.verticalBar, c.vertical);
        EXPECT_EQ(layout.zoomText, QString::fromUtf8(c.text));
    }
}

TEST(PagePanelLayout, UnchangedZoomKeepsTheSpacerSize) {
    TPanelLayoutInput input;
    input.checkedRatio = 5;
    input.currentZoom = 1.0;
    input.pageSize = QSize(300, 200);
    input.spacerSize = QSize(333, 222);
    input.scrollBoxSize = QSize(644, 444);
    const TPanelLayout layout = LayoutPagePanel(input);
    // With a current zoom of 1.0, ratio 5 reports no change, and the spacer keeps the size it was
    // given.
    EXPECT_FALSE(layout.zoomChanged);
    EXPECT_EQ(layout.spacer.size(), QSize(333, 222));
}

TEST(PagePanelLayout, WithoutALayoutOnlyTheZoomPanelHides) {
    TPanelLayoutInput input;
    input.layoutOpen = false;
    input.checkedRatio = 1;
    input.currentZoom = 0.0;
    input.pageSize = QSize(300, 200);
    input.scrollBoxSize = QSize(644, 444);
    const TPanelLayout layout = LayoutPagePanel(input);
    // Without an open layout the ratio is ignored: zoom stays 0, the spacer is empty and no label
    // is shown.
    EXPECT_FALSE(layout.zoomPanelShown);
    EXPECT_FALSE(layout.zoomChanged);
    EXPECT_EQ(layout.zoom, 0.0);
    EXPECT_EQ(layout.spacer.size(), QSize(0, 0));
    EXPECT_TRUE(layout.zoomText.isEmpty());
}

TEST(PagePanelLayout, WheelScrollsTheVisibleBar) {
    // The vertical bar wins whenever its flag is set; the horizontal bar is used only when it
    // alone shows.
    EXPECT_EQ(WheelScrollBar(true, true), WheelBar::Vertical);
    EXPECT_EQ(WheelScrollBar(false, true), WheelBar::Horizontal);
    EXPECT_EQ(WheelScrollBar(false, false), WheelBar::None);
    // One notch down with three wheel lines and an increment of 8.
    EXPECT_EQ(WheelScrollPosition(100, -120, 3, 8), 124);
    EXPECT_EQ(WheelScrollPosition(100, 240, 3, 8), 52);
    // Less than a notch does not move.
    EXPECT_EQ(WheelScrollPosition(100, 60, 3, 8), 100);
}

TEST(PagePanelLayout, TiesGoToEven) {
    // 262.5 and 263.5 both go to the even neighbour, unlike rounding half up.
    EXPECT_EQ(RoundTiesToEven(262.5), 262);
    EXPECT_EQ(RoundTiesToEven(263.5), 264);
    EXPECT_EQ(RoundTiesToEven(2.4), 2);
}

} // namespace
