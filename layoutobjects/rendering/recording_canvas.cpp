/*
 * Records what a text object draws into a vector picture. Fills, paths, images and glyph runs
 * become items at once, with the canvas's pen and brush where they use them. Each clip change
 * becomes a clip item that holds for the items after it. The canvas keeps its own clip, so a
 * narrowed clip can be recorded and the wider one recorded again afterwards.
 */
#include "layoutobjects/rendering/recording_canvas.h"

#include "common/text/text_helpers.h"
#include "layoutobjects/rendering/font_measures.h"

namespace {

QPainterPath rectPath(const QRectF& rect) {
    QPainterPath path;
    path.addRect(rect);
    return path;
}

} // namespace

RecordingCanvas::RecordingCanvas(VectorPicture& picture, int dpiX, int dpiY)
    : picture_(picture), dpiX_(dpiX), dpiY_(dpiY), font_(dpiY) {}

QFont RecordingCanvas::naturalFont() const {
    LogFont record = font_.LogicalFont();
    // The cache key is the record with its width zeroed, so fonts that differ only by set width
    // share one entry.
    record.Width = 0;
    if (!natural_ || natural_->first != record) {
        TFont natural = font_;
        natural.SetLogicalFont(record);
        natural_.emplace(record, natural.toQFont());
    }
    return natural_->second;
}

int RecordingCanvas::AverageCharWidth() {
    if (font_.LogicalFont().Width != 0)
        return font_.LogicalFont().Width;
    return static_cast<int>(RoundHalfAway(FontMeasures(font_).averageCharWidth()));
}

double RecordingCanvas::widthFactor() const {
    const int width = font_.LogicalFont().Width;
    if (width <= 0)
        return 1.0;
    const auto natural = RoundHalfAway(FontMeasures(font_).averageCharWidth());
    // A set width of 12 on a natural 8 gives 1.5; a natural width of 0 gives 1 rather than a
    // division by zero.
    return natural > 0 ? static_cast<double>(width) / static_cast<double>(natural) : 1.0;
}

void RecordingCanvas::SelectClipRect(const QRect& rect) {
    clip_ = rect;
    recordClip(clip_);
}

void RecordingCanvas::SelectNoClip() {
    clip_.reset();
    recordClip(clip_);
}

void RecordingCanvas::NarrowClip(const QRect& rect) {
    // clip_ is left as is, so RestoreClip records it again; with no canvas clip the rectangle
    // alone applies.
    recordClip(clip_ ? clip_->intersected(rect) : rect);
}

void RecordingCanvas::RestoreClip() {
    recordClip(clip_);
}

void RecordingCanvas::recordClip(const std::optional<QRect>& clip) {
    ClipItem item;
    if (clip)
        item.clip = rectPath(*clip);
    picture_.add(std::move(item));
}

void RecordingCanvas::FillRect(const QRect& rect) {
    picture_.add(PathItem{rectPath(rect), QPen(Qt::NoPen), brush_});
}

void RecordingCanvas::FillPath(const QPainterPath& path, const QColor& color) {
    picture_.add(PathItem{path, QPen(Qt::NoPen), QBrush(color)});
}

void RecordingCanvas::DrawPath(const QPainterPath& path) {
    picture_.add(PathItem{path, pen_, brush_});
}

void RecordingCanvas::DrawImage(const QRectF& target, const QImage& image) {
    picture_.add(ImageItem{image, target});
}

void RecordingCanvas::AddGlyphRun(GlyphRunItem run) {
    // An empty run adds no item.
    if (!run.glyphs.empty())
        picture_.add(std::move(run));
}
