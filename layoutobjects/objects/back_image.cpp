/*
 * Paints the paper's background: a picture fitted, centred or tiled, a plain colour or a
 * gradation. On screen, a bitmap of the visible part at the current zoom is kept in Cache, and
 * Draw rebuilds it only after a setter or a load has cleared CacheValid. For printing,
 * PreparePrint works out the area in printer pixels, the picture size, the tile counts and a
 * gradation bitmap, which Print then uses, so PreparePrint has to run first; FreePrintBitmap drops
 * the gradation bitmap. A turned picture is saved unturned, and loading turns it again.
 */
#include "layoutobjects/objects/back_image.h"

#include "base/colorref.h"
#include "common/text/text_helpers.h"
#include "layoutobjects/imaging/bitmap_printing.h"
#include "layoutobjects/imaging/gradient_fill.h"
#include "layoutobjects/imaging/picture_painting.h"
#include "platform/printing/printer_service.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Paper is white, so a white colour paints nothing.
constexpr std::int32_t White = 0xFFFFFF;

std::int32_t rounded(long double value) {
    return static_cast<std::int32_t>(RoundHalfAway(value));
}

// A resolution that cannot size a picture is read as the one that stands for unknown.
std::int32_t usableDpi(std::int32_t dpi) {
    return dpi > 0 ? dpi : UnknownDpi;
}

DeviceMetrics printerMetrics(std::int32_t paperWidth, std::int32_t paperHeight) {
    if (printerService().hasPrinter())
        return printerService().metrics();
    // Without a printer: 96 dpi, the whole paper printable.
    DeviceMetrics metrics;
    // Paper sizes are in tenths of a millimetre, 254 to the inch: 2000 at 96 dpi gives 755.9,
    // rounded to 756.
    metrics.pageWidth = rounded(paperWidth / 254.0L * metrics.dpiX);
    metrics.pageHeight = rounded(paperHeight / 254.0L * metrics.dpiY);
    return metrics;
}

// The picture scaled to fit the area whole.
QSize fittedSize(const QSize& picture, int width, int height) {
    // The smaller ratio keeps the aspect: 400 x 200 fitted into 300 x 300 scales by 0.75 to 300 x
    // 150.
    const long double s = std::min(static_cast<long double>(height) / picture.height(),
                                   static_cast<long double>(width) / picture.width());
    return {rounded(picture.width() * s), rounded(picture.height() * s)};
}

} // namespace

std::int32_t PaperScreenUnits(std::int32_t tenthsMm) {
    // Tenths of a millimetre to 96-dpi pixels: 1000 gives 377.95, rounded to 378.
    return rounded(tenthsMm / 254.0L * 96);
}

void TBackImage::Clear() {
    // Colours, angle and resolution stay; only the mode decides whether they are used.
    Block.Clear();
    Cache = QImage();
    Mode = BackNone;
    CacheValid = 0;
}

void TBackImage::Assign(const TBackImage& Source) {
    PaperWidth = Source.PaperWidth;
    PaperHeight = Source.PaperHeight;
    Zoom = Source.Zoom;
    PaintArea = Source.PaintArea;
    Mode = Source.Mode;
    // Mode is copied first, so the source's mode decides whether the picture or the colours come
    // over; the second colour and the angle come only with a gradation.
    if (HasPictureMode()) {
        Block = Source.Block;
        Dpi = Source.Dpi;
    } else {
        Block.Clear();
        Color1 = Source.Color1;
        if (Mode == BackGradation) {
            Color2 = Source.Color2;
            Angle = Source.Angle;
        }
    }
    Turned180 = Source.Turned180;
    CacheValid = 0;
}

void TBackImage::SetPaperSize(std::int32_t Width, std::int32_t Height) {
    PaperWidth = Width;
    PaperHeight = Height;
    CacheValid = 0;
}

void TBackImage::SetPaintArea(const TRect& Area) {
    PaintArea = Area;
    CacheValid = 0;
}

void TBackImage::SetZoom(double Value) {
    setAndInvalidate(Zoom, Value);
}

void TBackImage::SetMode(std::uint8_t Value) {
    setAndInvalidate(Mode, Value);
}

void TBackImage::SetExtension(const QString& Text) {
    Block.SetExtension(Text);
    CacheValid = 0;
}

