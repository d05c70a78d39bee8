#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QTransform>
#include <optional>
#include <variant>
#include <vector>

class QPainter;

// One glyph of a run. It is drawn on its baseline at (0, 0) of its own frame; toDevice places
// that frame in the picture's device units, turned and stretched as the run asks.
struct RecordedGlyph {
    QString text; // one character; a surrogate pair stays whole
    QTransform toDevice;
};

// Glyphs at absolute positions in one font at its device pixel size: playing them back never
// lays the text out anew, so every target shows the recorded line breaks and positions.
struct GlyphRunItem {
    QFont font;
    QColor color;
    std::vector<RecordedGlyph> glyphs;
};

// An outline, a fill or both, in device units.
struct PathItem {
    QPainterPath path;
    QPen pen = QPen(Qt::NoPen);
    QBrush brush = QBrush(Qt::NoBrush);
};

// The clip of the items that follow; nothing lifts the clip.
struct ClipItem {
    std::optional<QPainterPath> clip;
};

struct ImageItem {
    QImage image;
    QRectF target;
};

using PictureItem = std::variant<GlyphRunItem, PathItem, ClipItem, ImageItem>;

// What a recorded glyph shows and where, for tests and the render tool: the position of its
// baseline origin in device units, and its angle in degrees clockwise (0 upright, 90 turned).
struct GlyphListing {
    QString text;
    QPointF position;
    int angle;
};

// The display list that stands in for a metafile: a recording in the printer's device units of
// a given size, replayed scaled into any rectangle.
class VectorPicture {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    void setSize(int width, int height);

    void clear();
    bool isEmpty() const { return items_.empty(); }
    void add(PictureItem item);
    const std::vector<PictureItem>& items() const { return items_; }
    std::vector<GlyphListing> glyphs() const;

    // Stretches the recording into the rectangle (x, y) to (x + w, y + h), both ends included,
    // so it covers one device pixel more to the right and below than the rectangle's size, as a
    // metafile drawn into a rectangle does.
    void replay(QPainter& painter, const QRect& target) const;
    // The recording unscaled with its top-left corner at the point.
    void drawAt(QPainter& painter, const QPoint& topLeft) const;

private:
    void play(QPainter& painter) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<PictureItem> items_;
};
