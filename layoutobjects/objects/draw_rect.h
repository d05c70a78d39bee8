#pragma once

#include "layoutobjects/objects/object_record.h"

#include <QPoint>
#include <cstdint>

class QPainter;

// A rectangle as the objects store it: right and bottom lie just outside it.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    std::int32_t Width() const { return Right - Left; }
    std::int32_t Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

// A design length (96 dpi) at a device's resolution: the product in integers, then divided and
// rounded half away from zero.
std::int32_t DesignToDevice(std::int32_t design, int dpi);

// The base of everything placed on a printed page: one rectangle in design units (pixels at
// 96 dpi), the same at the editor's zoom on screen, and on the printer page.
class TDrawRect {
public:
    TDrawRect() = default;
    virtual ~TDrawRect() = default;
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
    virtual void Draw(QPainter& Canvas, int Dx, int Dy) = 0;
    virtual void Print(QPainter& Canvas, int Dx, int Dy) = 0;
    // The rectangle on the printer page, the page shifted by Offset (0.1 mm); unless
    // KeepPhysicalOffset, design position 0 is the paper's edge, not the printable area's.
    virtual void PreparePrint(const QPoint& Offset, bool KeepPhysicalOffset);
    virtual void UpdateCache(bool Force);
    virtual void LoadFromStream(ObjectRecordReader& Stream);
    virtual void SaveToStream(ObjectRecordWriter& Stream) const;

    TRect GetPrintRect() const { return PrintRect; }
    double GetZoom() const { return Zoom; }
    std::uint8_t GetClipSide() const { return ClipSide; }
    std::int32_t GetClipPos() const { return ClipPos; }
    std::uint8_t GetVisible() const { return Visible; }
    void SetVisible(std::uint8_t Value) { Visible = Value; }

protected:
    TRect DesignRect;
    TRect ScreenRect;
    TRect PrintRect;
    double Zoom = 1.0;
    std::int32_t ClipPos = 0;
    std::uint8_t ClipSide = 0;
    std::uint8_t Visible = 1;
};
