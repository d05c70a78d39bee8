#pragma once

#include "common/fonts/font.h"
#include "layoutobjects/objects/draw_rect.h"
#include "layoutobjects/objects/text_layout.h"
#include "layoutobjects/rendering/recording_canvas.h"
#include "layoutobjects/rendering/vector_picture.h"

#include <QSize>
#include <cstdint>

// The size class stored after a text object's record from version 500 on: the middle class in
// older records, and for a class outside the table (a damaged record).
std::int32_t ReadSizeClass(ObjectRecordReader& Stream);

// The base of every text object. The text is painted once at the current printer's resolution
// into a display list kept as a cache: the screen shows it stretched to the zoomed rectangle and
// printing plays it back unscaled, so the screen shows exactly the printer's line breaks, font
// reductions and character positions.
class TMetaRect : public TDrawRect {
public:
    TMetaRect() = default;

    // Also takes, from a text object, its font, heights and writing flags (not the size index).
    void Assign(const TDrawRect& Source) override;
    void SetRect(const TRect& Rect) override;
    // A move keeps the cache; a change of the design size rebuilds it.
    void SetScreenRect(const TRect& Rect) override;
    void SetClipSide(std::uint8_t Side) override;
    void SetClipPos(std::int32_t Pos) override;
    // Stretches the cache into the square of the screen rectangle's longer side.
    void Draw(QPainter& Canvas, int Dx, int Dy) override;
    // Plays the cache back unscaled; the cache belongs to the printer it was built for, and the
    // editors rebuild it (UpdateCache(true)) when the printer changes.
    void Print(QPainter& Canvas, int Dx, int Dy) override;
    void UpdateCache(bool Force) override;
    void LoadFromStream(ObjectRecordReader& Stream) override;
    void SaveToStream(ObjectRecordWriter& Stream) const override;

    // Draws the text on the canvas; Size is the content area in printer pixels.
    virtual void PaintContent(RecordingCanvas& Canvas, const QSize& Size) = 0;
    virtual void SetFont(const TFont& Value);
    virtual void SetHorizontal(std::uint8_t Value);
    // Scales the base height to a paper whose longer side is PaperExtent (0.1 mm).
    virtual void ScaleFont(std::int32_t PaperExtent);
    virtual void ClearContent();
    // Scales the base height to the active paper (PageExtent).
    virtual void ResetFontSize();

    void SetFontSizeIndex(std::int32_t Index);
    void SetUpsideDown(std::uint8_t Value);
    void RebuildContent();
    // Shrinks (or with AllowGrow also grows) the canvas font in proportion Available / Needed.
    // False when the font would vanish: the caller then draws nothing.
    bool FitFontHeight(RecordingCanvas& Canvas, int Available, int Needed, bool AllowGrow);

    const TFont& GetFont() const { return Font; }
    std::uint8_t GetHorizontal() const { return Horizontal; }
    std::uint8_t GetUpsideDown() const { return UpsideDown; }
    std::int32_t GetFontSizeIndex() const { return FontSizeIndex; }
    std::int32_t GetBaseHeight() const { return BaseHeight; }
    std::int32_t GetScaledHeight() const { return ScaledHeight; }
    const VectorPicture& GetMetafile() const { return Metafile; }
    bool IsCacheValid() const { return CacheValid == 1; }

protected:
    // The start of every PaintContent: the canvas font takes the object's font at the printer's
    // pixels, the automatic size from ScaledHeight or the fixed size in points; a clear brush.
    void StartCanvasFont(RecordingCanvas& Canvas) const;
    void StartCanvasFont(RecordingCanvas& Canvas, std::int32_t SizeIndex) const;
    // The canvas metrics of the layouts: this object's font start and fit.
    CanvasLayoutMetrics objectMetrics(RecordingCanvas& Canvas);
    void InvalidateCache() { CacheValid = 0; }

    VectorPicture Metafile;
    std::uint8_t CacheValid = 0;
    TFont Font;
    std::int32_t BaseHeight = 0;
    std::int32_t ScaledHeight = 0;
    std::uint8_t Horizontal = 0;
    std::uint8_t UpsideDown = 0;
    std::int32_t FontSizeIndex = 0;
};
