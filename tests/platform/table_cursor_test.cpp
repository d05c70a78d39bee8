/*
 * Tests the cursor a program uses to walk, search, edit and delete records in a table file, and
 * the record numbers, rowids, indexes and ranges it reports along the way. The fixture creates and
 * opens a new sample table for each test and gives it one cursor, which the tests fill through the
 * shared append helpers. Most tests then switch the cursor's index by name, walk it with first,
 * next, prior and last, and check the bof and eof flags and the field values. Other tests add a
 * second cursor or a batch on the same table to check what one user sees of another's writes.
 */
#include "platform/table/table_error.h"
#include "tests/platform/table_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

class TableCursorTest : public ::testing::Test {
protected:
    // Create must come before open, because the table member is only bound to the path until open
    // is called. Each test gets a new table, so record numbers start at 1 and follow the order of
    // appending.
    void SetUp() override {
        Table::create(samplePath(), sampleSchema());
        table.open();
    }

    // Appends in list order, so the first name becomes RecNo 1, the second RecNo 2, and so on, as
    // the RecNo rulers above the test data assume.
    void appendAll(const std::vector<AnsiString>& names) {
        for (const AnsiString& name : names)
            appendRecord(cursor, name);
    }

    // Turns texts into raw byte strings so that an expected order can be sorted with std::sort and
    // compared with the names a walk collects.
    static std::vector<std::string> bytesOf(const std::vector<AnsiString>& texts) {
        std::vector<std::string> bytes;
        for (const AnsiString& text : texts)
            bytes.push_back(text.bytes());
        return bytes;
    }

    // The table is declared before the cursor, so it is built first and destroyed last; the cursor
    // is bound to it for its whole life.
    Table table{samplePath()};
    TableCursor cursor{table};
};

AnsiString ascii(const char* text) {
    return AnsiString::fromAscii(text);
}

} // namespace

TEST_F(TableCursorTest, EmptyTableIsAtBothEnds) {
    // Each move is called through a member pointer; on an empty table every one of them must leave
    // both flags set.
    for (auto move :
         {&TableCursor::first, &TableCursor::last, &TableCursor::next, &TableCursor::prior}) {
        (cursor.*move)();
        EXPECT_TRUE(cursor.bof());
        EXPECT_TRUE(cursor.eof());
    }
    EXPECT_FALSE(cursor.findKey({1}));
    // findNearest returns nothing to test, so only the flag it leaves is checked: with no key to
    // land on, the cursor is at the end.
    cursor.findNearest({1});
    EXPECT_TRUE(cursor.eof());
    EXPECT_EQ(cursor.recordCount(), 0);
}

