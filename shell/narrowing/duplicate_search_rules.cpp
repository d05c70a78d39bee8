/*
 * Decides what the duplicate dialog's View button does with a choice, and what the dialog finally
 * reports.
 */
#include "shell/narrowing/duplicate_search_rules.h"

const QStringList& TDuplicateSearchRules::ItemCaptions() {
    static const QStringList captions = {"電話番号", "住所", "会社名", "名前"};
    return captions;
}

TDuplicateViewOutcome TDuplicateSearchRules::View(const TDuplicateItems& chosen) const {
    // ItemsOf makes item 1 at least 1, so only a repeated second item lands here.
    if (chosen[0] == chosen[1])
        return TDuplicateViewOutcome::SameItem;
    return chosen == Given ? TDuplicateViewOutcome::Unchanged : TDuplicateViewOutcome::Changed;
}

TDuplicateItems TDuplicateSearchRules::Result(const TDuplicateItems& chosen) const {
    return Ended ? TDuplicateItems{0, 0} : chosen;
}
