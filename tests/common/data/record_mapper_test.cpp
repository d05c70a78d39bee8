/*
 * Tests how address and sender records map to and from their table rows. Each test makes a fresh
 * table in a temporary folder through TableFixture. It writes a record with WriteAddressRecord or
 * WriteSenderRecord between append and post, then reads it back with the matching reader. For
 * address records, appendAddress returns the RecNo the table assigned and readAddress finds that
 * row again on the primary index. Besides exact round trips, the tests fix how stored texts are
 * trimmed or cut on reading, how phone numbers are hyphenated when read but stored as digits, and
 * that the field enumerations match the table definitions.
 */
#include "base/cp932_codec.h"
#include "base/exceptions.h"
#include "common/bindings/hyphen_library.h"
#include "common/codecs/text_codecs.h"
#include "common/data/address_record_mapper.h"
#include "common/data/sender_record_mapper.h"
#include "platform/table/table.h"
#include "tests/support/program_hyphen_library.h"
#include "tests/support/test_environment.h"

#include "tests/support/sample_text.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Turns a UTF-8 source literal into the program's AnsiString form, so the Japanese test values can
// be written as plain literals.
AnsiString utf8(const char* text) {
    return ansiFromUtf8(text);
}

// The one key for every EncryptText and DecryptText call in these tests; decrypting with a
// different key text is expected to throw EAbort.
const AnsiString FieldKey = ansiBytes("q7vm2kx9rt4wp8hd");

// A table of the given definitions in a fresh folder, open, with a cursor on it.
class TableFixture {
public:
    // Creates the table file from the schema and then opens it; the cursor is made only after
    // open, on the opened table.
    TableFixture(const char* fileName, const TableSchema& schema)
        : path_(folder_.filePath(QString::fromUtf8(fileName))) {
        Table::create(path_, schema);
        table_ = std::make_unique<Table>(path_);
        table_->open();
        cursor_ = std::make_unique<TableCursor>(*table_);
    }
    TableCursor& cursor() { return *cursor_; }

private:
    // folder_ is declared before path_, so the folder exists when path_ is built from it. Members
    // are destroyed in reverse order, so the cursor goes before the table and the temporary folder
    // is removed last.
    QTemporaryDir folder_;
    QString path_;
    std::unique_ptr<Table> table_;
    std::unique_ptr<TableCursor> cursor_;
};

