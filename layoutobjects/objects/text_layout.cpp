#include "layoutobjects/objects/text_layout.h"

#include "common/fonts/font_helpers.h"
#include "layoutobjects/rendering/text_output.h"

CanvasLayoutMetrics::CanvasLayoutMetrics(RecordingCanvas& Canvas, FontStart Start, FontFit Fitter)
    : canvas_(Canvas), start_(std::move(Start)), fit_(std::move(Fitter)) {}

void CanvasLayoutMetrics::SetVertical(bool Vertical) {
    if (Vertical)
        SetFontVertical(canvas_.Font());
    else
        SetFontHorizontal(canvas_.Font());
}

int CanvasLayoutMetrics::TextWidth(const QString& Text) {
    return WideTextWidth(canvas_, Text);
}

int CanvasLayoutMetrics::LineHeight() {
    return TextExtent(canvas_, QStringLiteral("一")).height();
}

int CanvasLayoutMetrics::FitCount(const QString& Text, int MaxExtent) {
    return TextFit(canvas_, Text, MaxExtent);
}

std::int32_t CanvasLayoutMetrics::FontHeight() const {
    return canvas_.Font().Height();
}

int FullWidthUnit(LayoutMetrics& Metrics) {
    return Metrics.TextWidth(QStringLiteral("一"));
}

void RecordRuns(RecordingCanvas& Canvas, const std::vector<TextRun>& Runs) {
    Canvas.SetTextAlign(TextAlignment::TA_LEFT | TextAlignment::TA_TOP);
    for (const TextRun& run : Runs) {
        TFont& font = Canvas.Font();
        font.SetHeight(run.fontHeight);
        if (run.vertical)
            SetFontVertical(font);
        else
            SetFontHorizontal(font);
        if (run.turned)
            RotateFont180(font);
        if (run.advances.empty())
            TextOutWide(Canvas, run.at.x(), run.at.y(), run.text);
        else
            ExtTextOutWide(Canvas, run.at.x(), run.at.y(), 0, nullptr, run.text, run.advances);
        if (run.turned)
            RotateFont180(font);
    }
}
