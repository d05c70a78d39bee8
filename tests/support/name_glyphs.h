#pragma once

#include "layoutobjects/rendering/vector_picture.h"
#include "tests/support/name_characters_face.h"

#include <optional>
#include <utility>
#include <variant>
#include <vector>

// The glyphs a recorded picture prints with, as the printer's engine finds them in the fonts of
// its runs.

// Each glyph of the picture that shows the character, in its run's font.
inline std::vector<std::optional<DrawnGlyph>> drawnGlyphsOf(const VectorPicture& picture,
                                                            const QString& character) {
    std::vector<std::optional<DrawnGlyph>> found;
    for (const PictureItem& item : picture.items())
        if (const auto* run = std::get_if<GlyphRunItem>(&item))
            for (const RecordedGlyph& glyph : run->glyphs)
                if (glyph.text == character)
                    found.push_back(drawnGlyph(run->font, character));
    return found;
}

// Whether the picture shows the character, and every time with a real glyph of IPAmj明朝 rather
// than a missing-glyph box or another face's stand-in.
inline testing::AssertionResult DrawnFromNameCharactersFace(const VectorPicture& picture,
                                                            const QString& character) {
    const std::vector<std::optional<DrawnGlyph>> drawn = drawnGlyphsOf(picture, character);
    if (drawn.empty())
        return testing::AssertionFailure() << character.toStdString() << " is not drawn";
    for (const std::optional<DrawnGlyph>& glyph : drawn) {
        if (!glyph)
            return testing::AssertionFailure()
                   << character.toStdString() << " is not one glyph of one face";
        if (glyph->index == 0 || glyph->face != QString::fromUtf16(NameCharactersFace))
            return testing::AssertionFailure()
                   << character.toStdString() << " is glyph " << glyph->index << " of "
                   << glyph->face.toStdString();
    }
    return testing::AssertionSuccess();
}

// Whether every glyph of the picture but its blanks is a real glyph of a face, none a
// missing-glyph box.
inline testing::AssertionResult EveryGlyphReal(const VectorPicture& picture) {
    for (const PictureItem& item : picture.items())
        if (const auto* run = std::get_if<GlyphRunItem>(&item))
            for (const RecordedGlyph& glyph : run->glyphs) {
                if (glyph.text.trimmed().isEmpty())
                    continue;
                const std::optional<DrawnGlyph> drawn = drawnGlyph(run->font, glyph.text);
                if (!drawn || drawn->index == 0)
                    return testing::AssertionFailure()
                           << glyph.text.toStdString() << " is drawn with no glyph of its own";
            }
    return testing::AssertionSuccess();
}

// Where a glyph's baseline origin stands, in a form a failing test prints readably.
inline std::pair<double, double> placeOf(const GlyphListing& glyph) {
    return {glyph.position.x(), glyph.position.y()};
}
