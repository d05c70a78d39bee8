/*
 * Keeps each text object's drawing as a recorded picture. Setters that change what would be drawn
 * clear CacheValid, and Draw calls UpdateCache, which repaints through RebuildContent only while
 * the cache is invalid or when forced. RebuildContent sizes the picture to the content frame's
 * square, applies the frame's clip and hands a recording canvas to the subclass's PaintContent.
 * The layouts reach StartCanvasFont and FitFontHeight through objectMetrics. Print replays
 * whatever is cached without rebuilding, and LoadFromStream and SaveToStream keep the font and
 * writing flags in one fixed field order.
 */
#include "layoutobjects/objects/meta_rect.h"

#include "base/cp932_codec.h"
#include "common/fonts/font_helpers.h"
#include "layoutobjects/objects/font_tables.h"
#include "layoutobjects/objects/printer_metrics.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The largest character height fitting may grow a font to: far beyond any paper at any
// printer's resolution, and well inside what fonts can be built at.
constexpr long double MaxFontPixels = 32767;

// A stored size beyond any font a page can hold comes from a damaged record; it is held to
// this many points, so turning it into a character height cannot overflow.
constexpr std::int32_t MaxStoredFontPoints = 32767;

// Scales in proportion PaperExtent / 1480, multiplying in 64 bits before dividing and truncating
// toward zero: height 40 gives 80 at 2960 and 20 at 740.
std::int32_t scaledToPaper(std::int32_t height, std::int32_t paperExtent) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(height) * paperExtent / 1480);
}

// Index 0 and any index past the table both mean the automatic size, so the table's first entry is
// never used as a fixed size.
bool isFixedSizeIndex(std::int32_t index) {
    return index > 0 && index < static_cast<std::int32_t>(FontSizePoints.size());
}

} // namespace

// Records before version 500 carry no class, so nothing is read and the stream stays where it is.
// A stored 0, a negative class or one past the height table also becomes DefaultSizeClass.
std::int32_t ReadSizeClass(ObjectRecordReader& Stream) {
    if (Stream.ReadingFileVersion() < 500)
        return DefaultSizeClass;
    const std::int32_t sizeClass = Stream.readInt32();
    const bool inTable =
        sizeClass >= 1 && sizeClass <= static_cast<std::int32_t>(SizeClassHeights{}.size());
    return inTable ? sizeClass : DefaultSizeClass;
}

// The cache is cleared whatever Source is, after the base fields and any text-object fields have
// been taken.
void TMetaRect::Assign(const TDrawRect& Source) {
    TDrawRect::Assign(Source);
    if (const auto* source = dynamic_cast<const TMetaRect*>(&Source)) {
        Font.Assign(source->Font);
        BaseHeight = source->BaseHeight;
        ScaledHeight = source->ScaledHeight;
        Horizontal = source->Horizontal;
        UpsideDown = source->UpsideDown;
    }
    InvalidateCache();
}

void TMetaRect::SetRect(const TRect& Rect) {
    TDrawRect::SetRect(Rect);
    InvalidateCache();
}

void TMetaRect::SetScreenRect(const TRect& Rect) {
    const TRect before = DesignRect;
    TDrawRect::SetScreenRect(Rect);
    if (DesignRect.Width() != before.Width() || DesignRect.Height() != before.Height())
        InvalidateCache();
}

void TMetaRect::SetClipSide(std::uint8_t Side) {
    TDrawRect::SetClipSide(Side);
    InvalidateCache();
}

void TMetaRect::SetClipPos(std::int32_t Pos) {
    TDrawRect::SetClipPos(Pos);
    // While no clip side is set, a new position keeps the cache.
    if (ClipSide != 0)
        InvalidateCache();
}

// UpdateCache(false) comes first so a cleared cache is rebuilt before replay. The picture is
// recorded square (frame.side by frame.side), so it is stretched into a square target as well.
void TMetaRect::Draw(QPainter& Canvas, int Dx, int Dy) {
    UpdateCache(false);
    const int side = std::max(ScreenRect.Width(), ScreenRect.Height());
    Metafile.replay(Canvas, QRect(ScreenRect.Left + Dx, ScreenRect.Top + Dy, side, side));
}

// There is no UpdateCache here: an invalid cache prints whatever the picture still holds, which is
// nothing after ClearContent.
void TMetaRect::Print(QPainter& Canvas, int Dx, int Dy) {
    Metafile.drawAt(Canvas, QPoint(PrintRect.Left + Dx, PrintRect.Top + Dy));
}

void TMetaRect::UpdateCache(bool Force) {
    if (Force || CacheValid != 1)
        RebuildContent();
}

// Clearing comes first, so an empty design rectangle leaves an empty picture with CacheValid
// unchanged, and the next Draw tries again. The clip is selected before painting so that every run
// is recorded inside it. CacheValid becomes 1 only after PaintContent returns.
void TMetaRect::RebuildContent() {
    Metafile.clear();
    if (DesignRect.IsEmpty())
        return;
    const ContentFrame frame = contentFrame();
    Metafile.setSize(frame.side, frame.side);

    RecordingCanvas canvas(Metafile, frame.resolution.dpiX, frame.resolution.dpiY);
    if (frame.clip)
        canvas.SelectClipRect(*frame.clip);
    PaintContent(canvas, frame.size);
    CacheValid = 1;
}

void TMetaRect::StartCanvasFont(RecordingCanvas& Canvas) const {
    StartCanvasFont(Canvas, FontSizeIndex);
}

