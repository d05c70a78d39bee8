#pragma once

#include "layoutobjects/objects/text_layout.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// The room of a name, organisation or addition text: margins of 4 design pixels, the length
// Len along a line and the room Cross across the lines. Along a line positions grow to the
// right (horizontal) or downwards (vertical); across, lines follow each other downwards or from
// right to left, and in vertical writing the across position of a line is its column's right
// edge.
struct LineFrame {
    bool horizontal = true;
    bool upsideDown = false;
    QSize size;
    int mx = 0;
    int my = 0;
    int Len = 0;
    int Cross = 0;

    // Nothing can be drawn in a frame without room along or across.
    bool empty() const { return Len <= 0 || Cross <= 0; }
    int alongStart() const { return horizontal ? mx : my; }
    int acrossStart() const { return horizontal ? my : mx; }
    // The across position Delta lines further on: down, or to the left in vertical writing.
    int nextAcross(int Across, int Delta) const {
        return horizontal ? Across + Delta : Across - Delta;
    }
    // A run at a position along and across, turned with the frame when it is upside down.
    TextRun run(const QString& Text, int Along, int Across, std::int32_t FontHeight) const;
};

// The frame of Size in the metrics' resolution; the metrics' font takes the writing direction.
LineFrame MakeLineFrame(LayoutMetrics& Metrics, bool Horizontal, bool UpsideDown,
                        const QSize& Size);

// A line that may break into two halves at an ideographic space (SplitBalanced) and join again.
struct BreakableLine {
    QString first;
    QString second;

    bool empty() const { return first.isEmpty(); }
    bool broken() const { return !second.isEmpty(); }
    // False, changing nothing, where SplitBalanced does not split.
    bool split();
    // The halves again as one line with the ideographic space between them.
    void join();
};

// A real value rounded half away from zero, as the layouts' "round" means it.
int roundedInt(long double Value);

// Length X followed by the honorific: X + a third of a character + the honorific, when it is
// shown; else X.
int HonorExtra(LayoutMetrics& Metrics, int X, const QString& Honor, bool ShowHonor);

// Where the names' family part ends: the number of cells (common/text/text_cells.h) before the
// first ASCII space (0 without one) and after it (all of them without one); and where the space
// is, in UTF-16 units.
struct NameParts {
    int family = 0;
    int given = 0;
    qsizetype space = -1;
};
NameParts SplitNameParts(const QString& Name);

// The advances of a name's cells, one per UTF-16 unit as the text output takes them: each cell
// gets the advance Advance gives for the unit it starts at and the sum of the advances before
// it; its other units (the second of a surrogate pair, a variation selector, a combining mark)
// get none, so they print on the cell's character.
std::vector<int>
CellAdvances(const QString& Name,
             const std::function<int(qsizetype Unit, std::int64_t Before)>& Advance);
