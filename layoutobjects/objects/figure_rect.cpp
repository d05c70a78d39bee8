/*
 * Draws a figure (lines, rectangle, rounded rectangle, ellipse, quarter-ellipse sector or diamond)
 * with an optional frame line, a plain fill or a gradient fill. Three flags guard three caches:
 * ContentValid the recorded picture of line and plain fill at the layout resolution,
 * GradationValid the gradient image at screen size, and RegionValid the screen shape that clips
 * the gradient. Each setter clears only the flags its change affects; UpdateCache rebuilds what is
 * stale and Draw replays it on screen. For printing, PreparePrint builds the print gradient and
 * region, Print draws them with the recorded content, and FreePrintBitmap releases them.
 */
#include "layoutobjects/objects/figure_rect.h"

#include "common/text/text_helpers.h"
#include "layoutobjects/imaging/bitmap_printing.h"
#include "layoutobjects/imaging/gradient_fill.h"
#include "layoutobjects/imaging/path_utils.h"
#include "layoutobjects/objects/printer_metrics.h"
#include "layoutobjects/rendering/picture_recorder.h"

#include <QPainter>
#include <algorithm>

namespace {

// Alternating dash and gap lengths, handed to StrokeDashed for line types 1 to 4.
constexpr std::array<double, 2> DashLong{18, 6};
constexpr std::array<double, 2> DashDot{3, 3};
constexpr std::array<double, 4> DashDotted{9, 6, 3, 6};
constexpr std::array<double, 6> DashDotDot{9, 3, 3, 3, 3, 3};

// The quarter of an ellipse a sector is: the ellipse's box and the two rays between which
// the arc runs counter-clockwise, for a figure of W x H at (L, T).
struct SectorShape {
    int x1, y1, x2, y2;
    QPoint from, to;
};

// Each direction places the figure's box in one quarter of an ellipse twice its size: for
// direction 1 and a 100 x 50 figure at (0, 0) the ellipse box is (-100, 0) to (100, 100), centred
// at (0, 50), and the arc runs from the right ray (100, 49) round to the top ray (0, 0).
SectorShape sectorShape(std::uint8_t dir, int l, int t, int w, int h) {
    switch (dir) {
    case 1:
        return {l - w, t, l + w, t + 2 * h, {l + w, t + h - 1}, {l, t}};
    case 2:
        return {l, t - h, l + 2 * w, t + h, {l, t}, {l + w - 1, t + h}};
    case 3:
        return {l - w, t - h, l + w, t + h, {l, t + h}, {l + w, t}};
    default:
        return {l, t, l + 2 * w, t + 2 * h, {l + w - 1, t}, {l, t + h - 1}};
    }
}

// Vertices at the midpoints of the edges; the halves are integer, so a width of 5 puts the top
// vertex 2 to the right of l.
QPolygon diamond(int l, int t, int w, int h) {
    return QPolygon({QPoint(l + w / 2, t), QPoint(l + w, t + h / 2), QPoint(l + w / 2, t + h),
                     QPoint(l, t + h / 2)});
}

int cornerDiameter(int shorter, std::uint8_t index) {
    // A damaged index is the smallest corner.
    const double ratio = index < CornerRatios.size() ? CornerRatios[index] : CornerRatios[0];
    return static_cast<int>(RoundHalfAway(shorter * static_cast<long double>(ratio)));
}

// Each set bit adds one separate stroke across the box, so a mask with several bits draws a cross
// or an X.
QPainterPath lines(std::uint8_t directions, int w, int h) {
    QPainterPath path;
    const auto line = [&](QPoint a, QPoint b) {
        path.moveTo(a);
        path.lineTo(b);
    };
    if (directions & LineHorizontal)
        line({0, h / 2}, {w, h / 2});
    if (directions & LineVertical)
        line({w / 2, 0}, {w / 2, h});
    if (directions & LineDiagonalDown)
        line({0, 0}, {w, h});
    if (directions & LineDiagonalUp)
        line({w, 0}, {0, h});
    return path;
}

QPainterPath rectanglePath(int w, int h) {
    QPainterPath path;
    path.addRect(0, 0, w, h);
    return path;
}

QColor colorOf(std::int32_t color) {
    return colorFromColorRef(static_cast<COLORREF>(color));
}

} // namespace

