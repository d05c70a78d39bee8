/*
 * Tests how address books are enumerated in a temporary data folder. A folder holding Adrs.DB is
 * listed as a book, and the order file places books ahead of the rest, which follow sorted. The
 * pending deletions and renames in the operations file run only when enumeration is told it is the
 * start. Otherwise they only show in each listed book's state and name. Further cases cover rename
 * chains, renames that must wait, paths leading outside the books folder, a huge Count, an order
 * file blocked by a folder of the same name, and group names cut to 20 bytes.
 */
#include "shell/books/address_books.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "platform/ini_file.h"

#include "tests/shell/books/book_records.h"
#include "tests/support/sample_text.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every test gets its own temporary root with the data folder under it, and SetUp creates the
// books folder there.
class AddressBooksTest : public testing::Test {
protected:
    void SetUp() override {
        state.setDataFolder(root.path() + "/data/");
        QDir().mkpath(state.AdrsFolder);
    }

    // With withTable false no Adrs.DB is written, giving a folder that the listing skips, as
    // NoTable shows below.
    void makeBook(const QString& name, bool withTable = true) {
        QDir().mkpath(state.AdrsFolder + name);
        if (withTable)
            touch(state.AdrsFolder + name + "/Adrs.DB");
    }

    static void touch(const QString& fileName) {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Writes each key and value, converted by ansi, under the given section of an ini file in the
    // books folder.
    void writeIni(const char* file, const char* section,
                  const std::vector<std::pair<const char*, const char*>>& keys) {
        IniFile ini(state.AdrsFolder + file);
        for (const auto& [key, value] : keys)
            ini.WriteString(section, key, ansi(value));
    }

    // Lists each book as Name/Folder/State, so one check compares order, names and states, and an
    // empty name shows as a leading slash.
    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        for (const AddressBookEntry& book : state.AddressBooks)
            names.push_back(toWide(book.Name).toStdString() + "/" +
                            toWide(book.Folder).toStdString() + "/" + std::to_string(book.State));
        return names;
    }

    QTemporaryDir root;
    ProgramState state;
};

using Names = std::vector<std::string>;

TEST_F(AddressBooksTest, TheOrderFileComesFirstAndTheRestFollowSorted) {
    for (const char* name : {"A", "B", "C", "d"})
        makeBook(name);
    makeBook("NoTable", false);
    // Here B comes first, A, C and d follow in sorted order, and NoTable, which lacks Adrs.DB, is
    // not listed.
    writeIni(BookOrderFileName, "SORT",
             {{"1", "B"}, {"2", "a"}, {"3", "B"}, {"4", "Gone"}, {"6", "d"}});
    EnumerateAddressBooks(state, true);
    EXPECT_EQ(listed(), (Names{"B/B/0", "A/A/0", "C/C/0", "d/d/0"}));
    // Enumeration leaves no book current.
    EXPECT_EQ(state.CurrentBook, -1);

    EXPECT_TRUE(SaveBookOrder(state));
    const IniFile order(state.AdrsFolder + BookOrderFileName);
    // Saving writes the list's present order, so d, fourth in the list, becomes entry 4 and no
    // entry 5 remains.
    EXPECT_EQ(order.ReadString("SORT", "4", AnsiString()).bytes(), "d");
    EXPECT_FALSE(order.ValueExists("SORT", "5"));
}