// Every field with a value of its own: texts at or near their capacities, the protected and
// wide fields in their stored forms, a protected value and a memo line with outer blanks.
TAddressRecord fullAddressRecord() {
    TAddressRecord record;
    record.Group = 7;
    record.CustomCode = ansiBytes("C-0001/AB");
    record.Tel = ansiBytes("0312345678");
    record.TelDiv = 3;
    record.Fax = ansiBytes("0312345679");
    record.PubDate = ansiBytes("202405");
    record.Portable1 = ansiBytes("09012345678");
    record.Portable2 = ansiBytes("08012345678");
    record.Pos = ansiBytes("1000001");
    record.Tdfkn = utf8("東京都");
    record.Adrs1 = utf8("千代田区");
    record.Adrs2 = utf8("千代田１－１");
    record.Adrs3 = utf8("見本ビル３階");
    record.AdrsKana = utf8("ﾁﾖﾀﾞｸ ﾁﾖﾀﾞ");
    record.JisCode = ansiBytes("13101");
    record.KajoCode = ansiBytes("001001");
    record.Latitude = 128135000;
    record.Longitude = -503000000;
    record.PrivCorp = true;
    record.MyNumber = EncryptText(ansiBytes("123456789012"), FieldKey);
    // 112 characters is the length a longer stored CorpKanji is cut to on reading, so this value
    // comes back unchanged.
    record.CorpKanji = AnsiString::fromAscii(std::string(112, 'K'));
    record.CorpKana = utf8("ﾐﾎﾝｼｮｳｼﾞ");
    record.Dptmnt = utf8("営業部");
    record.Post = utf8("課長");
    record.EmployeeNo = ansiBytes("E-77");
    // Stored in its wide-text form; the round-trip test decodes it back to the same name.
    record.NameKanji = EncodeWideText(QString::fromUtf8("髙橋　一郎"));
    record.NameKana = utf8("ﾀｶﾊｼ ｲﾁﾛｳ");
    record.Honor = utf8("様");
    record.IgnoreName = true;
    record.URL = ansiBytes("https://example.com/");
    record.EMail1 = ansiBytes("one@example.com");
    record.EMail2 = ansiBytes("two@example.com");
    for (std::size_t i = 0; i < 5; ++i) {
        const QString joint = QString::fromUtf8("連名%1").arg(i + 1);
        record.Joint[i] = EncodeWideText(joint);
        record.JointHonor[i] = utf8(i % 2 ? "様" : "殿");
        record.JointMyNumber[i] =
            EncryptText(ansiBytes("10000000000") + ansiBytes(std::to_string(i)), FieldKey);
        record.JointPrints[i] = i % 2 == 0;
    }
    record.JointOwner = 2;
    record.JointPrint = true;
    record.PrintTarget = 2;
    record.Sender = 4;
    for (std::size_t i = 0; i < 8; ++i)
        record.Keyword[i] = ansiBytes("keyword ") + ansiBytes(std::to_string(i + 1));
    // The empty last element checks that an empty final line survives in the memo list.
    record.Note = AnsiStringList{utf8("一行目"), ansiBytes("second line ends in a blank "), {}};
    // Only entries 0, 1 and 9 get values and the rest stay empty; the outer blanks here must
    // survive encryption and storage.
    record.ProtectMemo[0] = EncryptText(ansiBytes(" 123"), FieldKey);
    record.ProtectMemo[1] = EncryptText(utf8("メモの行 "), FieldKey);
    record.ProtectMemo[9] = EncryptText(ansiBytes(std::string(64, 'm')), FieldKey);
    record.ProtectNote = ansiBytes(" free note\r\nsecond line ");
    record.ExtLink = AnsiStringList{ansiBytes("https://example.com/a"), ansiBytes("C:/docs/b.pdf")};
    record.SymbolMark = utf8("◎");
    record.SymbolColor = 8380223;
    record.AddDateTime = 45400.5;
    record.UpdDateTime = 45401.75;
    record.CodeMain = 11;
    record.CodeSub = 12;
    record.CodeGenre = 13;
    return record;
}

// Appends, fills and posts a row, then moves to the last row to read its RecNo, so the new row
// must be the last one in the cursor's current order.
std::int32_t appendAddress(TableCursor& cursor, const TAddressRecord& record) {
    cursor.append();
    WriteAddressRecord(record, cursor);
    cursor.post();
    cursor.last();
    return adrsField(cursor, AdrsField::RecNo).asInteger();
}

// An empty index name selects the nameless primary index on RecNo. EXPECT_TRUE is used rather than
// ASSERT_TRUE because gtest's fatal assertions only work in functions returning void; if the find
// fails, the record is read from wherever the cursor stands.
TAddressRecord readAddress(TableCursor& cursor, std::int32_t recNo) {
    cursor.setIndexName("");
    EXPECT_TRUE(cursor.findKey({recNo}));
    return ReadAddressRecord(cursor);
}

} // namespace

TEST(RecordMapper, FieldEnumsFollowTheTableDefinitions) {
    // The schema's field count and the last enumerator plus one must both equal the count
    // constant, so adding a field means changing all three together.
    ASSERT_EQ(AdrsTableSchema().fields.size(), static_cast<std::size_t>(AdrsFieldCount));
    ASSERT_EQ(static_cast<int>(AdrsField::CodeGenre) + 1, AdrsFieldCount);
    ASSERT_EQ(SenderTableSchema().fields.size(), static_cast<std::size_t>(SenderFieldCount));
    ASSERT_EQ(static_cast<int>(SenderField::AdditionPrint4) + 1, SenderFieldCount);
    // The first and last field of every group: an enumerator out of step shows at the next one.
    const std::pair<AdrsField, const char*> adrs[] = {
        {AdrsField::RecNo, "RecNo"},
        {AdrsField::PrivCorp, "PrivCorp"},
        {AdrsField::EMail2, "EMail2"},
        {AdrsField::Joint1, "Joint1"},
        {AdrsField::JointMyNumber5, "JointMyNumber5"},
        {AdrsField::JointPrint, "JointPrint"},
        {AdrsField::Keyword8, "Keyword8"},
        {AdrsField::Note, "Note"},
        {AdrsField::ProtectMemo10, "ProtectMemo10"},
        {AdrsField::ExtLink, "ExtLink"},
        {AdrsField::CodeGenre, "CodeGenre"},
    };
    for (const auto& [field, name] : adrs)
        EXPECT_EQ(AdrsFieldName(field), name);
    const std::pair<SenderField, const char*> sender[] = {
        {SenderField::SelectInfo, "SelectInfo"}, {SenderField::Note5, "Note5"},
        {SenderField::NamePrint, "NamePrint"},   {SenderField::Head1, "Head1"},
        {SenderField::Addition4, "Addition4"},   {SenderField::AdditionPrint4, "AdditionPrint4"},
    };
    for (const auto& [field, name] : sender)
        EXPECT_EQ(SenderFieldName(field), name);
    // AdrsJointFields has no sixth entry, so at(5) must throw.
    EXPECT_THROW(AdrsJointFields.at(5), std::out_of_range);
}

