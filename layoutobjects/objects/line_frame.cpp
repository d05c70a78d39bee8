/*
 * Helpers that lay text along one line of a text object. A LineFrame holds the inner size without
 * margins, with Len along the writing direction and Cross across it, and turns along/across
 * positions into placed runs. The free functions measure names: the extra width of an honorific,
 * family and given cell counts, and per-cell advances. BreakableLine splits a line into two parts
 * or joins them back.
 */
#include "layoutobjects/objects/line_frame.h"

#include "common/text/text_cells.h"
#include "common/text/text_helpers.h"
#include "layoutobjects/objects/name_layout.h"

TextRun LineFrame::run(const QString& Text, int Along, int Across, std::int32_t FontHeight) const {
    // Horizontal text takes Along as x; vertical text swaps the two so Along runs down the page.
    if (horizontal)
        return PlacedRun(Text, false, Along, Across, FontHeight, upsideDown, size);
    return PlacedRun(Text, true, Across, Along, FontHeight, upsideDown, size);
}

LineFrame MakeLineFrame(LayoutMetrics& Metrics, bool Horizontal, bool UpsideDown,
                        const QSize& Size) {
    LineFrame frame;
    frame.horizontal = Horizontal;
    frame.upsideDown = UpsideDown;
    frame.size = Size;
    frame.mx = TextMargins(Metrics).width();
    frame.my = TextMargins(Metrics).height();
    const int width = Size.width() - 2 * frame.mx;
    const int height = Size.height() - 2 * frame.my;
    frame.Len = Horizontal ? width : height;
    frame.Cross = Horizontal ? height : width;
    // Leaves Metrics set to the frame's direction, so text measured afterwards uses it.
    Metrics.SetVertical(!Horizontal);
    return frame;
}

int roundedInt(long double Value) {
    return static_cast<int>(RoundHalfAway(Value));
}

int HonorExtra(LayoutMetrics& Metrics, int X, const QString& Honor, bool ShowHonor) {
    if (!ShowHonor || Honor.isEmpty())
        return X;
    // The honorific follows a gap of a third of a full-width unit, rounded half away from zero.
    return X + roundedInt(FullWidthUnit(Metrics) / 3.0L) + Metrics.TextWidth(Honor);
}

NameParts SplitNameParts(const QString& Name) {
    NameParts parts;
    parts.space = Name.indexOf(u' ');
    if (parts.space < 0) {
        // With no space, the whole name counts as given and family keeps its default.
        parts.given = static_cast<int>(CellCount(Name));
        return parts;
    }
    parts.family = static_cast<int>(CellCount(Name.left(parts.space)));
    parts.given = static_cast<int>(CellCount(Name.mid(parts.space + 1)));
    return parts;
}

std::vector<int>
CellAdvances(const QString& Name,
             const std::function<int(qsizetype Unit, std::int64_t Before)>& Advance) {
    std::vector<int> advances(static_cast<std::size_t>(Name.size()), 0);
    // Summed in 64 bits: a long name from a record with wide spacing may pass 32 bits.
    std::int64_t sum = 0;
    // Only the first unit of each cell gets an advance; the other units of a multi-unit cell stay
    // 0.
    for (qsizetype unit = 0; unit < Name.size(); unit += CellUnits(Name, unit)) {
        const int advance = Advance(unit, sum);
        advances[static_cast<std::size_t>(unit)] = advance;
        sum += advance;
    }
    return advances;
}

bool BreakableLine::split() {
    return SplitBalanced(first, first, second);
}

void BreakableLine::join() {
    // The two parts are rejoined with an ideographic space (U+3000) between them.
    first += QChar(0x3000) + second;
    second.clear();
}