// Line type 0 and any unknown type give an empty pattern, which RebuildContent strokes as a solid
// line.
std::span<const double> FigureDashPattern(std::uint8_t lineType) {
    switch (lineType) {
    case 1:
        return DashLong;
    case 2:
        return DashDot;
    case 3:
        return DashDotted;
    case 4:
        return DashDotDot;
    default:
        return {};
    }
}

// Figure fields are copied only when Source is a TFigureRect; the caches are dropped in either
// case because the rectangle has been set again.
void TFigureRect::Assign(const TDrawRect& Source) {
    TDrawRect::Assign(Source);
    if (const auto* source = dynamic_cast<const TFigureRect*>(&Source)) {
        FrameLine = source->FrameLine;
        BackFill = source->BackFill;
        Gradation = source->Gradation;
        FigureKind = source->FigureKind;
        LineDirections = source->LineDirections;
        CornerH = source->CornerH;
        CornerV = source->CornerV;
        SectorDir = source->SectorDir;
        LineType = source->LineType;
        LineWidth = source->LineWidth;
        FrameColor = source->FrameColor;
        Color1 = source->Color1;
        Color2 = source->Color2;
        Angle = source->Angle;
    }
    ContentValid = 0;
    GradationValid = 0;
    RegionValid = 0;
}

// Content is recorded at the layout resolution from the design rectangle, so zoom changes leave it
// valid; only the screen-sized gradient and region go stale, and only when the gradient fill is in
// use.
void TFigureRect::invalidateGradationAndRegion() {
    if (GradationFill()) {
        GradationValid = 0;
        RegionValid = 0;
    }
}

void TFigureRect::SetZoom(double Value) {
    TDrawRect::SetZoom(Value);
    invalidateGradationAndRegion();
}

void TFigureRect::SetRect(const TRect& Rect) {
    TDrawRect::SetRect(Rect);
    ContentValid = 0;
    invalidateGradationAndRegion();
}

void TFigureRect::SetScreenRect(const TRect& Rect) {
    TDrawRect::SetScreenRect(Rect);
    ContentValid = 0;
    invalidateGradationAndRegion();
}

void TFigureRect::SetFigureKind(std::uint8_t Kind) {
    if (!changed(FigureKind, Kind))
        return;
    // Lines are drawn only by the frame line, so switching to lines turns it on, and SetFrame then
    // refuses to turn it off.
    if (Kind == FigureLines)
        FrameLine = 1;
    ContentValid = 0;
    RegionValid = 0;
}

void TFigureRect::SetLineDirection(std::uint8_t Mask) {
    if (changed(LineDirections, Mask))
        ContentValid = 0;
}

// Axis 0 sets the horizontal corner diameter, any other axis the vertical one; the region changes
// with the corners only for a gradient fill.
void TFigureRect::SetDiameter(int Axis, std::uint8_t Index) {
    if (!changed(Axis == 0 ? CornerH : CornerV, Index))
        return;
    ContentValid = 0;
    if (GradationFill())
        RegionValid = 0;
}

void TFigureRect::SetSectorDir(std::uint8_t Dir) {
    if (!changed(SectorDir, Dir))
        return;
    ContentValid = 0;
    if (GradationFill())
        RegionValid = 0;
}

void TFigureRect::SetFrame(std::uint8_t On) {
    // The lines are nothing without their line.
    if (FigureKind == FigureLines)
        return;
    if (changed(FrameLine, On))
        ContentValid = 0;
}

void TFigureRect::SetBack(std::uint8_t On) {
    if (!changed(BackFill, On))
        return;
    ContentValid = 0;
    // The gradient image and region depend on the fill only while Gradation is on.
    if (Gradation) {
        GradationValid = 0;
        RegionValid = 0;
    }
}

void TFigureRect::SetGradation(std::uint8_t On) {
    if (!changed(Gradation, On))
        return;
    ContentValid = 0;
    if (BackFill) {
        GradationValid = 0;
        RegionValid = 0;
    }
}

void TFigureRect::SetLineType(std::uint8_t Type) {
    // Types 5 and above are ignored, keeping LineType within the four patterns and solid.
    if (Type < 5 && changed(LineType, Type))
        ContentValid = 0;
}

