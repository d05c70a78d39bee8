/*
 * Checks how one imported line's item values become an address record, both when a record is added
 * and when an update is applied to a stored one. Each test builds lines with the local line
 * helper, which marks every given item as having a source, and then checks fields of the resulting
 * record. The fixture's context supplies the group names, two named senders and the field key. The
 * updated helper first adds the base line and then applies the update line, so every update result
 * depends on what that add stored. Some tests call the standalone helpers for names, coordinates,
 * dates, addresses and symbol colours directly.
 */
#include "exchange/import/import_field_conversion.h"

#include "base/cp932_codec.h"
#include "base/date_time.h"
#include "base/exceptions.h"
#include "common/codecs/text_codecs.h"
#include "tests/support/fixed_clock.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Passed as the field key in every context; the tests for encrypted fields decrypt with this same
// key, so they can compare plain text.
const AnsiString Key = AnsiString::fromAscii("0123456789abcdef");

// Turns a UTF-8 literal into the AnsiString encoding the record fields hold, so literals can be
// compared with stored values.
AnsiString sj(const char* utf8) {
    return ansiFromUtf8(utf8);
}

// One imported line: the given items with their values and a source each.
ImportItemValues line(std::initializer_list<std::pair<int, const char*>> items) {
    // Items left out keep their default value and have no source, which lets tests tell an item
    // missing from the map apart from one given as empty.
    ImportItemValues values;
    for (const auto& [item, value] : items) {
        values.Values[static_cast<std::size_t>(item)] = sj(value);
        values.HasSource[static_cast<std::size_t>(item)] = true;
    }
    return values;
}

// Builds records the way an add and an update do, with one fixed context and a fixed clock.
class ImportConversion : public ::testing::Test {
protected:
    ImportConversionContext context() const {
        ImportConversionContext c;
        c.GroupNames = groups;
        // Maps sender names to their numbers; WordsColoursMarksAndMemos expects the name 支店 to
        // store sender 9.
        c.Senders = {{sj("本社"), 7}, {sj("支店"), 9}};
        c.FieldKey = Key;
        return c;
    }
    TAddressRecord added(const ImportItemValues& values) const {
        // Each call builds a fresh context, so a test that changes its own copy of the options
        // leaves the other calls unaffected.
        return BuildImportedRecord(values, context());
    }
    // The record an add of the base line gives, then the update line applied to it.
    TAddressRecord updated(const ImportItemValues& base, const ImportItemValues& update,
                           bool* changed = nullptr) const {
        TAddressRecord record = added(base);
        // The result says whether the update wrote any field; it is passed out only when the
        // caller asks for it.
        const bool result = ApplyImportedChanges(update, context(), record);
        if (changed)
            *changed = result;
        return record;
    }

    // The 250 milliseconds let RegistrationTime show that a time stamp drops them, because its
    // expected now has none.
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 30, 15, 250))};
    // The fourth group is unused and has no name, as in a new book.
    std::array<AnsiString, 4> groups = {sj("指定なし"), sj("得意先"), sj("仕入先"), {}};
};

// Decodes the wide-text field back to a QString, so name limits can be checked in characters.
QString decodedName(const ShortText<75>& field) {
    return DecodeWideText(field.text());
}

} // namespace

