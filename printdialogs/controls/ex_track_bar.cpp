/*
 * Extends QSlider so the owner, not the slider, decides what a press beside the thumb does. It
 * also lets the vertical keys move the thumb in a configurable direction. keyMoved_ is set by
 * every press of a movement key and is cleared on the next release that is not auto-repeated. That
 * release emits OnChanged, just as releasing a dragged thumb does through sliderReleased. A press
 * beside the thumb emits OnMouseDown instead of reaching QSlider.
 */
#include "printdialogs/controls/ex_track_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {

// The step of the up and down keys, signed towards the right.
int verticalKeyStep(int key, bool downIsLeft, int singleStep, int pageStep) {
    // The sign that turns a step towards the right. Down and Page Down take it, while Up and Page
    // Up take its opposite.
    const int towardsRight = downIsLeft ? -1 : 1;
    switch (key) {
    case Qt::Key_Down:
        return towardsRight * singleStep;
    case Qt::Key_Up:
        return -towardsRight * singleStep;
    case Qt::Key_PageDown:
        return towardsRight * pageStep;
    case Qt::Key_PageUp:
        return -towardsRight * pageStep;
    default:
        return 0;
    }
}

// Covers the keys QSlider handles itself as well as the vertical ones handled here. Any of them
// marks a move to be reported on release.
bool movesThumb(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

TExTrackBar::TExTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setTickPosition(QSlider::TicksBelow);
    // With a tick interval and page step of 1, each tick is one value and Page Up or Page Down
    // moves one tick.
    setTickInterval(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    // A drag ends with the release, so OnChanged fires once per drag and not for each intermediate
    // value.
    connect(this, &QSlider::sliderReleased, this, [this] { emit OnChanged(this); });
}

QRect TExTrackBar::channelRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
}

QRect TExTrackBar::thumbRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void TExTrackBar::mousePressEvent(QMouseEvent* event) {
    // A press with another button, or a press on the thumb itself, goes to QSlider and is dragged
    // or handled as usual.
    if (event->button() != Qt::LeftButton || thumbRect().contains(event->position().toPoint())) {
        QSlider::mousePressEvent(event);
        return;
    }
    // Other left presses never reach QSlider, so the slider does not page towards them; the bar
    // only takes the focus and reports the press.
    setFocus(Qt::MouseFocusReason);
    event->accept();
    emit OnMouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TExTrackBar::keyPressEvent(QKeyEvent* event) {
    // The flag stays set across repeated presses until a real key release clears it.
    keyMoved_ = keyMoved_ || movesThumb(event->key());
    const int step = verticalKeyStep(event->key(), downIsLeft_, singleStep(), pageStep());
    // Vertical keys move the value here and skip QSlider's own handling of them. setValue clamps
    // the result to the slider's range.
    if (step != 0) {
        setValue(value() + step);
        event->accept();
        return;
    }
    QSlider::keyPressEvent(event);
}

void TExTrackBar::keyReleaseEvent(QKeyEvent* event) {
    QSlider::keyReleaseEvent(event);
    // Releases caused by auto-repeat are skipped, so holding a key down yields one OnChanged when
    // the key is finally let go.
    if (keyMoved_ && !event->isAutoRepeat()) {
        keyMoved_ = false;
        emit OnChanged(this);
    }
}
