#pragma once

#include "layoutobjects/paperformats/paper_catalogues.h"

#include <QStringList>

// The rules the content of Lyt.fmt follows because the choosers rely on them: record 0 a
// postcard without sheet; the postcards first, in one category; each category's records
// together; each paper's records together, complete and in the order of Direction; every
// label and card record on a sheet of the table, no envelope on one; frame counts within their
// sets. One line per broken rule; empty when the catalogue keeps them all.
QStringList CheckLayoutCatalogue(const TLayoutCatalogue& catalogue);

// How many records (directions) a paper of the kind has: 2 for postcards and label sheets,
// 3 for envelopes and business cards.
int DirectionsOfKind(std::uint8_t kind);
