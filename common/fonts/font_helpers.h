#pragma once

#include "common/fonts/font.h"

#include <QString>
#include <cstdint>
#include <vector>

class QPaintDevice;

// Style bits, as print data and settings store a font's style in a number.
namespace FontStyleBits {
constexpr int Bold = 1;
constexpr int Italic = 2;
constexpr int Underline = 4;
constexpr int StrikeOut = 8;
} // namespace FontStyleBits

// The face that stands in when a font cannot be built.
inline const QString FallbackFace = QStringLiteral("ＭＳ 明朝");

// A drawing surface as the font helpers see it: its current font, and the average character
// width of that font as selected into the surface.
class FontSurface {
public:
    virtual ~FontSurface() = default;
    virtual TFont& Font() = 0;
    virtual int AverageCharWidth() = 0;
};

// A font used on a paint device (screen, picture or printer). A font given a width has that
// average character width; one without takes it from the face's metrics on the device.
class DeviceFontSurface : public FontSurface {
public:
    DeviceFontSurface(QPaintDevice* device, const TFont& font);
    TFont& Font() override { return font_; }
    int AverageCharWidth() override;

private:
    QPaintDevice* device_;
    TFont font_;
};

// One entry of a face list: the face and the character set it is listed with.
struct FontNameEntry {
    QString name;
    std::uint8_t charset;
    friend bool operator==(const FontNameEntry&, const FontNameEntry&) = default;
};

// Sets character set, face, size in points and style bits on the font; false, changing
// nothing, when no font is given.
bool SetFontAttributes(TFont* font, std::uint8_t charset, const QString& name, int size,
                       int styleBits);
int GetFontStyleBits(const TFont& font);

// Appends the installed scalable faces whose character set is Western or Shift-JIS (and symbol
// when asked), never a vertical "@" face nor a generic family (Serif, Sans Serif, Monospace)
// that names the desktop's choice of face, each family once by its program name (face_names.h,
// the same in every locale, without the font database's foundry tag), each with its character
// set; with FixedPitchOnly only faces whose characters all advance alike (dual-width Japanese
// faces count as fixed, as their Windows twins do). The list is not cleared first and not
// sorted.
void FillFontNames(std::vector<FontNameEntry>& list, bool FixedPitchOnly, bool AddSymbol);

// Vertical writing: a Shift-JIS font takes the "@" face, and text runs downwards (2700).
void SetFontVertical(TFont& font);
// Back to horizontal writing: no "@", angle 0.
void SetFontHorizontal(TFont& font);
// Sets the character width of the surface's font to Factor times its average character width;
// 0 and 1 restore the natural width.
void SetCanvasFontWidth(FontSurface& surface, double Factor);
// Turns the font by half a turn; twice gives the starting angle back.
void RotateFont180(TFont& font);
