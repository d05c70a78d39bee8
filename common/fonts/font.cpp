/*
 * Keeps a font as a LogFont record whose Height is in pixels at the font's own pixels per inch,
 * and converts point sizes to and from that Height with MulDiv rounding. The record becomes a
 * QFont only in toQFont, where drawingFamilies maps the stored face to installed families.
 */
#include "common/fonts/font.h"

#include "base/cp932_codec.h"
#include "common/fonts/face_substitution.h"
#include "common/text/text_helpers.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>

namespace {

bool faceFits(const QString& face) {
    return ansiByteLength(face) <= LogFont::MaxFaceBytes;
}

// The longest start of the face that fits; characters are taken whole.
QString fittedFace(const QString& face) {
    QString fitted;
    for (const QChar* it = face.begin(); it != face.end();) {
        const int length = it->isHighSurrogate() && it + 1 != face.end() ? 2 : 1;
        const QString character(it, length);
        if (!faceFits(fitted + character))
            break;
        fitted += character;
        it += length;
    }
    return fitted;
}

// Windows' MulDiv: the product divided, rounded half away from zero.
int mulDiv(int number, int numerator, int denominator) {
    return static_cast<int>(
        RoundHalfAway(static_cast<long double>(number) * numerator / denominator));
}

// A measuring size large enough to make pixel rounding negligible.
constexpr int MeasuringPixels = 1000;

QFont withPixelSize(QFont font, int pixels) {
    font.setPixelSize(std::max(1, pixels));
    return font;
}

// A positive height is the cell height: the em that gives that ascent plus descent.
int emPixelsForCellHeight(const QFont& font, int cellHeight) {
    const QFontMetricsF metrics(withPixelSize(font, MeasuringPixels));
    const qreal cell = metrics.ascent() + metrics.descent();
    // At 1000 pixels, a face with ascent plus descent of 1150 turns a 23-pixel cell into a
    // 20-pixel em; a face reporting no extent keeps the cell height as the em.
    return cell > 0 ? static_cast<int>(RoundHalfAway(cellHeight * MeasuringPixels / cell))
                    : cellHeight;
}

} // namespace

TFont::TFont(int pixelsPerInch) : pixelsPerInch_(pixelsPerInch) {
    record_.FaceName = QStringLiteral("ＭＳ Ｐゴシック");
    SetSize(9);
}

void TFont::Assign(const TFont& Source) {
    record_ = Source.record_;
    color_ = Source.color_;
    // Height was copied in the source's pixels, so at another resolution it is rebuilt from the
    // source's point size: 9 pt going from 96 to 300 pixels per inch becomes -38 (37.5 rounded
    // away).
    if (Source.pixelsPerInch_ != pixelsPerInch_)
        SetSize(Source.Size());
}

bool TFont::SetLogicalFont(const LogFont& record) {
    // An overlong face rejects the whole record and leaves the font unchanged, whereas SetName
    // cuts the name to fit.
    if (!faceFits(record.FaceName))
        return false;
    record_ = record;
    return true;
}

void TFont::SetName(const QString& Value) {
    record_.FaceName = fittedFace(Value);
}

int TFont::Size() const {
    return -mulDiv(record_.Height, 72, pixelsPerInch_);
}

void TFont::SetSize(int Value) {
    // At 96 pixels per inch, SetSize(10) stores -mulDiv(10, 96, 72) = -13 (13.33 rounded), and
    // Size() gives back -mulDiv(-13, 72, 96) = 10 (-9.75 rounded away from zero).
    record_.Height = -mulDiv(Value, pixelsPerInch_, 72);
}

TFontStyles TFont::Style() const {
    return {record_.Weight >= FontWeight::FW_BOLD, record_.Italic, record_.Underline,
            record_.StrikeOut};
}

void TFont::SetStyle(TFontStyles Value) {
    record_.Weight = Value.fsBold ? FontWeight::FW_BOLD : FontWeight::FW_NORMAL;
    record_.Italic = Value.fsItalic;
    record_.Underline = Value.fsUnderline;
    record_.StrikeOut = Value.fsStrikeOut;
}

QFont TFont::toQFont() const {
    QFont font;
    font.setFamilies(drawingFamilies(record_.FaceName));
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    const int weight = record_.Weight > 0 ? record_.Weight : FontWeight::FW_NORMAL;
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    font.setItalic(record_.Italic);
    font.setUnderline(record_.Underline);
    font.setStrikeOut(record_.StrikeOut);
    // A negative Height is the em in pixels, and a positive one is a cell height converted to an
    // em; 0 leaves QFont's default size.
    if (record_.Height < 0)
        font.setPixelSize(-record_.Height);
    else if (record_.Height > 0)
        font.setPixelSize(emPixelsForCellHeight(font, record_.Height));
    // Width is an average character width: 6 pixels against a natural 12 gives stretch 50, clamped
    // to 1..4000.
    if (record_.Width > 0) {
        const qreal natural = QFontMetricsF(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(std::clamp(
                static_cast<int>(RoundHalfAway(record_.Width * 100 / natural)), 1, 4000));
    }
    return font;
}
