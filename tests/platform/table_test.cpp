/*
 * Exercises the table layer on a freshly created sample table. It covers reading back stored
 * definitions, refusing bad schemas and existing files, how every field type converts and
 * truncates, and what a cursor shows after an append. It also covers the errors misuse raises and
 * the order of case-insensitive indexes over kana of both widths. TableTest gives each test a
 * created and opened Table, and cursors are built on it. The older-format test closes that table
 * before rebuilding the file and reopens it under new Table objects.
 */
#include "platform/table/table_error.h"
#include "tests/platform/table_test_support.h"

#include <QFile>
#include <algorithm>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// The member table only holds the path until SetUp has created the file and opened it.
class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Table::create(samplePath(), sampleSchema());
        table.open();
    }

    Table table{samplePath()};
};

} // namespace

// findField ignores ASCII case and returns the position in schema().fields, -1 when absent: Name
// is field 1. findIndex returns a pointer, null when absent, and the empty name finds the primary
// index.
TEST_F(TableTest, ReadsBackItsDefinitions) {
    const TableSchema expected = sampleSchema();
    EXPECT_EQ(table.schema().fields, expected.fields);
    EXPECT_EQ(table.schema().indexes, expected.indexes);
    EXPECT_EQ(table.findField("name"), 1);
    // Every field by its stored name and by another spelling of it.
    for (std::size_t i = 0; i < expected.fields.size(); ++i) {
        const std::string& name = expected.fields[i].name;
        // Flips the case of each ASCII letter, so "RecNo" becomes "rECnO", a spelling that differs
        // from the stored one in every letter.
        std::string other(name.size(), ' ');
        std::transform(name.begin(), name.end(), other.begin(), [](unsigned char c) {
            return static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
        });
        EXPECT_EQ(table.findField(name), static_cast<int>(i)) << name;
        EXPECT_EQ(table.findField(other), static_cast<int>(i)) << other;
    }
    EXPECT_EQ(table.findField("Missing"), -1);
    ASSERT_NE(table.findIndex(""), nullptr);
    EXPECT_TRUE(table.findIndex("")->has(IndexPrimary));
    EXPECT_EQ(table.findIndex("numname")->fields, "Num;Name");
    EXPECT_EQ(table.findIndex("Nothing"), nullptr);
    EXPECT_EQ(table.recordCount(), 0);
}

TEST_F(TableTest, RefusesBadDefinitionsAndExistingFiles) {
    EXPECT_THROW(Table::create(samplePath(), sampleSchema()), ETableError);

    const FieldDef recNo{"RecNo", FieldType::AutoIncrement, 0};
    const IndexDef primary{"", "RecNo", IndexPrimary};
    const std::vector<TableSchema> bad{
        {{}, {}},                                                           // no field
        {{{"A", FieldType::Alpha, 0}}, {}},                                 // alpha without size
        {{{"A", FieldType::Alpha, 256}}, {}},                               // alpha too large
        {{{"A", FieldType::Integer, 0}, {"a", FieldType::Integer, 0}}, {}}, // repeated name
        {{recNo}, {}}, // autoincrement without primary
        {{recNo, {"M", FieldType::Memo, 100}}, {primary, {"M", "M", 0}}}, // memo index
        {{recNo}, {primary, {"X", "Missing", 0}}},                        // unknown field
        {{recNo}, {primary, {"", "RecNo", 0}}},                           // unnamed secondary
        {{recNo, {"A", FieldType::Alpha, 5}}, {primary, {"I", "A", 0}, {"i", "A", 0}}},
        {{{"A", FieldType::Alpha, 5}}, {{"", "A", IndexPrimary}}}, // primary on text
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        const QString path = samplePath("Bad.DB");
        EXPECT_THROW(Table::create(path, bad[i]), ETableError) << "case " << i;
        EXPECT_FALSE(QFile::exists(path)) << "case " << i;
        EXPECT_FALSE(QFile::exists(path + ".new")) << "case " << i;
    }
    // A path inside a folder that does not exist must throw too.
    EXPECT_THROW(Table::create(QDir::home().filePath("NoFolder/T.DB"), sampleSchema()),
                 ETableError);
}

