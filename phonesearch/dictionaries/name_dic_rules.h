#pragma once

#include "base/ansi_string.h"
#include "outside/include/wendrix.h"

#include <cstdint>
#include <vector>

// What the name dictionary popup decides without widgets: the grid of readings and kanji forms
// and the keyboard's way through it.
namespace NameDicRules {

// The most kanji forms on one row.
constexpr int NamesPerRow = 5;

// Rows of cells: column 0 the reading (on the first row of a reading only), columns 1 to 5 the
// kanji forms; every row has columnCount cells, unused ones empty.
struct NameGrid {
    int columnCount = 0;
    std::vector<std::vector<AnsiString>> rows;

    int rowCount() const { return static_cast<int>(rows.size()); }
    // The text of a cell; empty outside the grid.
    AnsiString cell(int column, int row) const;
};

// The grid of candidates in the order given: a new row for each new reading, a continuation row
// after five forms.
NameGrid BuildNameGrid(const std::vector<TNameDicCandidate>& items);

// Where the keyboard is: a selected cell or none, and the column vertical moves return to
// (1-based, names only).
struct GridPosition {
    bool selected = false;
    int column = 1;
    int row = 0;
    int remembered = 1;
};

// Windows key codes the popup handles.
namespace Keys {
constexpr std::uint32_t Enter = 13;
constexpr std::uint32_t PageUp = 33;
constexpr std::uint32_t PageDown = 34;
constexpr std::uint32_t Left = 37;
constexpr std::uint32_t Up = 38;
constexpr std::uint32_t Right = 39;
constexpr std::uint32_t Down = 40;
} // namespace Keys

// A choice: the kanji form and the reading of the nearest row at or above it with one.
struct Pick {
    AnsiString name;
    AnsiString reading;
};
// The pick at a cell, or false for an empty cell or one outside the names.
bool PickAt(const NameGrid& grid, int column, int row, Pick& pick);

struct KeyAnswer {
    bool consumed = false; // the edit does not get the key
    bool picked = false;   // Enter on a name: pick holds it
    Pick pick;
};
// A key forwarded from the owner's edit; visibleRows is the grid's page.
KeyAnswer HandleNameKey(const NameGrid& grid, GridPosition& position, std::uint32_t key,
                        int visibleRows);

} // namespace NameDicRules
