#pragma once

#include "common/fonts/face_names.h"
#include "common/fonts/face_substitution.h"

#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QTextLayout>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

// Whether the font database lists the family, under whichever of its names the locale gives
// (the database's own look-up of another name finds it only once the database is filled).
inline bool familyInstalled(const QString& face) {
    const QStringList listed = QFontDatabase::families();
    return std::any_of(listed.cbegin(), listed.cend(),
                       [&](const QString& name) { return faceName(name) == face; });
}

// The characters of names that the IPA faces lack come from IPAmj明朝, which the set-up
// installs; a test that needs it fails, naming the package, where it is missing.
inline testing::AssertionResult NameCharactersFaceInstalled() {
    if (familyInstalled(QString::fromUtf16(NameCharactersFace)))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "IPAmj明朝 is not installed: the package fonts-ipamj-mincho, which scripts/dev.sh "
              "installs, draws the characters of names the IPA faces lack";
}

// The glyph a character is drawn with: its face, by the program's name of it, and its index
// there, 0 being the face's missing-glyph box.
struct DrawnGlyph {
    QString face;
    quint32 index = 0;
};

// The glyph the font gives the character, found as the text layout of screen and printer finds
// it, fallback faces included; none where the character is not one glyph of one face.
inline std::optional<DrawnGlyph> drawnGlyph(const QFont& font, const QString& character) {
    QTextLayout layout(character, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs.front().glyphIndexes().size() != 1)
        return std::nullopt;
    return DrawnGlyph{faceName(runs.front().rawFont().familyName()),
                      runs.front().glyphIndexes().front()};
}
