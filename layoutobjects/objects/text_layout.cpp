/*
 * Implements the layout metrics on a recording canvas, places runs within a frame and replays runs
 * onto the canvas. Every measure uses the canvas's current font, so StartFont, Fit and
 * SetFontHeight change what later widths and heights return.
 */
#include "layoutobjects/objects/text_layout.h"

#include "common/fonts/font_helpers.h"
#include "layoutobjects/objects/draw_rect.h"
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
    // The line height is the extent of one full-width character, the same character FullWidthUnit
    // measures along.
    return TextExtent(canvas_, QStringLiteral("一")).height();
}

int CanvasLayoutMetrics::FitCount(const QString& Text, int MaxExtent) {
    return TextFit(canvas_, Text, MaxExtent);
}

std::int32_t CanvasLayoutMetrics::FontHeight() const {
    return canvas_.Font().Height();
}

void CanvasLayoutMetrics::SetFontHeight(std::int32_t Height) {
    canvas_.Font().SetHeight(Height);
}

TextRun PlacedRun(const QString& Text, bool Vertical, int X, int Y, std::int32_t FontHeight,
                  bool UpsideDown, const QSize& Size) {
    TextRun run{Text, Vertical, {X, Y}, FontHeight, UpsideDown, {}};
    // Mirrors the point through the frame: X 20, Y 30 in a 200 x 100 frame gives (180, 70). The
    // run is also marked turned.
    if (UpsideDown)
        run.at = {Size.width() - X, Size.height() - Y};
    return run;
}

QSize TextMargins(const LayoutMetrics& Metrics) {
    return {DesignToDevice(4, Metrics.DpiX()), DesignToDevice(4, Metrics.DpiY())};
}

int FullWidthUnit(LayoutMetrics& Metrics) {
    return Metrics.TextWidth(QStringLiteral("一"));
}

void RecordRuns(RecordingCanvas& Canvas, const std::vector<TextRun>& Runs) {
    Canvas.SetTextAlign(TextAlignment::TA_LEFT | TextAlignment::TA_TOP);
    for (const TextRun& run : Runs) {
        TFont& font = Canvas.Font();
        // Each run carries its own height, because a layout may have shrunk the font between runs.
        font.SetHeight(run.fontHeight);
        if (run.vertical)
            SetFontVertical(font);
        else
            SetFontHorizontal(font);
        if (run.turned)
            RotateFont180(font);
        if (run.widthFactor != 1)
            SetCanvasFontWidth(Canvas, run.widthFactor);
        // Empty advances use the font's own spacing; otherwise each character gets its stored
        // advance.
        if (run.advances.empty())
            TextOutWide(Canvas, run.at.x(), run.at.y(), run.text);
        else
            ExtTextOutWide(Canvas, run.at.x(), run.at.y(), 0, nullptr, run.text, run.advances);
        // The width is set back to 1 after output, so a following run is not narrowed or widened.
        if (run.widthFactor != 1)
            SetCanvasFontWidth(Canvas, 1);
        if (run.turned)
            RotateFont180(font);
    }
}
