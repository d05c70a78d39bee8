// Records written by the text export come back unchanged through the import into an empty book,
// with the columns assigned by 一括セット from the export's header line.

#include "base/date_time.h"
#include "common/codecs/text_codecs.h"
#include "common/controls/number_entry.h"
#include "common/text/area_code_numbers.h"
#include "common/text/japanese_text.h"
#include "common/text/text_helpers.h"
#include "exchange/fileexport/encrypted_export.h"
#include "exchange/fileexport/export_writer.h"
#include "exchange/import/file_import_rules.h"
#include "exchange/import/import_engine.h"
#include "tests/exchange/fileexport/export_fixture.h"
#include "tests/exchange/fileexport/self_extracting_restore.h"
#include "tests/exchange/import/written_phone_values.h"
#include "tests/exchange/maintenance/maintenance_fixture.h"
#include "tests/support/program_hyphen_library.h"
#include "tests/support/test_environment.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <set>

namespace {

AnsiString sj(const char* utf8) {
    return ansiFromUtf8(utf8);
}

double stamp(int year, int month, int day, int hour, int minute, int second) {
    return dateTimeFromQDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second)));
}

AnsiString wideName(const char* utf8) {
    return EncodeWideText(QString::fromUtf8(utf8));
}

// A company with every exported field filled, its joints printed and an owner.
TAddressRecord fullRecord() {
    TAddressRecord r;
    r.Group = 2;
    r.CustomCode = sj("RT-001");
    r.Tel = sj("0312345678");
    r.TelDiv = 3;
    r.Fax = sj("0698765432");
    r.PubDate = sj("202401");
    r.Portable1 = sj("09012345678");
    r.Portable2 = sj("08087654321");
    r.Pos = sj("1000005");
    r.Tdfkn = sj("東京都");
    r.Adrs1 = sj("千代田区丸の内");
    r.Adrs2 = sj("一丁目２番３号");
    r.Adrs3 = sj("試験ビル５階");
    r.AdrsKana = sj("ﾄｳｷｮｳﾄﾁﾖﾀﾞｸ");
    r.JisCode = sj("13101");
    r.PrivCorp = false;
    r.CorpKanji = sj("架空商事株式会社");
    r.CorpKana = sj("ｶｸｳｼｮｳｼﾞ");
    r.Dptmnt = sj("営業部");
    r.Post = sj("課長");
    r.EmployeeNo = sj("E-77");
    r.NameKanji = wideName("試験　太郎");
    r.NameKana = sj("ｼｹﾝ ﾀﾛｳ");
    r.Honor = sj("様");
    r.IgnoreName = true;
    r.URL = sj("https://example.invalid/");
    r.EMail1 = sj("taro@example.invalid");
    r.EMail2 = sj("t2@example.invalid");
    r.Joint[0] = wideName("花子");
    r.Joint[1] = wideName("次郎");
    r.JointHonor[0] = sj("様");
    r.JointHonor[1] = sj("くん");
    r.JointOwner = 2;
    r.JointPrint = true;
    r.JointPrints = {true, true, false, false, false};
    r.PrintTarget = 2;
    r.Sender = 9;
    for (std::size_t k = 0; k < r.Keyword.size(); ++k)
        r.Keyword[k] = sj("語") + AnsiString::fromAscii(std::to_string(k + 1));
    r.SymbolMark = sj("★");
    r.SymbolColor = 0x4080FF;
    r.AddDateTime = stamp(2023, 4, 5, 6, 7, 8);
    r.Note = AnsiStringList{sj("一行目"), sj("二行目, \"引用\"")};
    r.ExtLink = AnsiStringList{sj("/home/user/資料.txt")};
    return r;
}

// A private person with only a few fields and the owner being the person itself.
TAddressRecord sparseRecord() {
    TAddressRecord r;
    r.PrivCorp = true;
    r.NameKanji = wideName("見本　花子");
    r.Tel = sj("0451234567");
    r.Tdfkn = sj("神奈川県");
    r.Adrs1 = sj("横浜市西区");
    r.JointPrint = true;
    r.SymbolColor = 8380223;
    r.AddDateTime = stamp(2020, 12, 31, 23, 59, 59);
    return r;
}