void TBackImage::SetPicture(const TGraphic& Graphic) {
    Block.SetGraphic(Graphic);
    // A new picture is turned like the current one, its resolution is forgotten, and a colour or
    // empty mode becomes fitted.
    if (Turned180)
        Block.TurnShownHalf();
    Dpi = UnknownDpi;
    if (!HasPictureMode())
        Mode = BackFitted;
    Cache = QImage();
    CacheValid = 0;
}

void TBackImage::SetDpi(std::int32_t Value) {
    setAndInvalidate(Dpi, Value);
}

void TBackImage::SetColor1(std::int32_t Value) {
    setAndInvalidate(Color1, Value);
}

void TBackImage::SetColor2(std::int32_t Value) {
    setAndInvalidate(Color2, Value);
}

void TBackImage::SetAngle(std::int32_t Value) {
    setAndInvalidate(Angle, Value);
}

void TBackImage::Flip(std::uint8_t Direction) {
    // Only a change the block reports invalidates the cache.
    if (Block.Flip(Direction))
        CacheValid = 0;
}

void TBackImage::Rotate(std::uint8_t Turn) {
    if (Block.Rotate(Turn))
        CacheValid = 0;
}

bool TBackImage::PaintsNothing() const {
    // Picture modes need a picture, a colour must not be white, a gradation needs one non-white
    // end, and any other mode paints nothing.
    switch (Mode) {
    case BackFitted:
    case BackCentred:
    case BackTiled:
        return Block.Picture().isNull();
    case BackColour:
        return Color1 == White;
    case BackGradation:
        return Color1 == White && Color2 == White;
    default:
        return true;
    }
}

void TBackImage::RebuildContent() {
    // Marked valid first, so an early return below still counts as up to date until the next
    // setter clears it.
    CacheValid = 1;
    const std::int32_t pw =
        std::max(0, rounded(PaperScreenUnits(PaperWidth) * static_cast<long double>(Zoom)));
    const std::int32_t ph =
        std::max(0, rounded(PaperScreenUnits(PaperHeight) * static_cast<long double>(Zoom)));
    // The paint area is zoomed and rounded inward: ceiling for the left and top edges, truncation
    // for the right and bottom.
    TRect visible{static_cast<std::int32_t>(std::ceil(PaintArea.Left * Zoom)),
                  static_cast<std::int32_t>(std::ceil(PaintArea.Top * Zoom)),
                  static_cast<std::int32_t>(std::trunc(PaintArea.Right * Zoom)),
                  static_cast<std::int32_t>(std::trunc(PaintArea.Bottom * Zoom))};
    if (visible.IsEmpty())
        visible = {};
    visible.Left = std::max(visible.Left, 0);
    visible.Top = std::max(visible.Top, 0);
    // The visible part starts at 0 or later and reaches no further than the zoomed paper size past
    // its start: paper of 378 screen units at zoom 0.5 gives pw 189, so an area 500 wide is cut to
    // 189.
    visible.Right = std::min(visible.Right, visible.Left + pw);
    visible.Bottom = std::min(visible.Bottom, visible.Top + ph);
    // Draw places the cache at this offset.
    CacheX = visible.Left;
    CacheY = visible.Top;
    Cache = QImage();
    if (PaintsNothing() || visible.IsEmpty())
        return;
    Cache = QImage(visible.Width(), visible.Height(), QImage::Format_RGB888);
    // Filled white first, so the parts a fitted or centred picture leaves uncovered stay
    // paper-coloured.
    Cache.fill(Qt::white);
    const QImage& picture = Block.Picture();
    switch (Mode) {
    case BackFitted: {
        // The fitted picture is centred in the cache.
        const QSize size = fittedSize(picture.size(), Cache.width(), Cache.height());
        QPainter canvas(&Cache);
        PrintBitmap(
            canvas, picture,
            QRect(QPoint((Cache.width() - size.width()) / 2, (Cache.height() - size.height()) / 2),
                  size));
        break;
    }
    case BackCentred:
        PaintCentredPicture(picture, usableDpi(Dpi), Cache, Zoom);
        break;
    case BackTiled:
        PaintTiledPicture(picture, usableDpi(Dpi), Cache, Turned180, Zoom);
        break;
    case BackColour:
        Cache.fill(colorFromColorRef(static_cast<COLORREF>(Color1)));
        break;
    // Only a gradation reaches here, since PaintsNothing is true for every other mode.
    default:
        GradientFill(Cache, Angle, static_cast<COLORREF>(Color1), static_cast<COLORREF>(Color2));
        break;
    }
}

