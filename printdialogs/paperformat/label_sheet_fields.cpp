/*
 * Converts between a label or card format with its sheet record and the ten fields the user edits,
 * showing a turned format a quarter turn round, and works out each field's limits. limitsInOrder
 * walks the fields in tag order because each limit depends on earlier fields, and
 * ConstrainLabelFields also clamps each field as it goes. The other functions judge landscape,
 * barcode fit and which frames keep their size from the base record.
 */
#include "printdialogs/paperformat/label_sheet_fields.h"

#include "layoutobjects/objects/barcode_sizes.h"

#include <algorithm>

namespace {

using namespace LabelFields;

constexpr TFieldLimit PaperLimit{500, 5940};
constexpr std::int32_t SmallestLabel = 50;

// Gives 0 for a zero or negative divisor, so an unset label size allows at most 0 pieces, which
// limit then raises to 1.
std::int32_t quotient(std::int32_t dividend, std::int32_t divisor) {
    return divisor > 0 ? dividend / divisor : 0;
}

// The widest gap that `count` pieces of `piece` leave after `margin` on `length`; 0 for one.
std::int32_t gapLimit(std::int32_t length, std::int32_t count, std::int32_t piece,
                      std::int32_t margin) {
    // For a length of 2100 with 2 pieces of 900 and a margin of 100, the gap may be (2100 - 1800 -
    // 100) / 1 = 200.
    return count > 1 ? (length - count * piece - margin) / (count - 1) : 0;
}

// The maximum never falls below the minimum, so a field that no longer fits keeps a one-value
// range instead of an inverted one.
TFieldLimit limit(std::int32_t minimum, std::int32_t maximum) {
    return {minimum, std::max(minimum, maximum)};
}

// The limits in tag order from the display values. With `hold`, each field is limited as soon
// as its limits are known.
TLabelFieldLimits limitsInOrder(TLabelFields& f, bool hold) {
    TLabelFieldLimits limits{};
    // With `hold`, each field is clamped before a later call reads it, so a label width over the
    // paper width is cut down before Across is worked out from it.
    const auto set = [&](Field field, std::int32_t minimum, std::int32_t maximum) {
        limits[field] = limit(minimum, maximum);
        if (hold)
            f[field] = std::clamp(f[field], limits[field].Minimum, limits[field].Maximum);
    };
    set(PaperWidth, PaperLimit.Minimum, PaperLimit.Maximum);
    set(PaperHeight, PaperLimit.Minimum, PaperLimit.Maximum);
    set(LabelWidth, SmallestLabel, f[PaperWidth]);
    set(LabelHeight, SmallestLabel, f[PaperHeight]);
    set(Across, 1, quotient(f[PaperWidth], f[LabelWidth]));
    set(Down, 1, quotient(f[PaperHeight], f[LabelHeight]));
    set(LeftMargin, 0, f[PaperWidth] - f[LabelWidth] * f[Across]);
    set(TopMargin, 0, f[PaperHeight] - f[LabelHeight] * f[Down]);
    set(ColumnGap, 0, gapLimit(f[PaperWidth], f[Across], f[LabelWidth], f[LeftMargin]));
    set(RowGap, 0, gapLimit(f[PaperHeight], f[Down], f[LabelHeight], f[TopMargin]));
    return limits;
}

} // namespace

bool IsTurnedFormat(const TPaperFormatRec& format) {
    return format.Direction != 0;
}

TLabelFields LabelFieldsOf(const TPaperFormatRec& format, const TSheetRec& sheet) {
    TLabelFields f{};
    f[LabelWidth] = format.Width;
    f[LabelHeight] = format.Height;
    if (!IsTurnedFormat(format)) {
        f[PaperWidth] = sheet.SheetWidth;
        f[PaperHeight] = sheet.SheetHeight;
        f[Across] = sheet.Columns;
        f[Down] = sheet.Rows;
        f[LeftMargin] = sheet.OffsetX;
        f[TopMargin] = sheet.OffsetY;
        f[ColumnGap] = sheet.SpacingX;
        f[RowGap] = sheet.SpacingY;
        return f;
    }
    f[PaperWidth] = sheet.SheetHeight;
    f[PaperHeight] = sheet.SheetWidth;
    f[Across] = sheet.Rows;
    f[Down] = sheet.Columns;
    f[LeftMargin] = sheet.OffsetY;
    // In the turned view the top margin is what the upright sheet leaves after its last column:
    // sheet width 2100, 3 columns of 500 with gaps of 50 and offset 200 give 2100 - 1500 - 100 -
    // 200 = 300.
    f[TopMargin] = sheet.SheetWidth - format.Height * sheet.Columns -
                   (sheet.Columns - 1) * sheet.SpacingX - sheet.OffsetX;
    f[ColumnGap] = sheet.SpacingY;
    f[RowGap] = sheet.SpacingX;
    return f;
}