// Name holds 10 bytes: 山田太郎abcdef is 14 bytes, the four kanji 2 each, so it is cut after "ab". The
// memo's three lines are stored each followed by CR LF, the empty one included, and read back as
// the same three lines.
TEST_F(TableTest, ReadsAndWritesEveryKindOfField) {
    TableCursor cursor(table);
    cursor.append();
    cursor.field("Name").setString(sjis("山田太郎abcdef")); // 14 bytes into 10
    cursor.field("Num").setInteger(-42);
    cursor.field("Flag").setBoolean(true);
    cursor.field("When").setDateTime(45000.5);
    cursor.field("Note").setLines({sjis("一行目"), AnsiString(), AnsiString::fromAscii("third")});
    cursor.post();

    TableCursor reader(table);
    ASSERT_FALSE(reader.eof());
    EXPECT_EQ(reader.field("RecNo").asInteger(), 1);
    EXPECT_EQ(reader.field("name").asString(), sjis("山田太郎ab"));
    EXPECT_EQ(reader.field("Num").asInteger(), -42);
    EXPECT_TRUE(reader.field("Flag").asBoolean());
    EXPECT_DOUBLE_EQ(reader.field("When").asDateTime(), 45000.5);
    EXPECT_EQ(reader.field("Note").asString(), sjis("一行目\r\n\r\nthird\r\n"));
    EXPECT_EQ(
        reader.field("Note").asLines(),
        (std::vector<AnsiString>{sjis("一行目"), AnsiString(), AnsiString::fromAscii("third")}));

    // A cut never leaves half a character: 9 bytes of "ab" + four kanji keep only "ab" + 3.
    reader.edit();
    // "a" plus five kanji is 11 bytes; byte 10 would be the first half of the fifth kanji, so the
    // cut stops at 9 bytes: "a" and four kanji.
    reader.field("Name").setString(AnsiString::fromAscii("a") + sjis("漢字漢字漢"));
    EXPECT_EQ(reader.field("Name").asString(), AnsiString::fromAscii("a") + sjis("漢字漢字"));
    // A lone CR and a lone LF each count as a line break, so "x\ry\nz" reads as three lines.
    reader.field("Note").setString(AnsiString::fromAscii("x\ry\nz"));
    EXPECT_EQ(reader.field("Note").asLines().size(), 3u);
    reader.field("Note").clear();
    EXPECT_TRUE(reader.field("Note").asLines().empty());
    // cancel() drops every change made since edit(), and the stored name shows again.
    reader.cancel();
    EXPECT_EQ(reader.field("Name").asString(), sjis("山田太郎ab"));
}

// After an append the cursor is not read back: what it shows must be what a reader finds.
TEST_F(TableTest, AnAppendedRecordShowsWhatIsStored) {
    const auto fields = [](TableCursor& cursor) {
        return std::tuple(cursor.field("RecNo").asInteger(), cursor.field("Name").asString(),
                          cursor.field("Num").asInteger(), cursor.field("Flag").asBoolean(),
                          cursor.field("When").asDateTime(), cursor.field("Note").asString());
    };
    TableCursor writer(table);
    writer.setIndexName("Name");
    // Three appends: nothing set, every field set with an over-long name, and only a short name.
    // Each is found again by a new cursor through RecNo in the default index, and it must match
    // field for field, defaults and truncation included.
    const std::function<void()> fills[] = {
        [] {},
        [&] {
            writer.field("Name").setString(sjis("山田太郎abcdef"));
            writer.field("Num").setInteger(7);
            writer.field("Flag").setBoolean(true);
            writer.field("When").setDateTime(45000.25);
            writer.field("Note").setLines({sjis("一行目")});
        },
        [&] { writer.field("Name").setString(AnsiString::fromAscii("a")); },
    };
    for (const auto& fill : fills) {
        writer.append();
        fill();
        writer.post();
        TableCursor reader(table);
        ASSERT_TRUE(reader.findKey({TableValue(writer.field("RecNo").asInteger())}));
        EXPECT_EQ(fields(writer), fields(reader));
    }
    // The cursor walks on in its index from the new record: "", "a", then 山田.
    EXPECT_EQ(writer.field("Name").asString(), AnsiString::fromAscii("a"));
    writer.next();
    EXPECT_EQ(writer.field("Name").asString(), sjis("山田太郎ab"));
    // Two steps back from 山田 pass "a" and reach the empty-named record, the first appended, so
    // RecNo is 1.
    writer.prior();
    writer.prior();
    EXPECT_EQ(writer.field("RecNo").asInteger(), 1);
}

