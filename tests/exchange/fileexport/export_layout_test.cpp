/*
 * Tests TExportLayout, the ordered list of (column, item) entries an export writes, where column 0
 * marks an item joined to the column before it. Edits must keep the columns numbered 1, 2, 3 in
 * list order, and a joined entry must never become first. The list has a fixed capacity, and Save
 * and Load keep it in one ini key per column.
 */
#include "exchange/fileexport/export_layout.h"

#include "exchange/fileexport/export_items.h"
#include "platform/ini_file.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using Entries = std::vector<TExportEntry>;

// A list built by セット of each item at the empty last row.
TExportLayout layoutOf(std::initializer_list<int> items) {
    // Passing Count() as the row targets the empty row past the last entry, so the items come out
    // in the given order, each starting a column.
    TExportLayout layout;
    for (int item : items)
        layout.SetItem(item, layout.Count());
    return layout;
}

} // namespace

// Every case starts from 23, 3 and 5 as columns 1 to 3, with row 3 as the empty last row. SetItem
// inserts before the given row and JoinItem inserts after it, so both put the item last when given
// row 3.
TEST(ExportLayout, CompositionKeepsTheColumnsNumberedInListOrder) {
    struct Case {
        const char* what;
        std::function<void(TExportLayout&)> change;
        Entries want;
    };
    const std::vector<Case> cases{
        {"set at the end",
         [](TExportLayout& l) { l.SetItem(9, 3); },
         {{1, 23}, {2, 3}, {3, 5}, {4, 9}}},
        {"set before a row",
         [](TExportLayout& l) { l.SetItem(9, 1); },
         {{1, 23}, {2, 9}, {3, 3}, {4, 5}}},
        {"join after a row",
         [](TExportLayout& l) { l.JoinItem(25, 0); },
         {{1, 23}, {0, 25}, {2, 3}, {3, 5}}},
        {"join at the end",
         [](TExportLayout& l) { l.JoinItem(25, 3); },
         {{1, 23}, {2, 3}, {3, 5}, {0, 25}}},
        {"delete a column", [](TExportLayout& l) { l.DeleteEntry(1); }, {{1, 23}, {2, 5}}},
        {"delete from the empty row removes the last",
         [](TExportLayout& l) { l.DeleteEntry(3); },
         {{1, 23}, {2, 3}}},
        {"deleting a column start promotes the joined entry",
         [](TExportLayout& l) {
             // Deleting 23 leaves 25 first, so it is made a column start and takes number 1.
             l.JoinItem(25, 0);
             l.DeleteEntry(0);
         },
         {{1, 25}, {2, 3}, {3, 5}}},
        {"up", [](TExportLayout& l) { l.MoveUp(2); }, {{1, 23}, {2, 5}, {3, 3}}},
        {"down", [](TExportLayout& l) { l.MoveDown(0); }, {{1, 3}, {2, 23}, {3, 5}}},
        {"a joined entry moved down to the first place starts a column",
         [](TExportLayout& l) {
             // The swap puts 25 first, so it starts column 1; 23 was already a start and stays
             // one, now as column 2.
             l.JoinItem(25, 0);
             l.MoveDown(0);
         },
         {{1, 25}, {2, 23}, {3, 3}, {4, 5}}},
        {"a joined entry may move to the second place",
         [](TExportLayout& l) {
             // Joined after row 1, 25 sits between 3 and 5; moving it up places it after 23, where
             // it stays joined.
             l.JoinItem(25, 1);
             l.MoveUp(2);
         },
         {{1, 23}, {0, 25}, {2, 3}, {3, 5}}},
        {"clear", [](TExportLayout& l) { l.Clear(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TExportLayout layout = layoutOf({23, 3, 5});
        c.change(layout);
        EXPECT_EQ(layout.Entries(), c.want);
    }
}

TEST(ExportLayout, AJoinedEntryNeverBecomesFirstByMovingUp) {
    TExportLayout layout = layoutOf({23, 3});
    layout.JoinItem(25, 0); // 名前 + 敬称, 電話番号
    // Moving the joined 25 up would make it first, so CanMoveUp refuses and MoveUp leaves the list
    // as it was.
    EXPECT_FALSE(layout.CanMoveUp(1));
    layout.MoveUp(1);
    EXPECT_EQ(layout.Entries(), (Entries{{1, 23}, {0, 25}, {2, 3}}));
    EXPECT_FALSE(layout.CanMoveUp(0));
    EXPECT_FALSE(layout.CanMoveUp(3)); // the empty last row
    EXPECT_TRUE(layout.CanMoveUp(2));
    EXPECT_TRUE(layout.CanMoveDown(1));
    EXPECT_FALSE(layout.CanMoveDown(2));
    EXPECT_FALSE(layout.CanMoveDown(3));
}

TEST(ExportLayout, TheListHoldsAtMost150EntriesWhateverTheColumns) {
    TExportLayout layout = layoutOf({5});
    // SetAllItems gives each item its own column in item order, so the first entry is item 0 in
    // column 1 and, with 81 items, the last is item 80 in column 81.
    layout.SetAllItems();
    ASSERT_EQ(layout.Count(), ExportItemCount);
    EXPECT_EQ(layout.Entries().front(), (TExportEntry{1, 0}));
    EXPECT_EQ(layout.Entries().back(), (TExportEntry{81, 80}));

    layout.Clear();
    layout.SetItem(0, 0);
    // i % ExportItemCount keeps every number a valid item; the same item may appear more than once
    // in the list.
    for (int i = 1; i < MaxExportEntries; ++i)
        ASSERT_TRUE(layout.JoinItem(i % ExportItemCount, layout.Count()));
    EXPECT_TRUE(layout.IsFull());
    EXPECT_FALSE(layout.SetItem(1, 0));
    EXPECT_FALSE(layout.JoinItem(1, 0));
    EXPECT_EQ(layout.Count(), MaxExportEntries);
    // ExportItemCount is one past the highest item number, so it is refused as an item.
    EXPECT_FALSE(layout.SetItem(ExportItemCount, 0)); // no such item
}

TEST(ExportLayout, LayoutKeysRoundTripAndDamagedKeysAreBounded) {
    const QString path = QDir::home().filePath("Zelmot215.ini");
    {
        IniFile ini(path);
        ini.WriteString("FILE EXPORT", "Layout9", AnsiString::fromAscii("70"));
        TExportLayout layout = layoutOf({23, 3});
        layout.JoinItem(25, 0);
        layout.JoinItem(35, 1);
        // Save writes one key per column, holding that column's items joined by commas, and
        // removes a key left over past the last column, such as Layout9 here.
        layout.Save(ini);
        EXPECT_EQ(ini.ReadString("FILE EXPORT", "Layout1", {}).bytes(), "23,25,35");
        EXPECT_EQ(ini.ReadString("FILE EXPORT", "Layout2", {}).bytes(), "3");
        EXPECT_FALSE(ini.ValueExists("FILE EXPORT", "Layout9"));
        EXPECT_TRUE(ini.UpdateFile());
    }
    IniFile ini(path);
    TExportLayout read;
    read.Load(ini);
    EXPECT_EQ(read.Entries(), (Entries{{1, 23}, {0, 25}, {0, 35}, {2, 3}}));

    // Numbers that are no item are passed over; reading stops at the first empty key.
    ini.WriteString("FILE EXPORT", "Layout1", AnsiString::fromAscii("x,81,-1,7, 8"));
    ini.WriteString("FILE EXPORT", "Layout2", AnsiString::fromAscii(""));
    ini.WriteString("FILE EXPORT", "Layout3", AnsiString::fromAscii("9"));
    read.Load(ini);
    // "x", 81 and -1 are dropped, and " 8" is still read despite its space. The empty Layout2 ends
    // reading, so Layout3 is never used, and 7 and 8 share the one column of Layout1.
    EXPECT_EQ(read.Entries(), (Entries{{1, 7}, {0, 8}}));

    // A key with more numbers than the list holds.
    std::string many = "0";
    // This puts 401 numbers in one key; Load stops at MaxExportEntries entries.
    for (int i = 0; i < 400; ++i)
        many += ",1";
    ini.WriteString("FILE EXPORT", "Layout1", AnsiString::fromAscii(many));
    read.Load(ini);
    EXPECT_EQ(read.Count(), MaxExportEntries);
}
