#include "layoutobjects/rendering/glyph_shapes.h"

#include <QCoreApplication>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <QThread>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct FontGlyphs {
    QFont font;
    QHash<QString, std::optional<QGlyphRun>> glyphs;
};

using GlyphStore = std::vector<std::unique_ptr<FontGlyphs>>;

// Most recently used first.
GlyphStore& glyphStore() {
    static GlyphStore store;
    return store;
}

void clearStore() {
    glyphStore().clear();
}

GlyphStore::iterator entryOf(const QFont& font) {
    GlyphStore& store = glyphStore();
    return std::find_if(store.begin(), store.end(),
                        [&font](const auto& entry) { return entry->font == font; });
}

FontGlyphs& storedFont(const QFont& font) {
    GlyphStore& store = glyphStore();
    const auto found = entryOf(font);
    if (found != store.end()) {
        std::rotate(store.begin(), found, found + 1);
        return *store.front();
    }
    // The kept glyphs hold the faces they come from: the store is emptied before the
    // application lets its fonts go.
    if (store.empty())
        qAddPostRoutine(clearStore);
    if (store.size() >= GlyphShapes::MaxFonts)
        store.pop_back();
    store.insert(store.begin(), std::make_unique<FontGlyphs>(FontGlyphs{font, {}}));
    return *store.front();
}

} // namespace

bool GlyphShapes::keepsGlyphsFor(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    const QFont& font = painter.font();
    return engine && engine->type() == QPaintEngine::Pdf && QCoreApplication::instance() &&
           QThread::currentThread() == QCoreApplication::instance()->thread() &&
           !font.underline() && !font.strikeOut() && !font.overline();
}

std::optional<QGlyphRun> GlyphShapes::glyphOf(const QFont& deviceFont, const QString& character) {
    QTextLayout layout(character, deviceFont);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (!line.isValid() || runs.size() != 1 || runs.front().glyphIndexes().size() != 1)
        return std::nullopt;
    // The layout puts the baseline an ascent below its top; the text calls put it at the point.
    QGlyphRun glyph = runs.front();
    glyph.setPositions({runs.front().positions().front() - QPointF(0, line.ascent())});
    return glyph;
}

void GlyphShapes::draw(QPainter& painter, const QString& character) {
    if (!keepsGlyphsFor(painter)) {
        painter.drawText(QPointF(0, 0), character);
        return;
    }
    FontGlyphs& font = storedFont(painter.font());
    auto known = font.glyphs.constFind(character);
    if (known == font.glyphs.cend()) {
        if (static_cast<std::size_t>(font.glyphs.size()) >= MaxCharacters)
            font.glyphs.clear();
        known = font.glyphs.insert(character, glyphOf(font.font, character));
    }
    if (*known)
        painter.drawGlyphRun(QPointF(0, 0), **known);
    else
        painter.drawText(QPointF(0, 0), character);
}

std::size_t GlyphShapes::storedFonts() {
    return glyphStore().size();
}

std::size_t GlyphShapes::storedCharacters(const QFont& deviceFont) {
    const auto found = entryOf(deviceFont);
    return found != glyphStore().end() ? static_cast<std::size_t>((*found)->glyphs.size()) : 0;
}
