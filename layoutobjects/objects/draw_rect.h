#pragma once

#include "layoutobjects/geometry/rect.h"
#include "layoutobjects/objects/frame_kind.h"
#include "layoutobjects/objects/object_record.h"
#include "layoutobjects/objects/printer_metrics.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>
#include <cstdint>
#include <optional>

class QPainter;

// A rectangle in a record: left, top, right and bottom as 32-bit integers, each held within
// ±MaxDesignCoordinate (a damaged record may hold anything).
TRect ReadRect(ObjectRecordReader& Stream);
void WriteRect(ObjectRecordWriter& Stream, const TRect& rect);

// A design length (96 dpi) at a device's resolution: the product in integers, then divided and
// rounded half away from zero, held to the 32-bit range.
std::int32_t DesignToDevice(std::int32_t design, int dpi);

// Where an object's recorded content is made: at the layout resolution, the object's size in
// its device pixels, the side of the square picture (the longer of the two), and the part the
// clip side keeps, when there is one.
struct ContentFrame {
    PrinterMetrics resolution;
    QSize size;
    int side = 0;
    std::optional<QRect> clip;
};

// The zones of a screen point against an object's handles: the x zone of X in the low byte of a
// hit zone, the y zone of Y in the high byte. Each handle reaches 3 pixels either side.
enum HitZone : std::uint8_t {
    HitZoneLeft = 0,
    HitZoneRight = 1,
    HitZoneTop = 2,
    HitZoneBottom = 3,
    HitZoneCentre = 4,
    HitZoneNone = 5,
};

// The hit zone of a screen point against the handles of a rectangle: low byte the HitZoneX of
// X, high byte the HitZoneY of Y.
std::uint16_t RectHitZone(const TRect& rect, int X, int Y);
// The resize cursor of a handle's hit zone, else the move cursor when the point lies inside,
// else the arrow.
Qt::CursorShape ZoneCursor(std::uint16_t zone, bool inside);
// The point lies in the rectangle (right and bottom exclusive).
bool RectContains(const TRect& rect, int X, int Y);

// Makes one ASCII space the separator between family and given name: the first ideographic
// space becomes an ASCII space, then the text before the first ASCII space, one space, and the
// rest without the spaces that directly follow. An empty Text leaves Result untouched.
void NormaliseNameSeparator(const QString& Text, QString& Result);

// The base of everything placed on a printed page: one rectangle in design units (pixels at
// 96 dpi), the same at the editor's zoom on screen, and on the printer page.
class TDrawRect : public StoredRecord {
public:
    TDrawRect() = default;
    ~TDrawRect() override = default;
    TDrawRect(const TDrawRect&) = delete;
    TDrawRect& operator=(const TDrawRect&) = delete;

    // Takes the other object's rectangle (through SetRect) and visibility; not its zoom.
    virtual void Assign(const TDrawRect& Source);
    virtual void SetZoom(double Value);
    virtual TRect GetRect() const { return DesignRect; }
    virtual void SetRect(const TRect& Rect);
    virtual TRect GetScreenRect() const { return ScreenRect; }
    virtual void SetScreenRect(const TRect& Rect);
    // 0 no clipping; 1 only left of ClipPos; 2 only above; 3 only right; 4 only below.
    virtual void SetClipSide(std::uint8_t Side) { ClipSide = Side; }
    virtual void SetClipPos(std::int32_t Pos) { ClipPos = Pos; }
    virtual std::uint8_t GetKind() const = 0;
    // The kind code by name.
    TFrameKind FrameKind() const { return FrameKindOfCode(GetKind()); }
    virtual void Draw(QPainter& Canvas, int Dx, int Dy) = 0;
    virtual void Print(QPainter& Canvas, int Dx, int Dy) = 0;
    // The rectangle on the printer page, the page shifted by Offset (0.1 mm); unless
    // KeepPhysicalOffset, design position 0 is the paper's edge, not the printable area's.
    virtual void PreparePrint(const QPoint& Offset, bool KeepPhysicalOffset);
    virtual void UpdateCache(bool Force);
    virtual void LoadFromStream(ObjectRecordReader& Stream);
    void SaveToStream(ObjectRecordWriter& Stream) const override;
    // The screen point lies in ScreenRect (right and bottom exclusive).
    virtual bool HitTest(int X, int Y) const;
    // The resize cursor of the handle under the screen point, else the move cursor inside the
    // object, else the arrow.
    virtual Qt::CursorShape GetCursor(int X, int Y) const;
    // Low byte the HitZoneX of X, high byte the HitZoneY of Y.
    virtual std::uint16_t GetHitZone(int X, int Y) const;

    TRect GetPrintRect() const { return PrintRect; }
    double GetZoom() const { return Zoom; }
    std::uint8_t GetClipSide() const { return ClipSide; }
    std::int32_t GetClipPos() const { return ClipPos; }
    std::uint8_t GetVisible() const { return Visible; }
    void SetVisible(std::uint8_t Value) { Visible = Value; }

protected:
    ContentFrame contentFrame() const;

    TRect DesignRect;
    TRect ScreenRect;
    TRect PrintRect;
    double Zoom = 1.0;
    std::int32_t ClipPos = 0;
    std::uint8_t ClipSide = 0;
    std::uint8_t Visible = 1;
};
