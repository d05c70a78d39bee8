/*
 * Maps each row the range choice yields to its record number, in the order the range gives them,
 * with nothing filtered.
 */
#include "exchange/listprint/list_print_rows.h"

std::vector<std::int32_t> ListPrintRangeRecNos(const TListPrintRows& rows,
                                               const TRecordRangeRules& range) {
    std::vector<std::int32_t> recNos;
    for (const int row : range.Rows(rows))
        recNos.push_back(rows.GetRowRecNo(row));
    return recNos;
}
