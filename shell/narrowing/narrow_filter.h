#pragma once

#include "shell/narrowing/narrow_condition.h"

#include <optional>

class TableCursor;
struct ProgramState;

// Whether a record of the given group is shown under the group combo's choice: 0 all,
// 1 only records without a group, k >= 2 only group k - 1.
bool PassesGroupFilter(int viewGroup, int group);

// Decides for each record of the book whether the address list shows it: the group combo
// first, then the narrowing conditions joined all with AND or all with OR.
class TNarrowFilter {
public:
    // Suspended: the conditions are kept but not applied.
    TNarrowFilter(TNarrowConditions conditions, int viewGroup, bool suspended,
                  const ProgramState& state);

    // The cursor's current record.
    bool Matches(TableCursor& cursor);
    bool PassesAll() const;
    // Conditions evaluated since construction (AND stops at the first false, OR at the first
    // true).
    int Evaluations() const { return evaluations_; }

    // One condition for the cursor's current record.
    bool MatchesCondition(const TNarrowCondition& condition, TableCursor& cursor) const;
    // The record's value a text condition on this item is compared with (code-page bytes).
    AnsiString ComparedValue(int item, TableCursor& cursor) const;
    // Byte-exact comparison that never starts or ends inside a double-byte character; an empty
    // text matches exactly the empty value.
    static bool MatchesText(const AnsiString& value, const AnsiString& text, int match);

private:
    bool MatchesChoice(const TNarrowCondition& condition, TableCursor& cursor) const;
    static bool MatchesRange(const TNarrowCondition& condition, TableCursor& cursor);
    AnsiString OpenedMyNumber(TableCursor& cursor) const;

    TNarrowConditions conditions_;
    int viewGroup_;
    bool suspended_;
    bool protectedOpen_;
    // The key of the protected values, read from the machine-wide settings once per walk when a
    // number condition is applied, not once per record; none when it cannot be read.
    std::optional<AnsiString> fieldKey_;
    int evaluations_ = 0;
};