TEST(RecordMapper, AnAddressRecordRoundTripsFieldForField) {
    TableFixture table("Adrs.DB", AdrsTableSchema());
    const TAddressRecord written = fullAddressRecord();
    const std::int32_t recNo = appendAddress(table.cursor(), written);

    // The table assigns RecNo, so the expected record takes the number appendAddress returned.
    TAddressRecord expected = written;
    expected.RecNo = recNo;
    const TAddressRecord read = readAddress(table.cursor(), recNo);
    // The two lists are compared on their own first, so a mismatch in them is reported before the
    // whole-record comparison.
    EXPECT_EQ(read.Note, expected.Note);
    EXPECT_EQ(read.ExtLink, expected.ExtLink);
    EXPECT_EQ(read, expected);

    // The protected values come back blanks and all, and the wide name as written.
    EXPECT_EQ(DecryptText(read.ProtectMemo[0].text(), FieldKey), ansiBytes(" 123"));
    EXPECT_EQ(DecryptText(read.ProtectMemo[1].text(), FieldKey), utf8("メモの行 "));
    EXPECT_EQ(DecodeWideText(read.NameKanji.text()), QString::fromUtf8("髙橋　一郎"));
    // Decrypting with a different key text throws EAbort.
    EXPECT_THROW(DecryptText(read.MyNumber.text(), ansiBytes("another key text")), EAbort);

    // A blank record round-trips as well: empty memos stay absent.
    const std::int32_t blank = appendAddress(table.cursor(), TAddressRecord{});
    TAddressRecord blankExpected;
    blankExpected.RecNo = blank;
    EXPECT_EQ(readAddress(table.cursor(), blank), blankExpected);
}

TEST(RecordMapper, AddressTextsAreReadAsTheWindowsHoldThem) {
    TableFixture table("Adrs.DB", AdrsTableSchema());
    TableCursor& cursor = table.cursor();
    cursor.append();
    // Values are set on the fields directly, not through WriteAddressRecord, to see how
    // ReadAddressRecord treats stored forms.
    adrsField(cursor, AdrsField::Adrs2).setString(utf8(" 千代田 "));
    adrsField(cursor, AdrsField::CorpKanji).setString(AnsiString::fromAscii(std::string(118, 'C')));
    adrsField(cursor, AdrsField::SymbolMark).setString(ansiBytes(" *"));
    adrsField(cursor, AdrsField::ProtectMemo3).setString(ansiBytes(" stored form "));
    adrsField(cursor, AdrsField::Keyword2).setString(ansiBytes("\tkey "));
    adrsField(cursor, AdrsField::Note).setString(ansiBytes("only line"));
    cursor.post();
    cursor.last();
    const TAddressRecord record = ReadAddressRecord(cursor);
    // Adrs2 loses its outer blanks on reading, while SymbolMark and ProtectMemo3 keep theirs.
    EXPECT_EQ(record.Adrs2.text(), utf8("千代田"));
    // 118 stored characters are cut to 112 on reading.
    EXPECT_EQ(record.CorpKanji.text(), AnsiString::fromAscii(std::string(112, 'C')));
    EXPECT_EQ(record.SymbolMark.text(), ansiBytes(" *"));
    EXPECT_EQ(record.ProtectMemo[2].text(), ansiBytes(" stored form "));
    // Keyword loses both its leading tab and its trailing blank.
    EXPECT_EQ(record.Keyword[1].text(), ansiBytes("key"));
    EXPECT_EQ(record.Note, AnsiStringList{ansiBytes("only line")});
    // ExtLink was never set, so it reads as no list at all rather than as an empty list.
    EXPECT_EQ(record.ExtLink, std::nullopt);
}

