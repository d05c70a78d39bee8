#pragma once

#include "base/colorref.h"

#include <QFont>
#include <QString>
#include <cstdint>

// Character sets of the font record.
namespace FontCharset {
constexpr std::uint8_t ANSI_CHARSET = 0;
constexpr std::uint8_t DEFAULT_CHARSET = 1;
constexpr std::uint8_t SYMBOL_CHARSET = 2;
constexpr std::uint8_t SHIFTJIS_CHARSET = 128;
} // namespace FontCharset

namespace FontWeight {
constexpr std::int32_t FW_NORMAL = 400;
constexpr std::int32_t FW_BOLD = 700;
} // namespace FontWeight

// The logical-font record as Windows holds it. Lengths are in the pixels of the surface the
// font is used on; angles in tenths of a degree, counter-clockwise.
struct LogFont {
    // The longest face the record holds, in CP932 bytes.
    static constexpr std::size_t MaxFaceBytes = 31;

    std::int32_t Height = 0;      // negative: character height; positive: cell height
    std::int32_t Width = 0;       // average character width; 0: the face's natural width
    std::int32_t Escapement = 0;  // direction of the text: 2700 runs downwards
    std::int32_t Orientation = 0; // angle of each character
    std::int32_t Weight = FontWeight::FW_NORMAL;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    std::uint8_t CharSet = FontCharset::DEFAULT_CHARSET;
    QString FaceName; // a leading "@" names the vertical variant of the face

    friend bool operator==(const LogFont&, const LogFont&) = default;
};

// The style of a font as the font object offers it.
struct TFontStyles {
    bool fsBold = false;
    bool fsItalic = false;
    bool fsUnderline = false;
    bool fsStrikeOut = false;

    friend bool operator==(const TFontStyles&, const TFontStyles&) = default;
};

// A font object: a logical-font record from which the font is built. Its properties read and
// write the record; points convert through the pixels per inch of the surface it serves.
class TFont {
public:
    explicit TFont(int pixelsPerInch = 96);

    // Takes the other font's record and colour. Between surfaces of different pixels per inch
    // the size in points carries over, so the font keeps its printed size on the new surface.
    void Assign(const TFont& Source);

    const LogFont& LogicalFont() const { return record_; }
    // Builds the font anew from the record, as giving the font object a new system font does.
    // A record whose face does not fit in the record builds nothing: the answer is false and
    // the font stays as it was.
    bool SetLogicalFont(const LogFont& record);

    // A face longer than the record holds is cut, never inside a double-byte character.
    QString Name() const { return record_.FaceName; }
    void SetName(const QString& Value);
    std::uint8_t Charset() const { return record_.CharSet; }
    void SetCharset(std::uint8_t Value) { record_.CharSet = Value; }
    std::int32_t Height() const { return record_.Height; }
    void SetHeight(std::int32_t Value) { record_.Height = Value; }
    // Points, from and to the (negative) character height.
    int Size() const;
    void SetSize(int Value);
    TFontStyles Style() const;
    void SetStyle(TFontStyles Value);
    int PixelsPerInch() const { return pixelsPerInch_; }
    // The colour text is drawn in; the record has none, the font object keeps it beside.
    COLORREF Color() const { return color_; }
    void SetColor(COLORREF Value) { color_ = Value; }

    // The Qt font that draws this record on a device of the record's pixels: the installed
    // face standing in for a Windows face, the height as Windows measures it, the width as a
    // stretch, kerning and hinting off. Angles are the drawing's business.
    QFont toQFont() const;

private:
    int pixelsPerInch_;
    LogFont record_;
    COLORREF color_ = 0;
};
