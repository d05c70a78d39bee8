/*
 * Turns a frame's settings into drawable shapes and works out content rectangles. paintItems
 * builds the shape list: a plain fill, or an outer outline plus, for a double line, an inner one.
 * Both Paint overloads use that list; one draws it at once through a painter, the other moves it
 * into recorded content. GetInnerRect and GetOuterRect use their own formulas and build no paths.
 * Assign fires the owner's change events, while LoadFromStream sets the fields without firing
 * them.
 */
#include "layoutobjects/objects/rect_frame.h"

#include "base/colorref.h"
#include "common/text/text_helpers.h"
#include "layoutobjects/rendering/recording_canvas.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// Halves round away from zero, so 0.5 gives 1 and -0.5 gives -1.
std::int32_t rounded(long double value) {
    return static_cast<std::int32_t>(RoundHalfAway(value));
}

// A negative amount grows the rectangle; GetOuterRect uses it that way.
TRect shrunk(const TRect& rect, std::int32_t by) {
    return {rect.Left + by, rect.Top + by, rect.Right - by, rect.Bottom - by};
}

std::int32_t shorterSide(const TRect& rect) {
    return std::min(rect.Width(), rect.Height());
}

// A rectangle outline with an inside-frame pen: the line of width Width lies wholly inside
// Rect, its middle inset by half the width; Corner is the corner ellipse's size (0 square).
PathItem insideFrame(const TRect& rect, std::int32_t width, std::int32_t corner,
                     const QColor& color, const QBrush& brush) {
    // The pen is centred on the path, so insetting the path by half the width keeps the stroke
    // inside rect. With width 6, the path runs 3 pixels in. A width larger than the rectangle
    // clamps the path to zero size rather than inverting it.
    const qreal half = width / 2.0;
    const QRectF line(rect.Left + half, rect.Top + half, std::max<qreal>(rect.Width() - width, 0),
                      std::max<qreal>(rect.Height() - width, 0));
    QPainterPath path;
    if (corner > 0) {
        // The radius is measured to the line's middle, so half the width comes off; a corner
        // narrower than the line gives square corners.
        const qreal radius = std::max<qreal>(corner / 2.0 - half, 0);
        path.addRoundedRect(line, radius, radius);
    } else {
        path.addRect(line);
    }
    return {path, QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin), brush};
}

} // namespace

void TRectFrame::Init() {
    Border = 0;
    DoubleLine = 0;
    RoundCorner = 0;
    WidthIndex = 0;
    BorderColor = 0;
    Fill = 0;
    FillColor = 0;
}

void TRectFrame::Paint(QPainter& Canvas, const TRect& Rect, TRect& Inner, double Scale) const {
    // Saving and restoring keeps the caller's pen and brush from being changed by the items.
    Canvas.save();
    for (const PathItem& item : paintItems(Rect, Inner, Scale)) {
        Canvas.setPen(item.pen);
        Canvas.setBrush(item.brush);
        Canvas.drawPath(item.path);
    }
    Canvas.restore();
}

void TRectFrame::Paint(RecordingCanvas& Canvas, const TRect& Rect, TRect& Inner,
                       double Scale) const {
    for (PathItem& item : paintItems(Rect, Inner, Scale))
        Canvas.picture().add(std::move(item));
}

// The brush goes to every outline, so with a double line the inner shape fills over the outer
// one's interior in the same colour. Example, normal width at Scale 1 with a 100x50 rectangle and
// round corners: w is 6 and corner is round(50/5) = 10. extra is round(|5 - 6| / 2) = 1, so Inner
// is 7 pixels in from each side.
std::vector<PathItem> TRectFrame::paintItems(const TRect& Rect, TRect& Inner, double Scale) const {
    const QColor fill = colorFromColorRef(static_cast<COLORREF>(FillColor));
    std::vector<PathItem> items;
    if (!Border) {
        if (Fill) {
            QPainterPath area;
            area.addRect(QRect(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()));
            items.push_back({area, QPen(Qt::NoPen), QBrush(fill)});
        }
        Inner = Rect;
        return items;
    }
    const QBrush brush = Fill ? QBrush(fill) : QBrush(Qt::NoBrush);
    const QColor border = colorFromColorRef(static_cast<COLORREF>(BorderColor));
    // At least one pixel, so a small preview scale still shows a border.
    std::int32_t w = std::max(1, rounded(frameWidth() * Scale));
    std::int32_t corner = RoundCorner ? rounded(shorterSide(Rect) / 5.0L) : 0;
    items.push_back(insideFrame(Rect, w, corner, border, brush));
    TRect rect = Rect;
    if (DoubleLine) {
        const std::int32_t w2 = std::max(1, w / 2);
        // The inner line sits a gap inside the outer one. Thin (w 2, w2 1) steps in 4; normal (w
        // 6, w2 3) steps in 6 + 3 = 9. An empty result draws no inner line but still sets Inner
        // from it.
        rect = shrunk(rect, WidthIndex != 0 ? w + w2 : 2 * w);
        if (!rect.IsEmpty()) {
            if (RoundCorner)
                corner = rounded(shorterSide(rect) / (WidthIndex != 0 ? 6.0L : 5.0L));
            items.push_back(insideFrame(rect, w2, corner, border, brush));
        }
        // From here the content inset counts only the innermost line's width.
        w = w2;
    }
    const std::int32_t extra = RoundCorner ? rounded(std::fabs(corner / 2.0L - w) / 2) : 0;
    Inner = shrunk(rect, w + extra);
    return items;
}

