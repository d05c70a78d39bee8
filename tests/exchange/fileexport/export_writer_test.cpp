/*
 * Tests TExportWriter and ExportItemValue, which turn address book records into Shift-JIS CSV
 * lines ending in CR LF. Records come from an ExportBook table. exportBytes or a writer puts them
 * into a buffer, or WriteTextFileSafely puts them into a file that is replaced or appended to only
 * when the whole export succeeds. The tests cover each item's formatting rules, the header row,
 * records missing from the table, quoting, decryption of protected fields with a field key,
 * stopping on an undecryptable value, and counting the records and items whose characters
 * Shift-JIS cannot hold.
 */
#include "exchange/fileexport/export_writer.h"

#include "base/date_time.h"
#include "common/codecs/text_codecs.h"
#include "exchange/csv/csv_format.h"
#include "tests/exchange/fileexport/export_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/hex_bytes.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Hyphenation defaults to off, so only the cases that ask for it get hyphenated numbers.
TExportOptions options(bool header, bool quote, bool hyphen = false) {
    TExportOptions result;
    result.OutHeader = header;
    result.BindDblQuote = quote;
    result.EditHyphen = hyphen;
    return result;
}

std::string readFile(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

void writeInputFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The value of one item of a record of the book that fill makes.
std::string itemValue(ExportBook& book, int item, const std::function<void(TableCursor&)>& fill,
                      const TExportOptions& opts, TExportContext context) {
    // Each call adds a fresh record, so cases sharing one book never see each other's values. An
    // empty field key is replaced with the test key so protected items can be decrypted.
    const std::int32_t recNo = book.add(fill);
    if (context.FieldKey.empty())
        context.FieldKey = testFieldKey();
    TableCursor cursor(book.table());
    cursor.findKey({TableValue(recNo)});
    return ExportItemValue(cursor, item, context, opts).toStdString();
}

} // namespace

// Items 23 and 25 make up the first column and item 3 the second. With header and quoting on, the
// expected bytes hold a header line and one record line, and written counts the one record.
TEST(ExportWriter, JoinedNameAndPhoneGiveTheHandComputedBytes) {
    ExportBook book;
    const std::int32_t recNo = book.add([](TableCursor& c) {
        adrsField(c, AdrsField::NameKanji).setString(EncodeWideText("山田　太郎"));
        setText(c, AdrsField::Honor, "様");
        setText(c, AdrsField::Tel, "0312345678");
    });
    int written = 0;
    const std::string bytes =
        exportBytes(book.table(), entriesOf({{23, true}, {25, false}, {3, true}}), {recNo},
                    options(true, true), {}, &written);
    EXPECT_EQ(hexBytes(bytes),
              "96 BC 91 4F 81 7B 8C 68 8F CC 2C 93 64 98 62 94 D4 8D 86 0D 0A "
              "22 8E 52 93 63 81 40 91 BE 98 59 97 6C 22 2C 22 30 33 31 32 33 34 35 36 37 38 22 "
              "0D 0A");
    EXPECT_EQ(written, 1);
}

