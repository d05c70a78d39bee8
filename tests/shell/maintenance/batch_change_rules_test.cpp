/*
 * Tests TBatchChangeRules::Run on the address table without the dialog, along with its pure
 * helpers. Run is given a cursor, record numbers, the ticked items, the target values, a
 * municipality lookup, a fixed time, an outcome to fill and a callback. For each record it writes
 * the ticked items, and it stamps the time only on records whose values really change. The outcome
 * collects the changed record numbers, a count of failed posts and whether a record was missing.
 * The tests then reread fields by key and compare them with the 45000.0 stamp set up as
 * "untouched".
 */
#include "shell/maintenance/batch_change_rules.h"

#include "tests/shell/addresslist/address_list_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/sample_text.h"

namespace {

// A fixed time, so update stamps can be compared exactly against 45000.0, the stamp every record
// starts with.
constexpr TDateTime Now = 46000.5;

// Ten records in Book1; record i has group 3 when `withGroup3(i)`.
class BatchChangeRun : public AddressListFixture {
protected:
    void SetUp() override {
        AddressListFixture::SetUp();
        openWindow();
        for (int i = 1; i <= 10; ++i)
            recNos << addRecord([i](TableCursor& c) {
                adrsField(c, AdrsField::Group).setInteger(i % 3 == 0 ? 3 : 1);
                setText(c, AdrsField::Keyword2, "古い");
                adrsField(c, AdrsField::UpdDateTime).setDateTime(45000.0);
            });
    }

    // The callback is left empty, and the lookup defaults to an empty one for runs that do not
    // tick the code item.
    BatchChangeOutcome run(const BatchChangeItems& items, const BatchChangeTarget& target,
                           const QVector<std::int32_t>& rows,
                           const MunicipalityLookup& lookup = {}) {
        BatchChangeOutcome outcome;
        TableCursor cursor(*DMZelmot215->AdrsTable);
        TBatchChangeRules::Run(cursor, rows, items, target, lookup, Now, outcome, {});
        return outcome;
    }

    TableField field(std::int32_t recNo, AdrsField which) {
        // The cursor lives in a member, and each call replaces it, so use a returned field before
        // calling field again.
        cursor = std::make_unique<TableCursor>(*DMZelmot215->AdrsTable);
        EXPECT_TRUE(cursor->findKey({TableValue(recNo)}));
        return adrsField(*cursor, which);
    }

    QVector<std::int32_t> recNos;
    std::unique_ptr<TableCursor> cursor;
};

} // namespace

TEST_F(BatchChangeRun, OnlyRecordsWhoseValueChangesArePostedAndAnnounced) {
    BatchChangeItems items;
    items.Group = true;
    BatchChangeTarget target;
    target.Group = 3;
    const BatchChangeOutcome outcome = run(items, target, recNos);
    QVector<std::int32_t> expected;
    for (int i = 1; i <= 10; ++i)
        if (i % 3 != 0)
            expected << recNos[i - 1];
    ASSERT_EQ(expected.size(), 7);
    EXPECT_EQ(outcome.Changed, expected);
    for (int i = 1; i <= 10; ++i) {
        const std::int32_t recNo = recNos[i - 1];
        EXPECT_EQ(field(recNo, AdrsField::Group).asInteger(), 3);
        EXPECT_EQ(field(recNo, AdrsField::UpdDateTime).asDateTime(), i % 3 == 0 ? 45000.0 : Now);
        EXPECT_EQ(field(recNo, AdrsField::Keyword2).asString(), ansi("古い")) << "not ticked";
    }
}

TEST_F(BatchChangeRun, KeywordsAndTheNeutralChoices) {
    BatchChangeItems items;
    items.Keywords[0] = items.Keywords[1] = true;
    items.PrintTarget = items.Sender = items.SymbolMark = true;
    BatchChangeTarget target;
    // KeywordValue drops the outer blanks, so "  東京  " is stored as 東京 and an all-blank keyword as
    // empty.
    target.Keywords[0] = TBatchChangeRules::KeywordValue(ansi("  東京  "));
    target.Keywords[1] = TBatchChangeRules::KeywordValue(AnsiString::fromAscii("   "));
    const std::int32_t recNo = recNos[0];
    {
        TableCursor c(*DMZelmot215->AdrsTable);
        ASSERT_TRUE(c.findKey({TableValue(recNo)}));
        c.edit();
        // These non-default values show that ticking PrintTarget, Sender and SymbolMark with an
        // untouched target writes 0, 0 and empty.
        adrsField(c, AdrsField::PrintTarget).setInteger(2);
        adrsField(c, AdrsField::Sender).setInteger(7);
        setText(c, AdrsField::SymbolMark, "★");
        c.post();
    }
    EXPECT_EQ(run(items, target, {recNo}).Changed, QVector<std::int32_t>{recNo});
    EXPECT_EQ(field(recNo, AdrsField::Keyword1).asString(), ansi("東京"));
    EXPECT_TRUE(field(recNo, AdrsField::Keyword2).asString().empty());
    EXPECT_EQ(field(recNo, AdrsField::PrintTarget).asInteger(), 0);
    EXPECT_EQ(field(recNo, AdrsField::Sender).asInteger(), 0);
    EXPECT_TRUE(field(recNo, AdrsField::SymbolMark).asString().empty());
    // A keyword of 120 ASCII bytes is cut to the 100 its field holds.
    EXPECT_EQ(TBatchChangeRules::KeywordValue(AnsiString::fromAscii(std::string(120, 'k'))).size(),
              100u);
    // A group number below 10 gets a leading space, so the numbers line up in the group list.
    EXPECT_EQ(TBatchChangeRules::GroupItem(3, "取引先"), " 3： 取引先");
    EXPECT_EQ(TBatchChangeRules::GroupItem(10, "x"), "10： x");
}

