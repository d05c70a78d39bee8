#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class TAddressPrintSource;

// Which address records the address print dialog prints and on how many sheets, without
// widgets: the record choice (Range), the print-mark filter (Limit), the row range typed or
// stepped by the user, and the sheet count.
class TLayoutPrintRules {
public:
    enum RangeChoice : std::int32_t { ViewData = 0, Selected = 1, RowRange = 2, AllRows = 3 };
    enum LimitChoice : std::int32_t { AllRecords = 0, MarkedOnly = 1, LeaveOutExcluded = 2 };

    static inline const QString NoDataMessage = QStringLiteral("印刷するデータがありません  ");

    // The stored choices as the dialog opens: an unknown Range is the record shown; a Limit
    // applies only to a Range other than the record shown.
    static std::int32_t StoredRange(std::int32_t range);
    static std::int32_t StoredLimit(std::int32_t range, std::int32_t limit);

    explicit TLayoutPrintRules(int rowCount = 0) : RowCount(rowCount) {}

    // A stored start of 0 or less is 1 and one beyond the list the row count; the end keeps
    // to the start and the list the same way.
    void LoadRange(std::int32_t start, std::int32_t end);
    // A spin arrow pressed beside the start or the end edit (up or down).
    void StepArrow(bool onEnd, bool up);
    // A value for the start or the end: limited to 1 .. row count; the other end follows when
    // they would cross.
    void SetRangeValue(bool isEnd, std::int64_t value);
    // Leaving the start or end edit: false (nothing changes) unless the text is a non-negative
    // whole number.
    bool TakeRangeText(bool isEnd, const QString& text);

    // The record numbers to print, in list order.
    std::vector<std::int32_t> BuildRecNoList(TAddressPrintSource* source) const;

    struct SheetInput {
        bool LabelMode = false;
        bool AskRange = true;
        int CellsPerSheet = 1;
        int LabelStart = 1;
        int LabelCount = 1;
        int Records = 0;
        int Copies = 1;
    };
    static int SheetCount(const SheetInput& input);

    int RowCount;
    std::int32_t Range = -1;
    std::int32_t Limit = AllRecords;
    std::int32_t StartRange = 1;
    std::int32_t EndRange = 1;
};
