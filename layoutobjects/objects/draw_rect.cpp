/*
 * Holds the geometry shared by every page object. The design rectangle at 96 dpi is the source:
 * SetRect and LoadFromStream derive the screen rectangle from it at the zoom, PreparePrint derives
 * the printer rectangle from it and the current printer's metrics, and contentFrame sizes the
 * square picture that subclasses record their content into. Hit zones and cursors are worked out
 * against the screen rectangle. Free helpers read and write rectangles, convert design lengths to
 * device pixels and normalise the space between family and given name.
 */
#include "layoutobjects/objects/draw_rect.h"

#include "common/text/text_helpers.h"
#include "layoutobjects/objects/printer_metrics.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The zone of a coordinate between the edges Low and High (exclusive): the low edge is tested
// first, then the centre, then the last column or row.
std::uint8_t zoneOf(int value, int low, int high, std::uint8_t lowZone, std::uint8_t highZone) {
    // Example with low 10 and high 100: centre 55; 7 to 13 is the low zone, 52 to 58 the centre,
    // 96 to 102 the high zone, anything else none. On a rectangle 6 or fewer wide the zones
    // overlap and the low edge wins.
    const int centre = low + (high - low) / 2;
    if (std::abs(value - low) <= 3)
        return lowZone;
    if (std::abs(value - centre) <= 3)
        return HitZoneCentre;
    if (high - 4 <= value && value <= high + 2)
        return highZone;
    return HitZoneNone;
}

bool isSpace(QChar c) {
    return c == u' ' || c == QChar(0x3000);
}

} // namespace

void NormaliseNameSeparator(const QString& Text, QString& Result) {
    if (Text.isEmpty())
        return;
    QString text = Text;
    // Only the first ideographic space is replaced; later ones are kept as they are.
    const qsizetype ideographic = text.indexOf(QChar(0x3000));
    if (ideographic >= 0)
        text[ideographic] = u' ';
    const qsizetype space = text.indexOf(u' ');
    if (space < 0) {
        // Text with no space at all is taken as a given name with an empty family part: "Abc"
        // gives " Abc".
        Result = u' ' + text;
        return;
    }
    // Skips every ASCII or ideographic space after the separator: "Ab   Cd" gives "Ab Cd".
    qsizetype given = space + 1;
    while (given < text.size() && isSpace(text[given]))
        ++given;
    Result = text.left(space) + u' ' + text.mid(given);
}

TRect ReadRect(ObjectRecordReader& Stream) {
    const auto coordinate = [&Stream] {
        // Each coordinate is clamped separately, so a damaged record can still give Left greater
        // than Right.
        return std::clamp(Stream.readInt32(), -MaxDesignCoordinate, MaxDesignCoordinate);
    };
    TRect rect;
    rect.Left = coordinate();
    rect.Top = coordinate();
    rect.Right = coordinate();
    rect.Bottom = coordinate();
    return rect;
}

void WriteRect(ObjectRecordWriter& Stream, const TRect& rect) {
    Stream.writeInt32(rect.Left);
    Stream.writeInt32(rect.Top);
    Stream.writeInt32(rect.Right);
    Stream.writeInt32(rect.Bottom);
}

std::int32_t DesignToDevice(std::int32_t design, int dpi) {
    // The product is taken in 64 bits so a large coordinate times the dpi cannot overflow: design
    // 100 at 300 dpi gives 30000 / 96 = 312.5, rounded to 313.
    return SaturatedInt32(
        RoundHalfAway(static_cast<long double>(static_cast<std::int64_t>(design) * dpi) / 96));
}

void TDrawRect::Assign(const TDrawRect& Source) {
    SetRect(Source.DesignRect);
    Visible = Source.Visible;
}

void TDrawRect::SetZoom(double Value) {
    Zoom = Value;
    // A zero zoom leaves ScreenRect as it was.
    if (Zoom != 0)
        ScreenRect = ScaledRect(DesignRect, Zoom);
}

void TDrawRect::SetRect(const TRect& Rect) {
    DesignRect = Rect;
    ScreenRect = ScaledRect(DesignRect, Zoom);
}

void TDrawRect::SetScreenRect(const TRect& Rect) {
    ScreenRect = Rect;
    // Divides by the zoom to take the screen rectangle back to design units.
    DesignRect = ScaledRect(ScreenRect, 1.0L / Zoom);
}

void TDrawRect::PreparePrint(const QPoint& Offset, bool KeepPhysicalOffset) {
    const std::optional<PrinterMetrics> printer = CurrentPrinterMetrics();
    // With no current printer the default metrics are used.
    const PrinterMetrics metrics = printer.value_or(PrinterMetrics{});
    // Offset is in 0.1 mm and there are 254 of those to the inch: an offset of 254 at 600 dpi
    // moves the page 600 device pixels.
    const std::int32_t offX = RoundedCoordinate(Offset.x() / 254.0L * metrics.dpiX);
    const std::int32_t offY = RoundedCoordinate(Offset.y() / 254.0L * metrics.dpiY);
    PrintRect.Left = DesignToDevice(DesignRect.Left, metrics.dpiX) + offX;
    PrintRect.Top = DesignToDevice(DesignRect.Top, metrics.dpiY) + offY;
    // Right and bottom come from the converted width and height, not from converting each edge, so
    // objects of equal design size print at equal size wherever they lie.
    PrintRect.Right = PrintRect.Left + DesignToDevice(DesignRect.Width(), metrics.dpiX);
    PrintRect.Bottom = PrintRect.Top + DesignToDevice(DesignRect.Height(), metrics.dpiY);
    if (!KeepPhysicalOffset) {
        PrintRect.Left -= metrics.physicalOffset.x();
        PrintRect.Right -= metrics.physicalOffset.x();
        PrintRect.Top -= metrics.physicalOffset.y();
        PrintRect.Bottom -= metrics.physicalOffset.y();
    }
}

