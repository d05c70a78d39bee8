/*
 * Keeps the row range of the address print dialog within 1 .. RowCount, turns the chosen Range and
 * Limit into the list of record numbers to print, and works out the sheet count. LoadRange sets
 * the range from stored values. StepArrow, SetRangeValue and TakeRangeText then change it as the
 * user steps or types. BuildRecNoList reads Range, Limit, StartRange and EndRange from the same
 * object, so all four must be set before it runs.
 */
#include "printdialogs/printing/layout_print_rules.h"

#include "printdialogs/printing/address_print_source.h"

#include <algorithm>

std::int32_t TLayoutPrintRules::StoredRange(std::int32_t range) {
    // Values 1 to 3 are kept; 0 and any value outside that span, such as the default -1, become
    // ViewData.
    return range >= Selected && range <= AllRows ? range : ViewData;
}

std::int32_t TLayoutPrintRules::StoredLimit(std::int32_t range, std::int32_t limit) {
    // The record shown is a single record, so no print-mark filter is kept with it.
    if (StoredRange(range) == ViewData)
        return AllRecords;
    // A limit value that is not one of the two filters is stored as AllRecords.
    return limit == MarkedOnly || limit == LeaveOutExcluded ? limit : AllRecords;
}

void TLayoutPrintRules::LoadRange(std::int32_t start, std::int32_t end) {
    // Example with RowCount 10: a start of 0 becomes 1 and a start of 12 becomes 10. Then an end
    // of 4 below a start of 10 becomes 10, and an end of 15 becomes 10.
    StartRange = start < 1 ? 1 : std::min(start, RowCount);
    EndRange = end < StartRange ? StartRange : std::min(end, RowCount);
}

// Up on the end stops at RowCount. Up on the start pushes the end along when they meet, so start 5
// and end 5 become 6 and 6. Down on the end pulls the start along the same way. Down on the start
// stops at 1.
void TLayoutPrintRules::StepArrow(bool onEnd, bool up) {
    if (up && onEnd) {
        if (EndRange != RowCount)
            ++EndRange;
    } else if (up) {
        if (StartRange == RowCount)
            return;
        if (StartRange == EndRange)
            ++EndRange;
        ++StartRange;
    } else if (onEnd) {
        if (EndRange == 1)
            return;
        if (StartRange == EndRange)
            --StartRange;
        --EndRange;
    } else if (StartRange != 1) {
        --StartRange;
    }
}

void TLayoutPrintRules::SetRangeValue(bool isEnd, std::int64_t value) {
    // Values below 1 become 1 and values above RowCount become RowCount. The clamp is done in 64
    // bits, so a huge typed number is cut before the narrowing cast.
    const auto limited =
        static_cast<std::int32_t>(value > RowCount ? RowCount : std::max<std::int64_t>(value, 1));
    if (isEnd) {
        EndRange = limited;
        // Example: with start 7 and a new end of 3, the start follows down to 3.
        StartRange = std::min(StartRange, EndRange);
    } else {
        StartRange = limited;
        EndRange = std::max(StartRange, EndRange);
    }
}

bool TLayoutPrintRules::TakeRangeText(bool isEnd, const QString& text) {
    bool ok = false;
    // toLongLong fails on empty, non-numeric or out-of-range text, and trimmed lets surrounding
    // spaces pass. A typed 0 passes here, and SetRangeValue then makes it 1.
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok || value < 0)
        return false;
    SetRangeValue(isEnd, value);
    return true;
}

std::vector<std::int32_t> TLayoutPrintRules::BuildRecNoList(TAddressPrintSource* source) const {
    std::vector<std::int32_t> recNos;
    if (source == nullptr)
        return recNos;
    if (Range == ViewData) {
        // ViewData yields exactly one record, the one of the first selected row, and the
        // print-mark filter is not applied.
        recNos.push_back(source->GetRowRecNo(source->GetFirstSelectedRow()));
        return recNos;
    }
    const int rows = source->GetRowCount();
    for (int row = 0; row < rows; ++row) {
        // Rows count from 0 while StartRange and EndRange count from 1, hence row + 1.
        const bool candidate =
            (Range == Selected && source->IsRowSelected(row)) ||
            (Range == RowRange && StartRange <= row + 1 && row + 1 <= EndRange) || Range == AllRows;
        if (!candidate)
            continue;
        const std::int32_t recNo = source->GetRowRecNo(row);
        if (Limit == MarkedOnly || Limit == LeaveOutExcluded) {
            // An absent target compares unequal to both 1 and 2. So MarkedOnly drops such a record
            // and LeaveOutExcluded keeps it.
            const std::optional<std::int32_t> target = source->GetPrintTarget(recNo);
            if (Limit == MarkedOnly && target != 1)
                continue;
            if (Limit == LeaveOutExcluded && target == 2)
                continue;
        }
        recNos.push_back(recNo);
    }
    return recNos;
}

int TLayoutPrintRules::SheetCount(const SheetInput& input) {
    // Outside label mode, each record takes one sheet per copy. Without AskRange the count is the
    // copies alone.
    if (!input.LabelMode)
        return input.AskRange ? input.Records * input.Copies : input.Copies;
    // Cells used are the labels per record times the records (or the label count alone without
    // AskRange), plus the cells skipped before the start cell. Example: 3 labels for 5 records
    // from cell 4 on 12-cell sheets use 15 + 3 = 18 cells, which rounds up to 2 sheets per copy.
    const long long used =
        (input.AskRange ? static_cast<long long>(input.LabelCount) * input.Records
                        : input.LabelCount) +
        input.LabelStart - 1;
    // A cell count below 1 counts as 1, so the division never divides by zero.
    const long long cells = std::max(input.CellsPerSheet, 1);
    return static_cast<int>((used + cells - 1) / cells * input.Copies);
}