// Every item the export writes without the administrator's password, and 保護フリーメモ.
std::vector<TExportEntry> entriesWithProtectNote() {
    std::vector<TExportEntry> entries = unprotectedEntries();
    entries.push_back({static_cast<int>(entries.size()) + 1, 73});
    return entries;
}

// The file holds the header and one line per record, every line ended by CR LF.
void expectOneLinePerRecord(const QString& file, qsizetype records) {
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QByteArray bytes = text.readAll();
    EXPECT_EQ(bytes.count("\r\n"), records + 1);
    EXPECT_EQ(bytes.count('\n'), records + 1);
    EXPECT_EQ(bytes.count('\r'), records + 1);
}

// What the import does not carry over: the record number, the update time and the owner's
// print flag, which an add turns on.
TAddressRecord comparable(TAddressRecord r) {
    r.RecNo = 0;
    r.UpdDateTime = 0;
    if (r.JointOwner == 0)
        r.JointPrint = false;
    else
        r.JointPrints.at(static_cast<std::size_t>(r.JointOwner - 1)) = false;
    return r;
}

// The fields in which two records differ, by name, so that a failure says which.
std::vector<std::string> differences(const TAddressRecord& a, const TAddressRecord& b) {
    std::vector<std::string> names;
#define ZELMOT_COMPARE(member)                                                                     \
    if (!(a.member == b.member))                                                                   \
        names.push_back(#member);
    ZELMOT_COMPARE(Group) ZELMOT_COMPARE(CustomCode) ZELMOT_COMPARE(Tel) ZELMOT_COMPARE(TelDiv);
    ZELMOT_COMPARE(Fax) ZELMOT_COMPARE(PubDate) ZELMOT_COMPARE(Portable1);
    ZELMOT_COMPARE(Portable2) ZELMOT_COMPARE(Pos) ZELMOT_COMPARE(Tdfkn) ZELMOT_COMPARE(Adrs1);
    ZELMOT_COMPARE(Adrs2) ZELMOT_COMPARE(Adrs3) ZELMOT_COMPARE(AdrsKana);
    ZELMOT_COMPARE(JisCode) ZELMOT_COMPARE(KajoCode) ZELMOT_COMPARE(Latitude);
    ZELMOT_COMPARE(Longitude) ZELMOT_COMPARE(PrivCorp) ZELMOT_COMPARE(MyNumber);
    ZELMOT_COMPARE(CorpKanji) ZELMOT_COMPARE(CorpKana) ZELMOT_COMPARE(Dptmnt);
    ZELMOT_COMPARE(Post) ZELMOT_COMPARE(EmployeeNo) ZELMOT_COMPARE(NameKanji);
    ZELMOT_COMPARE(NameKana) ZELMOT_COMPARE(Honor) ZELMOT_COMPARE(IgnoreName);
    ZELMOT_COMPARE(URL) ZELMOT_COMPARE(EMail1) ZELMOT_COMPARE(EMail2) ZELMOT_COMPARE(Joint);
    ZELMOT_COMPARE(JointHonor) ZELMOT_COMPARE(JointMyNumber) ZELMOT_COMPARE(JointOwner);
    ZELMOT_COMPARE(JointPrint) ZELMOT_COMPARE(JointPrints) ZELMOT_COMPARE(PrintTarget);
    ZELMOT_COMPARE(Sender) ZELMOT_COMPARE(Keyword) ZELMOT_COMPARE(ProtectMemo);
    ZELMOT_COMPARE(ProtectNote) ZELMOT_COMPARE(SymbolMark) ZELMOT_COMPARE(SymbolColor);
    ZELMOT_COMPARE(AddDateTime) ZELMOT_COMPARE(CodeMain) ZELMOT_COMPARE(CodeSub);
    ZELMOT_COMPARE(CodeGenre) ZELMOT_COMPARE(Note) ZELMOT_COMPARE(ExtLink);
#undef ZELMOT_COMPARE
    return names;
}

std::vector<TAddressRecord> records(Table& table) {
    std::vector<TAddressRecord> result;
    TableCursor cursor(table);
    for (cursor.first(); !cursor.eof(); cursor.next())
        result.push_back(ReadAddressRecord(cursor));
    return result;
}

// Numbers written with hyphens, as the export's hyphenation gives them: the import must take
// them back as digits.
AnsiString hyphenated(const AnsiString& number) {
    const std::string digits = number.bytes();
    if (digits.size() < 10)
        return number;
    return AnsiString::fromAscii(digits.substr(0, 3) + "-" + digits.substr(3, 4) + "-" +
                                 digits.substr(7));
}

class ImportRoundTrip : public MaintenanceFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        MaintenanceFixture::SetUp();
        ProgramState& state = programState();
        state.GroupNames[0] = sj("指定なし");
        state.GroupNames[1] = sj("得意先");
        state.GroupNames[2] = sj("仕入先");
        state.KeywordCaptions = {sj("趣味"), sj("出身地"), sj("血液型"), sj("干支"),
                                 sj("好物"), sj("部活"),   sj("星座"),   sj("愛車")};
        for (std::size_t k = 0; k < state.ProtectMemoCaptions.size(); ++k)
            state.ProtectMemoCaptions[k] = sj("秘") + AnsiString::fromAscii(std::to_string(k));
    }

    // Writes the source book's records through the export into the file.
    void exportBook(ExportBook& source, const QString& file, bool quote,
                    const std::vector<TExportEntry>& entries = unprotectedEntries()) {
        const ProgramState& state = programState();
        TExportContext context;
        context.GroupNames = state.GroupNames;
        context.Senders = {{7, QStringLiteral("本社")}, {9, QStringLiteral("支店")}};
        context.FieldKey = testFieldKey();
        context.Hyphenate = hyphenate;
        TExportOptions options;
        options.BindDblQuote = quote;
        std::vector<std::int32_t> recNos;
        for (const TAddressRecord& record : records(source.table()))
            recNos.push_back(record.RecNo);
        WriteTextFileSafely(file, false, [&](QIODevice& output) {
            TExportWriter writer(source.table(), entries,
                                 ExportItemNames(state.KeywordCaptions, state.ProtectMemoCaptions),
                                 context, options);
            writer.WriteRecords(output, recNos);
        });
    }

    // Imports the file into the open, empty book after 一括セット, completed by the parser when
    // one is given.
    ImportRunResult importFile(const QString& file, ImportAddressParser* parser = nullptr) {
        const ProgramState& state = programState();
        const ImportHeader header = ReadImportHeader(file, state.DataFolder);
        EXPECT_FALSE(header.Refusal.has_value());
        ImportSourceMap map;
        AssignRecognisedColumns(map, header.Columns, ImportCaptionsOf(state));
        ImportRunOptions options;
        options.SkipFirstLine = true;
        options.ColumnCount = static_cast<int>(header.Columns.size());
        ImportConversionContext conversion;
        conversion.GroupNames = state.GroupNames;
        conversion.Senders = {{sj("本社"), 7}, {sj("支店"), 9}};
        conversion.FieldKey = testFieldKey();
        conversion.AutoSupplement = parser != nullptr;
        conversion.AddressParser = parser;
        ImportEngine engine(book(), map, options, conversion, ImportErrorLogPath(state));
        return engine.run(file);
    }

    // Imports the file and expects exactly the source book's records back.
    void expectImportedAsWritten(ExportBook& source, const QString& file) {
        const ImportRunResult result = importFile(file);
        EXPECT_EQ(result.LineNo, 2);
        EXPECT_EQ(result.DoneCount, 2);
        EXPECT_FALSE(QFile::exists(ImportErrorLogPath(programState())));

        const std::vector<TAddressRecord> written = records(source.table());
        const std::vector<TAddressRecord> read = records(book());
        ASSERT_EQ(read.size(), written.size());
        for (std::size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(differences(comparable(written[i]), comparable(read[i])),
                      std::vector<std::string>{})
                << "record " << i + 1;
    }

    // Exports the book encrypted, runs the packed program and returns the text it restored.
    QString exportEncryptedAndRestore(ExportBook& source, const std::vector<TExportEntry>& entries,
                                      const QString& outFolder) {
        const QString chosen = root + "/アドレス帳.exe";
        {
            const EncryptedExportFolder folder(chosen);
            EXPECT_TRUE(folder.isUsable());
            exportBook(source, folder.textPath(), GetParam(), entries);
            const SelfExtractingTarget target{QString::fromStdString(programFolder()), nullptr,
                                              chosen};
            EXPECT_TRUE(makeSelfExtractingFile(target, QStringLiteral("abcd1234"), folder));
        }
        const Restore restore = runProduct(chosen, "abcd1234", outFolder);
        EXPECT_EQ(restore.exitCode, 0);
        EXPECT_EQ(restore.written, QStringList{"アドレス帳.txt"});
        return outFolder + "/アドレス帳.txt";
    }

    // Exports the book as text and encrypted, and hands each file that comes of it to expect,
    // which leaves the book empty again.
    void throughTextAndEncryptedExport(ExportBook& source, const std::vector<TExportEntry>& entries,
                                       const std::function<void(const QString&)>& expect) {
        exportBook(source, root + "/memos.txt", GetParam(), entries);
        expect(root + "/memos.txt");
        QTemporaryDir out;
        expect(exportEncryptedAndRestore(source, entries, out.path()));
    }

    // How the export writes the numbers: none of the tests below needs the hyphenation library.
    std::function<AnsiString(const AnsiString&)> hyphenate = hyphenated;

    void addTwoRecords(ExportBook& source) {
        for (const TAddressRecord& record : {fullRecord(), sparseRecord()})
            source.add([&](TableCursor& cursor) { WriteAddressRecord(record, cursor); });
    }
};