TEST(RecordMapper, NumbersAreReadHyphenatedAndStoredAsDigits) {
    // The hyphen library must be loaded, because the hyphenated reading below depends on it.
    const ProgramHyphenLibrary hyphens;
    ASSERT_EQ(hyphens.result(), HyphenLoadResult::Loaded);
    TableFixture table("Adrs.DB", AdrsTableSchema());
    TAddressRecord record;
    record.Tel = ansiBytes("0312345678");
    record.Portable2 = ansiBytes("090-1234-5678");
    const std::int32_t recNo = appendAddress(table.cursor(), record);

    TAddressRecord read = readAddress(table.cursor(), recNo);
    // Tel is stored as ten digits and comes back hyphenated as 03-1234-5678.
    EXPECT_EQ(read.Tel.text(), ansiBytes("03-1234-5678"));
    EXPECT_EQ(read.Portable2.text(), ansiBytes("090-1234-5678"));
    // Portable2 was written with hyphens but is stored as the eleven digits 09012345678, and it is
    // still read back hyphenated.
    EXPECT_EQ(adrsField(table.cursor(), AdrsField::Portable2).asString(), ansiBytes("09012345678"));

    // Written back, the record leaves the stored digits as they were.
    table.cursor().edit();
    // Writing the hyphenated record back strips the hyphens again, so the stored Tel is still
    // 0312345678.
    WriteAddressRecord(read, table.cursor());
    table.cursor().post();
    EXPECT_EQ(readAddress(table.cursor(), recNo), read);
    EXPECT_EQ(adrsField(table.cursor(), AdrsField::Tel).asString(), ansiBytes("0312345678"));
}

TEST(RecordMapper, ASenderRecordRoundTripsFieldForField) {
    TableFixture table("Sender.DB", SenderTableSchema());
    TSenderRecord record;
    // Sender RecNo is a plain integer field, so the test sets it and later finds the row by it.
    record.RecNo = 9;
    record.Title = utf8("差出人1");
    record.Name = EncodeWideText(QString::fromUtf8("見本　花子"));
    record.Tel = ansiBytes("0612345678");
    record.Fax = ansiBytes("0612345679");
    record.Pos = ansiBytes("5300001");
    record.Tdfkn = utf8("大阪府");
    record.Adrs1 = utf8("大阪市北区");
    record.Adrs2 = utf8("梅田１－１");
    record.Adrs3 = AnsiString::fromAscii(std::string(116, 'r'));
    record.SelectInfo = 2;
    for (std::size_t i = 0; i < 5; ++i) {
        record.Joint[i] = EncodeWideText(QString::fromUtf8("連名%1").arg(i));
        record.Note[i] = ansiBytes("note ") + ansiBytes(std::to_string(i));
        record.JointPrints[i] = i != 2;
    }
    record.NamePrint = true;
    record.Corp = utf8("見本商事");
    record.Dptmnt = utf8("総務部");
    record.Post = utf8("部長");
    const char* heads[] = {"TEL", "FAX", "URL", "E-Mail"};
    for (std::size_t i = 0; i < 4; ++i) {
        record.Head[i] = ansiBytes(heads[i]);
        record.Addition[i] = ansiBytes(" value ") + ansiBytes(std::to_string(i));
    }
    record.AdditionPrints = {true, false, true, false};

    TableCursor& cursor = table.cursor();
    cursor.append();
    WriteSenderRecord(record, cursor);
    cursor.post();
    ASSERT_TRUE(cursor.findKey({9}));
    EXPECT_EQ(ReadSenderRecord(cursor), record);

    cursor.append();
    // A default record has RecNo 0, so it is found under key 0.
    WriteSenderRecord(TSenderRecord{}, cursor);
    cursor.post();
    ASSERT_TRUE(cursor.findKey({0}));
    EXPECT_EQ(ReadSenderRecord(cursor), TSenderRecord{});
}
