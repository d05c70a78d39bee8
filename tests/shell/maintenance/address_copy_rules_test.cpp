/*
 * Tests TAddressCopyRules, which copies chosen records of the open address book into a second one.
 * The fixture opens the address list window on Book1, creates an empty Book2 table and opens it as
 * the sub table. run() hands Run both cursors, the record numbers, the settings, the count already
 * in the destination, a fixed clock and a callback counting limit messages. Run returns counts of
 * added, overwritten, skipped and failed records plus a stop cause. Further tests cover duplicate
 * checks by number and by customer code, the record limit, refused posts and a full disc, the
 * completion and stop messages, and the stored choices and row range.
 */
#include "shell/maintenance/address_copy_rules.h"

#include "common/text/text_helpers.h"
#include "platform/ini_file.h"
#include "tests/shell/addresslist/address_list_fixture.h"

namespace {

AnsiString ascii(const char* text) {
    return AnsiString::fromAscii(text);
}

// A fixed clock, a quarter of a day past day 46000 plus 0.123 of a second; the fraction lets the
// tests tell the add time, truncated to whole seconds, from the exact update time.
constexpr TDateTime Now = 46000.25 + 0.123 / 86400.0;

// Book1 (open, the source) and Book2 (the destination, opened exclusively as the run does).
class AddressCopyRun : public AddressListFixture {
protected:
    void SetUp() override {
        AddressListFixture::SetUp();
        openWindow();
        // Book2 starts empty in each test, with the address table schema.
        Table::create(programState().AdrsFolder + "Book2/Adrs.DB", AdrsTableSchema());
        // Opened as the sub table, which the run writes into.
        ASSERT_TRUE(DMZelmot215->OpenSubAdrsTable(ascii("Book2")));
    }
    void TearDown() override {
        // The destination cursor is dropped before the sub table closes.
        destination.reset();
        DMZelmot215->CloseSubAdrsTable();
        AddressListFixture::TearDown();
    }

    static void numbers(TableCursor& c, const char* tel, const char* fax, const char* code) {
        adrsField(c, AdrsField::Tel).setString(ascii(tel));
        adrsField(c, AdrsField::Fax).setString(ascii(fax));
        adrsField(c, AdrsField::CustomCode).setString(ascii(code));
    }

    std::int32_t addDestination(const char* tel, const char* fax, const char* code) {
        TableCursor c(*DMZelmot215->SubAdrsTable);
        c.append();
        numbers(c, tel, fax, code);
        setText(c, AdrsField::CorpKanji, "先");
        c.post();
        // Returns the record number the table gave the new record.
        return adrsField(c, AdrsField::RecNo).asInteger();
    }

    AddressCopyCounts run(const QVector<std::int32_t>& recNos, const AddressCopySettings& s,
                          std::int64_t destCount = 0, int* limitMessages = nullptr) {
        TableCursor source(*DMZelmot215->AdrsTable);
        // Kept in the fixture until TearDown, which drops it before closing the sub table.
        destination = std::make_unique<TableCursor>(*DMZelmot215->SubAdrsTable);
        return TAddressCopyRules::Run(
            source, *destination, recNos, s, destCount, [] { return Now; },
            [&] {
                if (limitMessages)
                    ++*limitMessages;
            },
            {});
    }

    std::int64_t destinationCount() {
        TableCursor c(*DMZelmot215->SubAdrsTable);
        return c.recordCount();
    }

    std::unique_ptr<TableCursor> destination;
};

} // namespace

