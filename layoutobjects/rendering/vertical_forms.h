#pragma once

#include <QPointF>
#include <QString>

// How a character stands in a vertical run of an "@" face. The installed faces cannot switch
// to their vertical glyph forms here, so the forms are made from the horizontal glyphs.
enum class VerticalForm {
    Turned,        // half-width: lies along the run, turned 90 degrees clockwise, on its baseline
    Upright,       // full-width: stands upright, centred in its square
    TurnedCentred, // a full-width stroke or bracket whose vertical form is the glyph turned
    Moved,         // a full-width mark whose vertical form sits elsewhere in its square
};

struct VerticalPlacement {
    VerticalForm form;
    // For Moved characters: the shift of the upright glyph in ems, x to the right, y down.
    QPointF shiftEm;
};

// The placement of one character (a surrogate pair whole) in vertical writing.
VerticalPlacement verticalPlacement(const QString& character);
