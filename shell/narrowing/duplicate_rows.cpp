/*
 * Finds the records whose chosen item, or pair of items, has the same content as another record's.
 * ReadEntries walks the table with its index name cleared and takes each record's RecNo, group and
 * the key strings built by Key. Collect then sorts those entries by key, passes over records with
 * empty keys or outside the shown group, and keeps each run of two or more equal keys. Checked
 * clamps stored item numbers before they are used.
 */
#include "shell/narrowing/duplicate_rows.h"

#include "common/data/address_record_mapper.h"
#include "common/data/table_definitions.h"
#include "platform/table/table_cursor.h"
#include "shell/narrowing/narrow_filter.h"

#include <algorithm>

namespace {

// With one item only Key1 counts; with two, a record is left out only when both keys are empty.
bool keysEmpty(const TDuplicateEntry& entry, bool twoItems) {
    return entry.Key1.empty() && (!twoItems || entry.Key2.empty());
}

bool sameKeys(const TDuplicateEntry& a, const TDuplicateEntry& b, bool twoItems) {
    return a.Key1 == b.Key1 && (!twoItems || a.Key2 == b.Key2);
}

} // namespace

// Item 2 joins the prefecture and the three address fields with no separator. Unknown items,
// including 0, give an empty key, which Collect never shows.
AnsiString TDuplicateRows::Key(int item, TableCursor& cursor) {
    switch (item) {
    case 1:
        return adrsField(cursor, AdrsField::Tel).asString();
    case 2:
        return adrsField(cursor, AdrsField::Tdfkn).asString() +
               adrsField(cursor, AdrsField::Adrs1).asString() +
               adrsField(cursor, AdrsField::Adrs2).asString() +
               adrsField(cursor, AdrsField::Adrs3).asString();
    case 3:
        return adrsField(cursor, AdrsField::CorpKanji).asString();
    case 4:
        return adrsField(cursor, AdrsField::NameKanji).asString();
    default:
        return {};
    }
}

std::vector<TDuplicateEntry> TDuplicateRows::ReadEntries(TableCursor& cursor,
                                                         const TDuplicateItems& items) {
    std::vector<TDuplicateEntry> entries;
    // An empty index name gives the order that Collect's stable sort then keeps among equal keys.
    cursor.setIndexName("");
    entries.reserve(static_cast<std::size_t>(cursor.recordCount()));
    for (cursor.first(); !cursor.eof(); cursor.next()) {
        TDuplicateEntry entry;
        entry.RecNo = adrsField(cursor, AdrsField::RecNo).asInteger();
        entry.Group = adrsField(cursor, AdrsField::Group).asInteger();
        entry.Key1 = Key(items[0], cursor);
        // With no second item, Key2 stays empty.
        if (items[1] > 0)
            entry.Key2 = Key(items[1], cursor);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<std::int32_t> TDuplicateRows::Collect(std::vector<TDuplicateEntry> entries,
                                                  bool twoItems, int viewGroup) {
    // Stable, so entries with equal keys keep their read order. Group breaks ties only when
    // viewGroup is not 0; e.g. equal keys with groups 3 and 1 come out as 1, 3.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const TDuplicateEntry& a, const TDuplicateEntry& b) {
                         if (a.Key1 != b.Key1)
                             return a.Key1 < b.Key1;
                         if (twoItems && a.Key2 != b.Key2)
                             return a.Key2 < b.Key2;
                         return viewGroup != 0 && a.Group < b.Group;
                     });
    // A record that is not shown also ends a run, because the inner loop stops at the first entry
    // that fails this test.
    auto shown = [&](const TDuplicateEntry& entry) {
        return !keysEmpty(entry, twoItems) && PassesGroupFilter(viewGroup, entry.Group);
    };
    std::vector<std::int32_t> rows;
    std::size_t i = 0;
    while (i < entries.size()) {
        const TDuplicateEntry& first = entries[i];
        if (!shown(first)) {
            ++i;
            continue;
        }
        // next moves forward while entries are shown and have first's keys; e.g. keys A, A, B give
        // a run of two from i = 0 and a run of one from i = 2.
        std::size_t next = i + 1;
        while (next < entries.size() && shown(entries[next]) &&
               sameKeys(first, entries[next], twoItems))
            ++next;
        // Only runs of two or more records are duplicates; a lone record adds nothing.
        if (next - i > 1)
            for (std::size_t k = i; k < next; ++k)
                rows.push_back(entries[k].RecNo);
        i = next;
    }
    return rows;
}

TDuplicateItems TDuplicateRows::Checked(int item1, int item2) {
    // Values outside 0..DuplicateItemCount become 0; e.g. (5, 2) gives (0, 0), since a cleared
    // first item also clears the second, and (1, 9) gives (1, 0).
    auto inRange = [](int item) { return item >= 0 && item <= DuplicateItemCount ? item : 0; };
    const int first = inRange(item1);
    return {first, first == 0 ? 0 : inRange(item2)};
}
