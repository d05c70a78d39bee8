#pragma once

#include "shell/narrowing/duplicate_rows.h"

#include <QStringList>

// What "表示" of the duplicate dialog does with the two combos' choice.
enum class TDuplicateViewOutcome { SameItem, Unchanged, Changed };

// The rules of the duplicate dialog: the items it was given and how a choice compares.
class TDuplicateSearchRules {
public:
    static constexpr const char* SameItemMessage = "同じ項目を指定できません  ";
    static const QStringList& ItemCaptions();

    TDuplicateItems Given{0, 0};
    bool Ended = false;

    // Combo indexes: item 1 = index 1 + 1, item 2 = index 2.
    static TDuplicateItems ItemsOf(int index1, int index2) { return {index1 + 1, index2}; }
    TDuplicateViewOutcome View(const TDuplicateItems& chosen) const;
    // (0, 0) once the view was ended.
    TDuplicateItems Result(const TDuplicateItems& chosen) const;
};