TEST_P(ImportRoundTrip, ExportedRecordsComeBackInEveryImportedField) {
    ExportBook source;
    addTwoRecords(source);
    const QString file = root + "/roundtrip.txt";
    exportBook(source, file, GetParam());
    expectImportedAsWritten(source, file);
}

// Export encrypted, restore with the packed program, import: the same records.
TEST_P(ImportRoundTrip, EncryptedExportRestoresToTheSameRecords) {
    ExportBook source;
    addTwoRecords(source);
    const QString chosen = root + "/アドレス帳.exe";
    {
        const EncryptedExportFolder folder(chosen);
        ASSERT_TRUE(folder.isUsable());
        exportBook(source, folder.textPath(), GetParam());
        const SelfExtractingTarget target{QString::fromStdString(programFolder()), nullptr, chosen};
        ASSERT_TRUE(makeSelfExtractingFile(target, QStringLiteral("abcd1234"), folder));
    }
    QTemporaryDir out;
    const Restore restore = runProduct(chosen, "abcd1234", out.path());
    ASSERT_EQ(restore.exitCode, 0);
    ASSERT_EQ(restore.written, QStringList{"アドレス帳.txt"});
    expectImportedAsWritten(source, out.path() + "/アドレス帳.txt");
}

// Memos typed with Enter, and memos whose stored breaks are bare LF or CR (older data, other
// programs): every record stays on one line of the file and its memo lines come back.
TEST_P(ImportRoundTrip, MemoLineBreaksSurviveTextAndEncryptedExport) {
    ExportBook source;
    TAddressRecord typed = sparseRecord();
    typed.Note = AnsiStringList{sj("一行目"), sj("二行目"), sj("三行目")};
    typed.ProtectNote = sj("一行目\r\n二行目\r\n三行目");
    source.add([&](TableCursor& cursor) { WriteAddressRecord(typed, cursor); });
    source.add([&](TableCursor& cursor) {
        WriteAddressRecord(sparseRecord(), cursor);
        adrsField(cursor, AdrsField::Note).setString(AnsiString::fromAscii("s\nt"));
        adrsField(cursor, AdrsField::ProtectNote).setString(AnsiString::fromAscii("p\nq\rr"));
    });

    throughTextAndEncryptedExport(source, entriesWithProtectNote(), [&](const QString& file) {
        expectOneLinePerRecord(file, 2);
        const ImportRunResult result = importFile(file);
        EXPECT_EQ(result.LineNo, 2);
        EXPECT_EQ(result.DoneCount, 2);
        EXPECT_FALSE(QFile::exists(ImportErrorLogPath(programState())));
        const std::vector<TAddressRecord> read = records(book());
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(differences(comparable(typed), comparable(read[0])), std::vector<std::string>{});
        EXPECT_EQ(read[1].ProtectNote.text().bytes(), "p\r\nq\r\nr");
        EXPECT_EQ(read[1].Note,
                  (AnsiStringList{AnsiString::fromAscii("s"), AnsiString::fromAscii("t")}));
        for (const TAddressRecord& record : read) {
            TableCursor cursor(book());
            ASSERT_TRUE(cursor.findKey({TableValue(record.RecNo)}));
            cursor.deleteRecord();
        }
    });
}

