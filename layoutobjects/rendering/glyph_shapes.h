#pragma once

#include "layoutobjects/rendering/vector_picture.h"

#include <QFont>
#include <QGlyphRun>
#include <QString>
#include <cstddef>
#include <optional>
#include <span>

class QPainter;

// The glyph that drawing one character gives, found once per font and character and kept: a
// printed sheet of labels draws the same few characters in the same font thousands of times,
// and finding the glyph anew lays the character out each time. Glyphs that follow each other in
// one face, turn and stretch go to the engine as one run in the first one's frame, each at the
// place its own frame gives it. Used only where that draws exactly what drawing each text
// draws: on the PDF engine, on the application's thread, for fonts without lines through or
// under the text, for characters that give one glyph of one face, and for places the engine
// can give exactly; everything else is drawn as its text, but a character with a variation
// selector, drawn as its glyph so that it shows the form the selector asks for.
// Bounded: at most MaxFonts fonts, the least recently used dropped first, and at most
// MaxCharacters characters per font, after which the font's characters are found anew.
class GlyphShapes {
public:
    static constexpr std::size_t MaxFonts = 16;
    static constexpr std::size_t MaxCharacters = 4096;

    // Draws the glyphs of a run in the painter's font and pen, each in its own frame on top of
    // the painter's transform, which comes back afterwards. Kept glyphs that follow each other
    // in one face, turn and stretch go to the engine as one run.
    static void drawGlyphs(QPainter& painter, std::span<const RecordedGlyph> glyphs);
    // Whether drawGlyphs takes the kept glyphs on this painter in its current font.
    static bool keepsGlyphsFor(const QPainter& painter);
    // The glyph of one character in a font resolved for the device, a character with a
    // variation selector in the form the selector asks for where the face or another of the
    // font's families has one; none where it is more than one glyph or none at all.
    static std::optional<QGlyphRun> glyphOf(const QFont& deviceFont, const QString& character);

    // What the store holds, for tests.
    static std::size_t storedFonts();
    static std::size_t storedCharacters(const QPainter& painter);
};
