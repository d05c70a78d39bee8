#pragma once

#include <QByteArray>
#include <QRawFont>
#include <optional>

// The forms a face gives a character followed by a variation selector (葛 with U+E0102, as the
// names of Japanese registers are written), from the face's own table of variation sequences
// (the cmap subtable of format 14). The text layout of the Qt this program builds with passes
// variation selectors by and always gives the character's usual glyph, so the glyphs of a name
// look their sequences up here.

// The glyph the face gives the character and selector; none where it gives the usual glyph
// (the face has no form of its own for the pair, or names the usual one) or holds no such
// table. The table is read once per face and kept.
std::optional<quint32> VariationGlyph(const QRawFont& face, char32_t character, char32_t selector);

// The same, looked up in the bytes of a cmap table. Every count and offset is checked against
// the table's size: a damaged table gives none.
std::optional<quint32> VariationGlyphInCmap(const QByteArray& cmap, char32_t character,
                                            char32_t selector);
