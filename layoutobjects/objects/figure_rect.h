#pragma once

#include "base/colorref.h"
#include "layoutobjects/objects/draw_rect.h"
#include "layoutobjects/rendering/vector_picture.h"

#include <QImage>
#include <QPainterPath>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

// Figure kinds.
enum FigureKind : std::uint8_t {
    FigureLines = 0,
    FigureRectangle = 1,
    FigureRoundRect = 2,
    FigureEllipse = 3,
    FigureSector = 4,
    FigureDiamond = 5,
};

// Bits of the line directions of the lines kind.
enum FigureLineDirection : std::uint8_t {
    LineHorizontal = 1,
    LineVertical = 2,
    LineDiagonalDown = 4, // top-left to bottom-right
    LineDiagonalUp = 8,   // top-right to bottom-left
};

// Corner diameters of the rounded rectangle in parts of the shorter side, by corner index.
inline constexpr std::array<double, 3> CornerRatios{0.2, 1.0 / 3, 0.5};

// The dash pattern of a line type 1 to 4, in line widths, dash first; empty for 0 (solid).
std::span<const double> FigureDashPattern(std::uint8_t lineType);

// The figure on a page: lines across its rectangle, a rectangle, a rounded rectangle, an
// ellipse, a quarter sector or a diamond, with a solid or dashed outline and a plain or
// gradation fill. Outline and plain fill are recorded once at the printer's resolution and
// stretched on the screen; a gradation is a bitmap clipped to the shape, made at the screen's
// size for the screen and at a reduced resolution for printing.
class TFigureRect : public TDrawRect {
public:
    TFigureRect() = default;

    void Assign(const TDrawRect& Source) override;
    void SetZoom(double Value) override;
    void SetRect(const TRect& Rect) override;
    void SetScreenRect(const TRect& Rect) override;
    std::uint8_t GetKind() const override { return KindCode(TFrameKind::Figure); }
    void Draw(QPainter& Canvas, int Dx, int Dy) override;
    void Print(QPainter& Canvas, int Dx, int Dy) override;
    void PreparePrint(const QPoint& Offset, bool KeepPhysicalOffset) override;
    void UpdateCache(bool Force) override;
    void LoadFromStream(ObjectRecordReader& Stream) override;
    void SaveToStream(ObjectRecordWriter& Stream) const override;

    void SetFigureKind(std::uint8_t Kind);
    void SetLineDirection(std::uint8_t Mask);
    // The corner ellipse of the rounded rectangle for a figure of the size: width from CornerH,
    // height from CornerV, both parts of the shorter side.
    QSize GetCornerSize(const QSize& Size) const;
    std::uint8_t GetDiameter(int Axis) const { return Axis == 0 ? CornerH : CornerV; }
    void SetDiameter(int Axis, std::uint8_t Index);
    void SetSectorDir(std::uint8_t Dir);
    void SetFrame(std::uint8_t On);
    void SetBack(std::uint8_t On);
    void SetGradation(std::uint8_t On);
    void SetLineType(std::uint8_t Type);
    void SetLineWidth(std::int32_t Width);
    void SetFrameColor(std::int32_t Color);
    void SetColor1(std::int32_t Color);
    void SetColor2(std::int32_t Color);
    void SetAngle(std::int32_t Angle);
    void FreePrintBitmap();

    std::uint8_t GetFigureKind() const { return FigureKind; }
    std::uint8_t GetLineDirection() const { return LineDirections; }
    std::uint8_t GetSectorDir() const { return SectorDir; }
    std::uint8_t GetFrame() const { return FrameLine; }
    std::uint8_t GetBack() const { return BackFill; }
    std::uint8_t GetGradation() const { return Gradation; }
    std::uint8_t GetLineType() const { return LineType; }
    std::int32_t GetLineWidth() const { return LineWidth; }
    std::int32_t GetFrameColor() const { return FrameColor; }
    std::int32_t GetColor1() const { return Color1; }
    std::int32_t GetColor2() const { return Color2; }
    std::int32_t GetAngle() const { return Angle; }
    const VectorPicture& GetContent() const { return Content; }
    bool IsContentValid() const { return ContentValid == 1; }
    const QImage& GetScreenGradation() const { return ScreenGradation; }
    const std::optional<QPainterPath>& GetScreenRegion() const { return ScreenRegion; }
    const QImage& GetPrintGradation() const { return PrintGradation; }

private:
    void RebuildContent();
    bool GradationFill() const { return BackFill && Gradation; }
    void invalidateGradationAndRegion();
    // The shape a gradation is seen through, for a rectangle at (l, t) of size w x h; none for
    // the lines and the rectangle.
    std::optional<QPainterPath> shapeRegion(const QRect& rect) const;
    template <typename T> bool changed(T& field, T value) {
        if (field == value)
            return false;
        field = value;
        return true;
    }

    VectorPicture Content;
    std::uint8_t ContentValid = 0;
    std::uint8_t GradationValid = 0;
    std::uint8_t RegionValid = 0;
    std::optional<QPainterPath> ScreenRegion;
    QImage ScreenGradation;
    std::uint8_t BackFill = 0;
    std::uint8_t Gradation = 0;
    std::uint8_t FrameLine = 1;
    std::int32_t LineWidth = 5;
    std::int32_t Angle = 0;
    std::int32_t FrameColor = 0;
    std::int32_t Color2 = 0;
    std::int32_t Color1 = 0;
    std::uint8_t FigureKind = FigureLines;
    std::uint8_t LineDirections = LineHorizontal;
    std::uint8_t LineType = 0;
    std::uint8_t CornerH = 0;
    std::uint8_t CornerV = 0;
    QImage PrintGradation;
    std::optional<QPainterPath> PrintRegion;
    std::uint8_t SectorDir = 0;
};
