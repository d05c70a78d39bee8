/*
 * Builds the candidate grid for the name dictionary popup and moves a keyboard cursor through it,
 * with no widgets involved. BuildNameGrid turns the library's candidate list into rows of at most
 * five kanji forms, each reading starting a new row. PickAt turns a cell into a name plus the
 * reading of its group. HandleNameKey takes the grid and a GridPosition that the caller keeps
 * between keys, and updates that position in place. It reports whether the key was consumed and
 * whether Enter picked a name.
 */
#include "phonesearch/dictionaries/name_dic_rules.h"

#include "phonesearch/dictionaries/dictionary_library.h"

#include <algorithm>

namespace NameDicRules {

// The range check lets callers probe neighbouring cells, such as column + 1 or rows above, without
// testing bounds themselves: anything outside the grid reads as empty.
AnsiString NameGrid::cell(int column, int row) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount)
        return {};
    return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// Each reading is compared only with the previous item. Example: x and y under reading A, then z
// under B, give rows [A, x, y] and [B, z, ""]. Six forms under one reading give [A, f1..f5] and a
// continuation row ["", f6].
NameGrid BuildNameGrid(const std::vector<TNameDicCandidate>& items) {
    NameGrid grid;
    std::vector<std::vector<AnsiString>> rows;
    AnsiString lastReading;
    int column = 0;
    int largest = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const AnsiString reading = recordFieldText(items[i].Reading);
        if (i == 0 || reading != lastReading) {
            rows.emplace_back(NamesPerRow + 1);
            rows.back()[0] = reading;
            column = 1;
        } else if (column > NamesPerRow) {
            rows.emplace_back(NamesPerRow + 1);
            column = 1;
        }
        lastReading = reading;
        rows.back()[static_cast<std::size_t>(column)] = recordFieldText(items[i].Name);
        largest = std::max(largest, column);
        ++column;
    }
    // Every row is cut to the widest row used. If the largest column was 2, the grid has 3
    // columns. With no items the grid has no rows and 0 columns.
    grid.columnCount = rows.empty() ? 0 : largest + 1;
    for (auto& row : rows)
        row.resize(static_cast<std::size_t>(grid.columnCount));
    grid.rows = std::move(rows);
    return grid;
}

bool PickAt(const NameGrid& grid, int column, int row, Pick& pick) {
    // Column 0 holds readings, so it can never be picked.
    if (column < 1 || grid.cell(column, row).empty())
        return false;
    pick.name = grid.cell(column, row);
    pick.reading = {};
    // Walks up from the picked row to the nearest row with a reading, which is how a continuation
    // row gets its reading.
    for (int above = row; above >= 0; --above) {
        if (!grid.cell(0, above).empty()) {
            pick.reading = grid.cell(0, above);
            break;
        }
    }
    return true;
}

namespace {

// The column of a vertical move into row: the remembered one when it holds a name, else the
// nearest name to its left; the current column when there is none.
int columnInRow(const NameGrid& grid, const GridPosition& position, int row) {
    // Example: remembered is 4 and the target row has forms only in columns 1 and 2, so the result
    // is 2.
    for (int column = position.remembered; column >= 1; --column)
        if (!grid.cell(column, row).empty())
            return column;
    return position.column;
}

// Only the column changes here, not remembered. Moving down from column 4 to a two-form row lands
// on 2, and moving back up restores 4.
void moveTo(const NameGrid& grid, GridPosition& position, int row) {
    position.column = columnInRow(grid, position, row);
    position.row = row;
}

void deselect(GridPosition& position) {
    position.selected = false;
    // Resetting to 1 makes the next selection start at the first form.
    position.remembered = 1;
}

} // namespace

KeyAnswer HandleNameKey(const NameGrid& grid, GridPosition& position, std::uint32_t key,
                        int visibleRows) {
    KeyAnswer answer;
    if (!position.selected) {
        // Before anything is selected, only Down or PageDown enters the grid, at row 0, column 1.
        // Every other key goes on to the edit.
        if ((key == Keys::Down || key == Keys::PageDown) && grid.rowCount() > 0) {
            position = {true, 1, 0, 1};
            answer.consumed = true;
        }
        return answer;
    }
    // Once a cell is selected, every key is consumed, including ones the switch ignores.
    answer.consumed = true;
    const int last = grid.rowCount() - 1;
    // The page is at least 1, so PageDown still moves when no rows are visible.
    const int page = std::max(visibleRows, 1);
    switch (key) {
    case Keys::Enter:
        answer.picked = PickAt(grid, position.column, position.row, answer.pick);
        break;
    case Keys::Up:
        // Up on the first row drops the selection instead of moving.
        if (position.row == 0)
            deselect(position);
        else
            moveTo(grid, position, position.row - 1);
        break;
    case Keys::Down:
        if (position.row < last)
            moveTo(grid, position, position.row + 1);
        break;
    case Keys::PageUp:
        if (position.row == 0)
            deselect(position);
        else
            moveTo(grid, position, std::max(position.row - page, 0));
        break;
    case Keys::PageDown:
        if (position.row < last)
            moveTo(grid, position, std::min(position.row + page, last));
        break;
    case Keys::Left:
        if (position.column > 1)
            position.remembered = --position.column;
        break;
    case Keys::Right:
        // At column 5, the cell to the right is outside the grid and reads empty, so the cursor
        // stays.
        if (!grid.cell(position.column + 1, position.row).empty())
            position.remembered = ++position.column;
        break;
    default:
        break;
    }
    return answer;
}

} // namespace NameDicRules
