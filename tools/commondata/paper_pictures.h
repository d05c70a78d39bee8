#pragma once

#include "layoutobjects/paperformats/paper_format.h"

#include <QImage>

#include <QString>

// The paper picture of a piece at 96 dpi. "postcard", "newyear" and "envelope" draw the paper's
// colour, the seven postal-code boxes near the top right (5.7 x 8.0 mm at the postal code
// object's pitches, their right edge 8 mm from the paper's right, their top 12 mm below the
// paper's top on postcards and 10 mm on envelopes) and the stamp's place at the top left (a
// new-year card also its lottery strip); anything else is plain paper.
QImage DrawPaperPicture(const TPaperFormatRec& format, const QString& style);
