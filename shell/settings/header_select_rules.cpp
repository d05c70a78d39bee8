/*
 * Reorders, resets and checks the column settings in Columns. All four moves go through moveTo,
 * which shifts the records between the two rows by one place.
 */
#include "shell/settings/header_select_rules.h"

#include "common/data/address_fields.h"

#include <algorithm>

// A row outside 0..ColumnCount-1 is answered unchanged. The target must lie in range, which the
// four callers ensure. Example: row 4 to target 1 shifts entries 1..3 to 2..4, then puts the saved
// record at 1.
int THeaderSelectRules::moveTo(int row, int target) {
    if (row < 0 || row >= ColumnCount)
        return row;
    const TColumnSetting moved = Columns[row];
    if (target < row)
        std::move_backward(Columns.begin() + target, Columns.begin() + row,
                           Columns.begin() + row + 1);
    else
        std::move(Columns.begin() + row + 1, Columns.begin() + target + 1, Columns.begin() + row);
    Columns[target] = moved;
    return target;
}

int THeaderSelectRules::MoveTop(int row) {
    return moveTo(row, 0);
}

int THeaderSelectRules::MoveUp(int row) {
    return row > 0 ? moveTo(row, row - 1) : row;
}

int THeaderSelectRules::MoveDown(int row) {
    return row < ColumnCount - 1 ? moveTo(row, row + 1) : row;
}

int THeaderSelectRules::MoveBottom(int row) {
    return moveTo(row, ColumnCount - 1);
}

void THeaderSelectRules::ResetOrder() {
    // Sorting by TableIndex restores table order; stable_sort keeps any equal keys in their
    // current order.
    std::stable_sort(Columns.begin(), Columns.end(),
                     [](const TColumnSetting& a, const TColumnSetting& b) {
                         return a.TableIndex < b.TableIndex;
                     });
}

void THeaderSelectRules::ResetVisibility() {
    // Each record takes the default mark of its own table entry, found by TableIndex, wherever it
    // now sits.
    for (TColumnSetting& column : Columns)
        column.Visible = ListColumns[column.TableIndex].Visible;
}

void THeaderSelectRules::ShowAll() {
    for (TColumnSetting& column : Columns)
        column.Visible = true;
}

bool THeaderSelectRules::AnyVisible() const {
    return std::any_of(Columns.begin(), Columns.end(),
                       [](const TColumnSetting& column) { return column.Visible; });
}
