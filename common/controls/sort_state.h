#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

// The sort directions a sortable list view shows in its header.
enum class TSortDir : std::uint8_t { sdAsc, sdDesc, sdNone };

// A set of sort directions in one byte, bit n standing for direction n.
class TSortDirs {
public:
    constexpr TSortDirs() = default;
    constexpr TSortDirs(std::initializer_list<TSortDir> dirs) {
        for (TSortDir dir : dirs)
            bits_ |= bit(dir);
    }
    static constexpr TSortDirs fromBits(std::uint8_t bits) {
        TSortDirs dirs;
        dirs.bits_ = bits & allBits;
        return dirs;
    }

    constexpr bool contains(TSortDir dir) const { return (bits_ & bit(dir)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr std::uint8_t bits() const { return bits_; }
    friend constexpr bool operator==(TSortDirs, TSortDirs) = default;

private:
    static constexpr std::uint8_t allBits = 7;
    static constexpr std::uint8_t bit(TSortDir dir) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(dir));
    }
    std::uint8_t bits_ = 0;
};

// What a change of the sort state reports to the list's owner (OnSortChange).
struct SortChange {
    std::int32_t oldIndex;
    std::int32_t newIndex;
    friend bool operator==(const SortChange&, const SortChange&) = default;
};

// The remembered sort column and direction of a sortable list view, and the rules by which
// clicks and property writes move them. It sorts nothing: every operation answers the change
// the owner is to be told of, or nothing when the state stayed as it was.
class SortState {
public:
    std::int32_t SortIndex() const { return sortIndex_; }
    TSortDir SortDir() const { return sortDir_; }
    TSortDirs SortDirs() const { return sortDirs_; }

    // An index not below the column count becomes 0; there is no lower check.
    std::optional<SortChange> SetSortIndex(std::int32_t value, std::int32_t columnCount);
    // Ignored for a direction outside SortDirs.
    std::optional<SortChange> SetSortDir(TSortDir value);
    // Ignored for the empty set: the set is never empty.
    std::optional<SortChange> SetSortDirs(TSortDirs value);
    // A click on the sort column steps the direction through the allowed ones; a click on
    // another column makes it the sort column with the first allowed direction.
    std::optional<SortChange> ColumnClick(std::int32_t column);

private:
    TSortDir firstAllowedDir() const;
    TSortDir nextAllowedDir() const;
    SortChange moveTo(std::int32_t index);

    std::int32_t sortIndex_ = 0;
    TSortDir sortDir_ = TSortDir::sdAsc;
    TSortDirs sortDirs_{TSortDir::sdAsc, TSortDir::sdDesc};
};