// The memos as the user wrote them: first blanks, last breaks, blanks only and empty first
// lines come back through the text and the encrypted export; a line break pasted into a
// keyword keeps its record on one line and comes back as the TAB the file holds for it.
TEST_P(ImportRoundTrip, MemosComeBackAsWrittenAndABrokenKeywordKeepsItsRecord) {
    struct Case {
        const char* name;
        AdrsField field;
        const char* stored;
        const char* back; // nullptr: as stored
    };
    const Case cases[] = {
        {"備考 with first blanks", AdrsField::Note, "  二字下げ行\r\n\r\n三行目\r\n", nullptr},
        {"備考 of blanks only", AdrsField::Note, "　 \r\n", nullptr},
        {"備考 with empty first lines", AdrsField::Note, "\r\n\r\n本文\r\n\r\n", nullptr},
        {"外部リンク with a first blank", AdrsField::ExtLink, " /home/user/資料.txt\r\n", nullptr},
        {"保護フリーメモ with a last break", AdrsField::ProtectNote, "先頭行\r\n中間行\r\n",
         nullptr},
        {"保護フリーメモ of blanks only", AdrsField::ProtectNote, "   ", nullptr},
        {"保護フリーメモ with empty first lines", AdrsField::ProtectNote, "\r\n\r\n　字下げ",
         nullptr},
        {"a keyword with CR LF", AdrsField::Keyword1, "k\r\nw", "k\tw"},
    };
    ExportBook source;
    for (const Case& c : cases)
        source.add([&](TableCursor& cursor) {
            WriteAddressRecord(sparseRecord(), cursor);
            adrsField(cursor, c.field).setString(sj(c.stored));
        });

    throughTextAndEncryptedExport(source, entriesWithProtectNote(), [&](const QString& file) {
        expectOneLinePerRecord(file, static_cast<qsizetype>(std::size(cases)));
        const ImportRunResult result = importFile(file);
        EXPECT_EQ(result.DoneCount, static_cast<int>(std::size(cases)));
        EXPECT_FALSE(QFile::exists(ImportErrorLogPath(programState())));
        TableCursor cursor(book());
        cursor.first();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_FALSE(cursor.eof());
            EXPECT_EQ(toWide(adrsField(cursor, c.field).asString()).toStdString(),
                      c.back ? c.back : c.stored);
            cursor.deleteRecord();
        }
    });
}

