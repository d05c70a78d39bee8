#include "common/app/program_style.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace {

// How far the thumb's colour goes from the button colour toward the text colour (percent) at
// rest, under the pointer and dragged: darker in a light palette, lighter in a dark one.
constexpr int ThumbTone = 22;
constexpr int HoveredThumbTone = 35;
constexpr int DraggedThumbTone = 55;
constexpr int ThumbOutlineTone = 20;

QColor towardText(const QPalette& palette, int tone) {
    const QColor button = palette.button().color();
    const QColor text = palette.buttonText().color();
    const auto mix = [tone](int from, int to) { return from + (to - from) * tone / 100; };
    return QColor(mix(button.red(), text.red()), mix(button.green(), text.green()),
                  mix(button.blue(), text.blue()));
}

int thumbToneOf(const QStyleOptionSlider& bar) {
    if (!(bar.activeSubControls & QStyle::SC_ScrollBarSlider))
        return ThumbTone;
    if (bar.state & QStyle::State_Sunken)
        return DraggedThumbTone;
    if (bar.state & QStyle::State_MouseOver)
        return HoveredThumbTone;
    return ThumbTone;
}

} // namespace

// Hints show 300 ms after the pointer rests and follow at once (within 30 ms) from one
// control to the next.
int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay)
        return 300;
    if (hint == SH_ToolTip_FallAsleepDelay)
        return 30;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

// The platform's style draws the track and the arrows; the thumb is drawn over its track.
void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarSlider)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    QStyleOptionSlider track = *bar;
    track.subControls &= ~SC_ScrollBarSlider;
    QProxyStyle::drawComplexControl(control, &track, painter, widget);
    drawScrollBarThumb(*bar, *painter, widget);
}

void ProgramStyle::drawScrollBarThumb(const QStyleOptionSlider& bar, QPainter& painter,
                                      const QWidget* widget) const {
    if (bar.minimum == bar.maximum || !(bar.state & State_Enabled))
        return;
    const QRect thumb = proxy()->subControlRect(CC_ScrollBar, &bar, SC_ScrollBarSlider, widget);
    if (thumb.isEmpty())
        return;
    const int tone = thumbToneOf(bar);
    painter.save();
    painter.setPen(towardText(bar.palette, tone + ThumbOutlineTone));
    painter.setBrush(towardText(bar.palette, tone));
    painter.drawRect(thumb.adjusted(0, 0, -1, -1));
    painter.restore();
}
