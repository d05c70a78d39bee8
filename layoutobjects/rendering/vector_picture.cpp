/*
 * Holds a display list of glyph runs, paths, clips and images and plays it back through a
 * QPainter. Items are appended in order with add; replay stretches the recorded size into a target
 * rectangle, drawAt draws it unscaled at a point, and both hand the painter to play, which visits
 * each item with an ItemPlayer. glyphs reads each recorded glyph's text, origin and angle from its
 * transform without drawing anything. The player saves and restores the painter, so the caller's
 * pen, font and clip are as before once playback ends.
 */
#include "layoutobjects/rendering/vector_picture.h"

#include "layoutobjects/rendering/glyph_shapes.h"

#include <QPainter>
#include <cmath>

namespace {

// The angle of the transform's x axis from atan2(m12, m11), rounded to whole degrees; with y
// pointing down, positive is clockwise. Example: m11 = 0, m12 = -1 gives -90, and (-90 % 360 +
// 360) % 360 = 270, since % keeps the sign of a negative value.
int clockwiseDegrees(const QTransform& transform) {
    const double degrees = std::atan2(transform.m12(), transform.m11()) * 180.0 / M_PI;
    const int rounded = static_cast<int>(std::lround(degrees));
    return (rounded % 360 + 360) % 360;
}

// Draws the items in order; a clip item goes back to the clip the painter came with and narrows
// that one, so the recording never draws outside what its target allows.
class ItemPlayer {
public:
    // This save is the state every clip item goes back to, and the destructor's restore pairs with
    // the last save, so the saves and restores balance however many clips are played.
    explicit ItemPlayer(QPainter& painter) : painter_(painter) { painter_.save(); }
    ~ItemPlayer() { painter_.restore(); }

    void operator()(const GlyphRunItem& run) {
        painter_.setFont(run.font);
        painter_.setPen(run.color);
        GlyphShapes::drawGlyphs(painter_, run.glyphs);
    }
    void operator()(const PathItem& item) {
        painter_.setPen(item.pen);
        painter_.setBrush(item.brush);
        painter_.drawPath(item.path);
    }
    // Restoring and saving again drops the previous clip item's clip, along with any pen, brush or
    // font set since, so hasClipping then reports only the caller's clip: the new path is
    // intersected with it, or replaces no clip. An item without a path leaves just the caller's
    // clip.
    void operator()(const ClipItem& item) {
        painter_.restore();
        painter_.save();
        if (item.clip)
            painter_.setClipPath(*item.clip,
                                 painter_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    void operator()(const ImageItem& item) { painter_.drawImage(item.target, item.image); }

private:
    QPainter& painter_;
};

} // namespace

void VectorPicture::setSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void VectorPicture::clear() {
    items_.clear();
    width_ = 0;
    height_ = 0;
}

void VectorPicture::add(PictureItem item) {
    items_.push_back(std::move(item));
}

// Only glyph runs contribute, in recording order; a glyph's position is where its frame origin (0,
// 0) lands in device units.
std::vector<GlyphListing> VectorPicture::glyphs() const {
    std::vector<GlyphListing> listing;
    for (const PictureItem& item : items_) {
        if (const auto* run = std::get_if<GlyphRunItem>(&item)) {
            for (const RecordedGlyph& glyph : run->glyphs)
                listing.push_back({glyph.text, glyph.toDevice.map(QPointF(0, 0)),
                                   clockwiseDegrees(glyph.toDevice)});
        }
    }
    return listing;
}

void VectorPicture::replay(QPainter& painter, const QRect& target) const {
    // An empty size draws nothing, which also keeps the scale below from dividing by zero.
    if (width_ <= 0 || height_ <= 0)
        return;
    painter.save();
    painter.translate(target.topLeft());
    // QRect's width already counts both ends, so one is added for the extra pixel. Example: a
    // recording 1000 wide into a target of width 499 scales by 500 / 1000 = 0.5.
    painter.scale(static_cast<double>(target.width() + 1) / width_,
                  static_cast<double>(target.height() + 1) / height_);
    play(painter);
    painter.restore();
}

void VectorPicture::drawAt(QPainter& painter, const QPoint& topLeft) const {
    painter.save();
    painter.translate(topLeft);
    play(painter);
    painter.restore();
}

// Items are drawn in order, so a clip item affects only the items after it.
void VectorPicture::play(QPainter& painter) const {
    ItemPlayer player(painter);
    for (const PictureItem& item : items_)
        std::visit(player, item);
}