ContentFrame TDrawRect::contentFrame() const {
    ContentFrame frame;
    frame.resolution = LayoutResolution();
    const int dpiX = frame.resolution.dpiX;
    const int dpiY = frame.resolution.dpiY;
    frame.size =
        QSize(DesignToDevice(DesignRect.Width(), dpiX), DesignToDevice(DesignRect.Height(), dpiY));
    // The picture is square with the longer side, so it fits either orientation of the content.
    frame.side = std::max(frame.size.width(), frame.size.height());
    // The clip line may lie anywhere: the part kept is held to the picture's square, so that
    // no edge or length leaves the 32-bit range.
    const int s = frame.side;
    const auto clipAt = [s](std::int64_t offset, int dpi) {
        return std::clamp(DesignToDevice(SaturatedInt32(offset), dpi), 0, s);
    };
    // ClipPos is a design coordinate on the page; it is taken relative to the object's edge,
    // converted and clamped to 0..side. Example: Left 100, ClipPos 148 at 192 dpi gives 96.
    const int cx = clipAt(std::int64_t{ClipPos} - DesignRect.Left, dpiX);
    const int cy = clipAt(std::int64_t{ClipPos} - DesignRect.Top, dpiY);
    // Side 0 or any value outside 1 to 4 leaves clip empty, so nothing is clipped.
    switch (ClipSide) {
    case 1:
        frame.clip = QRect(0, 0, cx, s);
        break;
    case 2:
        frame.clip = QRect(0, 0, s, cy);
        break;
    case 3:
        frame.clip = QRect(cx, 0, s - cx, s);
        break;
    case 4:
        frame.clip = QRect(0, cy, s, s - cy);
        break;
    default:
        break;
    }
    return frame;
}

// The base object has no cached content to build.
void TDrawRect::UpdateCache(bool) {}

void TDrawRect::LoadFromStream(ObjectRecordReader& Stream) {
    const TRect rect = ReadRect(Stream);
    // Records of a file version above 200 carry a visibility byte; older ones load as visible.
    const std::uint8_t visible = Stream.ReadingFileVersion() > 200 ? Stream.readByte() : 1;
    // Both rectangles are set directly rather than through the virtual SetRect, so a subclass's
    // SetRect does not run during loading.
    DesignRect = rect;
    ScreenRect = ScaledRect(DesignRect, Zoom);
    Visible = visible;
}

void TDrawRect::SaveToStream(ObjectRecordWriter& Stream) const {
    WriteRect(Stream, DesignRect);
    Stream.writeByte(Visible);
}

bool RectContains(const TRect& rect, int X, int Y) {
    return X >= rect.Left && X < rect.Right && Y >= rect.Top && Y < rect.Bottom;
}

std::uint16_t RectHitZone(const TRect& rect, int X, int Y) {
    const std::uint8_t x = zoneOf(X, rect.Left, rect.Right, HitZoneLeft, HitZoneRight);
    const std::uint8_t y = zoneOf(Y, rect.Top, rect.Bottom, HitZoneTop, HitZoneBottom);
    // Example: a point on the left edge's top handle gives HitZoneLeft + 256 * HitZoneTop = 512.
    return static_cast<std::uint16_t>(x + 256 * y);
}

Qt::CursorShape ZoneCursor(std::uint16_t zone, bool inside) {
    const std::uint8_t x = zone & 0xFF;
    const std::uint8_t y = zone >> 8;
    // Top-left and bottom-right corners take the falling diagonal cursor, the other two corners
    // the rising one, and the middle of a side the horizontal one.
    if (x == HitZoneLeft || x == HitZoneRight) {
        const bool left = x == HitZoneLeft;
        if (y == HitZoneTop)
            return left ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
        if (y == HitZoneBottom)
            return left ? Qt::SizeBDiagCursor : Qt::SizeFDiagCursor;
        if (y == HitZoneCentre)
            return Qt::SizeHorCursor;
    }
    // The middle of the top or bottom edge resizes vertically; any other zone falls through to
    // move or arrow.
    if (x == HitZoneCentre && (y == HitZoneTop || y == HitZoneBottom))
        return Qt::SizeVerCursor;
    return inside ? Qt::SizeAllCursor : Qt::ArrowCursor;
}

bool TDrawRect::HitTest(int X, int Y) const {
    return RectContains(ScreenRect, X, Y);
}

std::uint16_t TDrawRect::GetHitZone(int X, int Y) const {
    return RectHitZone(ScreenRect, X, Y);
}

Qt::CursorShape TDrawRect::GetCursor(int X, int Y) const {
    // The zone picks a resize cursor even when the point lies just outside the rectangle, since
    // the high edge zone reaches 2 pixels beyond it.
    return ZoneCursor(GetHitZone(X, Y), HitTest(X, Y));
}