void TFigureRect::SetLineWidth(std::int32_t Width) {
    if (changed(LineWidth, Width))
        ContentValid = 0;
}

void TFigureRect::SetFrameColor(std::int32_t Color) {
    if (changed(FrameColor, Color))
        ContentValid = 0;
}

void TFigureRect::SetColor1(std::int32_t Color) {
    if (!changed(Color1, Color))
        return;
    ContentValid = 0;
    // A colour changes the gradient image but not the clipping region.
    if (GradationFill())
        GradationValid = 0;
}

void TFigureRect::SetColor2(std::int32_t Color) {
    if (!changed(Color2, Color))
        return;
    ContentValid = 0;
    if (GradationFill())
        GradationValid = 0;
}

void TFigureRect::SetAngle(std::int32_t Value) {
    if (!changed(Angle, Value))
        return;
    ContentValid = 0;
    if (GradationFill())
        GradationValid = 0;
}

QSize TFigureRect::GetCornerSize(const QSize& Size) const {
    // Both diameters come from the shorter side: a 200 x 100 figure with a corner ratio r has a
    // diameter of round(100 * r).
    const int shorter = std::min(Size.width(), Size.height());
    return {cornerDiameter(shorter, CornerH), cornerDiameter(shorter, CornerV)};
}

// The shape that clips a gradient. Rectangle and lines give no region, so the gradient covers the
// whole box; a sector gives its full ellipse, which the box-sized gradient image cuts down to one
// quarter.
std::optional<QPainterPath> TFigureRect::shapeRegion(const QRect& rect) const {
    const int l = rect.left();
    const int t = rect.top();
    const int w = rect.width();
    const int h = rect.height();
    QPainterPath region;
    switch (FigureKind) {
    case FigureRoundRect: {
        const QSize corner = GetCornerSize(rect.size());
        // Qt takes corner radii, half the diameters.
        region.addRoundedRect(QRectF(rect), corner.width() / 2.0, corner.height() / 2.0);
        return region;
    }
    case FigureEllipse:
        region.addEllipse(QRectF(rect));
        return region;
    case FigureSector: {
        const SectorShape s = sectorShape(SectorDir, l, t, w, h);
        region.addEllipse(QRectF(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2)));
        return region;
    }
    case FigureDiamond:
        region.addPolygon(diamond(l, t, w, h));
        region.closeSubpath();
        region.setFillRule(Qt::WindingFill);
        return region;
    default:
        return std::nullopt;
    }
}

