#pragma once

#include "layoutobjects/paperformats/paper_catalogues.h"

#include <QStringList>

// The bounds of a format's geometry, far beyond any paper a printer takes, so that no sum or
// product of them can overflow: lengths on paper up to MaxPaperLength (0.1 mm), offsets and
// gaps within ±MaxPaperLength, up to MaxPiecesAlong pieces across and down, frame edges within
// ±MaxDesignCoordinate pixels.
inline constexpr std::int32_t MaxPaperLength = 10000;
inline constexpr std::int32_t MaxPiecesAlong = 1000;

// The rules the content of Lyt.fmt follows because the choosers rely on them: record 0 a
// postcard without sheet; the postcards first, in one category; each category's records
// together; each paper's records together, complete and in the order of Direction; every
// label and card record on a sheet of the table, no envelope on one; frame counts within their
// sets; the geometry of every record and sheet within its bounds. One line per broken rule;
// empty when the catalogue keeps them all.
QStringList CheckLayoutCatalogue(const TLayoutCatalogue& catalogue);
// The rules of the user's own formats: known kinds, frame counts and geometry within bounds.
QStringList CheckCustomFormats(const TCustomFormatFile& file);

// How many records (directions) a paper of the kind has: 2 for postcards and label sheets,
// 3 for envelopes and business cards.
int DirectionsOfKind(std::uint8_t kind);