TEST_F(AddressCopyRun, DuplicateNumbersByEveryOrAnyTickedNumber) {
    addDestination("0311112222", "0399998888", "");
    addDestination("0455556666", "", "");
    // Source records: the first destination's tel with no fax, the same tel with another fax, a
    // new tel with the first destination's fax, and no numbers at all.
    const std::int32_t emptyFax =
        addRecord([](TableCursor& c) { numbers(c, "0311112222", "", ""); });
    const std::int32_t otherFax =
        addRecord([](TableCursor& c) { numbers(c, "0311112222", "0300000000", ""); });
    const std::int32_t faxOnly =
        addRecord([](TableCursor& c) { numbers(c, "0999999999", "0399998888", ""); });
    const std::int32_t noNumbers = addRecord([](TableCursor& c) { numbers(c, "", "", ""); });
    struct Case {
        const char* name;
        std::array<bool, 4> ticked;
        int bothType;
        std::int32_t recNo;
        int skipped;
    };
    // BothType 0 needs every ticked number to match and 1 any of them. emptyFax is skipped under
    // all because its empty fax is left out and its tel matches; faxOnly matches by fax under any
    // but not under all; a record with no numbers, or a run with no box ticked, is never a
    // duplicate.
    const Case cases[] = {
        {"all: empty source fax ignored", {true, true, false, false}, 0, emptyFax, 1},
        {"all: fax differs", {true, true, false, false}, 0, otherFax, 0},
        {"any: fax matches", {true, true, false, false}, 1, faxOnly, 1},
        {"all: fax only differs in tel", {true, true, false, false}, 0, faxOnly, 0},
        {"ticked numbers all empty", {true, true, true, true}, 0, noNumbers, 0},
        {"ticked numbers all empty, any", {true, true, true, true}, 1, noNumbers, 0},
        {"no box ticked", {false, false, false, false}, 1, emptyFax, 0},
    };
    for (const Case& c : cases) {
        AddressCopySettings s;
        s.Numbers = c.ticked;
        s.BothType = c.bothType;
        // SameNumCheck 1 skips a duplicate instead of adding it.
        s.SameNumCheck = 1;
        const std::int64_t before = destinationCount();
        const AddressCopyCounts counts = run({c.recNo}, s);
        EXPECT_EQ(counts.Skipped, c.skipped) << c.name;
        EXPECT_EQ(counts.Added, 1 - c.skipped) << c.name;
        EXPECT_EQ(destinationCount(), before + 1 - c.skipped) << c.name;
        // Each case starts from the two destination records again.
        TableCursor d(*DMZelmot215->SubAdrsTable);
        d.last();
        // Deletes from the end until only the two seeded records remain, undoing whatever the case
        // added.
        while (destinationCount() > 2) {
            d.last();
            d.deleteRecord();
        }
    }
}

TEST_F(AddressCopyRun, TheSameCustomerCodeOverwritesInPlaceOrIsSkipped) {
    const std::int32_t target = addDestination("0311112222", "", "K1");
    const std::int32_t source = addRecord([](TableCursor& c) {
        numbers(c, "0311112222", "", "K1");
        setText(c, AdrsField::CorpKanji, "元");
        adrsField(c, AdrsField::AddDateTime).setDateTime(40000.5);
        adrsField(c, AdrsField::UpdDateTime).setDateTime(41000.5);
    });
    const std::int32_t noCode = addRecord([](TableCursor& c) { numbers(c, "0311112222", "", ""); });

    AddressCopySettings s;
    // SameCustomCheck 0 overwrites the destination record with the same customer code; default
    // settings skip it, as the last case shows.
    s.SameCustomCheck = 0;
    // With SameAddDateTime false the overwritten record takes the run's clock: the add time
    // truncated to whole seconds, the update time exact.
    s.SameAddDateTime = false;
    AddressCopyCounts counts = run({source, noCode}, s);
    EXPECT_EQ(counts.Overwritten, 1);
    EXPECT_EQ(counts.Added, 1) << "an empty code never overwrites";
    TableCursor d(*DMZelmot215->SubAdrsTable);
    ASSERT_TRUE(d.findKey({TableValue(target)}));
    EXPECT_EQ(toWide(adrsField(d, AdrsField::CorpKanji).asString()), "元");
    EXPECT_EQ(adrsField(d, AdrsField::AddDateTime).asDateTime(), TruncateToSeconds(Now));
    EXPECT_EQ(adrsField(d, AdrsField::UpdDateTime).asDateTime(), Now);

    // Keeping both times copies the source's 40000.5 and 41000.5 instead.
    s.SameAddDateTime = true;
    s.SameUpdDateTime = true;
    run({source}, s);
    ASSERT_TRUE(d.findKey({TableValue(target)}));
    EXPECT_EQ(adrsField(d, AdrsField::AddDateTime).asDateTime(), 40000.5);
    EXPECT_EQ(adrsField(d, AdrsField::UpdDateTime).asDateTime(), 41000.5);

    // With the tel ticked and SameNumCheck 1, the same number skips the record before the same
    // code could overwrite it.
    s.Numbers[0] = true;
    s.SameNumCheck = 1;
    counts = run({source}, s);
    EXPECT_EQ(counts.Skipped, 1) << "the same number with 登録しない wins over overwriting";
    EXPECT_EQ(counts.Overwritten, 0);

    s = AddressCopySettings();
    counts = run({source}, s);
    EXPECT_EQ(counts.Skipped, 1) << "コピーしない";
}