// A 備考 longer than a mebibyte (pasted into the record editor) is written whole and read
// whole: the import's line bound is made for the longest record a book can hold.
TEST_P(ImportRoundTrip, AMemoOfMoreThanAMebibyteComesBackWhole) {
    AnsiString memo;
    for (int line = 0; memo.size() < (11u << 17); ++line)
        memo += sj("備考の") + AnsiString::fromAscii(std::to_string(line)) +
                sj("行目、\"引用\",カンマ。\r\n");
    ExportBook source;
    source.add([&](TableCursor& cursor) {
        WriteAddressRecord(sparseRecord(), cursor);
        adrsField(cursor, AdrsField::Note).setString(memo);
    });
    const QString file = root + "/long.txt";
    exportBook(source, file, GetParam());
    EXPECT_GT(QFileInfo(file).size(), 1 << 20);
    const ImportRunResult result = importFile(file);
    EXPECT_EQ(result.DoneCount, 1);
    EXPECT_FALSE(QFile::exists(ImportErrorLogPath(programState())));
    TableCursor cursor(book());
    cursor.first();
    ASSERT_FALSE(cursor.eof());
    EXPECT_TRUE(adrsField(cursor, AdrsField::Note).asString() == memo);
}

// The digits of every telephone value the editors accept, as they save them: the generated
// written values of every number, and every count of digits after each first three digits of a
// number beginning with 0 (the rules tell numbers apart by them) and after each other first
// digit.
std::vector<std::string> numbersTheEditorsSave() {
    std::vector<std::string> saved;
    std::set<std::string> seen;
    const auto take = [&](const QString& typed) {
        if (CheckPhoneNumber(typed, AdrsFieldSize(AdrsField::Tel)) != NumberEntryCheck::Valid)
            return;
        const std::string digits = FilterNumberChars(toAnsi(typed), NumberChars::Digits).bytes();
        if (!digits.empty() && seen.insert(digits).second)
            saved.push_back(digits);
    };
    for (const written_phones::WrittenPhone& phone : written_phones::GenerateWrittenPhones())
        take(QString::fromStdString(phone.Value));
    QStringList firsts;
    for (int first = 0; first < 100; ++first)
        firsts << QStringLiteral("%1").arg(first, 3, 10, QChar('0'));
    for (int first = 1; first < 10; ++first)
        firsts << QString::number(first);
    for (const QString& first : firsts) {
        const QString digits = (first + "12345678901").left(11);
        for (qsizetype length = 1; length <= digits.size(); ++length)
            take(digits.left(length));
    }
    return saved;
}