TEST_F(BatchChangeRun, MunicipalityCodesFromTheAddressOrClearedForABlankOne) {
    BatchChangeItems items;
    items.GetJisCode = true;
    const std::int32_t blankClean = recNos[0];
    const std::int32_t blankStale = recNos[1];
    const std::int32_t withAddress = recNos[2];
    const std::int32_t unknown = recNos[3];
    auto set = [&](std::int32_t recNo, const std::function<void(TableCursor&)>& fill) {
        TableCursor c(*DMZelmot215->AdrsTable);
        ASSERT_TRUE(c.findKey({TableValue(recNo)}));
        c.edit();
        fill(c);
        c.post();
    };
    set(blankStale, [](TableCursor& c) { setText(c, AdrsField::JisCode, "99999"); });
    set(withAddress, [](TableCursor& c) {
        // The prefecture's blanks are trimmed before the three parts are joined, giving the single
        // string the lookup below expects.
        setText(c, AdrsField::Tdfkn, " 東京都 ");
        setText(c, AdrsField::Adrs1, "千代田区");
        setText(c, AdrsField::Adrs2, "丸の内一丁目");
    });
    set(unknown, [](TableCursor& c) {
        setText(c, AdrsField::Adrs1, "どこか");
        setText(c, AdrsField::JisCode, "11111");
    });
    QStringList asked;
    const MunicipalityLookup lookup = [&](const AnsiString& address) {
        asked << toWide(address);
        if (toWide(address) == "東京都千代田区丸の内一丁目")
            return std::optional<MunicipalityCodes>({ansi("13101 "), ansi(" 001001")});
        return std::optional<MunicipalityCodes>();
    };
    BatchChangeOutcome outcome;
    QVector<std::int32_t> told;
    TableCursor c(*DMZelmot215->AdrsTable);
    // blankClean has no address and no code, so it is neither looked up nor changed. blankStale
    // loses its stale code. withAddress gets the trimmed codes 13101 and 001001. The lookup finds
    // nothing for unknown, so it keeps 11111 and is not counted.
    TBatchChangeRules::Run(c, {blankClean, blankStale, withAddress, unknown}, items, {}, lookup,
                           Now, outcome, [&](std::int32_t recNo, const BatchChangeTarget& target) {
                               told << recNo;
                               if (recNo == withAddress) {
                                   EXPECT_EQ(target.JisCode, ansi("13101"));
                               }
                           });
    EXPECT_EQ(outcome.Changed, QVector<std::int32_t>({blankStale, withAddress}));
    EXPECT_EQ(told, outcome.Changed);
    EXPECT_EQ(asked, QStringList({"東京都千代田区丸の内一丁目", "どこか"}));
    EXPECT_TRUE(field(blankStale, AdrsField::JisCode).asString().empty());
    EXPECT_EQ(field(blankStale, AdrsField::UpdDateTime).asDateTime(), Now);
    EXPECT_EQ(field(blankClean, AdrsField::UpdDateTime).asDateTime(), 45000.0);
    EXPECT_EQ(field(withAddress, AdrsField::JisCode).asString(), ansi("13101"));
    EXPECT_EQ(field(withAddress, AdrsField::KajoCode).asString(), ansi("001001"));
    EXPECT_EQ(field(unknown, AdrsField::JisCode).asString(), ansi("11111"));
}

TEST_F(BatchChangeRun, AMissingRecordStopsTheRunWithTheEarlierChangesKept) {
    BatchChangeItems items;
    items.Group = true;
    BatchChangeTarget target;
    target.Group = 5;
    // Record number 9999 does not exist, so the run stops there; recNos[1] after it keeps group 1.
    const BatchChangeOutcome outcome = run(items, target, {recNos[0], 9999, recNos[1]});
    EXPECT_TRUE(outcome.MissingRecord);
    EXPECT_EQ(outcome.Changed, QVector<std::int32_t>{recNos[0]});
    EXPECT_EQ(field(recNos[1], AdrsField::Group).asInteger(), 1);
}