TEST(ExportWriter, ItemValuesFollowTheirRules) {
    // Puts a hyphen after the first two characters, so "0312345678" becomes "03-12345678".
    const auto hyphenate = [](const AnsiString& number) {
        return number.mid(0, 2) + AnsiString::fromAscii("-") + number.mid(2);
    };
    TExportContext context;
    context.Hyphenate = hyphenate;
    context.GroupNames[3] = sjisText("取引先");
    // Sender number 9 appears twice; the case for it expects the first entry, "支店".
    context.Senders = {{5, "本社"}, {9, "支店"}, {9, "二つ目"}};
    const TExportOptions hyphenOn = options(false, false, true);
    // Turning off the first hyphen box stops hyphens in the phone item only; the fax case shows
    // its own box still applies.
    TExportOptions telBoxOff = hyphenOn;
    telBoxOff.HyphenBoxes[0] = false;

    struct Case {
        const char* what;
        int item;
        std::function<void(TableCursor&)> fill;
        TExportOptions opts;
        const char* want;
    };
    // Codes and names are trimmed, but notes keep their spaces. Each CR LF, lone LF or lone CR
    // becomes a tab, so "\n\r" gives two tabs. Postal codes of 7 or 5 digits get a hyphen after
    // the third digit, while 6 digits stay bare. Group, owner, print target and sender numbers
    // outside their tables give an empty value. Colours are eight upper-case hex digits, with -1
    // giving "FFFFFFFF".
    const std::vector<Case> cases{
        {"group",
         1,
         [](TableCursor& c) { adrsField(c, AdrsField::Group).setInteger(3); },
         {},
         "取引先"},
        {"no group",
         1,
         [](TableCursor& c) { adrsField(c, AdrsField::Group).setInteger(0); },
         {},
         ""},
        {"group beyond the names",
         1,
         [](TableCursor& c) { adrsField(c, AdrsField::Group).setInteger(40); },
         {},
         ""},
        {"code trimmed",
         2,
         [](TableCursor& c) { setText(c, AdrsField::CustomCode, " C-1 "); },
         {},
         "C-1"},
        {"tel bare", 3, [](TableCursor& c) { setText(c, AdrsField::Tel, "0312345678"); },
         options(false, false), "0312345678"},
        {"tel hyphenated", 3, [](TableCursor& c) { setText(c, AdrsField::Tel, "0312345678"); },
         hyphenOn, "03-12345678"},
        {"tel box off", 3, [](TableCursor& c) { setText(c, AdrsField::Tel, "0312345678"); },
         telBoxOff, "0312345678"},
        {"fax keeps its own box", 5,
         [](TableCursor& c) { setText(c, AdrsField::Fax, "0611112222"); }, telBoxOff,
         "06-11112222"},
        {"main number",
         4,
         [](TableCursor& c) { adrsField(c, AdrsField::TelDiv).setInteger(3); },
         {},
         "代表"},
        {"not main",
         4,
         [](TableCursor& c) { adrsField(c, AdrsField::TelDiv).setInteger(1); },
         {},
         ""},
        {"month",
         6,
         [](TableCursor& c) { setText(c, AdrsField::PubDate, "202405"); },
         {},
         "2024/05"},
        {"empty month", 6, [](TableCursor& c) { setText(c, AdrsField::PubDate, " "); }, {}, ""},
        {"postal 7", 9, [](TableCursor& c) { setText(c, AdrsField::Pos, "1000001"); }, hyphenOn,
         "100-0001"},
        {"postal 5", 9, [](TableCursor& c) { setText(c, AdrsField::Pos, "10000"); }, hyphenOn,
         "100-00"},
        {"postal 6", 9, [](TableCursor& c) { setText(c, AdrsField::Pos, "100000"); }, hyphenOn,
         "100000"},
        {"postal hyphen off", 9, [](TableCursor& c) { setText(c, AdrsField::Pos, "1000001"); },
         options(false, false), "1000001"},
        {"person",
         16,
         [](TableCursor& c) { adrsField(c, AdrsField::PrivCorp).setBoolean(true); },
         {},
         "個人"},
        {"company",
         16,
         [](TableCursor& c) { adrsField(c, AdrsField::PrivCorp).setBoolean(false); },
         {},
         "会社"},
        {"my number",
         17,
         [](TableCursor& c) {
             // The value is stored encrypted with the test field key, and the item gives back the
             // plain digits.
             adrsField(c, AdrsField::MyNumber)
                 .setString(EncryptText(AnsiString::fromAscii("123456789012"), testFieldKey()));
         },
         {},
         "123456789012"},
        {"old plain name",
         23,
         [](TableCursor& c) { setText(c, AdrsField::NameKanji, " 鈴木 "); },
         {},
         "鈴木"},
        {"print the name",
         26,
         [](TableCursor& c) { adrsField(c, AdrsField::IgnoreName).setBoolean(false); },
         {},
         "印刷する"},
        {"owner is the name",
         45,
         [](TableCursor& c) { adrsField(c, AdrsField::NameKanji).setString(EncodeWideText("主")); },
         {},
         "主"},
        {"owner is joint 2",
         45,
         [](TableCursor& c) {
             // JointOwner 2 makes the second joint name the owner item's value in place of the
             // name.
             adrsField(c, AdrsField::Joint2).setString(EncodeWideText("花子"));
             adrsField(c, AdrsField::JointOwner).setInteger(2);
         },
         {},
         "花子"},
        {"owner out of range",
         45,
         [](TableCursor& c) { adrsField(c, AdrsField::JointOwner).setInteger(6); },
         {},
         ""},
        {"joint print",
         48,
         [](TableCursor& c) { adrsField(c, AdrsField::JointPrint2).setBoolean(true); },
         {},
         "印刷"},
        {"print target",
         52,
         [](TableCursor& c) { adrsField(c, AdrsField::PrintTarget).setInteger(2); },
         {},
         "印刷除外"},
        {"print target unknown",
         52,
         [](TableCursor& c) { adrsField(c, AdrsField::PrintTarget).setInteger(7); },
         {},
         ""},
        {"first sender of the number",
         53,
         [](TableCursor& c) { adrsField(c, AdrsField::Sender).setInteger(9); },
         {},
         "支店"},
        {"sender unknown",
         53,
         [](TableCursor& c) { adrsField(c, AdrsField::Sender).setInteger(4); },
         {},
         ""},
        {"note lines",
         62,
         [](TableCursor& c) { setText(c, AdrsField::Note, " a\r\nb "); },
         {},
         " a\tb "},
        {"protected note",
         73,
         [](TableCursor& c) { setText(c, AdrsField::ProtectNote, "x\r\ny"); },
         {},
         "x\ty"},
        {"bare LF and CR breaks of older data and other programs",
         73,
         [](TableCursor& c) { setText(c, AdrsField::ProtectNote, "x\ny\rz\n\r"); },
         {},
         "x\ty\tz\t\t"},
        {"note with a bare LF",
         62,
         [](TableCursor& c) { setText(c, AdrsField::Note, "a\nb\r\n"); },
         {},
         "a\tb\t"},
        {"colour",
         76,
         [](TableCursor& c) { adrsField(c, AdrsField::SymbolColor).setInteger(0x00FF8001); },
         {},
         "00FF8001"},
        {"negative colour",
         76,
         [](TableCursor& c) { adrsField(c, AdrsField::SymbolColor).setInteger(-1); },
         {},
         "FFFFFFFF"},
        {"added date",
         77,
         [](TableCursor& c) {
             // The date item and the time item split one stored date-time, each part zero-padded.
             adrsField(c, AdrsField::AddDateTime)
                 .setDateTime(*encodeDateTime({2024, 3, 9, 7, 5, 4}));
         },
         {},
         "2024/03/09"},
        {"added time",
         78,
         [](TableCursor& c) {
             adrsField(c, AdrsField::AddDateTime)
                 .setDateTime(*encodeDateTime({2024, 3, 9, 7, 5, 4}));
         },
         {},
         "07:05:04"},
    };
    ExportBook book;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(itemValue(book, c.item, c.fill, c.opts, context), c.want);
    }
}