TEST_F(AddressCopyRun, TheRecordLimitStopsTheRun) {
    const std::int32_t first = addRecord([](TableCursor& c) { numbers(c, "1", "", ""); });
    const std::int32_t second = addRecord([](TableCursor& c) { numbers(c, "2", "", ""); });
    int messages = 0;
    // destCount is the number of records the destination already holds: at 99999 the first record
    // fits, the second reaches the limit, and one message is given.
    AddressCopyCounts counts = run({first, second}, {}, 99999, &messages);
    EXPECT_EQ(counts.Added, 1);
    EXPECT_TRUE(counts.LimitReached);
    EXPECT_EQ(messages, 1);
    // At 100000 nothing is added and the message comes once more, making two in all.
    counts = run({first, second}, {}, 100000, &messages);
    EXPECT_EQ(counts.Added, 0);
    EXPECT_EQ(messages, 2);
    // Only the target and added lines appear when nothing was overwritten or skipped; each line
    // ends with two blanks, and lines are joined by CRLF.
    EXPECT_EQ(
        TAddressCopyRules::CompletionMessage(2, counts),
        "アドレス帳のコピーが完了しました  \r\n\r\n対象件数 : \t2 件  \r\n登録件数 : \t0 件  ");
}

// A post the table layer refuses for one record is counted as failed and the run goes on; a
// disc that fills (the destination's file may grow no further) fails every record after it, so
// the run stops there, keeps what was copied and says why instead of telling a completion.
TEST_F(AddressCopyRun, AFailedPostIsCountedAndAFullDiscStopsTheRun) {
    const std::int32_t small = addRecord([](TableCursor& c) { numbers(c, "1", "", ""); });
    const std::int32_t large = addRecord([](TableCursor& c) {
        numbers(c, "2", "", "");
        adrsField(c, AdrsField::Note).setString(AnsiString::fromAscii(std::string(5000, 'n')));
    });
    const std::int32_t last = addRecord([](TableCursor& c) { numbers(c, "3", "", ""); });

    DMZelmot215->SubAdrsTable->setPostsRefused(true);
    // Refused posts fail each record on its own without a stop cause, so both count as failed and
    // nothing is written.
    AddressCopyCounts counts = run({small, large}, {});
    DMZelmot215->SubAdrsTable->setPostsRefused(false);
    EXPECT_EQ(counts.Failed, 2);
    EXPECT_TRUE(counts.StopCause.isEmpty());
    EXPECT_EQ(destinationCount(), 0);

    DMZelmot215->SubAdrsTable->setPageLimit(1);
    // A one-page limit lets the small record in; the 5000-character note of the second cannot fit,
    // so the run stops with the disc cause, and the third is neither added nor counted as failed.
    counts = run({small, large, last}, {});
    EXPECT_EQ(counts.Added, 1);
    EXPECT_EQ(counts.Failed, 0);
    EXPECT_EQ(counts.StopCause, "ディスクの空き容量が足りません  ");
    EXPECT_EQ(destinationCount(), 1);
    // The stop message puts the cause after the counts, in place of the completion text.
    EXPECT_EQ(TAddressCopyRules::StoppedMessage(3, counts),
              "アドレス帳のコピー中にエラーが発生したため  \r\nコピーを中止しました  \r\n\r\n"
              "対象件数 : \t3 件  \r\n登録件数 : \t1 件  \r\n\r\nディスクの空き容量が足りません  ");
}