void TRectFrame::GetInnerRect(const TRect& Rect, TRect& Inner, double Scale) const {
    // Unlike paintItems, w is not held to at least 1 here. Example, normal single at Scale 1 with
    // 100x50 and round corners: extra is max(0, round((50/10 - 6) * 0.5)), which is round(-0.5) =
    // -1, held to 0, so the inset is 6.
    const std::int32_t w = rounded(frameWidth() * Scale);
    std::int32_t width = Rect.Width();
    std::int32_t height = Rect.Height();
    std::int32_t inset = w;
    long double divisor = 10;
    if (DoubleLine) {
        const std::int32_t d = w / 2;
        // Wider lines take 3 half-widths off the span used for the corner allowance and inset
        // twice the width. A thin double line insets 5 half-widths (5 for w 2) and takes two
        // widths off each side length.
        if (WidthIndex != 0) {
            width -= 3 * d;
            height -= 3 * d;
            inset = 2 * w;
            divisor = 12;
        } else {
            inset = 5 * (w / 2);
            width -= 2 * w;
            height -= 2 * w;
        }
    }
    const std::int32_t extra =
        RoundCorner ? std::max(0, rounded((std::min(width, height) / divisor - w) * 0.5L)) : 0;
    Inner = shrunk(Rect, inset + extra);
}

// t is in design pixels, with no scale. Example, thin single with round corners around an 80x40
// content rectangle: extra is round(42/16 - 1), which is round(1.625) = 2, so the outer rectangle
// grows by 2 + 2 = 4 on every side.
void TRectFrame::GetOuterRect(const TRect& Inner, TRect& Rect) const {
    const std::int32_t t = frameWidth();
    std::int32_t extent = t;
    long double divisor = 16;
    if (DoubleLine) {
        extent = WidthIndex != 0 ? 2 * t : 5 * (t / 2);
        divisor = WidthIndex != 0 ? 20 : 16;
    }
    const std::int32_t extra =
        RoundCorner ? rounded((shorterSide(Inner) + t) / divisor - t / 2.0L) : 0;
    Rect = shrunk(Inner, -(extent + extra));
}

void TRectFrame::Assign(const TRectFrame& Source) {
    // Both comparisons are taken before copying, since afterwards every field would compare equal
    // and no event could fire.
    const bool borderChanged = Border != Source.Border || DoubleLine != Source.DoubleLine ||
                               RoundCorner != Source.RoundCorner ||
                               WidthIndex != Source.WidthIndex || BorderColor != Source.BorderColor;
    const bool fillChanged = Fill != Source.Fill || FillColor != Source.FillColor;
    Border = Source.Border;
    DoubleLine = Source.DoubleLine;
    RoundCorner = Source.RoundCorner;
    WidthIndex = Source.WidthIndex;
    BorderColor = Source.BorderColor;
    Fill = Source.Fill;
    FillColor = Source.FillColor;
    // Events fire only after every field is copied, so a handler sees the complete new settings;
    // the border event comes before the fill event.
    if (borderChanged && OnChange)
        OnChange(*this);
    if (fillChanged && OnFillChange)
        OnFillChange(*this);
}

void TRectFrame::LoadFromStream(ObjectRecordReader& Stream) {
    // All seven values are read into locals before any member changes. Direct assignment then
    // fires neither change event, so an owner must refresh its caches itself after loading.
    const std::uint8_t border = Stream.readByte();
    const std::uint8_t fill = Stream.readByte();
    const std::uint8_t doubleLine = Stream.readByte();
    const std::uint8_t roundCorner = Stream.readByte();
    const std::uint8_t widthIndex = Stream.readByte();
    const std::int32_t borderColor = Stream.readInt32();
    const std::int32_t fillColor = Stream.readInt32();
    Border = border;
    Fill = fill;
    DoubleLine = doubleLine;
    RoundCorner = roundCorner;
    WidthIndex = widthIndex;
    BorderColor = borderColor;
    FillColor = fillColor;
}

void TRectFrame::SaveToStream(ObjectRecordWriter& Stream) const {
    // The write order must match LoadFromStream's read order: five bytes, then the border and fill
    // colours as 32-bit values.
    Stream.writeByte(Border);
    Stream.writeByte(Fill);
    Stream.writeByte(DoubleLine);
    Stream.writeByte(RoundCorner);
    Stream.writeByte(WidthIndex);
    Stream.writeInt32(BorderColor);
    Stream.writeInt32(FillColor);
}