// Records come out in the order of the RecNo list, and 999 is skipped because it is not in the
// table, so written counts only two lines. The empty keyword still leaves each line ending in a
// comma.
TEST(ExportWriter, HeaderComesFirstAndGoneRecordsAreSkipped) {
    ExportBook book;
    const std::int32_t first = book.add([](TableCursor& c) { setText(c, AdrsField::Tel, "1"); });
    const std::int32_t second = book.add([](TableCursor& c) { setText(c, AdrsField::Tel, "2"); });
    int written = 0;
    const std::string bytes =
        exportBytes(book.table(), entriesOf({{0, true}, {3, true}, {54, true}}),
                    {second, 999, first}, options(true, false), {}, &written);
    const std::string want =
        toAnsi(QString("レコード番号,電話番号,キーワード1\r\n%1,2,\r\n%2,1,\r\n")
                   .arg(second)
                   .arg(first))
            .bytes();
    EXPECT_EQ(bytes, want);
    EXPECT_EQ(written, 2);
}

// The line is split back both with quoting off and with quoting on, so both forms must carry
// commas and double quotes through intact.
TEST(ExportWriter, ValuesWithCommasAndQuotesReadBackUnchanged) {
    ExportBook book;
    const std::int32_t recNo = book.add([](TableCursor& c) {
        setText(c, AdrsField::Adrs1, "港区,芝");
        setText(c, AdrsField::CorpKanji, "\"三\"商会");
        setText(c, AdrsField::Post, "課長");
    });
    for (const bool quote : {false, true}) {
        SCOPED_TRACE(quote);
        const std::string bytes =
            exportBytes(book.table(), entriesOf({{11, true}, {18, true}, {21, true}}), {recNo},
                        options(false, quote));
        ASSERT_GE(bytes.size(), 2u);
        // The last two bytes are the CR LF that ends the line.
        const AnsiString line = AnsiString::fromBytes(bytes.substr(0, bytes.size() - 2));
        const auto fields = SplitCsvLine(line, TCsvLineKind::Data);
        ASSERT_EQ(fields.size(), 3u);
        EXPECT_EQ(fields[0], sjisText("港区,芝"));
        EXPECT_EQ(fields[1], sjisText("\"三\"商会"));
        EXPECT_EQ(fields[2], sjisText("課長"));
    }
}