TEST_F(AddressBooksTest, PendingOperationsAreCarriedOutAtStartAndOnlyShownOtherwise) {
    for (const char* name : {"A", "Old", "Keep"})
        makeBook(name);
    QDir().mkpath(state.AdrsFolder + "Keep/sub"); // a subfolder keeps a deletion pending
    // Missing has no folder, and the third rename names a book that does not exist.
    writeIni(PendingOperationsFileName, "DELETE",
             {{"Count", "3"}, {"1", "A"}, {"2", "Keep"}, {"3", "Missing"}});
    writeIni(PendingOperationsFileName, "RENAME",
             {{"Count", "3"}, {"1", "Old/Mid"}, {"2", "Mid/New"}, {"3", "Vanished/X"}});
    writeIni(BookOrderFileName, "SORT", {{"1", "Old"}, {"2", "A"}, {"3", "Keep"}});

    EnumerateAddressBooks(state, false);
    // Without the start nothing runs: Old shows under the name New with state 2, A and Keep show
    // with empty names and state 1, and A's folder is still there.
    EXPECT_EQ(listed(), (Names{"New/Old/2", "/A/1", "/Keep/1"}));
    EXPECT_TRUE(QFileInfo::exists(state.AdrsFolder + "A"));

    // At the start the renames run as a chain from Old through Mid to New, A is deleted, and
    // Keep's deletion is tried.
    EnumerateAddressBooks(state, true);
    EXPECT_FALSE(QFileInfo::exists(state.AdrsFolder + "A"));
    EXPECT_FALSE(QFileInfo::exists(state.AdrsFolder + "Old"));
    EXPECT_TRUE(QFileInfo::exists(state.AdrsFolder + "New/Adrs.DB"));
    // Keep's files went, its subfolder kept the folder: no longer a book, still pending.
    EXPECT_EQ(listed(), (Names{"New/New/0"}));
    const IniFile pending(state.AdrsFolder + PendingOperationsFileName);
    // Only Keep's deletion remains, renumbered as entry 1, and no rename is left.
    EXPECT_EQ(pending.ReadInteger("DELETE", "Count", -1), 1);
    EXPECT_EQ(pending.ReadString("DELETE", "1", AnsiString()).bytes(), "Keep");
    EXPECT_EQ(pending.ReadInteger("RENAME", "Count", -1), 0);
}

// A previous version wrote one entry for every rename, so a book renamed twice stands in a
// chain, and it let a new book be made under a name the chain passes through. Each book's
// records stay under the name it was given, in the list before the start and after it.
TEST_F(AddressBooksTest, APreviousVersionsChainsOfRenamesNeverSwapBooks) {
    // Each case gives the books with one record code each and the rename entries, and names the
    // code each book must then hold, written as Book:code.
    struct Case {
        const char* what;
        BookCodes books;
        std::vector<const char*> entries;
        Names named;
    } cases[] = {
        {"a chain", {{"Book3", "c3"}}, {"Book3/R13", "R13/Old2"}, {"Old2:c3"}},
        {"a chain and a new book under the name it passes",
         {{"Book3", "c3"}, {"R13", "n13"}},
         {"Book3/R13", "R13/Old2"},
         {"Old2:c3", "R13:n13"}},
        {"renamed back", {{"A", "a"}, {"B", "b"}}, {"A/X", "X/A"}, {"A:a", "B:b"}},
        {"two books trade names via a third",
         {{"A", "a"}, {"B", "b"}},
         {"A/T", "B/A", "T/B"},
         {"A:b", "B:a"}},
        {"three books in a ring",
         {{"A", "a"}, {"B", "b"}, {"C", "c"}},
         {"A/T", "B/A", "C/B", "T/C"},
         {"A:b", "B:c", "C:a"}},
        {"a book takes the name another leaves",
         {{"A", "a"}, {"B", "b"}},
         {"B/C", "A/B"},
         {"B:a", "C:b"}},
    };
    // Each case gets a fresh data folder, data1, data2 and so on, so no case sees another's books
    // or entries.
    int folder = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(MakeBooksWithRenames(
            state, root.path() + "/data" + QString::number(++folder) + "/", c.books, c.entries));

        EnumerateAddressBooks(state, false);
        EXPECT_EQ(ListedBookRecords(state), c.named) << "before the start";
        EnumerateAddressBooks(state, true);
        EXPECT_EQ(ListedBookRecords(state), c.named) << "after the start";
        // After the start every rename is done, so each book's name equals its folder and no
        // rename entry remains.
        for (const AddressBookEntry& book : state.AddressBooks)
            EXPECT_EQ(book.Name, book.Folder);
        EXPECT_EQ(RenameEntryCount(state), 0);
    }
}

// A rename onto a book that no rename moves (a hand-edited file may ask for one) waits, and so
// does the rename into the folder it was to free: each book stays whole in its own folder.
TEST_F(AddressBooksTest, ARenameThatCannotBeCarriedOutWaitsAndMergesNoBooks) {
    for (const auto& [book, code] : {std::pair{"A", "a"}, {"B", "b"}, {"C", "c"}})
        AddBookRecord(state, book, code);
    // B/C would move B onto C, which no rename moves away, so it waits, and A/B needs B's folder,
    // which stays taken, so it waits too.
    writeIni(PendingOperationsFileName, "RENAME", {{"Count", "2"}, {"1", "B/C"}, {"2", "A/B"}});
    EnumerateAddressBooks(state, true);
    for (const auto& [book, code] : {std::pair{"A", "a"}, {"B", "b"}, {"C", "c"}})
        EXPECT_EQ(BookRecords(state, ansi(book)), code);
    // The folders A and B show the names their renames would give, with state 2, and C is listed
    // as itself.
    EXPECT_EQ(listed(), (Names{"B/A/2", "C/B/2", "C/C/0"}));
    const IniFile pending(state.AdrsFolder + PendingOperationsFileName);
    EXPECT_EQ(pending.ReadString("RENAME", "1", AnsiString()).bytes(), "B/C");
    EXPECT_EQ(pending.ReadString("RENAME", "2", AnsiString()).bytes(), "A/B");
}