void TFigureRect::RebuildContent() {
    // ContentValid is set first, so an empty rectangle or an unknown kind counts as built with an
    // empty picture and is not rebuilt on every draw.
    Content.clear();
    ContentValid = 1;
    if (DesignRect.IsEmpty())
        return;
    const ContentFrame frame = contentFrame();
    const int w = frame.size.width();
    const int h = frame.size.height();
    Content.setSize(frame.side, frame.side);
    if (frame.clip) {
        QPainterPath clip;
        clip.addRect(*frame.clip);
        // The clip is added first, so it applies to every item recorded after it.
        Content.add(ClipItem{clip});
    }

    const bool plainFill = BackFill && !Gradation;
    const QBrush brush = plainFill ? QBrush(colorOf(Color1)) : QBrush(Qt::NoBrush);
    // The line width is converted at the vertical resolution for both directions.
    const int lw = DesignToDevice(LineWidth, frame.resolution.dpiY);
    const std::span<const double> pattern = FigureDashPattern(LineType);

    QPainterPath outline;
    switch (FigureKind) {
    case FigureLines:
        outline = lines(LineDirections, w, h);
        break;
    case FigureRectangle:
        RectanglePath(outline, 0, 0, w, h);
        break;
    case FigureRoundRect: {
        const QSize corner = GetCornerSize({w, h});
        RoundRectPath(outline, 0, 0, w, h, corner.width(), corner.height());
        break;
    }
    case FigureEllipse:
        EllipsePath(outline, 0, 0, w, h);
        break;
    case FigureSector: {
        const SectorShape s = sectorShape(SectorDir, 0, 0, w, h);
        PiePath(outline, s.x1, s.y1, s.x2, s.y2, s.from.x(), s.from.y(), s.to.x(), s.to.y());
        break;
    }
    case FigureDiamond:
        outline.addPolygon(diamond(0, 0, w, h));
        outline.closeSubpath();
        break;
    // An unknown kind records nothing but the clip.
    default:
        return;
    }

    // The plain fill: the shape's region for the shapes, the whole rectangle for the lines and
    // the rectangle.
    if (plainFill &&
        (FigureKind == FigureLines || FigureKind == FigureRectangle || !pattern.empty())) {
        // The fill is recorded before the line, so the line draws over it.
        const std::optional<QPainterPath> region = shapeRegion(QRect(0, 0, w, h));
        Content.add(PathItem{region.value_or(rectanglePath(w, h)), QPen(Qt::NoPen), brush});
    }
    if (pattern.empty()) {
        // A solid line is at least one device pixel wide.
        const QPen pen = FrameLine ? QPen(colorOf(FrameColor), std::max(lw, 1), Qt::SolidLine,
                                          Qt::RoundCap, Qt::RoundJoin)
                                   : QPen(Qt::NoPen);
        // For shapes with a solid line the fill goes into the outline's own item; lines and the
        // rectangle already have their fill item from above. An ellipse with a plain fill and no
        // frame line gets one item with no pen and the brush.
        const bool shapeFilled =
            plainFill && FigureKind != FigureLines && FigureKind != FigureRectangle;
        if (FrameLine || shapeFilled)
            Content.add(PathItem{outline, pen, shapeFilled ? brush : QBrush(Qt::NoBrush)});
        return;
    }
    // With a dash pattern and no frame line only the fill item, if any, is recorded.
    if (!FrameLine)
        return;
    TPath captured;
    // The dashed outline is flattened to straight segments and stroked through a painter that
    // records into Content.
    captured.CaptureFromCanvas(FlattenPath(outline));
    PictureRecorder recorder(Content);
    QPainter painter(&recorder);
    captured.StrokeDashed(painter, static_cast<COLORREF>(FrameColor), lw, pattern, true);
}

void TFigureRect::UpdateCache(bool Force) {
    // Force rebuilds the recorded content only; the gradient and region still follow their own
    // flags.
    if (Force || ContentValid != 1)
        RebuildContent();
    if (GradationValid != 1) {
        ScreenGradation = QImage();
        // The gradient image takes the screen rectangle's size and stays null when that rectangle
        // is empty or no gradient is in use.
        if (GradationFill() && !ScreenRect.IsEmpty()) {
            ScreenGradation =
                QImage(ScreenRect.Width(), ScreenRect.Height(), QImage::Format_RGB888);
            GradientFill(ScreenGradation, Angle, static_cast<COLORREF>(Color1),
                         static_cast<COLORREF>(Color2));
        }
        GradationValid = 1;
    }
    if (RegionValid != 1) {
        ScreenRegion.reset();
        // The region is in absolute screen coordinates; drawClipped shifts it by the draw offset.
        if (GradationFill())
            ScreenRegion = shapeRegion(
                QRect(ScreenRect.Left, ScreenRect.Top, ScreenRect.Width(), ScreenRect.Height()));
        RegionValid = 1;
    }
}