// The protected memo is encrypted with a key other than the test key. Decrypting it fails, and the
// export throws an error naming that record's RecNo.
TEST(ExportWriter, AnUndecryptableValueStopsTheExportNamingItsRecord) {
    ExportBook book;
    book.add([](TableCursor& c) { setText(c, AdrsField::Tel, "1"); });
    const std::int32_t damaged = book.add([](TableCursor& c) {
        adrsField(c, AdrsField::ProtectMemo2)
            .setString(EncryptText(AnsiString::fromAscii("memo"),
                                   AnsiString::fromAscii("another key text")));
    });
    try {
        exportBytes(book.table(), entriesOf({{3, true}, {64, true}}), {1, damaged},
                    options(false, false));
        FAIL() << "no error";
    } catch (const EExportDecryptError& error) {
        EXPECT_EQ(error.RecNo(), damaged);
        EXPECT_EQ(
            error.message(),
            QString("レコード番号 %1 の保護項目を復号できませんでした  \r\n出力を中止しました  ")
                .arg(damaged));
    }
}

TEST(ExportWriter, FilesAreReplacedOrAppendedToOnlyWhenTheWholeExportSucceeded) {
    ExportBook book;
    const std::int32_t recNo =
        book.add([](TableCursor& c) { setText(c, AdrsField::Tel, "0312345678"); });
    // This record's value "0Z" cannot be decrypted, so the export stops after the first record has
    // already been written to the output.
    const std::int32_t damaged = book.add([](TableCursor& c) {
        adrsField(c, AdrsField::MyNumber).setString(AnsiString::fromAscii("0Z"));
    });
    const QString path = book.folder() + "out.csv";
    const std::string old = "old line\r\n";
    const auto exportTo = [&](bool append, std::vector<std::int32_t> recNos) {
        WriteTextFileSafely(path, append, [&](QIODevice& output) {
            TExportWriter writer(book.table(), entriesOf({{3, true}, {17, true}}), plainItemNames(),
                                 TExportContext{{}, {}, testFieldKey(), {}}, options(true, false));
            writer.WriteRecords(output, recNos);
        });
    };

    // The old content must survive both a decrypt failure while replacing and a write failure
    // while appending.
    writeInputFile(path, old);
    EXPECT_THROW(exportTo(false, {recNo, damaged}), EExportDecryptError);
    EXPECT_EQ(readFile(path), old);
    {
        // The 4-byte size limit lasts only for this scope; it makes the append fail partway
        // through.
        const FileSizeLimit fullDisc(4);
        EXPECT_THROW(exportTo(true, {recNo}), EExportWriteError);
    }
    EXPECT_EQ(readFile(path), old);

    // Every append writes the header again, so a second append repeats it after the first lines.
    exportTo(true, {recNo});
    const std::string lines = toAnsi(QString("電話番号,マイナンバー\r\n0312345678,\r\n")).bytes();
    EXPECT_EQ(readFile(path), old + lines);
    exportTo(true, {recNo}); // the header again, in the middle of the file
    EXPECT_EQ(readFile(path), old + lines + lines);
    exportTo(false, {recNo});
    EXPECT_EQ(readFile(path), lines);
    // Counting hidden files too, only the book's table file and out.csv remain, so no temporary
    // file is left behind.
    EXPECT_EQ(QDir(book.folder()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no leftovers
}

// A value holding characters that Shift-JIS cannot hold is written in the file's own form, each
// such character a "?", and the writer tells which records and items lost characters; a "?"
// the record itself holds, and characters Shift-JIS has (Cyrillic, circled digits), are no loss.
TEST(ExportWriter, ValuesThatShiftJisCannotHoldAreWrittenAsQuestionMarksAndCounted) {
    struct Case {
        const char* what;
        const char* name;   // 名前, item 23
        const char* joint;  // 連名１, item 30
        const char* sender; // 差出人 of sender 1, item 53
        const char* line;   // as written (UTF-8 of the CP932 line)
        std::vector<int> lostItems;
    };
    const Case cases[] = {
        {"an emoji in the name", "山田😀", "", "本社", "山田?,,本社", {23}},
        {"an accented letter in a joint name", "山田", "Zoé", "本社", "山田,Zo?,本社", {30}},
        {"Hangul and simplified Chinese", "김这", "", "本社", "??,,本社", {23}},
        {"a symbol in the sender's title", "山田", "", "本社☃", "山田,,本社?", {53}},
        {"in every item", "😀", "é", "☃", "?,?,?", {23, 30, 53}},
        {"a question mark of the record's own", "山田?", "", "本社?", "山田?,,本社?", {}},
        {"Cyrillic and circled digits", "Жуков①", "", "本社", "Жуков①,,本社", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExportBook book;
        // A plain record before and after the tested one shows that characters lost in one record
        // do not change the lines around it.
        const std::int32_t plain = book.add([](TableCursor& cursor) {
            adrsField(cursor, AdrsField::NameKanji).setString(EncodeWideText("見本"));
        });
        const std::int32_t recNo = book.add([&](TableCursor& cursor) {
            adrsField(cursor, AdrsField::NameKanji)
                .setString(EncodeWideText(QString::fromUtf8(c.name)));
            adrsField(cursor, AdrsField::Joint1)
                .setString(EncodeWideText(QString::fromUtf8(c.joint)));
            adrsField(cursor, AdrsField::Sender).setInteger(1);
        });
        TExportContext context;
        context.FieldKey = testFieldKey();
        context.Senders = {{1, QString::fromUtf8(c.sender)}};
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        TExportWriter writer(book.table(), entriesOf({{23, true}, {30, true}, {53, true}}),
                             plainItemNames(), context, options(false, false));
        // All three records are written despite the losses, and the return value counts lines
        // written, not losses.
        EXPECT_EQ(writer.WriteRecords(buffer, {plain, recNo, plain}), 3);
        EXPECT_EQ(buffer.data().toStdString(), sjisText("見本,,\r\n").bytes() +
                                                   sjisText(c.line).bytes() + "\r\n" +
                                                   sjisText("見本,,\r\n").bytes());
        // Items lists each item that lost characters, while Records and RecNos count and name the
        // affected record once, however many of its items lost characters.
        const TExportLosses& losses = writer.Losses();
        EXPECT_EQ(losses.Items, c.lostItems);
        EXPECT_EQ(losses.Records, c.lostItems.empty() ? 0 : 1);
        EXPECT_EQ(losses.RecNos,
                  c.lostItems.empty() ? std::vector<std::int32_t>{} : std::vector{recNo});
    }
}

// Every record that lost characters is counted; the first ten are named by their numbers.
TEST(ExportWriter, LossesCountEveryRecordAndKeepTheFirstNumbers) {
    ExportBook book;
    std::vector<std::int32_t> recNos;
    for (int i = 0; i < 12; ++i)
        recNos.push_back(book.add([](TableCursor& cursor) {
            adrsField(cursor, AdrsField::NameKanji).setString(EncodeWideText("Zoé"));
        }));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The empty context has no field key, which these unprotected name items do not need.
    TExportWriter writer(book.table(), entriesOf({{23, true}}), plainItemNames(), {},
                         options(true, false));
    writer.WriteRecords(buffer, recNos);
    // All twelve records lose characters and all are counted, but RecNos keeps only the first ten
    // numbers in write order.
    EXPECT_EQ(writer.Losses().Records, 12);
    EXPECT_EQ(writer.Losses().RecNos,
              std::vector<std::int32_t>(recNos.begin(), recNos.begin() + 10));
    EXPECT_EQ(writer.Losses().Items, std::vector<int>{23});
}