// The lambdas capture this, so the returned metrics must not outlive the object; they route font
// starts and fitting back to this object.
CanvasLayoutMetrics TMetaRect::objectMetrics(RecordingCanvas& Canvas) {
    return CanvasLayoutMetrics(
        Canvas, [this](RecordingCanvas& c, std::int32_t index) { StartCanvasFont(c, index); },
        [this](RecordingCanvas& c, int available, int needed, bool grow) {
            return FitFontHeight(c, available, needed, grow);
        });
}

// The object's own font size is always replaced, either by a table point size or by a height. The
// automatic height is ScaledHeight taken from 96 per inch to the canvas's vertical resolution in
// 64 bits: 16 at 600 dpi gives 100.
void TMetaRect::StartCanvasFont(RecordingCanvas& Canvas, std::int32_t SizeIndex) const {
    Canvas.Font().Assign(Font);
    if (isFixedSizeIndex(SizeIndex))
        Canvas.Font().SetSize(FontSizePoints[static_cast<std::size_t>(SizeIndex)]);
    else
        Canvas.Font().SetHeight(static_cast<std::int32_t>(static_cast<std::int64_t>(Canvas.dpiY()) *
                                                          ScaledHeight / 96));
    Canvas.Brush().setStyle(Qt::NoBrush);
}

// Heights are handled as negative values here: Height -100 with Available 300 and Needed 400 gives
// ratio 0.75 and height -75. A negative Available, or a shrink-only call that already fits,
// returns true without touching the font.
bool TMetaRect::FitFontHeight(RecordingCanvas& Canvas, int Available, int Needed, bool AllowGrow) {
    // Nothing to fit (an empty text) fits as it is.
    if (Needed <= 0)
        return true;
    const long double ratio = static_cast<long double>(Available) / Needed;
    if (ratio < 0 || (!AllowGrow && ratio >= 1))
        return true;
    // A result of 0 or above means the font would vanish: Available 0 gives 0 and false. Growing
    // is capped at -32767, so ratio 2 on -20000 sets -32767.
    const long double height = std::trunc(ratio * Canvas.Font().Height());
    if (height >= 0)
        return false;
    Canvas.Font().SetHeight(static_cast<std::int32_t>(std::max(height, -MaxFontPixels)));
    return true;
}

void TMetaRect::SetFont(const TFont& Value) {
    Font.Assign(Value);
    InvalidateCache();
}

void TMetaRect::SetHorizontal(std::uint8_t Value) {
    if (Horizontal != Value)
        InvalidateCache();
    Horizontal = Value;
}

void TMetaRect::ScaleFont(std::int32_t PaperExtent) {
    ScaledHeight = scaledToPaper(BaseHeight, PaperExtent);
    InvalidateCache();
}

void TMetaRect::ClearContent() {
    Metafile.clear();
    InvalidateCache();
}

// Works as ScaleFont with the active page's extent. TNameRect::ResetFontSize sets BaseHeight
// before calling it.
void TMetaRect::ResetFontSize() {
    ScaledHeight = scaledToPaper(BaseHeight, PageExtent());
    InvalidateCache();
}

void TMetaRect::SetFontSizeIndex(std::int32_t Index) {
    if (FontSizeIndex != Index)
        InvalidateCache();
    FontSizeIndex = Index;
}

void TMetaRect::SetUpsideDown(std::uint8_t Value) {
    if (UpsideDown != Value)
        InvalidateCache();
    UpsideDown = Value;
}

// The read order must match SaveToStream field for field. Before version 600 there is no size
// index, read as 0, the automatic size; before 200 there is no upside-down flag, read as 0. Only
// the charset's low byte is kept, and the point size is clamped to ±32767 before use.
void TMetaRect::LoadFromStream(ObjectRecordReader& Stream) {
    TDrawRect::LoadFromStream(Stream);
    const std::int32_t charset = Stream.readInt32();
    const AnsiString face = ReadInvertedAnsiString(Stream);
    const std::int32_t size =
        std::clamp(Stream.readInt32(), -MaxStoredFontPoints, MaxStoredFontPoints);
    const std::int32_t style = Stream.readInt32();
    const auto color = static_cast<COLORREF>(Stream.readInt32());
    const std::int32_t sizeIndex = Stream.ReadingFileVersion() >= 600 ? Stream.readInt32() : 0;
    const std::uint8_t horizontal = Stream.readByte();
    const std::uint8_t upsideDown = Stream.ReadingFileVersion() >= 200 ? Stream.readByte() : 0;

    SetFontAttributes(&Font, static_cast<std::uint8_t>(charset & 0xFF), toWide(face), size, style);
    Font.SetColor(color);
    // An index outside the table (a damaged record) is the automatic size.
    FontSizeIndex = isFixedSizeIndex(sizeIndex) ? sizeIndex : 0;
    Horizontal = horizontal;
    UpsideDown = upsideDown;
    InvalidateCache();
}

// Every field is written whatever version the record was read from, so a saved record always
// carries the size index and the upside-down flag.
void TMetaRect::SaveToStream(ObjectRecordWriter& Stream) const {
    TDrawRect::SaveToStream(Stream);
    Stream.writeInt32(Font.Charset());
    WriteInvertedAnsiString(toAnsi(Font.Name()), Stream);
    Stream.writeInt32(Font.Size());
    Stream.writeInt32(GetFontStyleBits(Font));
    Stream.writeInt32(static_cast<std::int32_t>(Font.Color()));
    Stream.writeInt32(FontSizeIndex);
    Stream.writeByte(Horizontal);
    Stream.writeByte(UpsideDown);
}