TEST_F(AddressBooksTest, AHostileOperationsFileTouchesNothingOutsideTheBooks) {
    QTemporaryDir outside;
    touch(outside.path() + "/precious.txt");
    makeBook("Book");
    makeBook("Book2");
    // Two symbolic links in the books folder lead outside it: Link is named for deletion and Out
    // for a rename.
    ASSERT_TRUE(QFile::link(outside.path(), state.AdrsFolder + "Link"));
    ASSERT_TRUE(QFile::link(outside.path(), state.AdrsFolder + "Out"));
    const QByteArray outsidePath = outside.path().toUtf8();
    // Each deletion names the parent folder, a path through it, an absolute path outside the
    // books, or the link.
    writeIni(PendingOperationsFileName, "DELETE",
             {{"Count", "4"},
              {"1", ".."},
              {"2", "../x"},
              {"3", outsidePath.constData()},
              {"4", "Link"}});
    // Each rename leads out through .., through an absolute path, or onto the link.
    writeIni(PendingOperationsFileName, "RENAME",
             {{"Count", "4"},
              {"1", "../data/Book"},
              {"2", "Book/../../moved"},
              {"3", "/tmp/x"},
              {"4", "Book2/Out"}});
    EnumerateAddressBooks(state, true);
    EXPECT_TRUE(QFileInfo::exists(outside.path() + "/precious.txt"));
    EXPECT_FALSE(QFileInfo::exists(outside.path() + "/Adrs.DB"));
    // The link no longer exists while precious.txt is still there, so the deletion did not reach
    // the folder the link led to.
    EXPECT_FALSE(QFileInfo::exists(state.AdrsFolder + "Link"));
    EXPECT_TRUE(QFileInfo::exists(state.AdrsFolder + "Book/Adrs.DB"));
    EXPECT_TRUE(QFileInfo::exists(state.AdrsFolder + "Book2/Adrs.DB"));
    EXPECT_FALSE(QFileInfo::exists(root.path() + "/moved"));
    // The rename of Book2 onto Out stays pending with state 2, and no other entry shows in the
    // list.
    EXPECT_EQ(listed(), (Names{"Book/Book/0", "Out/Book2/2"}));
}

// A damaged Count must not keep the start busy: only the numbered entries present count, and
// those within Count, whatever their order in the file.
TEST_F(AddressBooksTest, AHugeCountInTheOperationsFileReadsOnlyTheEntriesPresent) {
    for (const char* name : {"A", "B", "C", "Old"})
        makeBook(name);
    // A and B, entries 1 and 7, are taken, while 07 and x do not count, so C stays a plain book.
    writeIni(PendingOperationsFileName, "DELETE",
             {{"Count", "2147483647"}, {"7", "B"}, {"1", "A"}, {"07", "C"}, {"x", "C"}});
    writeIni(PendingOperationsFileName, "RENAME", {{"Count", "2147483647"}, {"3", "Old/New"}});
    QElapsedTimer timer;
    timer.start();
    EnumerateAddressBooks(state, false);
    // Finishing in under a second shows that Count's value is not walked entry by entry.
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(listed(), (Names{"/A/1", "/B/1", "C/C/0", "New/Old/2"}));

    // With Count at 1, entry 7 lies beyond it, so B is listed as a plain book again.
    writeIni(PendingOperationsFileName, "DELETE", {{"Count", "1"}});
    EnumerateAddressBooks(state, false);
    EXPECT_EQ(listed(), (Names{"/A/1", "B/B/0", "C/C/0", "New/Old/2"})) << "7 lies beyond Count";
}

