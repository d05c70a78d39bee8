#pragma once

#include "layoutobjects/paperformats/paper_format.h"
#include "printdialogs/paperformat/paper_geometry.h"

#include <array>
#include <cstdint>

// The ten geometry fields of a label or card format as the user edits them, always as the sheet
// is seen: a turned format (Direction other than 0) is shown a quarter turn round, while its
// TSheetRec stays in the sheet's upright terms. Lengths in 0.1 mm, counts in pieces; the
// numbers are the fields' tags.
namespace LabelFields {
enum Field : int {
    PaperWidth = 0,
    PaperHeight = 1,
    LabelWidth = 2,
    LabelHeight = 3,
    Across = 4,
    Down = 5,
    LeftMargin = 6,
    TopMargin = 7,
    ColumnGap = 8,
    RowGap = 9,
    Count = 10
};
} // namespace LabelFields

using TLabelFields = std::array<std::int32_t, LabelFields::Count>;

struct TFieldLimit {
    std::int32_t Minimum = 0;
    std::int32_t Maximum = 0;
    friend bool operator==(const TFieldLimit&, const TFieldLimit&) = default;
};
using TLabelFieldLimits = std::array<TFieldLimit, LabelFields::Count>;

bool IsTurnedFormat(const TPaperFormatRec& format);

// The fields showing a format and its sheet.
TLabelFields LabelFieldsOf(const TPaperFormatRec& format, const TSheetRec& sheet);
// The piece size and the sheet (in upright terms) the fields describe; the inverse of
// LabelFieldsOf for a format of the same Direction.
void ApplyLabelFields(const TLabelFields& fields, TPaperFormatRec& format, TSheetRec& sheet);

// The limits of the fields as a format and its sheet allow them (when a format is shown).
TLabelFieldLimits LabelLimitsOf(const TPaperFormatRec& format, const TSheetRec& sheet);
// The limits of the fields worked out from the fields themselves, in tag order, each field held
// within its limits before the later limits use it (as the edits hold their values).
TLabelFieldLimits ConstrainLabelFields(TLabelFields& fields);
// A field whose limits leave a single value cannot be edited: across and down at most 1, the
// margins and gaps at most 0.
bool IsFieldLocked(int field, const TFieldLimit& limit);

// Whether a layout on the format is landscape. `judged` is the chosen catalogue record or, for
// a user format, the record it was made from.
bool IsLandscapeLabelFormat(const TPaperFormatRec& judged);
// The Landscape value a user format made from `base` stores.
std::int32_t CustomLabelLandscape(const TPaperFormatRec& base);
// No customer barcode fits: always false for cards; for labels judged along the base record's
// longer side.
bool LabelHasNoBarcode(const TPaperFormatRec& base, const TPaperFormatRec& format);
// Which frames keep their size when a label changes size: the last of each set; none on cards.
TBarcodeKeeping LabelBarcodeKeeping(const TPaperFormatRec& base);
