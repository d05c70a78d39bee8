#include "exchange/listprint/list_print_rows.h"

#include <algorithm>

std::vector<std::int32_t> ListPrintRangeRecNos(const TListPrintRows& rows,
                                               const TListPrintRangeSettings& range) {
    const int count = rows.GetRowCount();
    int first = 0;
    int last = count - 1;
    if (range.DataSelect == 0) {
        first = rows.GetFirstSelectedRow();
        last = rows.GetLastSelectedRow();
        if (first < 0 || last < 0)
            return {};
    } else if (range.DataSelect == 1) {
        first = std::max(range.BeginPos, 1) - 1;
        last = std::min(range.EndPos, count) - 1;
    }
    std::vector<std::int32_t> recNos;
    for (int row = std::max(first, 0); row <= last && row < count; ++row)
        if (range.DataSelect != 0 || rows.IsRowSelected(row))
            recNos.push_back(rows.GetRowRecNo(row));
    return recNos;
}
