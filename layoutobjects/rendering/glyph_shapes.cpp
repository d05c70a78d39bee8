#include "layoutobjects/rendering/glyph_shapes.h"

#include "common/text/text_cells.h"
#include "layoutobjects/rendering/variation_glyphs.h"

#include <QCoreApplication>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// One character's glyph: its face (the font's own, or the one standing in for a character the
// font lacks), its index in that face and where it lies from the baseline origin.
struct KeptGlyph {
    QRawFont face;
    quint32 index = 0;
    QPointF position;
};

// A font resolved for a device, with the device's resolution: a font sized in points gives
// glyphs of another pixel size on another resolution.
struct FontGlyphs {
    QFont font;
    int dpi = 0;
    QHash<QString, std::optional<KeptGlyph>> glyphs;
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

int deviceDpi(const QPainter& painter) {
    return painter.device() ? painter.device()->logicalDpiY() : 0;
}

GlyphStore::iterator entryOf(const QPainter& painter) {
    GlyphStore& store = glyphStore();
    const QFont& font = painter.font();
    const int dpi = deviceDpi(painter);
    return std::find_if(store.begin(), store.end(), [&font, dpi](const auto& entry) {
        return entry->dpi == dpi && entry->font == font;
    });
}

FontGlyphs& storedFont(const QPainter& painter) {
    GlyphStore& store = glyphStore();
    const auto found = entryOf(painter);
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
    store.insert(store.begin(),
                 std::make_unique<FontGlyphs>(FontGlyphs{painter.font(), deviceDpi(painter), {}}));
    return *store.front();
}

std::optional<KeptGlyph> keptGlyph(FontGlyphs& font, const QString& character) {
    auto known = font.glyphs.constFind(character);
    if (known == font.glyphs.cend()) {
        if (static_cast<std::size_t>(font.glyphs.size()) >= GlyphShapes::MaxCharacters)
            font.glyphs.clear();
        std::optional<KeptGlyph> glyph;
        if (const std::optional<QGlyphRun> run = GlyphShapes::glyphOf(font.font, character))
            glyph =
                KeptGlyph{run->rawFont(), run->glyphIndexes().front(), run->positions().front()};
        known = font.glyphs.insert(character, glyph);
    }
    return *known;
}

bool sameTurnAndStretch(const QTransform& a, const QTransform& b) {
    return a.isAffine() && b.isAffine() && a.m11() == b.m11() && a.m12() == b.m12() &&
           a.m21() == b.m21() && a.m22() == b.m22();
}

// The PDF engine places glyphs in sixty-fourths of a pixel, cutting off what lies between: a
// value that is one of them but for the rounding of the arithmetic is given exactly.
std::optional<double> onGlyphGrid(double value) {
    const double units = std::round(value * 64);
    if (std::abs(units) >= 1e9 || std::abs(value * 64 - units) >= 1e-6)
        return std::nullopt;
    return units / 64;
}

// Where a glyph's origin lies in the frame of another glyph of the same turn and stretch; none
// where the frame could not place it exactly there.
std::optional<QPointF> offsetInFrame(const QTransform& frame, const QTransform& glyph) {
    bool invertible = false;
    const QTransform turn =
        QTransform(frame.m11(), frame.m12(), frame.m21(), frame.m22(), 0, 0).inverted(&invertible);
    if (!invertible)
        return std::nullopt;
    const QPointF offset = turn.map(QPointF(glyph.dx() - frame.dx(), glyph.dy() - frame.dy()));
    const std::optional<double> x = onGlyphGrid(offset.x());
    const std::optional<double> y = onGlyphGrid(offset.y());
    if (!x || !y)
        return std::nullopt;
    return QPointF(*x, *y);
}

// How far a frame that only moves lies from the painter's own, where the engine can place glyphs
// exactly there: such a frame is drawn in by moving the glyphs, without a transform of its own,
// which the engine would have to write out and undo again for every run.
std::optional<QPointF> plainShift(const QTransform& frame) {
    if (frame.type() > QTransform::TxTranslate)
        return std::nullopt;
    const std::optional<double> x = onGlyphGrid(frame.dx());
    const std::optional<double> y = onGlyphGrid(frame.dy());
    if (!x || !y)
        return std::nullopt;
    return QPointF(*x, *y);
}

// Draws the glyph at `first` and the ones after it that share its face, turn and stretch as one
// run in the first one's frame, which places every glyph where its own frame would; gives the
// index of the first glyph left.
std::size_t drawGroup(QPainter& painter, FontGlyphs& font, std::span<const RecordedGlyph> glyphs,
                      std::size_t first, const QTransform& base) {
    const RecordedGlyph& lead = glyphs[first];
    const std::optional<KeptGlyph> leadGlyph = keptGlyph(font, lead.text);
    const std::optional<QPointF> shift = leadGlyph ? plainShift(lead.toDevice) : std::nullopt;
    const QPointF origin = shift.value_or(QPointF(0, 0));
    const QTransform frame = shift ? base : lead.toDevice * base;
    if (painter.transform() != frame)
        painter.setTransform(frame);
    if (!leadGlyph) {
        painter.drawText(QPointF(0, 0), lead.text);
        return first + 1;
    }
    QList<quint32> indexes{leadGlyph->index};
    QList<QPointF> positions{origin + leadGlyph->position};
    std::size_t next = first + 1;
    for (; next < glyphs.size(); ++next) {
        const RecordedGlyph& glyph = glyphs[next];
        if (!sameTurnAndStretch(lead.toDevice, glyph.toDevice))
            break;
        const std::optional<QPointF> offset = offsetInFrame(lead.toDevice, glyph.toDevice);
        const std::optional<KeptGlyph> kept = offset ? keptGlyph(font, glyph.text) : std::nullopt;
        if (!kept || kept->face != leadGlyph->face)
            break;
        indexes.append(kept->index);
        positions.append(origin + *offset + kept->position);
    }
    QGlyphRun run;
    run.setRawFont(leadGlyph->face);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(0, 0), run);
    return next;
}

