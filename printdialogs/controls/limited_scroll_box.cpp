#include "printdialogs/controls/limited_scroll_box.h"

TLimitedScrollBox::TLimitedScrollBox(QWidget* parent) : QScrollArea(parent) {}

bool TLimitedScrollBox::focusNextPrevChild(bool next) {
    // The plain widget's move, without the scroll area's ensureWidgetVisible.
    return QWidget::focusNextPrevChild(next);
}
