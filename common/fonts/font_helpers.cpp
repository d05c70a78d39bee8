#include "common/fonts/font_helpers.h"

#include "common/fonts/face_names.h"
#include "common/text/text_helpers.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QList>
#include <QStringList>
#include <cmath>
#include <functional>
#include <optional>

namespace {

constexpr std::int32_t VerticalAngle = 2700;
constexpr std::int32_t HalfTurn = 1800;

// Builds the font from its reshaped record; when that gives no font, once more from the
// fallback face. A fallback that cannot be built either leaves the font as it was.
void reshapeWithFallback(TFont& font, const std::function<void(LogFont&)>& reshape) {
    LogFont record = font.LogicalFont();
    reshape(record);
    if (font.SetLogicalFont(record))
        return;
    record = font.LogicalFont();
    record.FaceName = FallbackFace;
    reshape(record);
    font.SetLogicalFont(record);
}

// The character set a face is listed with: Japanese faces as Shift-JIS, other faces with
// Latin letters as Western, pure symbol faces as symbol.
std::optional<std::uint8_t> faceCharset(const QString& family) {
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    if (systems.contains(QFontDatabase::Japanese))
        return FontCharset::SHIFTJIS_CHARSET;
    if (systems.contains(QFontDatabase::Latin))
        return FontCharset::ANSI_CHARSET;
    if (systems.contains(QFontDatabase::Symbol))
        return FontCharset::SYMBOL_CHARSET;
    return std::nullopt;
}

// The font database tells apart one family from several foundries as "C059 [urw]" and
// "C059 [UKWN]"; users know the family by its name alone, and a font of that name draws with
// the best of them.
QString withoutFoundry(const QString& family) {
    if (!family.endsWith(u']'))
        return family;
    const qsizetype tag = family.lastIndexOf(QStringLiteral(" ["));
    return tag > 0 ? family.left(tag) : family;
}

// The generic families Qt's font database adds on fontconfig: each names whatever face the
// desktop's font configuration picks for it (DejaVu Sans here, IPAGothic on a Japanese desktop),
// not a face of its own, so a layout that stored one would print with another face on another
// machine.
bool isGenericFamily(const QString& family) {
    static const QStringList generic{QStringLiteral("Serif"), QStringLiteral("Sans Serif"),
                                     QStringLiteral("Monospace")};
    return generic.contains(family);
}

bool isFixedPitchFace(const QString& family) {
    if (QFontDatabase::isFixedPitch(family))
        return true;
    QFont font(family);
    font.setPixelSize(100);
    const QFontMetricsF metrics(font);
    const qreal narrow = metrics.horizontalAdvance(u'i');
    return narrow > 0 && narrow == metrics.horizontalAdvance(u'W') &&
           narrow == metrics.horizontalAdvance(u'm');
}

} // namespace

DeviceFontSurface::DeviceFontSurface(QPaintDevice* device, const TFont& font)
    : device_(device), font_(font) {}

int DeviceFontSurface::AverageCharWidth() {
    if (font_.LogicalFont().Width != 0)
        return font_.LogicalFont().Width;
    return static_cast<int>(
        RoundHalfAway(QFontMetricsF(font_.toQFont(), device_).averageCharWidth()));
}

bool SetFontAttributes(TFont* font, std::uint8_t charset, const QString& name, int size,
                       int styleBits) {
    if (!font)
        return false;
    font->SetCharset(charset);
    font->SetName(name);
    font->SetSize(size);
    font->SetStyle(
        {(styleBits & FontStyleBits::Bold) != 0, (styleBits & FontStyleBits::Italic) != 0,
         (styleBits & FontStyleBits::Underline) != 0, (styleBits & FontStyleBits::StrikeOut) != 0});
    return true;
}

int GetFontStyleBits(const TFont& font) {
    const TFontStyles style = font.Style();
    return (style.fsBold ? FontStyleBits::Bold : 0) | (style.fsItalic ? FontStyleBits::Italic : 0) |
           (style.fsUnderline ? FontStyleBits::Underline : 0) |
           (style.fsStrikeOut ? FontStyleBits::StrikeOut : 0);
}

void FillFontNames(std::vector<FontNameEntry>& list, bool FixedPitchOnly, bool AddSymbol) {
    QStringList seen;
    for (const QString& listed : QFontDatabase::families()) {
        // The database is asked by the name it lists the family under; the list names it as
        // the program does in every locale.
        const QString family = withoutFoundry(listed);
        const QString face = faceName(family);
        if (face.startsWith(u'@') || isGenericFamily(family) || seen.contains(face) ||
            !QFontDatabase::isSmoothlyScalable(family))
            continue;
        seen.append(face);
        const std::optional<std::uint8_t> charset = faceCharset(family);
        if (!charset || (*charset == FontCharset::SYMBOL_CHARSET && !AddSymbol))
            continue;
        if (FixedPitchOnly && !isFixedPitchFace(family))
            continue;
        list.push_back({face, *charset});
    }
}

void SetFontVertical(TFont& font) {
    reshapeWithFallback(font, [](LogFont& record) {
        if (record.CharSet == FontCharset::SHIFTJIS_CHARSET && !record.FaceName.startsWith(u'@'))
            record.FaceName.prepend(u'@');
        record.Escapement = VerticalAngle;
        record.Orientation = VerticalAngle;
    });
}

void SetFontHorizontal(TFont& font) {
    reshapeWithFallback(font, [](LogFont& record) {
        if (record.FaceName.startsWith(u'@'))
            record.FaceName.remove(0, 1);
        record.Escapement = 0;
        record.Orientation = 0;
    });
}

void SetCanvasFontWidth(FontSurface& surface, double Factor) {
    LogFont record = surface.Font().LogicalFont();
    if (Factor != 0 && Factor != 1)
        record.Width =
            static_cast<std::int32_t>(std::trunc(Factor * surface.AverageCharWidth() + 0.5));
    else
        record.Width = 0;
    surface.Font().SetLogicalFont(record);
}

void RotateFont180(TFont& font) {
    LogFont record = font.LogicalFont();
    const std::int32_t angle =
        record.Escapement < HalfTurn ? record.Escapement + HalfTurn : record.Escapement - HalfTurn;
    record.Escapement = angle;
    record.Orientation = angle;
    font.SetLogicalFont(record);
}
