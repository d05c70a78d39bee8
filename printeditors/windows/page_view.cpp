/*
 * Hosts a page panel inside a spacer frame on the scroll box's viewport. Neither widget places
 * itself or knows the page. The panel paints through its onPaint callback. The box calls onLayout
 * after each resize and scroll, and the editor places the spacer and panel from there. Wheel turns
 * on the viewport are caught by an event filter and become bar moves through WheelScrollBar and
 * WheelScrollPosition.
 */
#include "printeditors/windows/page_view.h"

#include "printeditors/core/view/page_panel_layout.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

TPagePanel::TPagePanel(QWidget* parent) : QWidget(parent) {
    setObjectName("pnlCard");
    // Qt erases no background before painting, so the panel must cover every pixel itself; with
    // onPaint unset nothing is drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPagePanel::paintEvent(QPaintEvent*) {
    if (!onPaint)
        return;
    QPainter painter(this);
    onPaint(painter);
}

TPageScrollBox::TPageScrollBox(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName("sbxPreview");
    // A two-pixel sunken border, so the view is the box less 4 in each direction.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalScrollBar()->setSingleStep(Increment);
    verticalScrollBar()->setSingleStep(Increment);
    // The page shows white on the grey of the box.
    viewport()->setBackgroundRole(QPalette::Mid);
    bvSpacer = new QFrame(viewport());
    bvSpacer->setObjectName("bvSpacer");
    bvSpacer->resize(0, 0);
    pnlCard = new TPagePanel(bvSpacer);
    pnlCard->resize(0, 0);
    pnlCard->hide();
    // The filter consumes every wheel event on the viewport, even when wheelScroll moves no bar,
    // so QAbstractScrollArea's own wheel handling never runs.
    viewport()->installEventFilter(this);
}

void TPageScrollBox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (onLayout)
        onLayout();
}

// The pixel deltas are ignored; the layout is redone from scratch through onLayout instead.
void TPageScrollBox::scrollContentsBy(int, int) {
    if (onLayout)
        onLayout();
}

bool TPageScrollBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport() && event->type() == QEvent::Wheel) {
        wheelScroll(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// Returns false when WheelScrollBar picks no bar. Otherwise the new value comes from the current
// value, the wheel delta, the system's wheel lines and the bar's step of 8.
bool TPageScrollBox::wheelScroll(int delta) {
    QScrollBar* bar = nullptr;
    switch (WheelScrollBar(verticalScrollBar()->isVisible(), horizontalScrollBar()->isVisible())) {
    case WheelBar::Vertical:
        bar = verticalScrollBar();
        break;
    case WheelBar::Horizontal:
        bar = horizontalScrollBar();
        break;
    case WheelBar::None:
        return false;
    }
    bar->setValue(WheelScrollPosition(bar->value(), delta, QApplication::wheelScrollLines(),
                                      bar->singleStep()));
    return true;
}