void TBackImage::UpdateCache(bool Force) {
    if (Force || !CacheValid)
        RebuildContent();
}

void TBackImage::Draw(QPainter& Canvas, int Dx, int Dy) {
    if (Mode == BackNone)
        return;
    UpdateCache(false);
    if (!Cache.isNull())
        Canvas.drawImage(QPoint(Dx + CacheX, Dy + CacheY), Cache);
}

void TBackImage::PreparePrint(const QPoint& Offset, bool KeepPhysicalOffset,
                              std::uint8_t ClipSide) {
    const DeviceMetrics printer = printerMetrics(PaperWidth, PaperHeight);
    // pw and ph are the paper in printer pixels; unless the physical offset is kept, the area is
    // limited to the printable page after the offset.
    const std::int32_t pw = rounded(PaperWidth / 254.0L * printer.dpiX);
    const std::int32_t ph = rounded(PaperHeight / 254.0L * printer.dpiY);
    PrintRect = KeepPhysicalOffset ? TRect{0, 0, pw, ph}
                                   : TRect{0, 0, std::min(pw - printer.offsetX, printer.pageWidth),
                                           std::min(ph - printer.offsetY, printer.pageHeight)};
    // ClipSide keeps one half of the paper: 1 the left and 2 the top, each also pulled in by twice
    // the printer offset, 3 the right and 4 the bottom.
    switch (ClipSide) {
    case 1:
        PrintRect.Right = std::min(pw / 2 - 2 * printer.offsetX, PrintRect.Right);
        break;
    case 2:
        PrintRect.Bottom = std::min(ph / 2 - 2 * printer.offsetY, PrintRect.Bottom);
        break;
    case 3:
        PrintRect.Left = pw / 2;
        break;
    case 4:
        PrintRect.Top = ph / 2;
        break;
    default:
        break;
    }
    PrintGradation = QImage();
    // An empty area becomes the zero rectangle, so Print returns at once.
    if (PrintRect.IsEmpty()) {
        PrintRect = {};
        return;
    }
    // The offset is in tenths of a millimetre, converted like the paper.
    const std::int32_t dx = rounded(Offset.x() / 254.0L * printer.dpiX);
    const std::int32_t dy = rounded(Offset.y() / 254.0L * printer.dpiY);
    PrintRect = MovedRect(PrintRect, dx, dy);
    const QImage& picture = Block.Picture();
    // A picture mode without a picture returns before the picture sizes are worked out.
    if (HasPictureMode() && picture.isNull())
        return;
    if (Mode == BackFitted) {
        const QSize size = fittedSize(picture.size(), PrintRect.Width(), PrintRect.Height());
        PrintPictureWidth = size.width();
        PrintPictureHeight = size.height();
    } else if (Mode == BackCentred || Mode == BackTiled) {
        // Centred and tiled pictures print at their own resolution: 600 pixels at 300 dpi become
        // 1200 on a 600-dpi printer.
        const long double dpi = usableDpi(Dpi);
        PrintPictureWidth = rounded(picture.width() / dpi * printer.dpiX);
        PrintPictureHeight = rounded(picture.height() / dpi * printer.dpiY);
        if (Mode == BackTiled && PrintPictureWidth > 0 && PrintPictureHeight > 0) {
            // Rounded up so the tiles cover the area: 1000 pixels with 300-pixel tiles need 4
            // columns.
            TileColumns = (PrintRect.Width() + PrintPictureWidth - 1) / PrintPictureWidth;
            TileRows = (PrintRect.Height() + PrintPictureHeight - 1) / PrintPictureHeight;
        }
    } else if (Mode == BackGradation && !PaintsNothing()) {
        // The gradation is drawn at 96 dpi and stretched onto the area when printed: 4800 printer
        // pixels at 600 dpi need 768.
        const QSize size(rounded(96.0L / printer.dpiX * PrintRect.Width()),
                         rounded(96.0L / printer.dpiY * PrintRect.Height()));
        if (!size.isEmpty()) {
            PrintGradation = QImage(size, QImage::Format_RGB888);
            GradientFill(PrintGradation, Angle, static_cast<COLORREF>(Color1),
                         static_cast<COLORREF>(Color2));
        }
    }
}

