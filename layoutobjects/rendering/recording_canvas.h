#pragma once

#include "common/fonts/font_helpers.h"
#include "layoutobjects/rendering/vector_picture.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QRect>
#include <optional>
#include <utility>

// Where text output puts its reference point, as the GDI text alignment flags combine them.
namespace TextAlignment {
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_RIGHT = 2;
constexpr unsigned TA_CENTER = 6;
constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_BOTTOM = 8;
constexpr unsigned TA_BASELINE = 24;
constexpr unsigned HorizontalMask = 6;
constexpr unsigned VerticalMask = 24;
} // namespace TextAlignment

// The canvas a text object paints its content on: it records into a picture in the printer's
// device units. Its font measures at the printer's vertical resolution, so points become the
// printer's pixels as on the printer itself.
class RecordingCanvas : public FontSurface {
public:
    RecordingCanvas(VectorPicture& picture, int dpiX, int dpiY);

    int dpiX() const { return dpiX_; }
    int dpiY() const { return dpiY_; }
    VectorPicture& picture() { return picture_; }

    TFont& Font() override { return font_; }
    // The average character width of the font as it draws: its set width, or the face's own.
    int AverageCharWidth() override;
    // The font without a set width, at the font's pixel height, kerning and hinting off.
    QFont naturalFont() const;
    // How much a set width stretches the characters: 1 without one.
    double widthFactor() const;

    // A solid brush fills behind text output and inside shapes; Qt::NoBrush keeps them clear.
    QBrush& Brush() { return brush_; }
    QPen& Pen() { return pen_; }
    QColor& BackgroundColor() { return background_; }
    unsigned TextAlign() const { return textAlign_; }
    void SetTextAlign(unsigned flags) { textAlign_ = flags; }

    // A rectangular clip in device units for everything drawn after it, until it is lifted.
    void SelectClipRect(const QRect& rect);
    void SelectNoClip();
    const std::optional<QRect>& ClipRect() const { return clip_; }
    // Records a narrower clip for a while (an output clipped to its own rectangle); the canvas's
    // clip comes back with RestoreClip.
    void NarrowClip(const QRect& rect);
    void RestoreClip();

    void FillRect(const QRect& rect);
    void FillPath(const QPainterPath& path, const QColor& color);
    void DrawPath(const QPainterPath& path);
    void DrawImage(const QRectF& target, const QImage& image);
    void AddGlyphRun(GlyphRunItem run);

private:
    void recordClip(const std::optional<QRect>& clip);

    VectorPicture& picture_;
    int dpiX_;
    int dpiY_;
    TFont font_;
    QBrush brush_ = QBrush(Qt::white);
    QPen pen_ = QPen(Qt::black);
    QColor background_ = Qt::white;
    unsigned textAlign_ = TextAlignment::TA_LEFT | TextAlignment::TA_TOP;
    std::optional<QRect> clip_;
    // The last natural font made and the record it was made from: a table of texts makes it for
    // every cell from the same few fonts.
    mutable std::optional<std::pair<LogFont, QFont>> natural_;
};
