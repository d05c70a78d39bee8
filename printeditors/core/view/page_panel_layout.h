#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <optional>

// The page panel's place and zoom in its scroll box, and the mouse wheel over it.

// The zoom choices of the zoom menu and both zoom combo boxes; 0.0 fits the page into the view.
inline constexpr std::array<double, 8> ZoomFactors = {0.0, 2.0, 1.75, 1.5, 1.25, 1.0, 0.75, 0.5};
extern const std::array<QString, 8> ZoomComboItems;
extern const std::array<QString, 8> ZoomMenuItems;

// The space between the page panel and its spacer, on each side.
inline constexpr int PageMargin = 20;

// What the layout of the page view starts from.
struct TPanelLayoutInput {
    bool layoutOpen = true;
    int checkedRatio = 0;     // the checked zoom menu entry, -1 when none is
    double currentZoom = 0.0; // 0 asks for the zoom to be worked out again
    QSize pageSize;           // design units (in the preview: the printer's physical paper)
    QSize scrollBoxSize;
    QSize spacerSize{0, 0}; // the spacer's present size, kept when the zoom stays
    int horizontalBarHeight = 0;
    int verticalBarWidth = 0;
    QPoint scrollPosition;
};

// Where everything goes.
struct TPanelLayout {
    bool zoomPanelShown = true; // without a layout only the status bar's zoom panel hides
    double zoom = 0.0;
    bool zoomChanged = false; // the frames must take the new zoom
    bool horizontalBar = false;
    bool verticalBar = false;
    QRect spacer;     // in the scroll box
    QRect panel;      // in the spacer
    QString zoomText; // the status bar's zoom panel
};

// Lays out the page view. Without a layout it only hides the zoom panel and leaves the rest
// where it is. With one: the zoom from the checked menu entry, the content
// centred where it fits and scrolled where it does not.
TPanelLayout LayoutPagePanel(const TPanelLayoutInput& input);

// A real to the nearest integer, halves to even: only the page-panel layout, the preview page
// and the thumbnail round this way.
int RoundTiesToEven(double value);

// The scroll bar a wheel turn moves.
enum class WheelBar { None, Vertical, Horizontal };
WheelBar WheelScrollBar(bool verticalVisible, bool horizontalVisible);
// The new position after a wheel turn of Delta (120 a notch).
int WheelScrollPosition(int position, int delta, int wheelLines, int increment);
