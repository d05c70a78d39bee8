#pragma once

#include "layoutobjects/rendering/recording_canvas.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// One call of the text output a layout decided on: the text, the writing direction of the font,
// the reference point (top left of a horizontal run, top right of a vertical column), the font
// height and whether the font is turned by half a turn. Empty advances: the font's own. A width
// factor other than 1 narrows or widens the characters against their average width.
struct TextRun {
    QString text;
    bool vertical = false;
    QPoint at;
    std::int32_t fontHeight = 0;
    bool turned = false;
    std::vector<int> advances;
    double widthFactor = 1;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// What a layout asks of the font while it decides where the text goes. The canvas answers with
// the real font; tests answer with fixed advances so positions can be worked out by hand.
class LayoutMetrics {
public:
    virtual ~LayoutMetrics() = default;
    virtual int DpiX() const = 0;
    virtual int DpiY() const = 0;
    // The object's font: the automatic height (SizeIndex 0) or the fixed size in points.
    virtual void StartFont(std::int32_t SizeIndex) = 0;
    virtual void SetVertical(bool Vertical) = 0;
    // Length of the text along the run in the current font.
    virtual int TextWidth(const QString& Text) = 0;
    // Height of "一" across the run in the current font.
    virtual int LineHeight() = 0;
    // UTF-16 units of the longest start of the text within MaxExtent.
    virtual int FitCount(const QString& Text, int MaxExtent) = 0;
    // Scales the font height by Available / Needed as the text objects do; false when it vanishes.
    virtual bool Fit(int Available, int Needed, bool AllowGrow) = 0;
    virtual std::int32_t FontHeight() const = 0;
    // Sets the font's character height (negative) directly, as scaling by a ratio does.
    virtual void SetFontHeight(std::int32_t Height) = 0;
};

// The metrics of a recording canvas: StartFont and Fit are the object's own font start and fit.
class CanvasLayoutMetrics : public LayoutMetrics {
public:
    using FontStart = std::function<void(RecordingCanvas&, std::int32_t SizeIndex)>;
    using FontFit = std::function<bool(RecordingCanvas&, int, int, bool)>;
    CanvasLayoutMetrics(RecordingCanvas& Canvas, FontStart Start, FontFit Fitter);

    int DpiX() const override { return canvas_.dpiX(); }
    int DpiY() const override { return canvas_.dpiY(); }
    void StartFont(std::int32_t SizeIndex) override { start_(canvas_, SizeIndex); }
    void SetVertical(bool Vertical) override;
    int TextWidth(const QString& Text) override;
    int LineHeight() override;
    int FitCount(const QString& Text, int MaxExtent) override;
    bool Fit(int Available, int Needed, bool AllowGrow) override {
        return fit_(canvas_, Available, Needed, AllowGrow);
    }
    std::int32_t FontHeight() const override;
    void SetFontHeight(std::int32_t Height) override;

private:
    RecordingCanvas& canvas_;
    FontStart start_;
    FontFit fit_;
};

// A run at (X, Y) of a frame of Size; upside down at (W - X, H - Y) with the font turned.
TextRun PlacedRun(const QString& Text, bool Vertical, int X, int Y, std::int32_t FontHeight,
                  bool UpsideDown, const QSize& Size);

// The margins of the text objects, 4 design pixels at the resolution, across and down.
QSize TextMargins(const LayoutMetrics& Metrics);

// Width of "一", the full-width unit of the layouts.
int FullWidthUnit(LayoutMetrics& Metrics);

// Draws the runs on the canvas, whose font already is the object's font.
void RecordRuns(RecordingCanvas& Canvas, const std::vector<TextRun>& Runs);
