#pragma once

#include <QProxyStyle>

// The program's look over the platform's style: hint timings, and scroll bars whose thumb
// stands out from its track. The usual style draws the thumb lighter than the track, so a
// list only a little wider than its view shows a long pale thumb and, beside it, a short grey
// stretch of track that reads as the thumb at the other end; here the thumb is the darker
// part, as users of the original platform know it.
class ProgramStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;

private:
    void drawScrollBarThumb(const QStyleOptionSlider& bar, QPainter& painter,
                            const QWidget* widget) const;
};