namespace {

// Draws with the shape's region, moved by the offset, as an extra clip.
void drawClipped(QPainter& canvas, const std::optional<QPainterPath>& region, int dx, int dy,
                 const std::function<void()>& draw) {
    canvas.save();
    if (region)
        canvas.setClipPath(region->translated(dx, dy),
                           canvas.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    draw();
    canvas.restore();
}

} // namespace

void TFigureRect::Draw(QPainter& Canvas, int Dx, int Dy) {
    UpdateCache(false);
    // The gradient is drawn first and the recorded content over it.
    if (GradationFill() && !ScreenGradation.isNull())
        drawClipped(Canvas, ScreenRegion, Dx, Dy, [&] {
            Canvas.drawImage(QPoint(ScreenRect.Left + Dx, ScreenRect.Top + Dy), ScreenGradation);
        });
    // The replay target is square with the longer side, matching the square picture.
    const int side = std::max(ScreenRect.Width(), ScreenRect.Height());
    Content.replay(Canvas, QRect(ScreenRect.Left + Dx, ScreenRect.Top + Dy, side, side));
}

void TFigureRect::PreparePrint(const QPoint& Offset, bool KeepPhysicalOffset) {
    TDrawRect::PreparePrint(Offset, KeepPhysicalOffset);
    if (!GradationFill())
        return;
    const PrinterMetrics printer = CurrentPrinterMetrics().value_or(PrinterMetrics{});
    const int w = PrintRect.Width();
    const int h = PrintRect.Height();
    // Never at the printer's full resolution: 96 dpi up to 200 dpi, else 0.48 of it.
    QSize size;
    // Only dpiY chooses the branch. At 150 dpi a 300-pixel width gives 96 / 150 * 300 = 192; at
    // 600 dpi a 1200-pixel width gives 1200 * 0.48 = 576.
    if (printer.dpiY <= 200)
        size = QSize(static_cast<int>(RoundHalfAway(96.0L / printer.dpiX * w)),
                     static_cast<int>(RoundHalfAway(96.0L / printer.dpiY * h)));
    else
        size = QSize(static_cast<int>(RoundHalfAway(w * 0.48L)),
                     static_cast<int>(RoundHalfAway(h * 0.48L)));
    PrintGradation = QImage();
    if (!size.isEmpty()) {
        PrintGradation = QImage(size, QImage::Format_RGB888);
        GradientFill(PrintGradation, Angle, static_cast<COLORREF>(Color1),
                     static_cast<COLORREF>(Color2));
    }
    // The region is in print coordinates and is built even when the image size is empty.
    PrintRegion = shapeRegion(QRect(PrintRect.Left, PrintRect.Top, w, h));
}

void TFigureRect::Print(QPainter& Canvas, int Dx, int Dy) {
    if (GradationFill() && !PrintGradation.isNull())
        drawClipped(Canvas, PrintRegion, Dx, Dy, [&] {
            // The reduced-size gradient image is drawn into the full print rectangle.
            PrintBitmap(Canvas, PrintGradation,
                        QRect(PrintRect.Left + Dx, PrintRect.Top + Dy, PrintRect.Width(),
                              PrintRect.Height()));
        });
    Content.drawAt(Canvas, QPoint(PrintRect.Left + Dx, PrintRect.Top + Dy));
}

void TFigureRect::FreePrintBitmap() {
    // Without a gradient fill PreparePrint built nothing to free.
    if (!GradationFill())
        return;
    PrintGradation = QImage();
    PrintRegion.reset();
}

void TFigureRect::LoadFromStream(ObjectRecordReader& Stream) {
    TDrawRect::LoadFromStream(Stream);
    FrameLine = Stream.readByte();
    BackFill = Stream.readByte();
    Gradation = Stream.readByte();
    FigureKind = Stream.readByte();
    LineDirections = Stream.readByte();
    CornerH = Stream.readByte();
    CornerV = Stream.readByte();
    // Two reserved bytes, written as zeros and never used.
    Stream.readBytes(2);
    // Files of version 300 and later carry the sector direction; older ones keep the current
    // value, while SaveToStream always writes it.
    if (Stream.ReadingFileVersion() >= 300)
        SectorDir = Stream.readByte();
    LineType = Stream.readByte();
    LineWidth = Stream.readInt32();
    FrameColor = Stream.readInt32();
    Color1 = Stream.readInt32();
    Color2 = Stream.readInt32();
    Angle = Stream.readInt32();
    // Every cache is stale after loading.
    ContentValid = 0;
    GradationValid = 0;
    RegionValid = 0;
}

void TFigureRect::SaveToStream(ObjectRecordWriter& Stream) const {
    TDrawRect::SaveToStream(Stream);
    // The bytes go out in the order LoadFromStream reads them, including the two zero bytes before
    // SectorDir.
    for (const std::uint8_t byte :
         {FrameLine, BackFill, Gradation, FigureKind, LineDirections, CornerH, CornerV,
          std::uint8_t{0}, std::uint8_t{0}, SectorDir, LineType})
        Stream.writeByte(byte);
    for (const std::int32_t value : {LineWidth, FrameColor, Color1, Color2, Angle})
        Stream.writeInt32(value);
}