// A data folder as the previous version leaves it, with a book named as the order file: the
// order cannot be written, and the failure names the file, why and what frees it, while the
// file beside it and the books stay as they were.
TEST_F(AddressBooksTest, AnOrderFileThatCannotBeWrittenIsToldNamingTheFileAndWhy) {
    for (const char* name : {"A", "B"})
        makeBook(name);
    makeBook(BookOrderFileName);
    EnumerateAddressBooks(state, true);
    // The folder named as the order file is listed as a book, sorted between A and B.
    EXPECT_EQ(listed(), (Names{"A/A/0", "AdrsMng.ini/AdrsMng.ini/0", "B/B/0"}));
    // Swapping A and B gives an order to save, and that save fails because the order file's name
    // is taken by a folder.
    std::swap(state.AddressBooks[0], state.AddressBooks[2]);
    EXPECT_FALSE(SaveBookOrder(state));
    const QString file = QDir::toNativeSeparators(state.AdrsFolder + BookOrderFileName);
    EXPECT_EQ(BookOrderUnsavedMessage(state),
              "アドレス帳の並び順を保存できませんでした  \r\n" + file +
                  "  \r\n同じ名前のアドレス帳 'AdrsMng.ini' のフォルダーがあります  \r\n"
                  "先にそのアドレス帳の名前を変更するか、削除してください  ");
    EXPECT_TRUE(QFileInfo::exists(state.AdrsFolder + "AdrsMng.ini/Adrs.DB"));
    // The failed save leaves the list in its swapped order.
    EXPECT_EQ(listed(), (Names{"B/B/0", "AdrsMng.ini/AdrsMng.ini/0", "A/A/0"}));

    // A folder that is no book is told as such.
    QFile::remove(state.AdrsFolder + "AdrsMng.ini/Adrs.DB");
    EnumerateAddressBooks(state, false);
    EXPECT_FALSE(SaveBookOrder(state));
    EXPECT_TRUE(BookOrderUnsavedMessage(state).endsWith("\r\n同じ名前のフォルダーがあります  "));
    // Once the folder is gone the order saves.
    ASSERT_TRUE(QDir(state.AdrsFolder + BookOrderFileName).removeRecursively());
    EXPECT_TRUE(SaveBookOrder(state));
}

TEST_F(AddressBooksTest, GroupNamesDefaultAndAreCutWithoutSplittingACharacter) {
    makeBook("Book");
    EnumerateAddressBooks(state, false);
    state.CurrentBook = 0;
    LoadGroupNames(state);
    // Without a group file, group 0 reads 指定なし and the others are numbered with full-width digits.
    EXPECT_EQ(toWide(state.GroupNames[0]), "指定なし");
    EXPECT_EQ(toWide(state.GroupNames[1]), "グループ１");
    EXPECT_EQ(toWide(state.GroupNames[10]), "グループ１０");

    IniFile groups(state.AdrsFolder + "Book/" + GroupNamesFileName);
    groups.WriteString("GROUP", "Group1", AnsiString::fromAscii("123456789012345678901"));
    groups.WriteString("GROUP", "Group2", ansi("a顧客顧客顧客顧客顧客顧客"));
    LoadGroupNames(state);
    // A 21-byte name keeps its first 20 bytes.
    EXPECT_EQ(state.GroupNames[1].bytes(), "12345678901234567890");
    // In cp932, a plus nine double-byte characters fill 1 + 9 × 2 = 19 bytes; a tenth would occupy
    // bytes 20 and 21, so it is dropped rather than split.
    EXPECT_EQ(state.GroupNames[2].size(), 19u);
}

} // namespace

// Books restored from a backup made elsewhere may differ only in letter case.
TEST_F(AddressBooksTest, CaseTwinsAreListedInTheirOwnOrderAndOnlyTheOneNamedWaitsForDeletion) {
    for (const char* name : {"Abc", "abc", "B"})
        makeBook(name);
    // Abc and abc are separate folders, the order file puts abc first and Abc last, and only abc
    // is named for deletion.
    writeIni(BookOrderFileName, "SORT", {{"1", "abc"}, {"2", "B"}, {"3", "Abc"}});
    writeIni(PendingOperationsFileName, "DELETE", {{"Count", "1"}, {"1", "abc"}});
    EnumerateAddressBooks(state, false);
    // abc shows as pending deletion with state 1 while its twin Abc stays a plain book at the end.
    EXPECT_EQ(listed(), (Names{"/abc/1", "B/B/0", "Abc/Abc/0"}));
}