// Each given form must reduce to the stored digits on an add and on an update, in both Tel (item
// 3) and Fax (item 5). The first and third rows change digits and do not only drop separators, and
// full-width digits become ASCII.
TEST_F(ImportConversion, NumbersArePlainDigitsInTheCurrentNumbering) {
    struct Case {
        const char* given;
        const char* stored;
    };
    const Case phones[] = {
        {"010-123-4567", "09011234567"},
        {"06-123-4567", "0661234567"},
        {"0720-12-3456", "0728123456"},
        {"090-1234-5678", "09012345678"},
        {"(03)1234-5678", "0312345678"},
        {"123", "123"},
        {"１２３", "123"},
    };
    for (const Case& c : phones) {
        SCOPED_TRACE(c.given);
        const TAddressRecord add = added(line({{3, c.given}, {5, c.given}}));
        EXPECT_EQ(add.Tel.text(), sj(c.stored));
        EXPECT_EQ(add.Fax.text(), sj(c.stored));
        // The base line stores another number first, so the update's result can only come from the
        // given value.
        const TAddressRecord update = updated(line({{3, "0311112222"}}), line({{3, c.given}}));
        EXPECT_EQ(update.Tel.text(), sj(c.stored)) << "an empty value clears the field";
    }
    // For the postal code (item 9), both the mark and the hyphen go on an add and on an update
    // alike.
    EXPECT_EQ(added(line({{9, "〒123-4567"}})).Pos.text(), sj("1234567"));
    EXPECT_EQ(updated(line({}), line({{9, "〒123-4567"}})).Pos.text(), sj("1234567"));
}

// An add only drops the separator, so even month 13 is stored as 202413. An update writes the
// value only when it is a valid year and month, and otherwise keeps the stored 199901; a year
// alone is also refused.
TEST_F(ImportConversion, PublicationMonthIsCheckedOnlyByTheUpdate) {
    EXPECT_EQ(added(line({{6, "2024/05"}})).PubDate.text(), sj("202405"));
    EXPECT_EQ(added(line({{6, "2024/13"}})).PubDate.text(), sj("202413"));
    const ImportItemValues stored = line({{6, "199901"}});
    EXPECT_EQ(updated(stored, line({{6, "2024/05"}})).PubDate.text(), sj("202405"));
    EXPECT_EQ(updated(stored, line({{6, "2024/13"}})).PubDate.text(), sj("199901"));
    EXPECT_EQ(updated(stored, line({{6, "2024"}})).PubDate.text(), sj("199901"));
}