TEST(AddressCopyRules, CompletionMessageLines) {
    AddressCopyCounts counts;
    counts.Added = 3;
    EXPECT_EQ(
        TAddressCopyRules::CompletionMessage(5, counts),
        "アドレス帳のコピーが完了しました  \r\n\r\n対象件数 : \t5 件  \r\n登録件数 : \t3 件  ");
    // Overwritten and skipped lines appear only once their counts are non-zero.
    counts.Overwritten = 1;
    counts.Skipped = 1;
    EXPECT_EQ(TAddressCopyRules::CompletionMessage(5, counts),
              "アドレス帳のコピーが完了しました  \r\n\r\n対象件数 : \t5 件  \r\n登録件数 : \t3 件  "
              "\r\n上書き件数 : \t1 件  \r\n未処理件数 : \t1 件  ");
}

TEST(AddressCopyRules, StoredChoicesAndTheRange) {
    IniFile ini(QString::fromStdString(testRootFolder()) + "/Zelmot215.ini");
    // Stored values outside their range are replaced: DataSelect 5 gives 0, SameCustomCheck 7
    // gives 1, BothType -1 gives 0.
    ini.WriteInteger("ADRS COPY", "DataSelect", 5);
    ini.WriteInteger("ADRS COPY", "SameCustomCheck", 7);
    ini.WriteInteger("ADRS COPY", "BothType", -1);
    ini.WriteBool("ADRS COPY", "Fax", true);
    const AddressCopySettings s = TAddressCopyRules::LoadSettings(ini);
    EXPECT_EQ(s.DataSelect, 0);
    EXPECT_EQ(s.SameCustomCheck, 1);
    EXPECT_EQ(s.BothType, 0);
    // Only Fax is ticked, so one number is compared; both times are kept when nothing about them
    // is stored.
    EXPECT_EQ(s.TargetNumberCount(), 1);
    EXPECT_TRUE(s.SameAddDateTime && s.SameUpdDateTime);

    struct Case {
        int rows, begin, end, expectedBegin, expectedEnd;
    };
    // InitialRange over the rows: a zero begin becomes 1 and a zero end the last row, an end past
    // the rows is cut to 100, a begin after the end goes back to 1, and with no rows both are 0.
    for (const Case c : {Case{100, 0, 0, 1, 100}, Case{100, 5, 300, 5, 100},
                         Case{100, 50, 20, 1, 20}, Case{0, 3, 4, 0, 0}}) {
        const CopyRange r = TAddressCopyRules::InitialRange(c.rows, c.begin, c.end);
        EXPECT_EQ(r.BeginPos, c.expectedBegin) << c.begin;
        EXPECT_EQ(r.EndPos, c.expectedEnd) << c.end;
    }
    // RangeText accepts ASCII digits with trailing blanks inside the bounds; empty text, zero,
    // full-width digits, 101 and mixed text give nothing.
    EXPECT_EQ(TAddressCopyRules::RangeText("12 ", 1, 100), 12);
    for (const char* bad : {"", "0", "１２", "101", "1a"})
        EXPECT_FALSE(TAddressCopyRules::RangeText(QString::fromUtf8(bad), 1, 100)) << bad;
    // Steps stop at the bounds: 95 + 10 gives 100, and 3 - 10 gives 1.
    EXPECT_EQ(TAddressCopyRules::SteppedPosition(95, 10, 1, 100), 100);
    EXPECT_EQ(TAddressCopyRules::SteppedPosition(3, -10, 1, 100), 1);
    CopyRange r = TAddressCopyRules::InitialRange(100, 10, 20);
    r.BeginPos = 30;
    // Moving the begin past the end pulls the end along with it, and moving the end before the
    // begin pulls the begin.
    TAddressCopyRules::ApplyBegin(r);
    EXPECT_EQ(r.EndPos, 30);
    r.EndPos = 5;
    TAddressCopyRules::ApplyEnd(r);
    EXPECT_EQ(r.BeginPos, 5);
    // With data selection 1 the range 5 to 5 counts one row, 0 gives the 7 passed third, and 2
    // gives all 100 rows; a reset range over no rows counts 0.
    EXPECT_EQ(TAddressCopyRules::TargetCount(1, r, 7, 100), 1);
    EXPECT_EQ(TAddressCopyRules::TargetCount(0, r, 7, 100), 7);
    EXPECT_EQ(TAddressCopyRules::TargetCount(2, r, 7, 100), 100);
    EXPECT_EQ(TAddressCopyRules::TargetCount(1, TAddressCopyRules::ResetRange(0), 0, 0), 0);
}
