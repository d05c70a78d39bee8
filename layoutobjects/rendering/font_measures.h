#pragma once

#include "common/fonts/font.h"

#include <QFontMetricsF>
#include <QStringView>
#include <cstddef>
#include <memory>
#include <optional>

// What text output measures of a font: the face's ascent, descent and average character width
// and the advance of each character, as the font without a set width gives them. Printing a
// sheet of labels measures the same few faces and characters thousands of times, so every
// measure is taken once and kept for the next call. The store is the calling thread's own and
// bounded: at most MaxFaces faces, the least recently used one dropped first, and at most
// MaxCharacters characters per face, after which the face's characters are measured anew.
class FontMeasures {
public:
    static constexpr std::size_t MaxFaces = 16;
    static constexpr std::size_t MaxCharacters = 4096;

    // The measures of the font that the record builds; a set width in the record is ignored.
    explicit FontMeasures(const TFont& font);

    double ascent() const;
    double descent() const;
    double averageCharWidth() const;
    // The pixel size the font is built with; 0 or less when it has none.
    int pixelSize() const;
    // The face's unrounded advance of one character: a UTF-16 unit or a whole surrogate pair.
    double advance(QStringView character) const;

    // What the calling thread's store holds, for tests.
    static std::size_t storedFaces();
    std::size_t storedCharacters() const;

    // One face's entry in the store.
    struct Face;

private:
    std::shared_ptr<Face> face_;
    // Built on the first character the store does not know yet, then kept for the run.
    mutable std::optional<QFontMetricsF> metrics_;
};
