#pragma once

#include <QString>

// How the page objects measure text on the target they lay out for, without knowing what draws
// it. The text output of the rendering module implements it on a recording canvas.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width in logical units of Text in the current font.
    virtual int WideTextWidth(const QString& Text) = 0;
    // Keeps in Text its longest prefix of at most MaxExtent and gives the remainder in Rest; an
    // empty Text gives an empty Rest.
    virtual void SplitTextToWidth(QString& Text, int MaxExtent, QString& Rest) = 0;
};
