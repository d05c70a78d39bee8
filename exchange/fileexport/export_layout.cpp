/*
 * Keeps an ordered list of entries, each an item number with a Column value. A non-zero Column
 * means the entry starts a column and holds that column's 1-based number; 0 means the entry is
 * joined to the column before it. Every edit ends with renumber, which makes the first entry a
 * start and numbers the starts 1, 2, 3 in order. Load and Save map column n to the settings key
 * "Layout" n, whose value is that column's item numbers separated by commas.
 */
#include "exchange/fileexport/export_layout.h"

#include "base/ansi_string.h"
#include "exchange/fileexport/export_items.h"
#include "platform/ini_file.h"

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <string>

namespace {

std::string layoutKey(int column) {
    return "Layout" + std::to_string(column);
}

bool isItem(int item) {
    return item >= 0 && item < ExportItemCount;
}

} // namespace

bool TExportLayout::SetItem(int Item, int Row) {
    if (IsFull() || !isItem(Item))
        return false;
    // Row is clamped: -5 inserts at the front, and a Row past the end appends.
    const int at = std::clamp(Row, 0, Count());
    // Any number above 0 marks a column start; renumbering gives the real one.
    entries_.insert(entries_.begin() + at, TExportEntry{1, Item});
    renumber();
    return true;
}

bool TExportLayout::JoinItem(int Item, int Row) {
    if (IsFull() || !isItem(Item))
        return false;
    // The joined entry goes after Row: Row 2 inserts at index 3, and a Row at or past the end
    // appends.
    const int at = Row >= Count() ? Count() : std::max(Row, 0) + 1;
    entries_.insert(entries_.begin() + at, TExportEntry{0, Item});
    renumber();
    return true;
}

// Every item gets its own column, numbered item + 1, so renumber is not needed.
void TExportLayout::SetAllItems() {
    entries_.clear();
    for (int item = 0; item < ExportItemCount; ++item)
        entries_.push_back({item + 1, item});
}

void TExportLayout::DeleteEntry(int Row) {
    if (entries_.empty())
        return;
    // A Row outside the list removes the last entry.
    const int at = Row >= Count() || Row < 0 ? Count() - 1 : Row;
    const auto removed = entries_.begin() + at;
    const bool startedColumn = removed->Column != 0;
    const auto following = entries_.erase(removed);
    // When a column's starting entry goes, its first joined entry takes over the start. Example:
    // deleting A from A(1) B(0) C(2) gives B(1) C(2), so B does not join a column before it.
    if (startedColumn && following != entries_.end() && following->Column == 0)
        following->Column = 1;
    renumber();
}

void TExportLayout::Clear() {
    entries_.clear();
}

bool TExportLayout::CanMoveUp(int Row) const {
    // A joined entry at row 1 may not move above the first entry, because renumber would turn it
    // into a column start and so change the columns.
    return Row > 0 && Row < Count() && !(Row == 1 && entries_[1].Column == 0);
}

bool TExportLayout::CanMoveDown(int Row) const {
    return Row >= 0 && Row < Count() - 1;
}

void TExportLayout::MoveUp(int Row) {
    if (!CanMoveUp(Row))
        return;
    // The swap carries the Column value with its item, so a starting entry moved stays a start.
    std::swap(entries_[static_cast<std::size_t>(Row)], entries_[static_cast<std::size_t>(Row - 1)]);
    renumber();
}

void TExportLayout::MoveDown(int Row) {
    if (!CanMoveDown(Row))
        return;
    std::swap(entries_[static_cast<std::size_t>(Row)], entries_[static_cast<std::size_t>(Row + 1)]);
    renumber();
}

void TExportLayout::renumber() {
    if (!entries_.empty() && entries_.front().Column == 0)
        entries_.front().Column = 1;
    int column = 0;
    for (TExportEntry& entry : entries_)
        if (entry.Column != 0)
            entry.Column = ++column;
}

void TExportLayout::Load(const IniFile& Ini) {
    entries_.clear();
    // Reads Layout1, Layout2 and so on until the first key that is missing or empty; any key after
    // a gap is never read.
    for (int column = 1; column <= MaxExportEntries && !IsFull(); ++column) {
        const AnsiString value = Ini.ReadString(FileExportSection, layoutKey(column), AnsiString());
        if (value.empty())
            break;
        bool startsColumn = true;
        for (const QByteArray& number : QByteArray::fromStdString(value.bytes()).split(',')) {
            bool ok = false;
            const int item = number.trimmed().toInt(&ok);
            // Numbers that are not items are skipped; the first valid number of a key starts its
            // column.
            if (!ok || !isItem(item) || IsFull())
                continue;
            entries_.push_back({startsColumn ? 1 : 0, item});
            startsColumn = false;
        }
    }
    renumber();
}

void TExportLayout::Save(IniFile& Ini) const {
    // Every key a layout could use is deleted first, so a shorter layout leaves no stale LayoutN
    // for Load to read back.
    for (int column = 1; column <= MaxExportEntries; ++column)
        Ini.DeleteKey(FileExportSection, layoutKey(column));
    std::string line;
    int column = 0;
    // Writes the column collected so far under its running number; 0 means nothing has been
    // collected yet.
    const auto flush = [&] {
        if (column > 0)
            Ini.WriteString(FileExportSection, layoutKey(column), AnsiString::fromAscii(line));
    };
    for (const TExportEntry& entry : entries_) {
        if (entry.Column != 0) {
            flush();
            ++column;
            line.clear();
        } else {
            line += ',';
        }
        line += std::to_string(entry.Item);
    }
    // Writes the last column. Example: 3(1) 4(0) 7(2) are saved as Layout1 "3,4" and Layout2 "7".
    flush();
}
