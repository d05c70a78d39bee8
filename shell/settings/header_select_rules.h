#pragma once

#include "common/data/list_columns.h"

// The rules of the list columns dialog: the 50 column settings in display order with their
// check marks, moved, reset and checked without widgets.
class THeaderSelectRules {
public:
    static constexpr const char* NothingShownMessage = "表示する項目は１つ以上選択してください  ";

    TColumnSettings Columns{};

    // Each moves the row's record and answers the row it now has; the others shift by one.
    int MoveTop(int row);
    int MoveUp(int row);
    int MoveDown(int row);
    int MoveBottom(int row);
    // The table order again; marks and widths travel with their records.
    void ResetOrder();
    // The default marks of the columns; the order stays.
    void ResetVisibility();
    void ShowAll();
    bool AnyVisible() const;

private:
    int moveTo(int row, int target);
};