TEST_F(TableCursorTest, WalksForwardAndBackwardWithTheClassLibraryFlags) {
    appendAll({ascii("c"), ascii("a"), ascii("b")});
    cursor.setIndexName("Name");
    cursor.first();
    // The first() call sets bof at once, even though the cursor stands on a record.
    EXPECT_TRUE(cursor.bof());
    EXPECT_EQ(cursor.field("Name").asString(), ascii("a"));
    // A prior() on the first record does not move, and bof stays set.
    cursor.prior();
    EXPECT_TRUE(cursor.bof());
    EXPECT_EQ(cursor.field("Name").asString(), ascii("a"));
    cursor.next();
    cursor.next();
    EXPECT_FALSE(cursor.eof());
    cursor.next();
    EXPECT_TRUE(cursor.eof()) << "next at the last record";
    EXPECT_EQ(cursor.field("Name").asString(), ascii("c")) << "stays on the last record";
    cursor.prior();
    EXPECT_FALSE(cursor.eof());
    EXPECT_EQ(cursor.field("Name").asString(), ascii("b"));

    std::vector<std::string> backwards;
    // The loop collects c, b and a, so landing on "a" through prior() does not set bof. Only the
    // prior() that finds nothing before "a" sets it, unlike first(), which sets it at once.
    for (cursor.last(); !cursor.bof(); cursor.prior())
        backwards.push_back(cursor.field("Name").asString().bytes());
    EXPECT_EQ(backwards, (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(TableCursorTest, IndexesOrderByCaseRuleWithRecNoBreakingTies) {
    // RecNo:                1          2           3           4           5           6
    appendAll({ascii("abd"), ascii("ABC"), ascii("abc"), ascii("Abc"), ascii("ab_"), ascii("ABC")});

    // In byte order, "ABC" (RecNo 2 and 6) < "Abc" (4) < "ab_" (5) < "abc" (3) < "abd" (1), since
    // 'A' is 0x41, '_' is 0x5F and 'a' is 0x61. The two "ABC" rows tie and keep RecNo order.
    cursor.setIndexName("Name"); // case-sensitive: byte order, "_" between upper and lower case
    EXPECT_EQ(recNosInOrder(cursor), (std::vector<int>{2, 6, 4, 5, 3, 1}));
    // "ab_" comes last, after "abd". That matches comparing the letters folded to upper case,
    // where '_' (0x5F) sorts after 'C' (0x43) and 'D' (0x44). The four spellings of abc tie and go
    // by RecNo: 2, 3, 4, 6.
    cursor.setIndexName("NameNoCase"); // letters folded, equal keys by RecNo
    EXPECT_EQ(recNosInOrder(cursor), (std::vector<int>{2, 3, 4, 6, 1, 5}));
    // The expected order is the NameNoCase order reversed, ties included: 6 comes before 4, 3 and
    // 2.
    cursor.setIndexName("NameDown"); // the exact reverse
    EXPECT_EQ(recNosInOrder(cursor), (std::vector<int>{5, 1, 6, 4, 3, 2}));
    // An empty index name walks in record-number order.
    cursor.setIndexName("");
    EXPECT_EQ(recNosInOrder(cursor), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(TableCursorTest, GoesToARecordAndWalksOnInItsIndex) {
    // RecNo:                1          2           3           4           5           6
    appendAll({ascii("abd"), ascii("ABC"), ascii("abc"), ascii("Abc"), ascii("ab_"), ascii("ABC")});
    const auto recNo = [&] { return cursor.field("RecNo").asInteger(); };
    const struct {
        const char* index;
        int start;
        std::vector<int> forward;
        std::vector<int> backward;
    } cases[] = {
        {"NameNoCase", 4, {6, 1, 5}, {3, 2}}, // order 2 3 4 6 1 5
        {"NameDown", 6, {4, 3, 2}, {1, 5}},   // order 5 1 6 4 3 2
        {"Name", 5, {3, 1}, {4, 6, 2}},       // order 2 6 4 5 3 1
        {"", 3, {4, 5, 6}, {2, 1}},
    };
    for (const auto& c : cases) {
        cursor.setIndexName(c.index);
        // gotoRecord reports whether it found the record, and it must leave neither flag set, so
        // the walks below start from a real position.
        ASSERT_TRUE(cursor.gotoRecord(c.start)) << c.index;
        EXPECT_FALSE(cursor.bof() || cursor.eof()) << c.index;
        std::vector<int> forward;
        for (cursor.next(); !cursor.eof(); cursor.next())
            forward.push_back(recNo());
        EXPECT_EQ(forward, c.forward) << c.index;
        ASSERT_TRUE(cursor.gotoRecord(c.start));
        std::vector<int> backward;
        for (cursor.prior(); !cursor.bof(); cursor.prior())
            backward.push_back(recNo());
        EXPECT_EQ(backward, c.backward) << c.index;
    }

    // A missing record, or one outside the range, leaves the cursor where it was.
    cursor.setIndexName("NameNoCase");
    // Under NameNoCase the key "abc" matches the four spellings of abc, so "abd" (1) and "ab_" (5)
    // fall outside the range.
    cursor.setRange({ascii("abc")}, {ascii("abc")}); // records 2, 3, 4 and 6
    ASSERT_TRUE(cursor.gotoRecord(4));
    // Record 1 exists but is outside the range, 99 does not exist, and 0 and -5 are not record
    // numbers; each must fail without moving the cursor.
    for (const int elsewhere : {1, 99, 0, -5}) {
        EXPECT_FALSE(cursor.gotoRecord(elsewhere)) << elsewhere;
        EXPECT_EQ(recNo(), 4);
        EXPECT_EQ(cursor.field("Name").asString(), ascii("Abc"));
    }
    // The walk goes on from record 4 inside the range, so its next record is 6, the last abc
    // spelling.
    cursor.next();
    EXPECT_EQ(recNo(), 6);
    cursor.next();
    EXPECT_TRUE(cursor.eof()) << "the range ends with record 6";
}

// The rowid a walk collects is the record number wherever the cursor stands: along every index
// both ways, within a range, after a search or a post, and 0 where there is no record.
TEST_F(TableCursorTest, TheRowidIsTheRecordNumberWhereverTheCursorIs) {
    // With no record under the cursor, rowid reports 0.
    EXPECT_EQ(cursor.rowid(), 0) << "an empty table";
    appendAll({ascii("abd"), ascii("ABC"), ascii("abc"), ascii("Abc"), ascii("ab_"), ascii("ABC")});
    const auto sameAsField = [&](const std::string& where) {
        EXPECT_EQ(cursor.rowid(), cursor.field("RecNo").asInteger()) << where;
    };
    for (const char* index : {"", "Name", "NameNoCase", "NameDown", "NumName"}) {
        cursor.setIndexName(index);
        int seen = 0;
        for (cursor.first(); !cursor.eof(); cursor.next(), ++seen)
            sameAsField(std::string(index) + " forward");
        for (cursor.last(); !cursor.bof(); cursor.prior(), ++seen)
            sameAsField(std::string(index) + " backward");
        // Each index is walked both ways over six records, so 12 rowids are checked per index.
        EXPECT_EQ(seen, 12) << index;
    }
    cursor.setIndexName("NameNoCase");
    cursor.setRange({ascii("abc")}, {ascii("abc")});
    for (; !cursor.eof(); cursor.next())
        sameAsField("range");
    cursor.cancelRange();
    // After the range is cancelled, "ab_" is the only key of its kind, so the search lands on
    // record 5.
    ASSERT_TRUE(cursor.findKey({ascii("ab_")}));
    EXPECT_EQ(cursor.rowid(), 5);
    EXPECT_FALSE(cursor.findKey({ascii("zz")}));
    EXPECT_EQ(cursor.rowid(), 5) << "a failed search stays";
    // Six records already exist, so the appended one gets RecNo 7.
    appendRecord(cursor, ascii("new"));
    EXPECT_EQ(cursor.rowid(), 7) << "a posted record";
    cursor.edit();
    cursor.field("Name").setString(ascii("newer"));
    cursor.post();
    sameAsField("an edited record");
    // After the delete the cursor stands on another record, and its rowid must still match that
    // record's RecNo.
    cursor.deleteRecord();
    sameAsField("the record after a deleted one");
}

// The rowids listed in one pass are those the walk meets, in its order or the reverse, along
// every index, within a range (its ends included) and in an empty one, all or the first few; the
// cursor then stands on no record, and a walk starts again from the first.
TEST_F(TableCursorTest, RowidsListedInOnePassAreThoseTheWalkMeets) {
    EXPECT_TRUE(cursor.rowidsInOrder(true).empty()) << "an empty table";
    // Seven records; "b" (RecNo 7) sorts after every other name in both name indexes, so ranges on
    // the "ab" prefixes leave it out.
    appendAll({ascii("abd"), ascii("ABC"), ascii("abc"), ascii("Abc"), ascii("ab_"), ascii("ABC"),
               ascii("b")});
    // Builds the expected rowids by walking with the cursor itself, so every index and range is
    // checked against the order the walk really takes.
    const auto walked = [&](bool forward) {
        std::vector<std::int64_t> rowids;
        if (forward)
            for (cursor.first(); !cursor.eof(); cursor.next())
                rowids.push_back(cursor.rowid());
        else
            for (cursor.last(); !cursor.bof(); cursor.prior())
                rowids.push_back(cursor.rowid());
        return rowids;
    };
    const struct {
        const char* index;
        std::optional<std::pair<AnsiString, AnsiString>> range;
        std::size_t count;
    } cases[] = {
        {"", std::nullopt, 7},
        {"Name", std::nullopt, 7},
        {"NameNoCase", std::nullopt, 7},
        {"NameDown", std::nullopt, 7},
        {"NumName", std::nullopt, 7},
        {"NameNoCase", std::pair{ascii("abc"), ascii("abd")}, 5},
        {"Name", std::pair{ascii("ab_"), ascii("abc")}, 2},
        {"Name", std::pair{ascii("x"), ascii("y")}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        cursor.setIndexName(c.index);
        if (c.range)
            cursor.setRange({c.range->first}, {c.range->second});
        for (const bool forward : {true, false}) {
            const std::vector<std::int64_t> expected = walked(forward);
            EXPECT_EQ(expected.size(), c.count);
            EXPECT_EQ(cursor.rowidsInOrder(forward), expected) << (forward ? "forward" : "back");
            // After listing rowids, the cursor stands on no record, so both flags are set.
            EXPECT_TRUE(cursor.bof() && cursor.eof());
            // The first ones only, each limit short of, at, and past their number.
            for (const std::size_t limit : {std::size_t{0}, std::size_t{2}, c.count, c.count + 1}) {
                // A limit past the number of rowids lists them all; for example, a limit of 3 with
                // 2 rowids takes 2. A limit of 0 takes none.
                const std::size_t taken = std::min(limit, c.count);
                EXPECT_EQ(cursor.rowidsInOrder(forward, limit),
                          std::vector<std::int64_t>(expected.begin(), expected.begin() + taken))
                    << limit;
            }
            EXPECT_EQ(cursor.rowid(), 0);
        }
        // With no record under the cursor, next() has nothing to go on from and stays at the end.
        cursor.next();
        EXPECT_TRUE(cursor.eof()) << "no record to go on from";
        if (c.count > 0) {
            // The walk must start again from the first record of the index and range, the same one
            // a fresh forward walk meets first.
            const std::int64_t first = walked(true).front();
            cursor.first();
            EXPECT_EQ(cursor.rowid(), first);
        }
        // The range is cancelled so that the next case starts on the whole table.
        cursor.cancelRange();
    }
}

// A walk that reads no field carries no key; turning back, or reading a field it did not carry,
// restarts it from the record's key all the same, equal keys included.
TEST_F(TableCursorTest, AWalkThatCarriesNoKeyTurnsBackInPlace) {
    // Three rows are "ABC" (RecNo 2, 6 and 7). Under the name indexes their keys are equal, so
    // turning back among them must still follow the walk's RecNo order.
    appendAll({ascii("abd"), ascii("ABC"), ascii("abc"), ascii("Abc"), ascii("ab_"), ascii("ABC"),
               ascii("ABC")});
    for (const char* index : {"Name", "NumName", "NameNoCase", "NameDown", ""}) {
        cursor.setIndexName(index);
        std::vector<std::int64_t> order;
        for (cursor.first(); !cursor.eof(); cursor.next())
            order.push_back(cursor.rowid());
        ASSERT_EQ(order.size(), 7U) << index;
        cursor.first();
        int at = 0;
        // Forward, back, forward again, a field read in between, and back to the first.
        for (const int step : {1, 1, 1, -1, -1, 1, 1, 1, 0, -1, -1, -1, -1}) {
            if (step == 0) {
                // A step of 0 reads Num between moves; the next move must still go on from this
                // record.
                EXPECT_EQ(cursor.field("Num").asInteger(), 0) << index;
                continue;
            }
            step > 0 ? cursor.next() : cursor.prior();
            at += step;
            // Each position must hold the rowid that a plain forward walk found at the same place.
            EXPECT_EQ(cursor.rowid(), order[static_cast<std::size_t>(at)]) << index << " at " << at;
        }
        EXPECT_EQ(at, 0);
    }
}

TEST_F(TableCursorTest, ARecordLeftByASearchKeepsEveryFieldForReadingAndEditing) {
    for (const char* name : {"b", "a", "c"}) {
        cursor.append();
        cursor.field("Name").setString(ascii(name));
        // Num holds the name's character code, for example 98 for "b".
        cursor.field("Num").setInteger(name[0]);
        cursor.field("Note").setString(ascii(name) + ascii(" note"));
        cursor.post();
    }
    cursor.setIndexName("NameNoCase");
    cursor.first();
    // Under NameNoCase, "a" (appended second, so RecNo 2) comes first.
    EXPECT_EQ(cursor.field("RecNo").asInteger(), 2);
    cursor.next(); // "b": the walk now carries its record number and no other field
    EXPECT_EQ(cursor.field("RecNo").asInteger(), 1);
    // The failed search leaves the cursor on "b", and the fields the walk did not carry must still
    // read from that record.
    EXPECT_FALSE(cursor.findKey({ascii("zz")}));
    EXPECT_EQ(cursor.field("Note").asString(), ascii("b note"));
    EXPECT_EQ(cursor.field("Name").asString(), ascii("b"));
    cursor.next();
    EXPECT_EQ(cursor.field("Name").asString(), ascii("c")) << "the walk goes on from the record";
    cursor.prior();
    EXPECT_FALSE(cursor.findKey({ascii("zz")}));
    cursor.edit();
    cursor.field("Num").setInteger(7);
    cursor.post();
    EXPECT_EQ(cursor.field("Note").asString(), ascii("b note")) << "the edit kept every field";
    EXPECT_EQ(cursor.field("Num").asInteger(), 7);

    // The record is deleted by another user: it can no longer be changed.
    TableCursor other(table);
    // On the primary index the key is the record number, so record 1 is the "b" record that the
    // first cursor stands on.
    ASSERT_TRUE(other.findKey({1}));
    EXPECT_FALSE(cursor.findKey({ascii("zz")}));
    other.deleteRecord();
    EXPECT_THROW(
        {
            cursor.edit();
            cursor.field("Num").setInteger(8);
            cursor.post();
        },
        ETableError);
}

TEST_F(TableCursorTest, KanaReadingsOrderAsTheirCp932Bytes) {
    // Half-width katakana (one byte, 0xA6-0xDF) come after ASCII in a plain index; the
    // case-insensitive one orders them as their full-width forms among the two-byte katakana
    // (0x83..). "ア" is 0x83 0x41 and "ヂ" 0x83 0x61, whose trail bytes look like "A" and "a"
    // and must never be folded.
    const std::vector<AnsiString> readings{sjis("ヂ"), sjis("あ"), sjis("ｱｲ"), sjis("ア"),
                                           ascii("z"), sjis("か"), sjis("ｶ")};
    // The records are appended in the list's order, so RecNo follows it.
    appendAll(readings);
    std::vector<std::string> expected = bytesOf(readings);
    // std::string compares its chars as unsigned char, so this sort gives the plain byte order
    // expected of the case-sensitive index.
    std::sort(expected.begin(), expected.end());
    cursor.setIndexName("Name");
    EXPECT_EQ(namesInOrder(cursor), expected);
    cursor.setIndexName("NameNoCase");
    EXPECT_EQ(namesInOrder(cursor), bytesOf({ascii("z"), sjis("あ"), sjis("か"), sjis("ア"),
                                             sjis("ｱｲ"), sjis("ｶ"), sjis("ヂ")}));
    // A search must find each of the two-byte names by its exact bytes; folding would not make the
    // two distinct names equal.
    EXPECT_TRUE(cursor.findKey({sjis("ヂ")}));
    EXPECT_EQ(cursor.field("Name").asString(), sjis("ヂ"));
    EXPECT_TRUE(cursor.findKey({sjis("ア")}));
    EXPECT_EQ(cursor.field("Name").asString(), sjis("ア"));
}

TEST_F(TableCursorTest, FindsKeysNearestKeysAndRanges) {
    // (Num, Name) pairs; RecNo in order of appending.
    const std::vector<std::pair<int, const char*>> rows{{2, "b"}, {1, "z"}, {2, "a"},
                                                        {3, "a"}, {2, "a"}, {1, "a"}};
    for (const auto& [num, name] : rows)
        appendRecord(cursor, ascii(name), num);
    cursor.setIndexName("NumName");

    EXPECT_TRUE(cursor.findKey({2, ascii("a")}));
    EXPECT_EQ(cursor.field("RecNo").asInteger(), 3) << "first of equal keys";
    cursor.next();
    EXPECT_EQ(cursor.field("RecNo").asInteger(), 5);
    EXPECT_TRUE(cursor.findKey({2, ascii("b")}));
    cursor.next();
    EXPECT_EQ(cursor.field("RecNo").asInteger(), 4) << "the walk goes on past the equal keys";
    // A partial key matches on Num alone and lands on the first (1, …) key, RecNo 6; two moves on
    // reach RecNo 2 and then RecNo 3.
    EXPECT_TRUE(cursor.findKey({1}));
    cursor.next();
    cursor.next();
    EXPECT_EQ(cursor.field("RecNo").asInteger(), 3) << "and past a partial key's";
    EXPECT_TRUE(cursor.findKey({3}));
    EXPECT_EQ(cursor.field("RecNo").asInteger(), 4) << "partial key";

    EXPECT_FALSE(cursor.findKey({2, ascii("c")}));
    EXPECT_EQ(cursor.field("RecNo").asInteger(), 4) << "a failed search leaves the cursor";
    // (2,"a") sorts before (2,"aa"), so the nearest key at or after it is (2,"b"), RecNo 1.
    cursor.findNearest({2, ascii("aa")});
    EXPECT_EQ(cursor.field("RecNo").asInteger(), 1);
    EXPECT_FALSE(cursor.eof());
    // No key reaches 9, so the cursor ends up at eof, standing on the last record, (3,a) RecNo 4.
    cursor.findNearest({9});
    EXPECT_TRUE(cursor.eof());
    EXPECT_EQ(cursor.field("RecNo").asInteger(), 4) << "past the end: on the last record";

    // A partial key at both ends keeps every Num 2 record: 3 and 5 for "a", then 1 for "b".
    cursor.setRange({2}, {2});
    EXPECT_EQ(recNosInOrder(cursor), (std::vector<int>{3, 5, 1}));
    EXPECT_EQ(cursor.recordCount(), 3);
    cursor.last();
    EXPECT_EQ(cursor.field("RecNo").asInteger(), 1);
    cursor.next();
    EXPECT_TRUE(cursor.eof());
    EXPECT_FALSE(cursor.findKey({3})) << "outside the range";
    // From (1,"b") to (2,"a") this takes (1,"z") RecNo 2 and both (2,"a") rows, 3 and 5; (1,"a")
    // sorts before the start.
    cursor.setRange({1, ascii("b")}, {2, ascii("a")});
    EXPECT_EQ(recNosInOrder(cursor), (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(cursor.recordCount(), 3);
    cursor.cancelRange();
    EXPECT_EQ(cursor.recordCount(), 6);
    EXPECT_EQ(recNosInOrder(cursor).size(), 6u);

    cursor.setIndexName("");
    // On the primary index, key 4 is RecNo 4, whose Num is 3.
    EXPECT_TRUE(cursor.findKey({4}));
    EXPECT_EQ(cursor.field("Num").asInteger(), 3);
    cursor.setIndexName("NameDown");
    // In descending name order "z" comes first, then "b", then the "a" rows. So the nearest key to
    // "b" is "b" itself, and next() goes on to an "a".
    cursor.findNearest({ascii("b")});
    EXPECT_EQ(cursor.field("Name").asString(), ascii("b")) << "nearest in descending order";
    cursor.next();
    EXPECT_EQ(cursor.field("Name").asString(), ascii("a"));
}

TEST_F(TableCursorTest, RecordNumbersAreNeverReused) {
    appendAll({ascii("a"), ascii("b"), ascii("c")});
    cursor.last();
    EXPECT_EQ(cursor.field("RecNo").asInteger(), 3);
    // The cursor was on record 3, the last one; it is deleted, and the next append still gets 4,
    // not 3.
    cursor.deleteRecord();
    appendRecord(cursor, ascii("d"));
    EXPECT_EQ(cursor.field("RecNo").asInteger(), 4);

    cursor.deleteRecord();
    // Pack, close and reopen must not free the numbers of the deleted records 3 and 4; the next
    // number is 5.
    table.pack();
    table.close();
    table.open();
    TableCursor reopened(table);
    appendRecord(reopened, ascii("e"));
    EXPECT_EQ(reopened.field("RecNo").asInteger(), 5);
}

TEST_F(TableCursorTest, EditAppendCancelAndDelete) {
    appendAll({ascii("a"), ascii("b"), ascii("c")});
    EXPECT_EQ(cursor.field("RecNo").asInteger(), 3) << "a post stays on the posted record";
    EXPECT_EQ(cursor.state(), TableState::Browse);

    cursor.setIndexName("Name");
    // On the Name index, "a" is RecNo 1.
    ASSERT_TRUE(cursor.findKey({ascii("a")}));
    cursor.edit();
    cursor.field("Name").setString(ascii("x"));
    EXPECT_EQ(cursor.field("Name").asString(), ascii("x")) << "the edit buffer is read";
    cursor.post();
    EXPECT_EQ(cursor.field("RecNo").asInteger(), 1);
    cursor.next();
    // The name "x" sorts after "b" and "c", so the edited record is now last, and next() finds
    // nothing after it.
    EXPECT_TRUE(cursor.eof()) << "the changed key moved the record to the end";
    EXPECT_EQ(namesInOrder(cursor), (std::vector<std::string>{"b", "c", "x"}));

    cursor.first();
    cursor.edit();
    cursor.field("Name").setString(ascii("zz"));
    // Cancel drops the edit buffer, and the field reads from the stored record again.
    cursor.cancel();
    EXPECT_EQ(cursor.field("Name").asString(), ascii("b"));

    // A pending change is never stored by moving on, appending or flushing.
    cursor.edit();
    cursor.field("Name").setString(ascii("lost"));
    // Each of these steps leaves a change unposted: next() after an edit, a second append() over a
    // first, flushBuffers() during an append, and flushBuffers() after clearFields() during an
    // edit. The check after them expects the stored names unchanged.
    cursor.next();
    cursor.append();
    cursor.field("Name").setString(ascii("lost"));
    cursor.append();
    cursor.flushBuffers();
    cursor.edit();
    cursor.clearFields();
    cursor.flushBuffers();
    EXPECT_EQ(namesInOrder(cursor), (std::vector<std::string>{"b", "c", "x"}));

    ASSERT_TRUE(cursor.findKey({ascii("c")}));
    cursor.deleteRecord();
    // After deleting "c", the cursor moves on to the next record in Name order, "x".
    EXPECT_EQ(cursor.field("Name").asString(), ascii("x")) << "on the next record";
    cursor.deleteRecord();
    EXPECT_EQ(cursor.field("Name").asString(), ascii("b")) << "the last one went: on the new last";
    cursor.edit();
    // A delete during an edit removes the stored record, here the last one, leaving the table
    // empty.
    cursor.deleteRecord();
    EXPECT_TRUE(cursor.bof() && cursor.eof());
    EXPECT_EQ(table.recordCount(), 0);

    // With no record to edit, edit() starts a new record in the Insert state; the post then stores
    // it.
    cursor.edit(); // on an empty table, as the class library does: a new record
    EXPECT_EQ(cursor.state(), TableState::Insert);
    cursor.field("Name").setString(ascii("n"));
    cursor.post();
    EXPECT_EQ(table.recordCount(), 1);
}

// Posts one after another on one cursor write the fields each of them changed, whether the
// post before changed the same fields, others, or was of the other kind.
TEST_F(TableCursorTest, EachPostWritesTheFieldsItChanged) {
    // Each step either appends (recNo 0) or edits the record with that number. Appends get RecNo
    // 1, 2, 3 and, for "d", 4.
    struct Step {
        int recNo; // 0: a new record
        const char* name;
        std::optional<int> num;
    } const steps[] = {
        {0, "a", 7},
        {0, "b", 8},
        {0, "c", std::nullopt},
        {1, "x", std::nullopt},
        {2, "y", std::nullopt},
        {2, "z", 9},
        {0, "d", 5},
    };
    for (const Step& step : steps) {
        if (step.recNo == 0) {
            cursor.append();
        } else {
            // On the primary index, the key is the record number.
            ASSERT_TRUE(cursor.findKey({step.recNo}));
            cursor.edit();
        }
        cursor.field("Name").setString(ascii(step.name));
        if (step.num)
            cursor.field("Num").setInteger(*step.num);
        cursor.post();
    }
    TableCursor reader(table);
    std::vector<std::pair<std::string, int>> records;
    for (reader.first(); !reader.eof(); reader.next())
        records.emplace_back(reader.field("Name").asString().bytes(),
                             reader.field("Num").asInteger());
    // "c" keeps Num 0, not the 8 of the post before it. "x" keeps the 7 it was appended with,
    // because its edit changed only Name.
    EXPECT_EQ(records,
              (std::vector<std::pair<std::string, int>>{{"x", 7}, {"z", 9}, {"c", 0}, {"d", 5}}));
}

TEST_F(TableCursorTest, EachUserKeepsItsOwnPositionThroughOthersWrites) {
    // The 50 appends run inside one batch, which is committed before the walk begins.
    TableBatch batch(table);
    for (int i = 0; i < 50; ++i)
        appendRecord(cursor, ascii(i % 2 ? "odd" : "even"), i);
    batch.commit();
    cursor.setIndexName("NumName");
    TableCursor walker(table);
    walker.setIndexName("NumName");
    walker.first();
    std::vector<int> seen;
    while (!walker.eof()) {
        const int num = walker.field("Num").asInteger();
        seen.push_back(num);
        // Another user writes in the middle of the walk: the walker's record stays current.
        if (num < 50 && num % 10 == 0) {
            // The next Num is deleted before the walker reaches it, so 1, 11, 21, 31 and 41 never
            // appear. The appended rows sort after 49 in NumName, so the walker meets them at the
            // end.
            ASSERT_TRUE(cursor.findKey({num + 1}));
            cursor.deleteRecord();
            appendRecord(cursor, ascii("late"), 1000 + num);
        }
        EXPECT_EQ(walker.field("Num").asInteger(), num);
        walker.next();
    }
    std::vector<int> expected;
    // Expected: 0 to 49 without those ending in 1, then 1000, 1010, 1020, 1030 and 1040.
    for (int i = 0; i < 50; ++i) {
        if (i % 10 != 1)
            expected.push_back(i);
    }
    for (int i = 0; i < 50; i += 10)
        expected.push_back(1000 + i);
    EXPECT_EQ(seen, expected);
}

TEST_F(TableCursorTest, ABatchIsOneTransaction) {
    {
        TableBatch batch(table);
        appendAll({ascii("a"), ascii("b")});
        batch.commit();
    }
    {
        // The uncommitted record is visible to the table's own count while the batch is open.
        TableBatch batch(table);
        appendAll({ascii("c")});
        EXPECT_EQ(table.recordCount(), 3);
    }
    // The batch's destructor runs at the closing brace, without a commit.
    EXPECT_EQ(table.recordCount(), 2) << "a batch left without commit is rolled back";
    EXPECT_EQ(cursor.field("Name").asString(), ascii("a")) << "its record gone: on the first";
}

TEST_F(TableCursorTest, ACursorOutlivesCloseAndReopen) {
    appendAll({ascii("a"), ascii("b")});
    cursor.setIndexName("Name");
    cursor.last();
    table.close();
    // While the table is closed, both moving and reading a field throw.
    EXPECT_THROW(cursor.first(), ETableError);
    EXPECT_THROW(cursor.field("Name"), ETableError);
    table.open();
    cursor.next(); // starts afresh on the primary index at the first record
    // Reopening resets the cursor's index to the primary one; the RecNo 2 check then shows next()
    // went on from record 1.
    EXPECT_EQ(cursor.indexName(), "");
    EXPECT_EQ(cursor.field("RecNo").asInteger(), 2);
}

// A field read by its position is the field of that name, for reading and writing alike.
TEST_F(TableCursorTest, FieldsByPositionAreTheFieldsOfTheirNames) {
    appendRecord(cursor, ascii("a"), 1);
    appendRecord(cursor, ascii("b"), 2);
    // The lookup is given "name" in lower case and finds the field "Name", so position lookup
    // ignores letter case.
    const int name = cursor.fieldPosition("name");
    const int num = cursor.fieldPosition("Num");
    EXPECT_EQ(cursor.fieldAt(name).def().name, "Name");
    EXPECT_EQ(cursor.fieldAt(num).def().name, "Num");
    // Every position maps to a field whose name maps back to the same position.
    for (int position = 0; position < cursor.fieldCount(); ++position)
        EXPECT_EQ(cursor.fieldPosition(cursor.fieldAt(position).def().name), position);
    std::vector<std::string> walked;
    for (cursor.first(); !cursor.eof(); cursor.next()) {
        walked.push_back(cursor.fieldAt(name).asString().bytes() +
                         std::to_string(cursor.fieldAt(num).asInteger()));
        // The typed readers must give the same values as reading the field object at that
        // position.
        EXPECT_EQ(cursor.textAt(name), cursor.fieldAt(name).asStringView());
        EXPECT_EQ(cursor.integerAt(num), cursor.fieldAt(num).asInteger());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"a1", "b2"}));
    EXPECT_THROW(cursor.textAt(num), ETableError) << "a number is no text";
    EXPECT_THROW(cursor.integerAt(name), ETableError) << "a text is no number";
    cursor.first();
    cursor.edit();
    cursor.fieldAt(num).setInteger(7);
    cursor.post();
    EXPECT_EQ(cursor.field("Num").asInteger(), 7);

    EXPECT_THROW(cursor.fieldPosition("Missing"), ETableError);
    // -1, the field count itself and a far larger number all lie outside 0 to fieldCount - 1, and
    // each reader must throw.
    for (const int outside : {-1, cursor.fieldCount(), 1 << 30}) {
        EXPECT_THROW(cursor.fieldAt(outside), ETableError) << outside;
        EXPECT_THROW(cursor.textAt(outside), ETableError) << outside;
        EXPECT_THROW(cursor.integerAt(outside), ETableError) << outside;
    }
}

// A text read in place is the field's text wherever the cursor holds it: in the walk's own
// columns, in the record read again for a field the walk did not carry, in the edit buffer, and
// blank on no record.
TEST_F(TableCursorTest, TextsReadInPlaceAreTheFieldsTexts) {
    // On an empty table a text read in place gives an empty text, not an error.
    EXPECT_EQ(cursor.field("Name").asStringView(), "") << "an empty table";
    for (const char* name : {"b", "a", "c"}) {
        cursor.append();
        cursor.field("Name").setString(ascii(name));
        cursor.field("Note").setString(ascii(name) + ascii(" note"));
        cursor.post();
    }
    cursor.setIndexName("Name");
    std::vector<std::string> walked;
    for (cursor.first(); !cursor.eof(); cursor.next()) {
        // Note is read in the same loop as Name, so a field the walk may not carry must also read
        // right from the record.
        walked.emplace_back(cursor.field("Name").asStringView());
        walked.emplace_back(cursor.field("Note").asStringView());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"a", "a note", "b", "b note", "c", "c note"}));
    ASSERT_TRUE(cursor.findKey({ascii("b")}));
    cursor.edit();
    cursor.field("Note").setString(ascii("changed"));
    // During an edit the text read in place comes from the edit buffer; after cancel it comes from
    // the stored record again.
    EXPECT_EQ(cursor.field("Note").asStringView(), "changed");
    cursor.cancel();
    EXPECT_EQ(cursor.field("Note").asStringView(), "b note");
    EXPECT_THROW(cursor.field("Num").asStringView(), ETableError);
}