// Every number the record and the sender editor save comes back through the program's own
// export, with its hyphens and without, and the import as it was saved: the mobile numbers as
// they stand, the telephone and fax numbers converted from the old numbering as the import
// converts them.
TEST_P(ImportRoundTrip, EveryNumberTheEditorsSaveComesBackAsSaved) {
    const std::vector<std::string> saved = numbersTheEditorsSave();
    ASSERT_GT(saved.size(), 900u);
    ExportBook source;
    source.table().beginBatch();
    for (const std::string& digits : saved)
        source.add([&](TableCursor& cursor) {
            WriteAddressRecord(sparseRecord(), cursor);
            for (const AdrsField field : {AdrsField::Tel, AdrsField::Fax, AdrsField::Portable1})
                adrsField(cursor, field).setString(AnsiString::fromAscii(digits));
        });
    source.table().commitBatch();
    const ProgramHyphenLibrary hyphens;
    ASSERT_EQ(hyphens.result(), HyphenLoadResult::Loaded);
    for (const bool withHyphens : {true, false}) {
        SCOPED_TRACE(withHyphens ? "hyphenated" : "as stored");
        hyphenate = withHyphens ? [](const AnsiString& n) { return HyphenatePhoneText(n); }
                                : std::function<AnsiString(const AnsiString&)>();
        const QString file = root + "/numbers.txt";
        exportBook(source, file, GetParam());
        const ImportRunResult result = importFile(file);
        EXPECT_EQ(result.DoneCount, static_cast<int>(saved.size()));
        EXPECT_FALSE(QFile::exists(ImportErrorLogPath(programState())));
        ASSERT_EQ(book().recordCount(), static_cast<std::int64_t>(saved.size()));
        // The fields as stored: a record read whole comes with its numbers hyphenated.
        TableCursor cursor(book());
        int differing = 0;
        book().beginBatch();
        cursor.first();
        for (const std::string& number : saved) {
            const AnsiString digits = AnsiString::fromAscii(number);
            const AnsiString current = ConvertKykbn0720(ConvertKykbnNumber(digits));
            const std::string back[] = {adrsField(cursor, AdrsField::Tel).asString().bytes(),
                                        adrsField(cursor, AdrsField::Fax).asString().bytes(),
                                        adrsField(cursor, AdrsField::Portable1).asString().bytes()};
            if ((back[0] != current.bytes() || back[1] != current.bytes() || back[2] != number) &&
                ++differing <= 20)
                ADD_FAILURE() << number << " came back as " << back[0] << ", " << back[1] << ", "
                              << back[2];
            cursor.deleteRecord();
        }
        book().commitBatch();
        EXPECT_EQ(differing, 0) << "of " << saved.size();
    }
}

