/*
 * Works out where the page panel and its spacer sit in the scroll box, and at what zoom, from the
 * checked zoom entry, the page size and the scroll box; it also turns mouse wheel turns into a
 * scroll bar and a new position. LayoutPagePanel first picks the zoom, either a fixed factor or
 * one that fits the page into the view. It sizes the content as the zoomed page plus PageMargin on
 * each side, and lets fitScrollBars take room for the bars. On each axis it then centres the
 * content where there is no bar, or offsets it by the scroll position where there is one.
 */
#include "printeditors/core/view/page_panel_layout.h"

#include "common/text/text_helpers.h"

#include <algorithm>
#include <cmath>

// The entries match ZoomFactors index by index: entry 0 is the fit-to-view choice (0.0), and the
// rest are the fixed percentages.
const std::array<QString, 8> ZoomComboItems = {QStringLiteral("用紙全体"), QStringLiteral("200%"),
                                               QStringLiteral("175%"),     QStringLiteral("150%"),
                                               QStringLiteral("125%"),     QStringLiteral("100%"),
                                               QStringLiteral("75%"),      QStringLiteral("50%")};
// Kept in the same order as ZoomComboItems, so a menu index and a combo index pick the same
// factor.
const std::array<QString, 8> ZoomMenuItems = {QStringLiteral("用紙全体を表示"),
                                              QStringLiteral("200%"),
                                              QStringLiteral("175%"),
                                              QStringLiteral("150%"),
                                              QStringLiteral("125%"),
                                              QStringLiteral("100%"),
                                              QStringLiteral("75%"),
                                              QStringLiteral("50%")};

namespace {

// Pixels the scroll box's frame takes from each dimension; the view is the box's size less this.
constexpr int ScrollBoxBorder = 4;
constexpr int WheelNotch = 120;

// An index out of range, such as -1 when no entry is checked, gives 0.0, which LayoutPagePanel
// treats as fit to view.
double checkedFactor(int ratio) {
    return ratio >= 0 && ratio < static_cast<int>(ZoomFactors.size())
               ? ZoomFactors[static_cast<std::size_t>(ratio)]
               : 0.0;
}

// The zoom at which the page plus its margins fits both ways. For example, a view of 840x600 and a
// page of 400x560 give (840-40)/400 = 2.0 and (600-40)/560 = 1.0, so the zoom is 1.0.
double fitZoom(const QSize& view, const QSize& page) {
    if (page.width() <= 0 || page.height() <= 0)
        return 0.0;
    return std::min(static_cast<double>(view.width() - 2 * PageMargin) / page.width(),
                    static_cast<double>(view.height() - 2 * PageMargin) / page.height());
}

// Scroll bars take room from the view; a vertical bar may in turn call for a horizontal one.
void fitScrollBars(const TPanelLayoutInput& input, const QSize& content, QSize& view,
                   TPanelLayout& layout) {
    // Entry 0 fits the page into the view, so it takes no bars.
    if (input.checkedRatio == 0)
        return;
    if (content.width() > view.width()) {
        layout.horizontalBar = true;
        view.rheight() -= input.horizontalBarHeight;
    }
    if (content.height() > view.height()) {
        layout.verticalBar = true;
        view.rwidth() -= input.verticalBarWidth;
    }
    // The vertical bar narrowed the view, so the width is checked once more.
    if (!layout.horizontalBar && content.width() > view.width()) {
        layout.horizontalBar = true;
        view.rheight() -= input.horizontalBarHeight;
    }
}

// This can be negative when content wider than the view has no bar.
int centred(int view, int content, bool scrolled) {
    return scrolled ? 0 : (view - content) / 2;
}

} // namespace

// Under the default rounding mode, nearbyint rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
int RoundTiesToEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

TPanelLayout LayoutPagePanel(const TPanelLayoutInput& input) {
    TPanelLayout layout;
    // The spacer keeps its present size at the origin.
    if (!input.layoutOpen) {
        layout.zoomPanelShown = false;
        layout.zoom = input.currentZoom;
        layout.spacer = QRect(QPoint(), input.spacerSize);
        return layout;
    }
    QSize view(input.scrollBoxSize.width() - ScrollBoxBorder,
               input.scrollBoxSize.height() - ScrollBoxBorder);
    const double chosen = checkedFactor(input.checkedRatio);
    QSize content = input.spacerSize;
    layout.zoom = input.currentZoom;
    // Fit is worked out again on each layout because it depends on the view. A fixed factor equal
    // to the current zoom keeps the spacer's present size.
    if (chosen == 0.0 || chosen != input.currentZoom) {
        layout.zoom = chosen > 0.0 ? chosen : fitZoom(view, input.pageSize);
        layout.zoomChanged = layout.zoom != input.currentZoom;
        content = QSize(RoundTiesToEven(input.pageSize.width() * layout.zoom) + 2 * PageMargin,
                        RoundTiesToEven(input.pageSize.height() * layout.zoom) + 2 * PageMargin);
    }
    // RoundHalfAway on the percentage: a zoom of 0.875 shows 88%.
    layout.zoomText = QStringLiteral("  表示： %1%").arg(RoundHalfAway(layout.zoom * 100.0));
    fitScrollBars(input, content, view, layout);
    const int x = centred(view.width(), content.width(), layout.horizontalBar) -
                  (layout.horizontalBar ? input.scrollPosition.x() : 0);
    const int y = centred(view.height(), content.height(), layout.verticalBar) -
                  (layout.verticalBar ? input.scrollPosition.y() : 0);
    layout.spacer = QRect(QPoint(x, y), content);
    // The panel sits inside the spacer's margins; max(0, ...) stops a kept spacer smaller than the
    // margins from giving a negative size.
    layout.panel = QRect(PageMargin, PageMargin, std::max(0, content.width() - 2 * PageMargin),
                         std::max(0, content.height() - 2 * PageMargin));
    return layout;
}

// When both bars show, the wheel moves the vertical one.
WheelBar WheelScrollBar(bool verticalVisible, bool horizontalVisible) {
    if (verticalVisible)
        return WheelBar::Vertical;
    return horizontalVisible ? WheelBar::Horizontal : WheelBar::None;
}

// Integer division counts whole notches only: a delta of 60 moves nothing. A position of 100 with
// delta 120, 3 lines and increment 10 gives 70.
int WheelScrollPosition(int position, int delta, int wheelLines, int increment) {
    return position - (delta / WheelNotch) * wheelLines * increment;
}
