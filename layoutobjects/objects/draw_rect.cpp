#include "layoutobjects/objects/draw_rect.h"

#include "common/text/text_helpers.h"
#include "layoutobjects/objects/printer_metrics.h"

namespace {

std::int32_t rounded(long double value) {
    return static_cast<std::int32_t>(RoundHalfAway(value));
}

TRect scaled(const TRect& rect, long double factor) {
    return {rounded(rect.Left * factor), rounded(rect.Top * factor), rounded(rect.Right * factor),
            rounded(rect.Bottom * factor)};
}

} // namespace

std::int32_t DesignToDevice(std::int32_t design, int dpi) {
    return rounded(static_cast<long double>(static_cast<std::int64_t>(design) * dpi) / 96);
}

void TDrawRect::Assign(const TDrawRect& Source) {
    SetRect(Source.DesignRect);
    Visible = Source.Visible;
}

void TDrawRect::SetZoom(double Value) {
    Zoom = Value;
    if (Zoom != 0)
        ScreenRect = scaled(DesignRect, Zoom);
}

void TDrawRect::SetRect(const TRect& Rect) {
    DesignRect = Rect;
    ScreenRect = scaled(DesignRect, Zoom);
}

void TDrawRect::SetScreenRect(const TRect& Rect) {
    ScreenRect = Rect;
    DesignRect = scaled(ScreenRect, 1.0L / Zoom);
}

void TDrawRect::PreparePrint(const QPoint& Offset, bool KeepPhysicalOffset) {
    const std::optional<PrinterMetrics> printer = CurrentPrinterMetrics();
    const PrinterMetrics metrics = printer.value_or(PrinterMetrics{});
    const std::int32_t offX = rounded(Offset.x() / 254.0L * metrics.dpiX);
    const std::int32_t offY = rounded(Offset.y() / 254.0L * metrics.dpiY);
    PrintRect.Left = DesignToDevice(DesignRect.Left, metrics.dpiX) + offX;
    PrintRect.Top = DesignToDevice(DesignRect.Top, metrics.dpiY) + offY;
    PrintRect.Right = PrintRect.Left + DesignToDevice(DesignRect.Width(), metrics.dpiX);
    PrintRect.Bottom = PrintRect.Top + DesignToDevice(DesignRect.Height(), metrics.dpiY);
    if (!KeepPhysicalOffset) {
        PrintRect.Left -= metrics.physicalOffset.x();
        PrintRect.Right -= metrics.physicalOffset.x();
        PrintRect.Top -= metrics.physicalOffset.y();
        PrintRect.Bottom -= metrics.physicalOffset.y();
    }
}

void TDrawRect::UpdateCache(bool) {}

void TDrawRect::LoadFromStream(ObjectRecordReader& Stream) {
    TRect rect;
    rect.Left = Stream.readInt32();
    rect.Top = Stream.readInt32();
    rect.Right = Stream.readInt32();
    rect.Bottom = Stream.readInt32();
    const std::uint8_t visible = Stream.ReadingFileVersion() > 200 ? Stream.readByte() : 1;
    DesignRect = rect;
    ScreenRect = scaled(DesignRect, Zoom);
    Visible = visible;
}

void TDrawRect::SaveToStream(ObjectRecordWriter& Stream) const {
    Stream.writeInt32(DesignRect.Left);
    Stream.writeInt32(DesignRect.Top);
    Stream.writeInt32(DesignRect.Right);
    Stream.writeInt32(DesignRect.Bottom);
    Stream.writeByte(Visible);
}