// The phone-book search's address parser as the import's completion sees it: every address
// lies in the town of the records below.
class TownParser : public ImportAddressParser {
public:
    bool parse(const AnsiString&, CompletedAddress& result) override {
        result = {sj("100-0005"), sj("131016"), sj("005001"), 128000000, 503000000};
        return true;
    }
};

// A book exported and imported into a new book, whose groups are still named グループ１ to
// グループ１０: the import stores nothing and names the groups the book lacks; once the user
// has named them as advised, the same file brings every record once, with its group. The town
// code, for which the file has no column, comes from the address again for records whose
// municipality code the file gives.
TEST_P(ImportRoundTrip, FollowingTheGroupAdviceBringsEveryRecordOnce) {
    ExportBook source;
    TAddressRecord customer = fullRecord(); // group 2, 仕入先
    customer.KajoCode = sj("005001");
    TAddressRecord supplier = sparseRecord();
    supplier.Group = 1; // 得意先
    supplier.JisCode = sj("13101");
    supplier.KajoCode = sj("005001");
    const TAddressRecord noGroup = sparseRecord(); // neither group nor codes
    for (const TAddressRecord& record : {customer, supplier, noGroup})
        source.add([&](TableCursor& cursor) { WriteAddressRecord(record, cursor); });
    const QString file = root + "/groups.txt";
    exportBook(source, file, GetParam());

    ProgramState& state = programState();
    const auto oldNames = state.GroupNames;
    for (int group = 1; group < GroupCount; ++group)
        state.GroupNames[static_cast<std::size_t>(group)] =
            sj("グループ") + ToFullWidth(AnsiString::fromAscii(std::to_string(group)));
    TownParser parser;
    const ImportRunResult first = importFile(file, &parser);
    EXPECT_EQ(first.DoneCount, 0);
    EXPECT_EQ(ImportMissingGroupsMessage(first.MissingGroups),
              QStringLiteral("テキストファイルにアドレス帳に無いグループ名があるため  \r\n"
                             "１件も取り込みませんでした  \r\n\r\n"
                             "グループ名 : 「仕入先」、「得意先」  \r\n"
                             "グループ名不一致件数 : 2 件  \r\n\r\n"
                             "「グループ名の設定」でグループ名を設定してから  \r\n"
                             "取り込み直してください  \r\n"
                             "グループ名を取り込まない場合は  \r\n"
                             "グループ名の行をクリアしてから取り込んでください  "));
    EXPECT_EQ(book().recordCount(), 0);
    EXPECT_FALSE(QFile::exists(ImportErrorLogPath(state)));

    // The user names the groups as in the old book and imports the same file again.
    state.GroupNames[1] = oldNames[1];
    state.GroupNames[2] = oldNames[2];
    const ImportRunResult second = importFile(file, &parser);
    EXPECT_EQ(second.MissingGroups.lineCount(), 0);
    EXPECT_EQ(second.LineNo, 3);
    EXPECT_EQ(second.DoneCount, 3);
    EXPECT_EQ(ImportCompletionMessage(false, second),
              QStringLiteral("テキストファイルの追加取り込みが完了しました  \r\n\r\n"
                             "読込件数 : 3 件  \r\n登録件数 : 3 件  "));
    const std::vector<TAddressRecord> read = records(book());
    ASSERT_EQ(read.size(), 3u) << "no record twice";
    // The completion adds what the parser knows where the records leave it out.
    EXPECT_EQ(differences(comparable(customer), comparable(read[0])),
              (std::vector<std::string>{"Latitude", "Longitude"}));
    EXPECT_EQ(differences(comparable(supplier), comparable(read[1])),
              (std::vector<std::string>{"Pos", "Latitude", "Longitude"}));
    EXPECT_EQ(differences(comparable(noGroup), comparable(read[2])),
              (std::vector<std::string>{"Pos", "JisCode", "KajoCode", "Latitude", "Longitude"}));
    EXPECT_EQ(read[0].Group, 2);
    EXPECT_EQ(read[1].Group, 1);
    EXPECT_EQ(read[2].Group, 0);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].KajoCode.text(), sj("005001"));
    }
}

INSTANTIATE_TEST_SUITE_P(PlainAndQuoted, ImportRoundTrip, testing::Bool());

} // namespace
