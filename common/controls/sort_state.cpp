/*
 * Moves a list's remembered sort column and direction in response to clicks and property writes.
 * Each move returns the old and new column for the owner, or nothing when the state is unchanged.
 */
#include "common/controls/sort_state.h"

namespace {

TSortDir followingDir(TSortDir dir) {
    switch (dir) {
    case TSortDir::sdAsc:
        return TSortDir::sdDesc;
    case TSortDir::sdDesc:
        return TSortDir::sdNone;
    case TSortDir::sdNone:
        break;
    }
    return TSortDir::sdAsc;
}

} // namespace

TSortDir SortState::firstAllowedDir() const {
    if (sortDirs_.contains(TSortDir::sdAsc))
        return TSortDir::sdAsc;
    if (sortDirs_.contains(TSortDir::sdDesc))
        return TSortDir::sdDesc;
    return TSortDir::sdNone;
}

// The set is never empty, so the walk ends at the latest back at the current direction.
TSortDir SortState::nextAllowedDir() const {
    TSortDir dir = followingDir(sortDir_);
    while (!sortDirs_.contains(dir) && dir != sortDir_)
        dir = followingDir(dir);
    return dir;
}

SortChange SortState::moveTo(std::int32_t index) {
    const SortChange change{sortIndex_, index};
    sortIndex_ = index;
    // A new column starts ascending if that is allowed, else descending, and at none when none is
    // the only allowed direction.
    sortDir_ = firstAllowedDir();
    return change;
}

std::optional<SortChange> SortState::SetSortIndex(std::int32_t value, std::int32_t columnCount) {
    // The clamp comes before the comparison: with 3 columns, 5 becomes 0 and reports nothing when
    // column 0 is already the sort column.
    if (value >= columnCount)
        value = 0;
    if (value == sortIndex_)
        return std::nullopt;
    return moveTo(value);
}

std::optional<SortChange> SortState::SetSortDir(TSortDir value) {
    if (value == sortDir_ || !sortDirs_.contains(value))
        return std::nullopt;
    sortDir_ = value;
    return SortChange{sortIndex_, sortIndex_};
}

std::optional<SortChange> SortState::SetSortDirs(TSortDirs value) {
    if (value == sortDirs_ || value.empty())
        return std::nullopt;
    sortDirs_ = value;
    if (sortDirs_.contains(sortDir_))
        return std::nullopt;
    // The current direction lies outside the new set, so the first allowed one differs from it and
    // this write always reports. For example, setting {Desc} while ascending moves to Desc.
    return SetSortDir(firstAllowedDir());
}

std::optional<SortChange> SortState::ColumnClick(std::int32_t column) {
    if (column != sortIndex_)
        return moveTo(column);
    const TSortDir next = nextAllowedDir();
    // With the default {Asc, Desc}, clicks alternate Asc, Desc, Asc, because None is skipped. A
    // single allowed direction gives no step and no report.
    if (next == sortDir_)
        return std::nullopt;
    sortDir_ = next;
    return SortChange{sortIndex_, sortIndex_};
}
