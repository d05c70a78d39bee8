#pragma once

#include "layoutobjects/rendering/recording_canvas.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <span>
#include <vector>

// The text calls of the drawing objects, in the role of the GDI text functions: every length is
// in the canvas's device pixels, every advance an integer, kerning and hinting are off. The
// canvas font's escapement (tenths of a degree, counter-clockwise) sets the direction of the
// run; a face with a leading "@" writes vertically: full-width characters stand upright, the
// others lie along the run.

namespace TextOutOptions {
constexpr unsigned ETO_OPAQUE = 2;  // fills the rectangle with the background colour first
constexpr unsigned ETO_CLIPPED = 4; // clips the text to the rectangle
} // namespace TextOutOptions

// The cell of the canvas font: ascent above the baseline, descent below, their sum the height.
struct CanvasTextMetrics {
    int ascent;
    int descent;
    int height;
};
CanvasTextMetrics GetTextMetrics(RecordingCanvas& canvas);

// One advance per UTF-16 unit: a cell (common/text/text_cells.h) advances by its character, its
// other units (the second of a surrogate pair, the marks printed on the character) by 0.
std::vector<int> TextAdvances(RecordingCanvas& canvas, const QString& text);
// Length along the run and height of the text in the canvas font.
QSize TextExtent(RecordingCanvas& canvas, const QString& text);
int WideTextWidth(RecordingCanvas& canvas, const QString& text);
// UTF-16 units, from `index`, of a character that a line never parts: a surrogate pair, with
// the marks read with it (combining marks, variation selectors, and the half-width "ﾞ" and "ﾟ"
// that belong to the kana before them).
int UnbrokenUnitsAt(const QString& text, qsizetype index);
// UTF-16 units of the longest start of the text whose length is at most maxExtent; a character
// is kept or left whole with its marks (UnbrokenUnitsAt).
int TextFit(RecordingCanvas& canvas, const QString& text, int maxExtent);
// Keeps in Text its longest start within MaxExtent and gives the remainder in Rest.
void SplitTextToWidth(RecordingCanvas& canvas, QString& Text, int MaxExtent, QString& Rest);

// Draws the text with the font's own advances, its reference point at (x, y) as the canvas's
// text alignment places it.
bool TextOutWide(RecordingCanvas& canvas, int x, int y, const QString& text);
// As TextOutWide with one advance per UTF-16 unit, each cell drawn whole where the advances of
// the units before it bring it; false, drawing nothing, when the advances do not match the
// text. The rectangle (none: nullptr) serves ETO_OPAQUE and ETO_CLIPPED.
bool ExtTextOutWide(RecordingCanvas& canvas, int x, int y, unsigned options, const QRect* rect,
                    const QString& text, std::span<const int> advances);
