#pragma once

#include "layoutobjects/paperformats/paper_format.h"

#include <QImage>

#include <QString>

// The paper picture of a piece at 96 dpi. "postcard", "newyear" and "envelope" draw the paper's
// colour, the seven postal-code boxes at their real pitches near the top right and the stamp's
// place at the top left (a new-year card also its lottery strip); anything else is plain paper.
QImage DrawPaperPicture(const TPaperFormatRec& format, const QString& style);