// Wrong-type reads, writes outside append or edit, unknown names and keys that do not fit the
// current index all throw. The default index takes exactly one key, and it must be an integer.
TEST_F(TableTest, FieldErrorsAreClearAndCatchable) {
    TableCursor cursor(table);
    EXPECT_THROW(cursor.field("Missing"), ETableError);
    EXPECT_THROW(cursor.field("Name").asInteger(), ETableError);
    EXPECT_THROW(cursor.field("Num").asString(), ETableError);
    EXPECT_THROW(cursor.field("Flag").asDateTime(), ETableError);
    EXPECT_THROW(cursor.field("When").asBoolean(), ETableError);
    EXPECT_THROW(cursor.field("Name").setString(AnsiString::fromAscii("x")), ETableError)
        << "writing outside edit mode";
    EXPECT_THROW(cursor.clearFields(), ETableError);
    EXPECT_THROW(cursor.deleteRecord(), ETableError) << "empty table";
    EXPECT_THROW(cursor.setIndexName("Nothing"), ETableError);
    EXPECT_THROW(cursor.findKey({AnsiString::fromAscii("a"), 1}), ETableError) << "too many keys";
    EXPECT_THROW(cursor.findKey({AnsiString::fromAscii("a")}), ETableError) << "text for RecNo";
    // After append, fields take values, except that RecNo is refused and a setter of the wrong
    // type still throws.
    cursor.append();
    EXPECT_THROW(cursor.field("RecNo").setInteger(5), ETableError) << "numbered by the table";
    EXPECT_THROW(cursor.field("Num").setBoolean(true), ETableError);
    // Blank values read as zero values.
    EXPECT_EQ(cursor.field("Name").asString(), AnsiString());
    EXPECT_EQ(cursor.field("Num").asInteger(), 0);
    EXPECT_FALSE(cursor.field("Flag").asBoolean());
}

namespace {

// Readings typed by hand are full-width katakana, readings taken from the phone book half-width.
const std::vector<const char*> MixedWidthReadings = {"ヤマダ", "ｷﾑﾗ", "ワタナベ", "ｶﾞｸﾄ", "ガイ"};
// Width does not count in NameNoCase, so the half-width ｶﾞｸﾄ sorts between the full-width ガイ and
// ｷﾑﾗ, just as if all five were one width.
const std::vector<std::string> ReadingOrder = {"ガイ", "ｶﾞｸﾄ", "ｷﾑﾗ", "ヤマダ", "ワタナベ"};

// Turns each expected reading into the bytes it is stored as, the form namesInOrder is compared
// with.
std::vector<std::string> storedReadings(const std::vector<std::string>& utf8) {
    std::vector<std::string> bytes;
    for (const std::string& reading : utf8)
        bytes.push_back(sjis(reading.c_str()).bytes());
    return bytes;
}

// NameDown must give exactly the reverse of NameNoCase. The full-width key ガクト must find the
// half-width record ｶﾞｸﾄ, and ｷﾑﾗ must find itself.
void expectReadingOrder(Table& table) {
    TableCursor cursor(table);
    cursor.setIndexName("NameNoCase");
    const std::vector<std::string> expected = storedReadings(ReadingOrder);
    EXPECT_EQ(namesInOrder(cursor), expected);
    cursor.setIndexName("NameDown");
    EXPECT_EQ(namesInOrder(cursor), std::vector<std::string>(expected.rbegin(), expected.rend()));
    cursor.setIndexName("NameNoCase");
    ASSERT_TRUE(cursor.findKey({sjis("ガクト")}));
    EXPECT_EQ(cursor.field("Name").asString(), sjis("ｶﾞｸﾄ"));
    ASSERT_TRUE(cursor.findKey({sjis("ｷﾑﾗ")}));
    EXPECT_EQ(cursor.field("Name").asString(), sjis("ｷﾑﾗ"));
}

} // namespace

// Records go in in an order unlike the index order, so the check proves sorting rather than
// insertion order.
TEST_F(TableTest, CaseInsensitiveIndexesOrderKanaWhateverTheirWidth) {
    TableCursor cursor(table);
    for (const char* reading : MixedWidthReadings)
        appendRecord(cursor, sjis(reading));
    expectReadingOrder(table);
}

// A book written before the indexes folded the width of kana has its indexes in the order of
// the old keys: its first open builds them again.
TEST_F(TableTest, AFileOfTheOlderFormatGetsItsIndexesRebuiltAtItsOpen) {
    {
        TableCursor cursor(table);
        for (const char* reading : MixedWidthReadings)
            appendRecord(cursor, sjis(reading));
    }
    // The fixture's table is closed before the file is rebuilt, so no open connection sees the
    // rebuild.
    table.close();
    rebuildInTheOlderFormat(samplePath());

    Table old(samplePath());
    old.open();
    expectReadingOrder(old);
    old.close();
    // A second open under a new Table checks that what the first open left in the file still gives
    // the same order.
    Table again(samplePath());
    again.open();
    expectReadingOrder(again);
}
