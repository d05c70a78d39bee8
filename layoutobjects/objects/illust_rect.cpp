/*
 * Places a picture in the object's rectangle inside its frame, and keeps a placement rectangle for
 * the shape mask in design, screen and print coordinates that takeRect rescales with the object.
 * Changes to the picture, shape, colour, frame, zoom or quality only mark the screen cache stale.
 * Draw then rebuilds it through RenderCache at the frame's inner size, combining the stretched
 * picture with a 1-bit mask. PreparePrint has to run before Print: it fixes the printed placement
 * and may leave a reduced copy for Print to use. The record is read and written in the same field
 * order, and older file versions fill in defaults.
 */
#include "layoutobjects/objects/illust_rect.h"

#include "base/colorref.h"
#include "common/text/text_helpers.h"
#include "layoutobjects/imaging/bitmap_printing.h"
#include "layoutobjects/imaging/bitmap_region.h"
#include "layoutobjects/imaging/mask_files.h"
#include "layoutobjects/imaging/resample_bitmap.h"
#include "layoutobjects/objects/printer_metrics.h"

#include <QPainter>

namespace {

// The editors offer thirteen mask files (Itm01 to Itm13); a shape is a position among them.
constexpr std::int32_t MaskPositions = 13;

QRect qRectOf(const TRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

// A side's factor of a resize; a side that had no length keeps the placement's.
long double factorOf(std::int32_t newLength, std::int32_t oldLength) {
    // Example: a side going from 100 to 200 gives 2.0. An old length of 0 gives 1.0, so the
    // placement is only moved, not scaled, and there is no division by zero.
    return oldLength != 0 ? static_cast<long double>(newLength) / oldLength : 1.0L;
}

std::int32_t rounded(long double value) {
    return static_cast<std::int32_t>(RoundHalfAway(value));
}

ShapeDrawing drawingOf(const QByteArray& drawing) {
    // The lambda captures its own QByteArray by value, so it stays usable after ShapeMask is reset
    // or replaced.
    return [drawing](QPainter& canvas, const QRect& rectangle) {
        DrawMaskShape(drawing, canvas, QRectF(rectangle));
    };
}

// The picture stretched to the size without smoothing, or resampled with HighQuality.
QImage stretchedPicture(const QImage& picture, const QSize& size, bool highQuality) {
    QImage target(size, QImage::Format_RGB888);
    // Filled white first, so any pixel the stretch leaves uncovered comes out white.
    target.fill(Qt::white);
    if (highQuality) {
        QImage source = picture;
        ResizeBitmap(source, &target, size.width(), size.height(), ResampleFilter::Best);
    } else {
        QPainter canvas(&target);
        PrintBitmap(canvas, picture, target.rect());
    }
    return target;
}

} // namespace

TIllustRect::TIllustRect() {
    // Any edit of the frame's line or fill changes the inner rectangle or its look, so the screen
    // cache is dropped.
    Frame.OnChange = [this](TRectFrame&) { InvalidateCache(); };
    Frame.OnFillChange = [this](TRectFrame&) { InvalidateCache(); };
}

void TIllustRect::Assign(const TDrawRect& Source) {
    TDrawRect::Assign(Source);
    // Only another picture object carries these fields. For any other source, just the base part
    // is copied, but the cache is still invalidated.
    if (const auto* source = dynamic_cast<const TIllustRect*>(&Source)) {
        Block = source->Block;
        Dpi = source->Dpi;
        ShapeIndex = source->ShapeIndex;
        PlacementRect = source->PlacementRect;
        PlacementScreenRect = source->PlacementScreenRect;
        ShapeMask = source->ShapeMask;
        TransparentColor = source->TransparentColor;
        Frame.Assign(source->Frame);
        LimitedPrinter = source->LimitedPrinter;
        ShapeTurned = source->ShapeTurned;
    }
    InvalidateCache();
}

void TIllustRect::SetZoom(double Value) {
    TDrawRect::SetZoom(Value);
    // The placement's screen rectangle is always derived from the design one at the current zoom.
    PlacementScreenRect = ScaledRect(PlacementRect, Zoom);
    InvalidateCache();
}

void TIllustRect::takeRect(const TRect& OldDesign, const TRect& NewDesign, long double Fx,
                           long double Fy) {
    if (PlacementRect.IsEmpty()) {
        // With no placement yet, the shape fills the whole new rectangle.
        PlacementRect = NewDesign;
    } else {
        // The placement keeps its place and size relative to the object.
        const TRect relative = MovedRect(PlacementRect, -OldDesign.Left, -OldDesign.Top);
        // Example: the object grows from (100,100)-(200,200) to (50,50)-(250,250), so Fx = Fy = 2.
        // A placement at (120,130)-(180,170) is (20,30)-(80,70) relative to the object, scales to
        // (40,60)-(160,140), and becomes (90,110)-(210,190).
        PlacementRect = {rounded(relative.Left * Fx) + NewDesign.Left,
                         rounded(relative.Top * Fy) + NewDesign.Top,
                         rounded(relative.Right * Fx) + NewDesign.Left,
                         rounded(relative.Bottom * Fy) + NewDesign.Top};
    }
    PlacementScreenRect = ScaledRect(PlacementRect, Zoom);
    InvalidateCache();
}

void TIllustRect::SetRect(const TRect& Rect) {
    const TRect old = DesignRect;
    TDrawRect::SetRect(Rect);
    // The factors compare the requested Rect's size with the old design size. The offsets use the
    // design rectangle as the base class left it.
    takeRect(old, DesignRect, factorOf(Rect.Width(), old.Width()),
             factorOf(Rect.Height(), old.Height()));
}

void TIllustRect::SetScreenRect(const TRect& Rect) {
    const TRect oldDesign = DesignRect;
    const TRect oldScreen = ScreenRect;
    TDrawRect::SetScreenRect(Rect);
    // The factors are taken in screen pixels, new screen size against old, while the offsets use
    // the design rectangles.
    takeRect(oldDesign, DesignRect, factorOf(Rect.Width(), oldScreen.Width()),
             factorOf(Rect.Height(), oldScreen.Height()));
}

void TIllustRect::SetPicture(const TGraphic* Graphic) {
    if (Graphic)
        Block.SetGraphic(*Graphic);
    else
        Block.Clear();
    // A colour picked from the old picture is dropped along with it.
    TransparentColor = NoTransparentColor;
    InvalidateCache();
}

void TIllustRect::SetShapeIndex(std::int32_t Index) {
    if (Index == ShapeIndex)
        return;
    ShapeIndex = Index;
    // The old drawing goes before any new one loads, so a negative or out-of-list index leaves the
    // object with no mask.
    ShapeMask.reset();
    if (Index >= 0) {
        const QStringList& masks = MaskFileList();
        if (Index < masks.size())
            ShapeMask = LoadMaskShape(masks[Index]);
        // Only a non-negative index drops the colour; clearing the shape leaves a set colour in
        // place.
        TransparentColor = NoTransparentColor;
    }
    InvalidateCache();
}

void TIllustRect::SetTransparentColor(std::int32_t Color) {
    if (Color == TransparentColor)
        return;
    TransparentColor = Color;
    // Setting NoTransparentColor leaves any shape alone; only a real colour takes over masking.
    if (Color != NoTransparentColor) {
        ShapeIndex = -1;
        ShapeMask.reset();
    }
    InvalidateCache();
}

void TIllustRect::Flip(std::uint8_t Direction) {
    // Block reports whether the picture changed, so a flip that changes nothing keeps the cache.
    if (Block.Flip(Direction))
        InvalidateCache();
}

void TIllustRect::Rotate(std::uint8_t Turn) {
    if (Block.Rotate(Turn))
        InvalidateCache();
}

void TIllustRect::SetPlacementScreenRect(const TRect& Rect) {
    PlacementScreenRect = Rect;
    // Example: at zoom 2, the screen rectangle (40,20)-(100,60) becomes the design rectangle
    // (20,10)-(50,30).
    PlacementRect = ScaledRect(Rect, 1.0L / Zoom);
    InvalidateCache();
}

std::uint16_t TIllustRect::GetPlacementHitZone(int X, int Y) const {
    return RectHitZone(PlacementScreenRect, X, Y);
}

Qt::CursorShape TIllustRect::GetPlacementCursor(int X, int Y) const {
    return ZoneCursor(GetPlacementHitZone(X, Y), RectContains(PlacementScreenRect, X, Y));
}

void TIllustRect::SetHighQuality(std::uint8_t Value) {
    if (Value == HighQuality)
        return;
    HighQuality = Value;
    InvalidateCache();
}

QImage TIllustRect::StretchedTransparencyMask(const QSize& Size) const {
    return ::StretchedTransparencyMask(Block.Picture(), static_cast<COLORREF>(TransparentColor),
                                       Size);
}

void TIllustRect::RenderCache(const QSize& Size, const QPoint& InnerOrigin) {
    // Marked valid up front because every path below leaves a usable Cache. This includes a null
    // one, which Draw takes as "stretch the picture directly".
    CacheValid = true;
    MaskBitmap = QImage();
    if (!Masked()) {
        // Without a mask, only the high-quality mode needs a prepared image.
        Cache = HighQuality ? stretchedPicture(Block.Picture(), Size, true) : QImage();
        return;
    }
    if (ShapeMask) {
        // PlacementScreenRect is in undisplaced screen coordinates and InnerOrigin is the inner
        // box's undisplaced top-left. So the shape lands relative to the mask's own origin.
        const QRect placement = qRectOf(PlacementScreenRect).translated(-InnerOrigin);
        MaskBitmap = ::ShapeMask(drawingOf(*ShapeMask), Size, placement);
        // A turned shape is drawn upright, then the whole mask bitmap is given a half turn.
        if (ShapeTurned)
            MaskBitmap = RotateBitmap(MaskBitmap, BitmapTurn::Half);
    } else {
        MaskBitmap = StretchedTransparencyMask(Size);
    }
    // The picture where the mask is black, see-through elsewhere: what the page shows of it.
    const QImage picture =
        stretchedPicture(Block.Picture(), Size, HighQuality).convertToFormat(QImage::Format_ARGB32);
    Cache = QImage(Size, QImage::Format_ARGB32);
    for (int y = 0; y < Size.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        const uchar* mask = MaskBitmap.constScanLine(y);
        auto* target = reinterpret_cast<QRgb*>(Cache.scanLine(y));
        for (int x = 0; x < Size.width(); ++x) {
            // One bit per pixel, most significant bit first: pixel 10 is byte 1, bit 0x20. A set
            // bit yields a fully transparent pixel (0); a clear bit yields the picture's pixel.
            const bool outside = (mask[x >> 3] & (0x80 >> (x & 7))) != 0;
            target[x] = outside ? 0 : source[x];
        }
    }
}

void TIllustRect::Draw(QPainter& Canvas, int Dx, int Dy) {
    if (Block.Picture().isNull() || ScreenRect.IsEmpty())
        return;
    TRect inner;
    Frame.Paint(Canvas, MovedRect(ScreenRect, Dx, Dy), inner, Zoom);
    if (inner.IsEmpty())
        return;
    const QSize size(inner.Width(), inner.Height());
    // A size change re-renders only when a cache exists. With a null cache, the picture is
    // stretched on every draw anyway.
    if (!CacheValid || (!Cache.isNull() && Cache.size() != size))
        RenderCache(size, QPoint(inner.Left - Dx, inner.Top - Dy));
    const QRect target = qRectOf(inner);
    // A masked cache carries transparency and is drawn at its own size; an unmasked picture goes
    // through PrintBitmap into the target.
    if (Masked())
        Canvas.drawImage(target.topLeft(), Cache);
    else
        PrintBitmap(Canvas, Cache.isNull() ? Block.Picture() : Cache, target);
}

void TIllustRect::PreparePrint(const QPoint& Offset, bool KeepPhysicalOffset) {
    TDrawRect::PreparePrint(Offset, KeepPhysicalOffset);
    const PrinterMetrics printer = LayoutResolution();
    // The placement is kept relative to the object's top-left, in printer pixels, so Print can
    // move it along with the printed object.
    const std::int32_t left = DesignToDevice(PlacementRect.Left - DesignRect.Left, printer.dpiX);
    const std::int32_t top = DesignToDevice(PlacementRect.Top - DesignRect.Top, printer.dpiY);
    PlacementPrintRect = {left, top, left + DesignToDevice(PlacementRect.Width(), printer.dpiX),
                          top + DesignToDevice(PlacementRect.Height(), printer.dpiY)};
    PrintCopy = QImage();
    TRect area = PrintRect;
    // The frame is scaled from 96 dpi to the printer's vertical resolution, the same factor Print
    // paints it with.
    if (Frame.GetBorder())
        Frame.GetInnerRect(PrintRect, area, printer.dpiY / 96.0);
    // The transparent print paths always use the original picture, so no reduced copy is made for
    // them.
    if (area.IsEmpty() || TransparentColor != NoTransparentColor)
        return;
    // The printer is sent no more pixels than it prints: a larger picture is averaged down.
    const QImage& picture = Block.Picture();
    // Both sides must exceed the area; a picture larger on only one side prints unreduced.
    // Example: a 3000x2000 picture in a 1200x800 area is resampled to 1200x800.
    if (area.Width() < picture.width() && area.Height() < picture.height())
        PrintCopy = stretchedPicture(picture, QSize(area.Width(), area.Height()), true);
}

void TIllustRect::Print(QPainter& Canvas, int Dx, int Dy) {
    if (Block.Picture().isNull() || PrintRect.IsEmpty())
        return;
    const PrinterMetrics printer = LayoutResolution();
    const TRect outer = MovedRect(PrintRect, Dx, Dy);
    TRect inner;
    Frame.Paint(Canvas, outer, inner, printer.dpiY / 96.0);
    if (inner.IsEmpty())
        return;
    const QImage& picture = PrintCopy.isNull() ? Block.Picture() : PrintCopy;
    const QRect target = qRectOf(inner);
    // PlacementPrintRect is relative to the outer rectangle; shifting by outer minus inner makes
    // it relative to the inner one the picture fills.
    const QRect placement =
        qRectOf(PlacementPrintRect).translated(outer.Left - inner.Left, outer.Top - inner.Top);
    const auto transparent = static_cast<COLORREF>(TransparentColor);
    // A limited printer masks by clip regions instead of compositing. Both transparent paths take
    // the original picture, not the reduced copy.
    if (!Masked())
        PrintBitmap(Canvas, picture, target);
    else if (ShapeMask && LimitedPrinter)
        PrintShapeClipped(Canvas, picture, drawingOf(*ShapeMask), placement, target);
    else if (ShapeMask)
        PrintShapeMasked(Canvas, picture, drawingOf(*ShapeMask), placement, target);
    else if (LimitedPrinter)
        PrintTransparentClipped(Canvas, Block.Picture(), transparent, target);
    else
        PrintTransparent(Canvas, Block.Picture(), transparent, target);
}

void TIllustRect::LoadFromStream(ObjectRecordReader& Stream) {
    TDrawRect::LoadFromStream(Stream);
    Block.Load(Stream);
    Dpi = Stream.readInt32();
    std::int32_t shape = Stream.readInt32();
    // A shape no mask file can stand at is no shape, whatever a damaged record holds.
    if (shape < -1 || shape >= MaskPositions)
        shape = -1;
    // Before version 300 the first mask had no position 1.
    if (Stream.ReadingFileVersion() < 300 && shape >= 1)
        ++shape;
    // Files up to version 200 hold no placement, so the shape takes the whole object.
    if (Stream.ReadingFileVersion() > 200) {
        PlacementRect = ReadRect(Stream);
    } else {
        PlacementRect = DesignRect;
    }
    const std::int32_t color = Stream.readInt32();
    Frame.LoadFromStream(Stream);
    // The turn flag is read only after version 300; SaveToStream always writes it last.
    ShapeTurned = Stream.ReadingFileVersion() > 300 ? Stream.readByte() : 0;
    PlacementScreenRect = ScaledRect(PlacementRect, Zoom);
    // A stored shape loads its drawing; a stored colour, were both stored, wins.
    SetShapeIndex(-1);
    SetTransparentColor(NoTransparentColor);
    SetShapeIndex(shape);
    // Set after the shape, a real colour clears it, which is why the colour wins.
    SetTransparentColor(color);
    InvalidateCache();
}

void TIllustRect::SaveToStream(ObjectRecordWriter& Stream) const {
    // Fields go out in the order LoadFromStream reads them for the newest file versions.
    TDrawRect::SaveToStream(Stream);
    Block.Save(Stream);
    Stream.writeInt32(Dpi);
    Stream.writeInt32(ShapeIndex);
    WriteRect(Stream, PlacementRect);
    Stream.writeInt32(TransparentColor);
    Frame.SaveToStream(Stream);
    Stream.writeByte(ShapeTurned);
}