TEST_F(BatchChangeRun, AFailureBeforeThePostLeavesNoHalfRecord) {
    BatchChangeItems items;
    items.Group = items.GetJisCode = true;
    BatchChangeTarget target;
    target.Group = 8;
    {
        TableCursor c(*DMZelmot215->AdrsTable);
        ASSERT_TRUE(c.findKey({TableValue(recNos[1])}));
        c.edit();
        setText(c, AdrsField::Adrs1, "壊れた住所");
        c.post();
    }
    const MunicipalityLookup throwing = [](const AnsiString& address) {
        if (!address.empty())
            throw Exception("HLVCAdrs (Halvico.dll) Call Error\r\nRC = 2");
        return std::optional<MunicipalityCodes>();
    };
    BatchChangeOutcome outcome;
    TableCursor c(*DMZelmot215->AdrsTable);
    EXPECT_THROW(TBatchChangeRules::Run(c, {recNos[0], recNos[1], recNos[2]}, items, target,
                                        throwing, Now, outcome, {}),
                 Exception);
    EXPECT_EQ(outcome.Changed, QVector<std::int32_t>{recNos[0]});
    // The exception leaves Run before the post, so recNos[1] keeps group 1, and recNos[2] is never
    // reached and keeps its starting group 3.
    EXPECT_EQ(field(recNos[1], AdrsField::Group).asInteger(), 1)
        << "the group set before stays unwritten";
    EXPECT_EQ(field(recNos[2], AdrsField::Group).asInteger(), 3);
}

TEST_F(BatchChangeRun, AFailedPostIsCountedAndTheRunGoesOn) {
    BatchChangeItems items;
    items.Keywords[4] = true;
    BatchChangeTarget target;
    target.Keywords[4] = AnsiString::fromAscii(std::string(100, 'x'));
    BatchChangeOutcome outcome;
    {
        // A 16-byte file size limit makes each post of the 100-byte keyword fail; the run counts
        // each failure and moves on to the next record.
        const FileSizeLimit full(16);
        TableCursor c(*DMZelmot215->AdrsTable);
        TBatchChangeRules::Run(c, {recNos[0], recNos[1]}, items, target, {}, Now, outcome, {});
    }
    EXPECT_EQ(outcome.Failed, 2);
    EXPECT_TRUE(outcome.Changed.isEmpty());
    EXPECT_TRUE(field(recNos[0], AdrsField::Keyword5).asString().empty());
    EXPECT_TRUE(field(recNos[1], AdrsField::Keyword5).asString().empty());
    EXPECT_EQ(TBatchChangeRules::FailedPostsMessage(2), "2 件のデータが変更できませんでした  ");
}

TEST(BatchChangeItems, StartNeedsOneTickedItem) {
    BatchChangeItems items;
    EXPECT_FALSE(items.any());
    items.Keywords[7] = true;
    EXPECT_TRUE(items.any());
    // asArray puts Keywords[7] at index 13 and SymbolColor at 15.
    EXPECT_TRUE(items.asArray()[13]);
    items = {};
    items.SymbolColor = true;
    EXPECT_TRUE(items.asArray()[15]);
}

// A keyword is weighed as it would be stored (CP932, outer blanks dropped) and only when it is
// to be written.
TEST(BatchChangeRules, AKeywordIsRefusedOnlyWhenWrittenAndLongerThanItsField) {
    BatchChangeItems items;
    items.Keywords = {true, true, true, true, false, true, false, true};
    std::array<QString, 8> typed;
    EXPECT_EQ(TBatchChangeRules::FirstOverlongKeyword(items, typed), std::nullopt);
    // CP932 gives each of these characters two bytes, so 50 of them are exactly 100.
    typed[0] = QString(50, u'区');            // 100 bytes
    typed[1] = " " + QString(100, 'k') + " "; // blanks either side are not stored
    typed[2] = QString(100, QChar(0xFF71));   // half-width kana take a byte each
    // One byte of x plus 49 × 2 bytes makes 99 once the tab is dropped.
    typed[3] = "x" + QString(49, u'区') + "\t";
    typed[4] = QString(60, u'区'); // not written
    EXPECT_EQ(TBatchChangeRules::FirstOverlongKeyword(items, typed), std::nullopt);
    typed[7] = QString(101, 'k');
    EXPECT_EQ(TBatchChangeRules::FirstOverlongKeyword(items, typed), 7);
    // Fifty 区 after x make 101 bytes, and the lower index 5 is reported ahead of 7.
    typed[5] = "x" + QString(50, u'区');
    EXPECT_EQ(TBatchChangeRules::FirstOverlongKeyword(items, typed), 5);
}
