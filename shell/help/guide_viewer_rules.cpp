/*
 * Turns key presses and wheel turns into a page number kept within the guide's pages.
 */
#include "shell/help/guide_viewer_rules.h"

#include <algorithm>
#include <qnamespace.h>

namespace {

// Clamps to 0 .. count - 1; with no pages the upper bound is held at 0, so every result is 0.
int keptInGuide(int page, int count) {
    return std::clamp(page, 0, std::max(count - 1, 0));
}

} // namespace

std::optional<int> TGuideViewerRules::PageAfterKey(int key, int current, int count) {
    switch (key) {
    case Qt::Key_PageDown:
    case Qt::Key_Down:
    case Qt::Key_Right:
    case Qt::Key_Space:
        return keptInGuide(current + 1, count);
    case Qt::Key_PageUp:
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Backspace:
        return keptInGuide(current - 1, count);
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return keptInGuide(count - 1, count);
    default:
        return std::nullopt;
    }
}

int TGuideViewerRules::PageAfterWheel(int angleDelta, int& pending, int current, int count) {
    pending += angleDelta;
    // Division truncates towards zero and the rest stays pending with its sign: pending 40 plus a
    // delta of 100 gives 140, which is one notch back and 20 kept, while -130 gives one notch on
    // and -10 kept.
    const int notches = pending / WheelNotch;
    pending -= notches * WheelNotch;
    // Turning the wheel towards the reader (a negative delta) reads on.
    return keptInGuide(current - notches, count);
}
