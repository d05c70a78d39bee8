#pragma once

#include "layoutobjects/objects/draw_rect.h"
#include "layoutobjects/objects/picture_block.h"
#include "layoutobjects/objects/rect_frame.h"

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <optional>

// The transparent colour that stands for none.
constexpr std::int32_t NoTransparentColor = 0x1FFFFFFF;

// A picture on a page: a bitmap or JPEG picture stretched into the object's rectangle inside its
// frame, seen only through a shape mask (a drawing of the mask list placed at its own rectangle)
// or with one colour made transparent. It can be mirrored and turned; a JPEG picture keeps the
// bytes it came from, and the record stores those with the mirror and turn states.
class TIllustRect : public TDrawRect {
public:
    TIllustRect();

    void Assign(const TDrawRect& Source) override;
    void SetZoom(double Value) override;
    void SetRect(const TRect& Rect) override;
    void SetScreenRect(const TRect& Rect) override;
    std::uint8_t GetKind() const override { return KindCode(TFrameKind::Picture); }
    void Draw(QPainter& Canvas, int Dx, int Dy) override;
    void Print(QPainter& Canvas, int Dx, int Dy) override;
    void PreparePrint(const QPoint& Offset, bool KeepPhysicalOffset) override;
    void LoadFromStream(ObjectRecordReader& Stream) override;
    void SaveToStream(ObjectRecordWriter& Stream) const override;

    // The graphic becomes the picture, nothing empties it. A transparent colour is dropped (the
    // shape stays) and the picture is neither mirrored nor turned any more.
    virtual void SetPicture(const TGraphic* Graphic);
    // A position in the mask list, negative for none. A set shape drops the transparent
    // colour; a position the list does not hold stays set but loads no drawing.
    virtual void SetShapeIndex(std::int32_t Index);
    // A COLORREF, or NoTransparentColor. A set colour drops the shape.
    virtual void SetTransparentColor(std::int32_t Color);

    // 0 upside-down, 1 left-right.
    void Flip(std::uint8_t Direction);
    // BitmapTurn::Left, Right or Half.
    void Rotate(std::uint8_t Turn);
    void SetExtension(const QString& Text) { Block.SetExtension(Text); }
    const QImage& GetBitmap() const { return Block.Picture(); }
    // Moves and sizes the shape's placement on the screen; the design placement follows.
    void SetPlacementScreenRect(const TRect& Rect);
    std::uint16_t GetPlacementHitZone(int X, int Y) const;
    Qt::CursorShape GetPlacementCursor(int X, int Y) const;
    void SetHighQuality(std::uint8_t Value);
    void InvalidateCache() { CacheValid = false; }
    void FreePrintBitmap() { PrintCopy = QImage(); }

    void SetDpi(std::int32_t Value) { Dpi = Value; }
    std::int32_t GetDpi() const { return Dpi; }
    // Set by the print editors before a print job: mask by clip regions, not by compositing.
    void SetLimitedPrinter(std::uint8_t Value) { LimitedPrinter = Value; }
    std::uint8_t GetLimitedPrinter() const { return LimitedPrinter; }
    std::int32_t GetShapeIndex() const { return ShapeIndex; }
    bool HasShapeMask() const { return ShapeMask.has_value(); }
    std::int32_t GetTransparentColor() const { return TransparentColor; }
    const QString& GetExtension() const { return Block.Extension(); }
    const PictureBlock& GetPictureBlock() const { return Block; }
    TRect GetPlacementRect() const { return PlacementRect; }
    TRect GetPlacementScreenRect() const { return PlacementScreenRect; }
    const QImage& GetPrintCopy() const { return PrintCopy; }
    // The screen mask of the last rendering (1 bit, black where the picture shows); null when
    // the picture is not masked.
    const QImage& GetMaskBitmap() const { return MaskBitmap; }
    TRectFrame& GetFrame() { return Frame; }
    const TRectFrame& GetFrame() const { return Frame; }

private:
    bool Masked() const { return ShapeMask.has_value() || TransparentColor != NoTransparentColor; }
    void takeRect(const TRect& OldDesign, const TRect& NewDesign, long double Fx, long double Fy);
    void RenderCache(const QSize& Size, const QPoint& InnerOrigin);
    QImage StretchedTransparencyMask(const QSize& Size) const;

    PictureBlock Block;
    std::int32_t Dpi = 0;
    std::int32_t ShapeIndex = -1;
    std::optional<QByteArray> ShapeMask;
    TRect PlacementRect;
    std::int32_t TransparentColor = NoTransparentColor;
    std::uint8_t LimitedPrinter = 0;
    QImage PrintCopy;
    TRect PlacementPrintRect;
    // The screen rendering: the picture at the inner size, see-through outside the mask.
    QImage Cache;
    bool CacheValid = false;
    QImage MaskBitmap;
    TRect PlacementScreenRect;
    std::uint8_t HighQuality = 0;
    TRectFrame Frame;
    std::uint8_t ShapeTurned = 0;
};