// A glyph of a face.
struct FaceGlyph {
    QRawFont face;
    quint32 index = 0;
};

// The form a variation selector after the character asks for: from the face that draws the
// character, else from the first other family of the font that holds one (after a Japanese
// face, the face of names' characters, made for the forms of registers' names), which then draws
// the character.
std::optional<FaceGlyph> selectedForm(const QFont& font, const QRawFont& face,
                                      const QString& character) {
    const QList<uint> codes = character.toUcs4();
    if (codes.size() != 2 || !IsVariationSelector(codes[1]))
        return std::nullopt;
    if (const std::optional<quint32> index = VariationGlyph(face, codes[0], codes[1]))
        return FaceGlyph{face, *index};
    for (const QString& family : font.families()) {
        QFont single = font;
        single.setFamilies({family});
        const QRawFont other = QRawFont::fromFont(single);
        if (other.familyName() == face.familyName())
            continue;
        if (const std::optional<quint32> index = VariationGlyph(other, codes[0], codes[1]))
            return FaceGlyph{other, *index};
    }
    return std::nullopt;
}

bool endsWithSelector(const QString& character) {
    const QList<uint> codes = character.toUcs4();
    return !codes.isEmpty() && IsVariationSelector(codes.back());
}

// One glyph drawn as its text; a character with a variation selector as its glyph, which holds
// the form the selector asks for.
void drawOne(QPainter& painter, const QString& character) {
    if (endsWithSelector(character))
        if (const std::optional<QGlyphRun> glyph =
                GlyphShapes::glyphOf(painter.font(), character)) {
            painter.drawGlyphRun(QPointF(0, 0), *glyph);
            return;
        }
    painter.drawText(QPointF(0, 0), character);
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
    if (const std::optional<FaceGlyph> form =
            selectedForm(deviceFont, glyph.rawFont(), character)) {
        glyph.setRawFont(form->face);
        glyph.setGlyphIndexes({form->index});
    }
    return glyph;
}

void GlyphShapes::drawGlyphs(QPainter& painter, std::span<const RecordedGlyph> glyphs) {
    const QTransform base = painter.transform();
    if (keepsGlyphsFor(painter)) {
        FontGlyphs& font = storedFont(painter);
        for (std::size_t first = 0; first < glyphs.size();)
            first = drawGroup(painter, font, glyphs, first, base);
    } else {
        for (const RecordedGlyph& glyph : glyphs) {
            painter.setTransform(glyph.toDevice * base);
            drawOne(painter, glyph.text);
        }
    }
    painter.setTransform(base);
}

std::size_t GlyphShapes::storedFonts() {
    return glyphStore().size();
}

std::size_t GlyphShapes::storedCharacters(const QPainter& painter) {
    const auto found = entryOf(painter);
    return found != glyphStore().end() ? static_cast<std::size_t>((*found)->glyphs.size()) : 0;
}
