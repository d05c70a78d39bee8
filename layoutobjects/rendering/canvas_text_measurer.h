#pragma once

#include "layoutobjects/objects/text_measurer.h"
#include "layoutobjects/rendering/text_output.h"

// Measures with the text output on a recording canvas, in the canvas's current font.
class CanvasTextMeasurer : public TextMeasurer {
public:
    explicit CanvasTextMeasurer(RecordingCanvas& canvas) : canvas_(canvas) {}

    int WideTextWidth(const QString& Text) override { return ::WideTextWidth(canvas_, Text); }
    void SplitTextToWidth(QString& Text, int MaxExtent, QString& Rest) override {
        ::SplitTextToWidth(canvas_, Text, MaxExtent, Rest);
    }

private:
    RecordingCanvas& canvas_;
};
