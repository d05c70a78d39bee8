#include "layoutobjects/rendering/variation_glyphs.h"
#include "tests/support/name_characters_face.h"

#include <QRawFont>
#include <gtest/gtest.h>

#include <limits>

namespace {

void appendBytes(QByteArray& bytes, quint32 value, int size) {
    for (int i = size - 1; i >= 0; --i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A cmap table whose only subtable lists variation sequences: 葛 with U+E0100 takes its usual
// glyph, 葛 and 辻 with U+E0102 glyphs 500 and 600 of their own. Mappings gives the count of
// the second list as written.
QByteArray sequencesCmap(quint32 mappings = 2) {
    QByteArray subtable;
    appendBytes(subtable, 14, 2);      // format
    appendBytes(subtable, 0, 4);       // length, set below
    appendBytes(subtable, 2, 4);       // selector records
    appendBytes(subtable, 0xE0100, 3); // usual glyphs only
    appendBytes(subtable, 32, 4);
    appendBytes(subtable, 0, 4);
    appendBytes(subtable, 0xE0102, 3); // forms of their own only
    appendBytes(subtable, 0, 4);
    appendBytes(subtable, 40, 4);
    appendBytes(subtable, 1, 4); // 32: one range of usual glyphs
    appendBytes(subtable, 0x845B, 3);
    appendBytes(subtable, 0, 1);
    appendBytes(subtable, mappings, 4); // 40: the forms of their own
    appendBytes(subtable, 0x845B, 3);
    appendBytes(subtable, 500, 2);
    appendBytes(subtable, 0x8FBB, 3);
    appendBytes(subtable, 600, 2);
    QByteArray length;
    appendBytes(length, static_cast<quint32>(subtable.size()), 4);
    subtable.replace(2, 4, length);
    QByteArray cmap;
    appendBytes(cmap, 0, 2); // version
    appendBytes(cmap, 1, 2); // one subtable
    appendBytes(cmap, 0, 2); // Unicode
    appendBytes(cmap, 5, 2); // variation sequences
    appendBytes(cmap, 12, 4);
    return cmap + subtable;
}

} // namespace

// A sequence the table gives a form of its own takes that glyph; one it sends to the usual
// glyph, or does not list, takes none, and so does every table cut short or counting more
// records than it holds.
TEST(VariationGlyphs, TheTableOfSequencesGivesTheFormsOfTheirOwn) {
    const QByteArray cmap = sequencesCmap();
    const struct {
        char32_t character;
        char32_t selector;
        std::optional<quint32> glyph;
    } cases[] = {
        {U'葛', 0xE0102, 500u},         {U'辻', 0xE0102, 600u},
        {U'葛', 0xE0100, std::nullopt}, {U'辻', 0xE0100, std::nullopt},
        {U'葛', 0xE0101, std::nullopt}, {U'山', 0xE0102, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VariationGlyphInCmap(cmap, c.character, c.selector), c.glyph)
            << std::hex << static_cast<quint32>(c.character) << " "
            << static_cast<quint32>(c.selector);
    for (qsizetype size = 0; size < cmap.size(); ++size)
        EXPECT_EQ(VariationGlyphInCmap(cmap.left(size), U'辻', 0xE0102), std::nullopt) << size;
    const QByteArray overcounted = sequencesCmap(std::numeric_limits<quint32>::max());
    EXPECT_EQ(VariationGlyphInCmap(overcounted, U'\U0002FFFF', 0xE0102), std::nullopt);
    EXPECT_EQ(VariationGlyphInCmap(overcounted, U'一', 0xE0102), std::nullopt);
}

// IPAmj明朝 gives 葛 with U+E0102 a form of its own and none with U+E0100; the IPA faces hold
// no sequences at all.
TEST(VariationGlyphs, FacesAnswerFromTheirOwnTables) {
    ASSERT_TRUE(NameCharactersFaceInstalled());
    const QRawFont names = QRawFont::fromFont(QFont(QString::fromUtf16(NameCharactersFace), 20));
    ASSERT_TRUE(names.isValid());
    const std::optional<quint32> form = VariationGlyph(names, U'葛', 0xE0102);
    ASSERT_TRUE(form);
    EXPECT_NE(*form, names.glyphIndexesForString(u"葛"_qs).value(0));
    EXPECT_EQ(VariationGlyph(names, U'葛', 0xE0100), std::nullopt);
    const QRawFont mincho = QRawFont::fromFont(QFont(u"IPAMincho"_qs, 20));
    ASSERT_TRUE(mincho.isValid());
    EXPECT_EQ(VariationGlyph(mincho, U'葛', 0xE0102), std::nullopt);
    EXPECT_EQ(VariationGlyph(QRawFont(), U'葛', 0xE0102), std::nullopt);
}