// Each row gives the class word (item 17), the company name (19) and the name (24), plus the three
// options. On their own, 会社, 法人 and 0 make a company and any other word an individual. With
// SetCorp on, a company name makes a company unless PriorityClass lets a given class word win.
// With SetCorpType 1, a record with a name stays an individual.
TEST_F(ImportConversion, IndividualOrCompany) {
    struct Case {
        const char* privCorp;
        const char* company;
        const char* name;
        bool setCorp;
        int corpType;
        bool priority;
        bool individual;
        const char* why;
    };
    const Case cases[] = {
        {"", "", "", false, 0, true, true, "empty makes an individual"},
        {"会社", "", "", false, 0, true, false, "会社"},
        {"法人", "", "", false, 0, true, false, "法人"},
        {"0", "", "", false, 0, true, false, "0"},
        {"何か", "", "", false, 0, true, true, "an unknown word is an individual"},
        {"", "株式会社甲", "山田", true, 0, true, false, "every company name is a company"},
        {"個人", "株式会社甲", "山田", true, 0, true, true, "the given class wins"},
        {"個人", "株式会社甲", "山田", true, 0, false, false, "the option wins"},
        {"", "株式会社甲", "山田", true, 1, true, true, "a name keeps an individual"},
        {"", "株式会社甲", "", true, 1, true, false, "no name makes a company"},
        {"", "", "", true, 0, true, true, "no company name, no option"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ImportConversionContext options = context();
        options.SetCorp = c.setCorp;
        options.SetCorpType = c.corpType;
        options.PriorityClass = c.priority;
        const TAddressRecord record =
            BuildImportedRecord(line({{17, c.privCorp}, {19, c.company}, {24, c.name}}), options);
        EXPECT_EQ(record.PrivCorp, c.individual);
    }
    // An update changes the class only for a word it knows. 法人 makes a company and 1 makes an
    // individual, while an unknown word keeps whatever the stored record was.
    const ImportItemValues individual = line({{17, "個人"}});
    EXPECT_FALSE(updated(individual, line({{17, "法人"}})).PrivCorp);
    EXPECT_TRUE(updated(individual, line({{17, "何か"}})).PrivCorp);
    EXPECT_FALSE(updated(line({{17, "会社"}}), line({{17, "何か"}})).PrivCorp);
    EXPECT_TRUE(updated(line({{17, "会社"}}), line({{17, "1"}})).PrivCorp);
}

// The name (item 24) is trimmed of its outer blanks and cut to 15 characters; joint name 1 (item
// 31) is cut from 12 characters to 11. An update trims and cuts the same way.
TEST_F(ImportConversion, NamesKeepWhatTheirStoredFormHolds) {
    const TAddressRecord record =
        added(line({{24, " 一二三四五六七八九十壱弐参四五六 "}, {31, "あいうえおかきくけこさし"}}));
    EXPECT_EQ(decodedName(record.NameKanji), QStringLiteral("一二三四五六七八九十壱弐参四五"));
    EXPECT_EQ(DecodeWideText(record.Joint[0].text()), QStringLiteral("あいうえおかきくけこさ"));
    const TAddressRecord update = updated(line({}), line({{31, " あいうえおかきくけこさし "}}));
    EXPECT_EQ(DecodeWideText(update.Joint[0].text()), QStringLiteral("あいうえおかきくけこさ"));

    // A character outside the basic plane on the border is dropped whole.
    const QString name =
        QStringLiteral("一二三四五六七八九十壱弐参四") + QStringLiteral("\U00020BB7");
    EXPECT_EQ(DecodeWideText(EncodeImportedName(name, 15)),
              QStringLiteral("一二三四五六七八九十壱弐参四"));
    EXPECT_EQ(DecodeWideText(EncodeImportedName(name, 16)), name);
}

// Joint name 2 (item 32) is empty, so its honorific (37) is dropped. Joint name 3 (33) is given,
// so its honorific, its My Number without hyphens (encrypted) and its print flag from the word 印刷
// are kept at index 2.
TEST_F(ImportConversion, JointDetailsNeedTheirJointName) {
    const TAddressRecord record = added(line(
        {{32, ""}, {37, "様"}, {33, "花子"}, {38, "様"}, {43, "1234-5678-9012"}, {50, "印刷"}}));
    EXPECT_TRUE(record.JointHonor[1].empty()) << "no honorific without joint name 2";
    EXPECT_EQ(record.JointHonor[2].text(), sj("様"));
    EXPECT_EQ(DecryptText(record.JointMyNumber[2].text(), Key), sj("123456789012"));
    EXPECT_TRUE(record.JointPrints[2]);

    // Clearing joint name 3 on an update also clears its honorific and print flag, and counts as a
    // change.
    bool changed = false;
    const TAddressRecord update =
        updated(line({{33, "花子"}, {38, "様"}, {50, "1"}}), line({{33, ""}}), &changed);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(update.Joint[2].empty());
    EXPECT_TRUE(update.JointHonor[2].empty());
    EXPECT_FALSE(update.JointPrints[2]);

    // An update with no items at all still clears an honorific that has no joint name beside it,
    // and returns true.
    TAddressRecord damaged = added(line({}));
    damaged.JointHonor[2] = sj("様");
    EXPECT_TRUE(ApplyImportedChanges(line({}), context(), damaged))
        << "an empty joint name clears its details with no joint item in the map";
    EXPECT_TRUE(damaged.JointHonor[2].empty());
}

// The owner (item 46) may be given as 連名２ with a full-width digit, as the digit 2, or as joint
// name 2 itself. It is accepted only when joint name 2 is given, and 連名2 with an ASCII digit is
// not recognised. Owner 2 sets JointPrints[1]; no owner sets JointPrint.
TEST_F(ImportConversion, OwnerIsAJointNameOnlyWhenThatNameIsGiven) {
    struct Case {
        const char* owner;
        const char* joint2;
        int expected;
    };
    const Case cases[] = {
        {"連名２", "花子", 2}, {"2", "花子", 2},    {"花子", "花子", 2},     {"連名２", "", 0},
        {"2", "", 0},          {"本人", "花子", 0}, {"山田太郎", "花子", 0}, {"連名2", "花子", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        const TAddressRecord record =
            added(line({{24, "山田太郎"}, {32, c.joint2}, {46, c.owner}}));
        EXPECT_EQ(record.JointOwner, c.expected);
        EXPECT_EQ(record.JointPrint, c.expected == 0) << "the owner's print flag is set";
        EXPECT_EQ(record.JointPrints[1], c.expected == 2);
    }
    const ImportItemValues stored = line({{24, "山田太郎"}, {32, "花子"}});
    EXPECT_EQ(updated(stored, line({{46, "連名２"}})).JointOwner, 2);
    // Without joint name 3, an owner of 3 is not taken and the owner stays 0.
    EXPECT_EQ(updated(stored, line({{46, "3"}})).JointOwner, 0) << "no joint name 3: unchanged";
    // Naming the main person as owner sets the owner back from 2 to 0.
    EXPECT_EQ(updated(line({{24, "山田太郎"}, {32, "花子"}, {46, "2"}}), line({{46, "山田太郎"}}))
                  .JointOwner,
              0);
}

// Words are matched to their codes: the group by name (item 1), 代表 as TelDiv 3, 未印刷 setting
// IgnoreName, 印刷除外 as PrintTarget 2, and the sender by name. The colour (item 77) is hexadecimal,
// so FF gives 255. A TAB in 備考 (63) starts a new line but a final TAB adds none, while a TAB in
// the protected note (74) becomes CR LF.
TEST_F(ImportConversion, WordsColoursMarksAndMemos) {
    const TAddressRecord record = added(line({{1, "得意先"},
                                              {4, "代表"},
                                              {27, "未印刷"},
                                              {53, "印刷除外"},
                                              {54, "支店"},
                                              {76, "★"},
                                              {77, "FF"},
                                              {63, "一行目\t\t三行目\t"},
                                              {74, "秘密\tメモ"},
                                              {55, " キーワード "}}));
    EXPECT_EQ(record.Group, 1);
    EXPECT_EQ(record.TelDiv, 3);
    EXPECT_TRUE(record.IgnoreName);
    EXPECT_EQ(record.PrintTarget, 2);
    EXPECT_EQ(record.Sender, 9);
    EXPECT_EQ(record.SymbolMark.text(), sj("★"));
    EXPECT_EQ(record.SymbolColor, 255);
    EXPECT_EQ(record.Note, (AnsiStringList{sj("一行目"), AnsiString(), sj("三行目")}));
    EXPECT_EQ(record.ProtectNote.text(), sj("秘密\r\nメモ"));
    EXPECT_EQ(record.Keyword[0].text(), sj(" キーワード ")) << "an add keeps keywords untrimmed";

    // Values that are not recognised give the defaults: group 0, sender 0, no mark and colour
    // 8380223. An empty colour and one of nine hex digits give the same colour.
    const TAddressRecord odd = added(line({{1, "不明"}, {54, "不明"}, {76, "☆"}, {77, "GG"}}));
    EXPECT_EQ(odd.Group, 0);
    EXPECT_EQ(added(line({{1, " "}})).Group, 0) << "an empty value never names an unused group";
    EXPECT_EQ(odd.Sender, 0);
    EXPECT_TRUE(odd.SymbolMark.empty());
    EXPECT_EQ(odd.SymbolColor, 8380223);
    EXPECT_EQ(ImportedSymbolColor(sj("")), 8380223);
    EXPECT_EQ(ImportedSymbolColor(sj("FFFFFFFFF")), 8380223);
    EXPECT_FALSE(odd.Note.has_value());

    // On an update, an unknown group keeps the stored group, an empty sender clears it, and a
    // keyword is trimmed, which an add does not do.
    const TAddressRecord update =
        updated(line({{1, "得意先"}, {54, "支店"}, {53, "1"}}),
                line({{1, "不明"}, {54, ""}, {53, "何か"}, {55, " キーワード "}}));
    EXPECT_EQ(update.Group, 1) << "an unknown group leaves the group";
    EXPECT_EQ(update.Sender, 0) << "an empty sender clears it";
    EXPECT_EQ(update.PrintTarget, 1);
    EXPECT_EQ(update.Keyword[0].text(), sj("キーワード"));
}

// My Number (item 18) loses its blanks and is stored encrypted. A 70-character memo (item 64) is
// cut to 60 in ProtectMemo[0] and does not run over into ProtectMemo[1], which item 65 fills on
// its own.
TEST_F(ImportConversion, ProtectedValuesAreStoredEncrypted) {
    const std::string long_memo(70, 'x');
    const TAddressRecord record =
        added(line({{18, "1234 5678 9012"}, {64, long_memo.c_str()}, {65, "あ"}}));
    EXPECT_EQ(DecryptText(record.MyNumber.text(), Key), sj("123456789012"));
    EXPECT_EQ(DecryptText(record.ProtectMemo[0].text(), Key), sj(std::string(60, 'x').c_str()));
    EXPECT_EQ(DecryptText(record.ProtectMemo[1].text(), Key), sj("あ"));
    EXPECT_TRUE(record.ProtectMemo[2].empty());
    // Starting at true shows that the call sets false itself: the hyphenated number reduces to the
    // stored digits, so nothing is written.
    bool changed = true;
    updated(line({{18, "123456789012"}}), line({{18, "1234-5678-9012"}}), &changed);
    EXPECT_FALSE(changed) << "the same number is not written again";
}

// A number item's value that gives no number is no empty value: an add stores nothing of it,
// an update keeps the stored number, and both note it whole.
TEST_F(ImportConversion, AValueWithoutANumberLeavesTheStoredNumber) {
    // The base record gives a Tel, a postal code, a My Number, joint name 1 and that joint's My
    // Number.
    TAddressRecord record = added(line({{3, "03-1111-2222"},
                                        {9, "100-0001"},
                                        {18, "123456789012"},
                                        {31, "花子"},
                                        {41, "1234 5678 9012"}}));
    const TAddressRecord before = record;
    const ImportItemValues none = line({{3, "同上"}, {9, "不明"}, {18, "不明"}, {41, "-"}});
    ImportValueCuts cuts;
    // 同上, 不明 and - hold no digits, so the update leaves every number stored, returns false and
    // reports four cuts.
    EXPECT_FALSE(ApplyImportedChanges(none, context(), record, &cuts));
    EXPECT_EQ(record, before);
    ASSERT_EQ(cuts.size(), 4u);
    for (const ImportValueCut& cut : cuts) {
        EXPECT_EQ(cut.Kind, ImportCutKind::NoNumber) << cut.Item;
        EXPECT_EQ(cut.CutOff, none[cut.Item]);
    }

    cuts.clear();
    const TAddressRecord add = BuildImportedRecord(none, context(), &cuts);
    EXPECT_TRUE(add.Tel.empty());
    EXPECT_TRUE(add.MyNumber.empty());
    // The line gives no joint name, so an add skips the joint My Number (item 41) before it is
    // checked and reports only three cuts.
    EXPECT_EQ(cuts.size(), 3u) << "no joint My Number without its joint name";
    EXPECT_EQ(updated(line({{18, "123456789012"}}), line({{18, " "}})).MyNumber.text(),
              AnsiString())
        << "an empty value clears";
}

// A date with slashes or of eight digits is accepted with an empty time (midnight) or with a
// six-digit time. A wrong digit count, month 13 or hour 25 all fall back to the fixed clock's now.
TEST_F(ImportConversion, RegistrationTime) {
    const double now = dateTimeFromQDateTime(QDateTime(QDate(2026, 12, 13), QTime(9, 30, 15)));
    const auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return dateTimeFromQDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
    };
    EXPECT_EQ(ImportedAddDateTime(sj("2024/01/31"), sj("")), at(2024, 1, 31, 0, 0, 0));
    EXPECT_EQ(ImportedAddDateTime(sj("20240131"), sj("12:34:56")), at(2024, 1, 31, 12, 34, 56));
    EXPECT_EQ(ImportedAddDateTime(sj("2024013"), sj("123456")), now) << "seven digits";
    EXPECT_EQ(ImportedAddDateTime(sj("20241301"), sj("")), now) << "month 13";
    EXPECT_EQ(ImportedAddDateTime(sj("20240131"), sj("250000")), now) << "hour 25";
    EXPECT_EQ(added(line({})).UpdDateTime, now) << "time stamps without milliseconds";

    // An update writes the registration time only when both the date (78) and a six-digit time
    // (79) are given; otherwise the time the add stored stays.
    const ImportItemValues stored = line({{78, "20200101"}});
    EXPECT_EQ(updated(stored, line({{78, "20240131"}})).AddDateTime, at(2020, 1, 1, 0, 0, 0))
        << "the update needs both items";
    EXPECT_EQ(updated(stored, line({{78, "20240131"}, {79, "1234"}})).AddDateTime,
              at(2020, 1, 1, 0, 0, 0))
        << "and a time of six digits";
    EXPECT_EQ(updated(stored, line({{78, "20240131"}, {79, "123456"}})).AddDateTime,
              at(2024, 1, 31, 12, 34, 56));
}

// Values are trimmed and signed, and anything beyond the 32-bit range, such as 2147483648, gives
// 0, as an empty value does. A value with other characters throws EConvertError, also from an add
// through item 15.
TEST_F(ImportConversion, CoordinatesInMillisecondsOfArc) {
    EXPECT_EQ(ImportedCoordinate(sj(" 128000000 ")), 128000000);
    EXPECT_EQ(ImportedCoordinate(sj("-123")), -123);
    EXPECT_EQ(ImportedCoordinate(sj("2147483648")), 0);
    EXPECT_EQ(ImportedCoordinate(sj("12345678901")), 0);
    EXPECT_EQ(ImportedCoordinate(sj("")), 0);
    EXPECT_THROW(ImportedCoordinate(sj("北緯35")), EConvertError);
    EXPECT_THROW(added(line({{15, "12a"}})), EConvertError);
}

// 東京都 goes to Tdfkn. The next 31 ASCII bytes plus a blank pad fill Adrs1 to 32 bytes, because 丁目
// would otherwise start at byte 32 and be split. Adrs2 takes 丁目 (4 bytes) plus 96 b's for 100
// bytes. The 4 b's left over go before the trimmed second part in Adrs3.
TEST_F(ImportConversion, AddressIsSplitWithoutBreakingACharacter) {
    // 31 single bytes, then a double-byte character over bytes 32 and 33.
    const std::string head(31, 'a');
    const AnsiString a1 = sj("東京都") + AnsiString::fromAscii(head) + sj("丁目") +
                          AnsiString::fromAscii(std::string(100, 'b'));
    const ImportedAddress split = SplitImportedAddress(a1, sj("  ビル "), std::nullopt);
    EXPECT_EQ(*split.Tdfkn, sj("東京都"));
    EXPECT_EQ(*split.Adrs1, AnsiString::fromAscii(head + " "));
    EXPECT_EQ(split.Adrs2->mid(0, 4), sj("丁目"));
    EXPECT_EQ(split.Adrs2->size(), 100u);
    EXPECT_EQ(*split.Adrs3, AnsiString::fromAscii(std::string(4, 'b')) + sj("ビル"))
        << "the carry reaches the third field though 住所３ has no source";

    // Without a prefecture at its start, the whole address stays in Adrs1 and Tdfkn is empty.
    const ImportedAddress noPrefecture = SplitImportedAddress(sj("どこか町1-2"), sj(""), sj(""));
    EXPECT_EQ(*noPrefecture.Tdfkn, AnsiString());
    EXPECT_EQ(*noPrefecture.Adrs1, sj("どこか町1-2"));

    // An empty 住所１ (item 10) on an update clears Tdfkn and Adrs1 together.
    const ImportItemValues stored = line({{10, "大阪府大阪市北区"}, {11, "梅田1-1"}});
    const TAddressRecord cleared = updated(stored, line({{10, ""}}));
    EXPECT_TRUE(cleared.Tdfkn.empty());
    EXPECT_TRUE(cleared.Adrs1.empty());
    EXPECT_EQ(cleared.Adrs2.text(), sj("梅田1-1")) << "住所２ without a source stays";
}

// Applying the same line that built the record returns false and leaves everything alone, even
// UpdDateTime, which was set to 1.0 to show it is not refreshed.
TEST_F(ImportConversion, UnchangedUpdateWritesNothing) {
    const ImportItemValues full = line({{2, "C-001"},
                                        {3, "03-1234-5678"},
                                        {10, "東京都千代田区"},
                                        {24, "山田太郎"},
                                        {31, "花子"},
                                        {36, "様"},
                                        {46, "本人"},
                                        {63, "メモ"},
                                        {77, "FF"}});
    TAddressRecord record = added(full);
    record.UpdDateTime = 1.0;
    const TAddressRecord before = record;
    EXPECT_FALSE(ApplyImportedChanges(full, context(), record));
    EXPECT_EQ(record, before);
}

namespace {

// Records the address it was passed and then either throws or returns a fixed result. The
// hyphenated postal code and the padded code show how the completion normalises what a parser
// returns.
class FakeParser : public ImportAddressParser {
public:
    bool parse(const AnsiString& address, CompletedAddress& result) override {
        seen = address;
        if (fail)
            throw std::runtime_error("parser failed");
        result = {sj("100-0001"), sj(" 13101 "), sj("001"), 128000000, 503000000};
        return true;
    }
    AnsiString seen;
    bool fail = false;
};

} // namespace

// The parser sees 住所１ followed by the trimmed 住所２. The completion stores the postal code as digits
// only and the trimmed municipality code.
TEST_F(ImportConversion, AddedRecordsAreCompletedFromTheirAddress) {
    FakeParser parser;
    ImportConversionContext options = context();
    options.AddressParser = &parser;
    const ImportItemValues values = line({{10, "東京都千代田区"}, {11, " 千代田1-1 "}});

    const TAddressRecord completed = BuildImportedRecord(values, options);
    EXPECT_EQ(parser.seen, sj("東京都千代田区千代田1-1"));
    EXPECT_EQ(completed.Pos.text(), sj("1000001"));
    EXPECT_EQ(completed.JisCode.text(), sj("13101"));
    EXPECT_EQ(completed.KajoCode.text(), sj("001"));
    EXPECT_EQ(completed.Latitude, 128000000);

    // Values the line gives win over the parser's. Because the municipality code 99999 differs
    // from the parsed 13101, the parsed town code is not taken either.
    const TAddressRecord given = BuildImportedRecord(
        line({{10, "東京都千代田区"}, {9, "9999999"}, {14, "99999"}, {15, "1"}, {16, "2"}}),
        options);
    EXPECT_EQ(given.Pos.text(), sj("9999999")) << "given values are kept";
    EXPECT_EQ(given.JisCode.text(), sj("99999"));
    EXPECT_EQ(given.Latitude, 1);
    EXPECT_TRUE(given.KajoCode.empty()) << "a town of another municipality is not taken";

    // No line gives the town code: with the municipality code given, the town code of the
    // parsed address is taken when the address lies in that municipality.
    const TAddressRecord town = BuildImportedRecord(
        line({{10, "東京都千代田区"}, {9, "9999999"}, {14, "13101"}, {15, "1"}, {16, "2"}}),
        options);
    EXPECT_EQ(town.JisCode.text(), sj("13101"));
    EXPECT_EQ(town.KajoCode.text(), sj("001"));
    EXPECT_EQ(town.Pos.text(), sj("9999999"));
    EXPECT_EQ(town.Latitude, 1);

    // With AutoSupplement off the parser is not used. With it on, a parser that throws leaves the
    // fields empty and does not fail the add.
    options.AutoSupplement = false;
    EXPECT_TRUE(BuildImportedRecord(values, options).Pos.empty());
    options.AutoSupplement = true;
    parser.fail = true;
    EXPECT_TRUE(BuildImportedRecord(values, options).Pos.empty()) << "a parser failure is ignored";
}
