#pragma once

#include "layoutobjects/objects/draw_rect.h"
#include "layoutobjects/objects/picture_block.h"

#include <QImage>
#include <QPoint>
#include <cstdint>

class QPainter;

// Background modes.
enum BackMode : std::uint8_t {
    BackNone = 0,
    BackFitted = 1,   // the picture fitted to the page
    BackCentred = 2,  // the picture centred at its resolution
    BackTiled = 3,    // the picture tiled at its resolution
    BackColour = 4,   // one colour
    BackGradation = 5 // a two-colour gradation at an angle
};

// A paper length in 0.1 mm in the designer's 96-dpi units, rounded half away from zero.
std::int32_t PaperScreenUnits(std::int32_t tenthsMm);

// The background of a message-side design page: nothing, a picture (fitted, centred or tiled),
// one colour or a gradation. The designer tells it the paper, the area it covers and the zoom,
// paints it under the objects and prints it first on every page; the screen shows a rendering
// of the area made once at the zoom. White paints nothing.
class TBackImage : public StoredRecord {
public:
    void Clear();
    void Assign(const TBackImage& Source);
    // Paper in 0.1 mm.
    void SetPaperSize(std::int32_t Width, std::int32_t Height);
    // Design units: the printable area in the designer, the whole page for thumbnails.
    void SetPaintArea(const TRect& Area);
    void SetZoom(double Value);
    void SetMode(std::uint8_t Value);
    void SetExtension(const QString& Text);
    // The graphic becomes the picture at 72 dpi; a mode without a picture becomes "fitted".
    void SetPicture(const TGraphic& Graphic);
    void SetDpi(std::int32_t Value);
    void SetColor1(std::int32_t Value);
    void SetColor2(std::int32_t Value);
    void SetAngle(std::int32_t Value);
    // 0 upside-down, 1 left-right; BitmapTurn::Left, Right or Half.
    void Flip(std::uint8_t Direction);
    void Rotate(std::uint8_t Turn);
    // Nothing would be painted (after the last rendering).
    bool IsEmpty() const { return Cache.isNull(); }
    void Draw(QPainter& Canvas, int Dx, int Dy);
    void UpdateCache(bool Force);
    // The printed area on the current printer, moved by Offset (0.1 mm); ClipSide 1 to 4 keeps
    // the left, top, right or bottom half of the paper.
    void PreparePrint(const QPoint& Offset, bool KeepPhysicalOffset, std::uint8_t ClipSide);
    void Print(QPainter& Canvas, int Dx, int Dy);
    void FreePrintBitmap();
    void LoadFromStream(ObjectRecordReader& Stream);
    void SaveToStream(ObjectRecordWriter& Stream) const override;

    QSize GetPaperSize() const { return {PaperWidth, PaperHeight}; }
    std::uint8_t GetMode() const { return Mode; }
    const QImage& GetPicture() const { return Block.Picture(); }
    const PictureBlock& GetPictureBlock() const { return Block; }
    std::int32_t GetDpi() const { return Dpi; }
    std::int32_t GetColor1() const { return Color1; }
    std::int32_t GetColor2() const { return Color2; }
    std::int32_t GetAngle() const { return Angle; }
    std::uint8_t GetTurned180() const { return Turned180; }
    double GetZoom() const { return Zoom; }
    const QImage& GetCache() const { return Cache; }
    QPoint GetCachePos() const { return {CacheX, CacheY}; }
    TRect GetPrintRect() const { return PrintRect; }
    QSize GetPrintPictureSize() const { return {PrintPictureWidth, PrintPictureHeight}; }
    QSize GetTileCount() const { return {TileColumns, TileRows}; }
    const QImage& GetPrintGradation() const { return PrintGradation; }

private:
    void RebuildContent();
    bool HasPictureMode() const { return Mode >= BackFitted && Mode <= BackTiled; }
    bool PaintsNothing() const;
    template <typename T> void setAndInvalidate(T& field, T value) {
        if (field == value)
            return;
        field = value;
        CacheValid = 0;
    }

    QImage Cache;
    std::int32_t PaperWidth = 0;
    std::int32_t PaperHeight = 0;
    TRect PaintArea;
    double Zoom = 0;
    std::uint8_t Mode = BackNone;
    PictureBlock Block;
    std::int32_t Dpi = 0;
    std::int32_t Color1 = 0;
    std::int32_t Color2 = 0;
    std::int32_t Angle = 0;
    std::uint8_t CacheValid = 0;
    std::int32_t CacheX = 0;
    std::int32_t CacheY = 0;
    TRect PrintRect;
    std::int32_t PrintPictureWidth = 0;
    std::int32_t PrintPictureHeight = 0;
    std::int32_t TileColumns = 0;
    std::int32_t TileRows = 0;
    QImage PrintGradation;
    std::uint8_t Turned180 = 0;
};
