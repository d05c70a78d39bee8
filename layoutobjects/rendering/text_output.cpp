#include "layoutobjects/rendering/text_output.h"

#include "base/colorref.h"
#include "common/text/ansi_fit.h"
#include "common/text/text_cells.h"
#include "common/text/text_helpers.h"
#include "layoutobjects/rendering/font_measures.h"
#include "layoutobjects/rendering/vertical_forms.h"

#include <cmath>

namespace {

using namespace TextAlignment;

// A mark that is read with the character before it: one that prints on it (a combining mark or
// variation selector), a spacing combining mark, and the half-width voiced and semi-voiced
// marks, which stand apart but sound with their kana.
bool readWithCharacterBefore(const QString& text, qsizetype index) {
    const char32_t code = CharacterCodeAt(text, index);
    return code == U'\uFF9E' || code == U'\uFF9F' ||
           QChar::category(code) == QChar::Mark_SpacingCombining || MarksCharacterBefore(code);
}

// cos and sin of an angle in tenths of a degree; the four right angles exactly.
QPointF unitVector(int tenths) {
    switch (((tenths % 3600) + 3600) % 3600) {
    case 0:
        return {1, 0};
    case 900:
        return {0, 1};
    case 1800:
        return {-1, 0};
    case 2700:
        return {0, -1};
    default:
        const double radians = tenths * M_PI / 1800.0;
        return {std::cos(radians), std::sin(radians)};
    }
}

int roundToEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// The canvas font as the run sees it: measures of the natural face, the stretch of a set width,
// the direction of the run and whether it writes vertically. One run font serves a whole call.
struct RunFont {
    explicit RunFont(RecordingCanvas& canvas)
        : measures(canvas.Font()), widthFactor(canvas.widthFactor()),
          vertical(canvas.Font().Name().startsWith(u'@')) {
        const int escapement = canvas.Font().LogicalFont().Escapement;
        const QPointF cosSin = unitVector(escapement);
        // Offsets along the run step by the device's aspect, as the text calls place them.
        stepX = cosSin.x();
        stepY = -cosSin.y() * canvas.dpiY() / canvas.dpiX();
        across = QPointF(cosSin.y(), cosSin.x());
        runDegrees = -escapement / 10.0;
        ascent = static_cast<int>(RoundHalfAway(measures.ascent()));
        descent = static_cast<int>(RoundHalfAway(measures.descent()));
    }

    double naturalWidthOf(QStringView character) const { return measures.advance(character); }
    int advanceOf(QStringView character) const {
        return static_cast<int>(RoundHalfAway(naturalWidthOf(character) * widthFactor));
    }
    QPoint along(double offset) const {
        return {roundToEven(offset * stepX), roundToEven(offset * stepY)};
    }
    QPoint acrossBy(double distance) const {
        return {roundToEven(distance * across.x()), roundToEven(distance * across.y())};
    }
    double em() const { return measures.pixelSize() > 0 ? measures.pixelSize() : ascent + descent; }

    FontMeasures measures;
    double widthFactor;
    bool vertical;
    double stepX = 1;
    double stepY = 0;
    QPointF across; // from the top of the cell towards its bottom
    double runDegrees = 0;
    int ascent = 0;
    int descent = 0;
};

// The frame of one glyph: turned with the run and resting on its baseline.
QTransform turnedGlyph(const RunFont& run, const QPoint& cell) {
    QTransform transform;
    transform.translate(cell.x(), cell.y());
    transform.rotate(run.runDegrees);
    transform.translate(0, run.ascent);
    transform.scale(run.widthFactor, 1);
    return transform;
}

// A glyph centred in its own square, either turned with the run or, in vertical writing,
// standing upright and moved by a part of its em. The square starts where the character does and
// is as long as the character's own advance: the caller's advance only says where the next one
// starts, so a name spread along its frame keeps its last character inside the frame.
QTransform centredGlyph(const RunFont& run, const QPoint& cell, const QString& character,
                        const VerticalPlacement& placement) {
    const double width = run.naturalWidthOf(character);
    QTransform transform;
    transform.translate(cell.x(), cell.y());
    transform.rotate(run.runDegrees);
    transform.translate(run.advanceOf(character) / 2.0, (run.ascent + run.descent) / 2.0);
    if (placement.form == VerticalForm::TurnedCentred) {
        transform.translate(-width * run.widthFactor / 2, (run.ascent - run.descent) / 2.0);
        transform.scale(run.widthFactor, 1);
        return transform;
    }
    // Upright: the glyph's height lies along the run, and so does the stretch of a set width.
    transform.rotate(-90);
    transform.translate(placement.shiftEm.x() * run.em(), placement.shiftEm.y() * run.em());
    transform.translate(-width / 2, (run.ascent - run.descent) * run.widthFactor / 2);
    transform.scale(1, run.widthFactor);
    return transform;
}

QTransform glyphFrame(const RunFont& run, const QPoint& cell, const QString& character) {
    if (!run.vertical)
        return turnedGlyph(run, cell);
    const VerticalPlacement placement = verticalPlacement(character);
    if (placement.form == VerticalForm::Turned)
        return turnedGlyph(run, cell);
    return centredGlyph(run, cell, character, placement);
}

// Where the run's cell starts (top of the first character) for a reference point.
QPoint runOrigin(const RunFont& run, unsigned align, int x, int y, int extent) {
    int alongShift = 0;
    switch (align & HorizontalMask) {
    case TA_RIGHT:
        alongShift = extent;
        break;
    case TA_CENTER:
        alongShift = extent / 2;
        break;
    }
    int acrossShift = 0;
    switch (align & VerticalMask) {
    case TA_BASELINE:
        acrossShift = run.ascent;
        break;
    case TA_BOTTOM:
        acrossShift = run.ascent + run.descent;
        break;
    }
    return QPoint(x, y) - run.along(alongShift) - run.acrossBy(acrossShift);
}

QPolygonF cellOutline(const RunFont& run, const QPoint& origin, int extent) {
    const QPointF end = origin + run.along(extent);
    const QPointF down = run.acrossBy(run.ascent + run.descent);
    return QPolygonF({QPointF(origin), end, end + down, origin + down});
}

// Each cell is one glyph item, its marks drawn with its character in one text (so the font
// picks the form a variation selector asks for) and placed and measured by that character.
void recordRun(RecordingCanvas& canvas, const RunFont& run, const QPoint& origin,
               const QString& text, std::span<const int> advances) {
    GlyphRunItem item{canvas.naturalFont(), colorFromColorRef(canvas.Font().Color()), {}};
    long long offset = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = CellUnits(text, i);
        const QString character = text.mid(i, CharacterUnits(text, i));
        long long advance = 0;
        for (qsizetype unit = 0; unit < units; ++unit)
            advance += advances[static_cast<std::size_t>(i + unit)];
        const QPoint cell = origin + run.along(static_cast<double>(offset));
        item.glyphs.push_back({text.mid(i, units), glyphFrame(run, cell, character)});
        offset += advance;
        i += units;
    }
    canvas.AddGlyphRun(std::move(item));
}