void ApplyLabelFields(const TLabelFields& f, TPaperFormatRec& format, TSheetRec& sheet) {
    format.Width = f[LabelWidth];
    format.Height = f[LabelHeight];
    if (!IsTurnedFormat(format)) {
        sheet = {f[PaperWidth], f[PaperHeight], f[Across],    f[Down],
                 f[LeftMargin], f[TopMargin],   f[ColumnGap], f[RowGap]};
        return;
    }
    sheet.SheetWidth = f[PaperHeight];
    sheet.SheetHeight = f[PaperWidth];
    sheet.Columns = f[Down];
    sheet.Rows = f[Across];
    // The reverse of the turned top margin: with the fields above, 2100 - 1500 - 50 * 2 - 300
    // gives back the offset 200.
    sheet.OffsetX =
        f[PaperHeight] - f[Down] * f[LabelHeight] - f[RowGap] * (f[Down] - 1) - f[TopMargin];
    sheet.OffsetY = f[LeftMargin];
    sheet.SpacingX = f[RowGap];
    sheet.SpacingY = f[ColumnGap];
}

TLabelFieldLimits LabelLimitsOf(const TPaperFormatRec& format, const TSheetRec& sheet) {
    TLabelFields f = LabelFieldsOf(format, sheet);
    TLabelFieldLimits limits = limitsInOrder(f, false);
    // On a turned sheet the row gap leaves room for the margin at the sheet's upright left,
    // which the turned view shows at the bottom.
    if (IsTurnedFormat(format))
        limits[RowGap] = limit(0, gapLimit(f[PaperHeight], f[Down], f[LabelHeight], sheet.OffsetX));
    return limits;
}

TLabelFieldLimits ConstrainLabelFields(TLabelFields& fields) {
    return limitsInOrder(fields, true);
}

bool IsFieldLocked(int field, const TFieldLimit& limit) {
    switch (field) {
    case Across:
    case Down:
        return limit.Maximum <= 1;
    case LeftMargin:
    case TopMargin:
    case ColumnGap:
    case RowGap:
        return limit.Maximum <= 0;
    default:
        return false;
    }
}

bool IsLandscapeLabelFormat(const TPaperFormatRec& judged) {
    return judged.Height < judged.Width ||
           (judged.Kind != PaperKinds::LabelSheet && judged.Direction == 1);
}

// A square base counts as landscape here, while IsLandscapeLabelFormat needs the height strictly
// below the width.
std::int32_t CustomLabelLandscape(const TPaperFormatRec& base) {
    if (base.Width >= base.Height)
        return 1;
    return base.Kind == PaperKinds::BusinessCard && base.Direction == 1 ? 1 : 0;
}

bool LabelHasNoBarcode(const TPaperFormatRec& base, const TPaperFormatRec& format) {
    if (base.Kind != PaperKinds::LabelSheet)
        return false;
    std::uint8_t size = 0;
    // Measures the format's side that lies along the base's longer side; a square base measures
    // the width.
    return !ChooseBarcodeSize(base.Width < base.Height ? format.Height : format.Width, size);
}

TBarcodeKeeping LabelBarcodeKeeping(const TPaperFormatRec& base) {
    if (base.Kind != PaperKinds::LabelSheet)
        return {};
    // Keeps the last index of each frame set, and the flag is true only for Direction 0.
    return {base.FrameCount - 1, base.IndividualFrameCount - 1, base.Direction == 0};
}
