/*
 * Keeps font measures per thread. The constructor looks up a face by its font record, with the
 * width zeroed, in a thread-local list ordered by recent use, and measures ascent, descent,
 * average width and pixel size only for a record it has not seen. advance looks a character's
 * width up in the face's map and builds the QFontMetricsF on the first miss. A FontMeasures shares
 * its face through a shared_ptr, so an evicted face lives on for the objects still holding it, and
 * the widths they measure go into that face alone.
 */
#include "layoutobjects/rendering/font_measures.h"

#include <QHash>
#include <algorithm>
#include <vector>

// The store holds records and numbers only, no font objects, so it may outlive the
// application's fonts at the thread's end.
struct FontMeasures::Face {
    LogFont record;
    double ascent = 0;
    double descent = 0;
    double averageCharWidth = 0;
    int pixelSize = 0;
    QHash<char32_t, double> advances;
};

namespace {

using FaceStore = std::vector<std::shared_ptr<FontMeasures::Face>>;

// Most recently used first. Held per thread, as the fonts that measure belong to their thread.
FaceStore& faceStore() {
    // Each thread gets its own list, created on its first use.
    thread_local FaceStore store;
    return store;
}

QFont fontOf(const LogFont& record) {
    TFont font;
    font.SetLogicalFont(record);
    return font.toQFont();
}

// A lone surrogate keeps its own unit value, which no whole pair (from 0x10000) shares.
char32_t codeOf(QStringView character) {
    // A surrogate pair becomes one code point: D842 DFB7 gives 0x20BB7. An empty view gives 0.
    if (character.size() == 2 && character[0].isHighSurrogate() && character[1].isLowSurrogate())
        return QChar::surrogateToUcs4(character[0], character[1]);
    return character.isEmpty() ? 0 : character[0].unicode();
}

std::shared_ptr<FontMeasures::Face> measuredFace(const LogFont& record) {
    auto face = std::make_shared<FontMeasures::Face>();
    face->record = record;
    const QFont font = fontOf(record);
    const QFontMetricsF metrics(font);
    face->ascent = metrics.ascent();
    face->descent = metrics.descent();
    face->averageCharWidth = metrics.averageCharWidth();
    face->pixelSize = font.pixelSize();
    return face;
}

std::shared_ptr<FontMeasures::Face> storedFace(const LogFont& record) {
    FaceStore& store = faceStore();
    const auto found = std::find_if(store.begin(), store.end(),
                                    [&record](const auto& face) { return face->record == record; });
    if (found != store.end()) {
        // The found face moves to the front and the others keep their order: with A, B, C and a
        // hit on C, the list becomes C, A, B.
        std::rotate(store.begin(), found, found + 1);
        return store.front();
    }
    if (store.size() >= FontMeasures::MaxFaces)
        store.pop_back();
    store.insert(store.begin(), measuredFace(record));
    return store.front();
}

} // namespace

FontMeasures::FontMeasures(const TFont& font) {
    LogFont record = font.LogicalFont();
    // Zeroing the width lets the same font set at different widths share one face.
    record.Width = 0;
    face_ = storedFace(record);
}

double FontMeasures::ascent() const {
    return face_->ascent;
}

double FontMeasures::descent() const {
    return face_->descent;
}

double FontMeasures::averageCharWidth() const {
    return face_->averageCharWidth;
}

int FontMeasures::pixelSize() const {
    return face_->pixelSize;
}

double FontMeasures::advance(QStringView character) const {
    const char32_t code = codeOf(character);
    const auto known = face_->advances.constFind(code);
    if (known != face_->advances.cend())
        return *known;
    if (!metrics_)
        metrics_.emplace(fontOf(face_->record));
    const double measured = metrics_->horizontalAdvance(character.toString());
    // A full map is emptied whole, not one entry at a time.
    if (static_cast<std::size_t>(face_->advances.size()) >= MaxCharacters)
        face_->advances.clear();
    face_->advances.insert(code, measured);
    return measured;
}

std::size_t FontMeasures::storedFaces() {
    return faceStore().size();
}

std::size_t FontMeasures::storedCharacters() const {
    return static_cast<std::size_t>(face_->advances.size());
}