// A cell advances by its character; the marks printed on it by nothing.
std::vector<int> advancesOf(const RunFont& run, const QString& text) {
    std::vector<int> advances(static_cast<std::size_t>(text.size()), 0);
    for (qsizetype i = 0; i < text.size(); i += CellUnits(text, i))
        advances[static_cast<std::size_t>(i)] =
            run.advanceOf(QStringView(text).mid(i, CharacterUnits(text, i)));
    return advances;
}

long long sumOf(std::span<const int> advances) {
    long long sum = 0;
    for (const int advance : advances)
        sum += advance;
    return sum;
}

bool extTextOut(RecordingCanvas& canvas, const RunFont& run, int x, int y, unsigned options,
                const QRect* rect, const QString& text, std::span<const int> advances) {
    if (advances.size() != static_cast<std::size_t>(text.size()))
        return false;
    const long long extent = sumOf(advances);
    const QPoint origin = runOrigin(run, canvas.TextAlign(), x, y, static_cast<int>(extent));

    if (rect && (options & TextOutOptions::ETO_OPAQUE)) {
        QPainterPath background;
        background.addRect(*rect);
        canvas.FillPath(background, canvas.BackgroundColor());
    }
    const bool clipped = rect && (options & TextOutOptions::ETO_CLIPPED);
    if (clipped)
        canvas.NarrowClip(*rect);
    // A brush that is not clear fills the cells behind the text, as an opaque background does.
    if (canvas.Brush().style() != Qt::NoBrush && !text.isEmpty()) {
        QPainterPath cells;
        cells.addPolygon(cellOutline(run, origin, static_cast<int>(extent)));
        canvas.FillPath(cells, canvas.Brush().color());
    }
    recordRun(canvas, run, origin, text, advances);
    if (clipped)
        canvas.RestoreClip();
    return true;
}

} // namespace

CanvasTextMetrics GetTextMetrics(RecordingCanvas& canvas) {
    const RunFont run(canvas);
    return {run.ascent, run.descent, run.ascent + run.descent};
}

std::vector<int> TextAdvances(RecordingCanvas& canvas, const QString& text) {
    return advancesOf(RunFont(canvas), text);
}

QSize TextExtent(RecordingCanvas& canvas, const QString& text) {
    const RunFont run(canvas);
    return {static_cast<int>(sumOf(advancesOf(run, text))), run.ascent + run.descent};
}

int WideTextWidth(RecordingCanvas& canvas, const QString& text) {
    return static_cast<int>(sumOf(advancesOf(RunFont(canvas), text)));
}

int UnbrokenUnitsAt(const QString& text, qsizetype index) {
    qsizetype end = index + CharacterUnits(text, index);
    while (end < text.size()) {
        const qsizetype units = CharacterUnits(text, end);
        if (!readWithCharacterBefore(text, end))
            break;
        end += units;
    }
    return static_cast<int>(end - index);
}

int TextFit(RecordingCanvas& canvas, const QString& text, int maxExtent) {
    const std::vector<int> advances = TextAdvances(canvas, text);
    long long extent = 0;
    qsizetype fitted = 0;
    for (qsizetype i = 0; i < text.size();) {
        const int units = UnbrokenUnitsAt(text, i);
        for (int unit = 0; unit < units; ++unit)
            extent += advances[static_cast<std::size_t>(i + unit)];
        if (extent > maxExtent)
            break;
        i += units;
        fitted = i;
    }
    return static_cast<int>(fitted);
}

void SplitTextToWidth(RecordingCanvas& canvas, QString& Text, int MaxExtent, QString& Rest) {
    const int fitted = TextFit(canvas, Text, MaxExtent);
    Rest = Text.mid(fitted);
    Text.truncate(fitted);
}

bool TextOutWide(RecordingCanvas& canvas, int x, int y, const QString& text) {
    const RunFont run(canvas);
    return extTextOut(canvas, run, x, y, 0, nullptr, text, advancesOf(run, text));
}

bool ExtTextOutWide(RecordingCanvas& canvas, int x, int y, unsigned options, const QRect* rect,
                    const QString& text, std::span<const int> advances) {
    return extTextOut(canvas, RunFont(canvas), x, y, options, rect, text, advances);
}