void TBackImage::Print(QPainter& Canvas, int Dx, int Dy) {
    if (Mode == BackNone || PrintRect.IsEmpty())
        return;
    const QRect area(PrintRect.Left + Dx, PrintRect.Top + Dy, PrintRect.Width(),
                     PrintRect.Height());
    Canvas.save();
    // Intersecting keeps any clip the caller set; save and restore put the painter back
    // afterwards.
    Canvas.setClipRect(area, Canvas.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    const QImage& picture = Block.Picture();
    const QSize size(PrintPictureWidth, PrintPictureHeight);
    switch (Mode) {
    case BackFitted:
    case BackCentred:
        if (!picture.isNull())
            PrintBitmap(Canvas, picture,
                        QRect(area.topLeft() + QPoint((area.width() - size.width()) / 2,
                                                      (area.height() - size.height()) / 2),
                              size));
        break;
    case BackTiled:
        if (picture.isNull())
            break;
        for (int i = 0; i < TileColumns; ++i)
            for (int j = 0; j < TileRows; ++j) {
                // A turned background lays its tiles from the bottom-right corner, so partial
                // tiles fall at the top and left.
                const QPoint at =
                    Turned180
                        ? QPoint(area.left() + area.width() - (i + 1) * size.width(),
                                 area.top() + area.height() - (j + 1) * size.height())
                        : QPoint(area.left() + i * size.width(), area.top() + j * size.height());
                PrintBitmap(Canvas, picture, QRect(at, size));
            }
        break;
    case BackColour:
        if (Color1 != White)
            Canvas.fillRect(area, colorFromColorRef(static_cast<COLORREF>(Color1)));
        break;
    case BackGradation:
        if (!PrintGradation.isNull())
            PrintBitmap(Canvas, PrintGradation, area);
        break;
    default:
        break;
    }
    Canvas.restore();
}

void TBackImage::FreePrintBitmap() {
    PrintGradation = QImage();
}

void TBackImage::LoadFromStream(ObjectRecordReader& Stream) {
    try {
        // Each field is read only for the modes that store it, in the order SaveToStream writes
        // them.
        SetMode(Stream.readByte());
        if (HasPictureMode()) {
            Block.Load(Stream);
            // A picture block without an extension leaves no background, though its resolution is
            // still read.
            if (Block.Extension().isEmpty())
                Mode = BackNone;
            // A resolution that cannot size the picture reads as unknown.
            Dpi = usableDpi(Stream.readInt32());
        }
        if (Mode == BackColour || Mode == BackGradation)
            Color1 = Stream.readInt32();
        if (Mode == BackGradation) {
            Color2 = Stream.readInt32();
            Angle = Stream.readInt32();
        }
        // Records of version 300 or earlier have no turn flag.
        Turned180 = Stream.ReadingFileVersion() > 300 ? Stream.readByte() : 0;
    } catch (...) {
        // A record that ends early leaves no background rather than a mode without its picture
        // or colours, which would save as a record that reads back differently.
        Clear();
        throw;
    }
    // The turn is applied after reading, matching the unturned picture SaveToStream writes.
    if (Turned180)
        Block.TurnShownHalf();
    CacheValid = 0;
}

void TBackImage::SaveToStream(ObjectRecordWriter& Stream) const {
    Stream.writeByte(Mode);
    if (HasPictureMode()) {
        // A picture shown turned is stored as it came, so that reading it turns it once.
        if (Turned180 && !Block.HasJpegHolder()) {
            PictureBlock stored = Block;
            stored.TurnShownHalf();
            stored.Save(Stream);
        } else {
            // A block with a JPEG holder, or one not turned, is saved as it is.
            Block.Save(Stream);
        }
        Stream.writeInt32(Dpi);
    }
    if (Mode == BackColour || Mode == BackGradation)
        Stream.writeInt32(Color1);
    if (Mode == BackGradation) {
        Stream.writeInt32(Color2);
        Stream.writeInt32(Angle);
    }
    Stream.writeByte(Turned180);
}
