/*
 * Checks the CP932 text helpers: number-character filtering, blank trimming, reversal, rounding,
 * field splitting, substring counting, the prefecture tables and prefecture splitting,
 * personal-number check digits, byte truncation and truncating a date-time to whole seconds. sj
 * converts UTF-8 literals into CP932 AnsiStrings, so the expectations read as Japanese text. The
 * split helper fills every field with "stale" before the call, so each case also shows that
 * SplitFields rewrites every field it is given.
 */
#include "base/cp932_codec.h"
#include "common/text/text_helpers.h"

#include "base/date_time.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {

AnsiString sj(std::string_view utf8) {
    return ansiFromUtf8(utf8);
}

AnsiString ascii(std::string_view text) {
    return AnsiString::fromAscii(text);
}

std::vector<AnsiString> split(std::string_view utf8Text, std::size_t fieldCount, SplitMode mode,
                              std::string_view separator = ",", std::size_t position = 0) {
    // fields[0] holds the whole text on entry. SplitFields writes the pieces back into the same
    // vector, and the vector's size sets how many fields there are.
    std::vector<AnsiString> fields(fieldCount, ascii("stale"));
    fields[0] = sj(utf8Text);
    SplitFields(fields, mode, sj(separator), position);
    return fields;
}

std::vector<AnsiString> expected(std::initializer_list<std::string_view> utf8Fields) {
    std::vector<AnsiString> fields;
    for (std::string_view field : utf8Fields)
        fields.push_back(sj(field));
    return fields;
}

} // namespace

// Full-width digits are double-byte characters and are never kept, and flags of 0 keep nothing at
// all.
TEST(TextHelpers, FilterNumberCharsKeepsOnlyFlaggedSingleByteCharacters) {
    struct Case {
        const char* text;
        int flags;
        const char* kept;
    } const cases[] = {
        {"03-1234-5678", NumberChars::Digits, "0312345678"},
        {"03-1234-5678", NumberChars::Digits | NumberChars::Hyphen, "03-1234-5678"},
        {"０３", NumberChars::Digits, ""},
        {"v1.5-2", NumberChars::Period, "."},
        {"v1.5-2", NumberChars::Digits | NumberChars::Period, "1.52"},
        {"ｱ1電話2", NumberChars::Digits, "12"},
        {"03-1234", 0, ""},
    };
    for (const auto& [text, flags, kept] : cases)
        EXPECT_EQ(FilterNumberChars(sj(text), flags), sj(kept)) << text << " flags " << flags;
}

TEST(TextHelpers, WideToAnsiNoSpacesDropsBothBlanks) {
    EXPECT_EQ(WideToAnsiNoSpaces(QString::fromUtf8(" 東　京 a\t")), sj("東京a\t"));
    // Hangul has no CP932 form, so it becomes ?, while the space after it is dropped.
    EXPECT_EQ(WideToAnsiNoSpaces(QString::fromUtf8("한 x")), ascii("?x"));
}

TEST(TextHelpers, TrimBlanksTakesBlanksAndControlsButNotTheIdeographicSpace) {
    // Controls such as 0x01 and 0x1F are trimmed like blanks, an inner space survives, and the
    // ideographic space is kept at both ends.
    const std::pair<const char*, const char*> cases[] = {
        {" \t営業部\r\n", "営業部"},
        {"\x01 総 務 \x1F", "総 務"},
        {"　経理　", "　経理　"},
        {" \t ", ""},
        {"", ""},
    };
    for (const auto& [text, trimmed] : cases)
        EXPECT_EQ(TrimBlanks(QString::fromUtf8(text)), QString::fromUtf8(trimmed)) << text;
}

TEST(TextHelpers, ReverseKeepsDoubleByteCharactersWhole) {
    EXPECT_EQ(ReverseMbcsText(sj("abc東京")), sj("京東cba"));
    // The trail byte of "ソ" is a backslash; it stays behind its lead byte.
    EXPECT_EQ(ReverseMbcsText(sj("ソ\\ｱ")), sj("ｱ\\ソ"));
    EXPECT_EQ(ReverseMbcsText(AnsiString()), AnsiString());
}

// Halves move away from zero, so -2.5 gives -3 and -1.5 gives -2, where rounding half to even
// would give -2 for both. The largest double below one half must still round to 0.
TEST(TextHelpers, RoundHalfAwayFromZero) {
    struct Case {
        long double value;
        std::int64_t rounded;
    } const cases[] = {
        {2.5L, 3},
        {-2.5L, -3},
        {2.4999L, 2},
        {-0.4L, 0},
        {0.0L, 0},
        {-1.5L, -2},
        {0.49999999999999994L, 0},
        {123456789012.5L, 123456789013},
    };
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(RoundHalfAway(value), rounded) << static_cast<double>(value);
}

// Values beyond the int64 range clamp to its limits, and NaN gives 0.
TEST(TextHelpers, RoundHalfAwayStaysInRangeForValuesBeyondIt) {
    EXPECT_EQ(RoundHalfAway(1e30L), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(RoundHalfAway(-1e30L), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(RoundHalfAway(std::numeric_limits<long double>::quiet_NaN()), 0);
}

TEST(TextHelpers, SplitFieldsQuotedModes) {
    const char* const text = "a,\"b,c\",d";
    EXPECT_EQ(split(text, 3, SplitMode::QuotedKeepQuotes), expected({"a", "\"b,c\"", "d"}));
    EXPECT_EQ(split(text, 3, SplitMode::QuotedUnquote), expected({"a", "b,c", "d"}));
    // The last element keeps the rest, and its quotes stay: it does not end with a quote.
    EXPECT_EQ(split(text, 2, SplitMode::QuotedUnquote), expected({"a", "\"b,c\",d"}));
    // Doubled quotes inside a field stay doubled.
    EXPECT_EQ(split("\"x\"\"y\",z", 3, SplitMode::QuotedUnquote), expected({"x\"\"y", "z", ""}));
    // A quoted field running over several separators, and a lone quote that is no field.
    EXPECT_EQ(split("\"1,2,3\",\",4", 3, SplitMode::QuotedUnquote),
              expected({"1,2,3", "\",4", ""}));
    // Double-byte text comes before a quoted field, and the fourth field, which has no data, is
    // emptied.
    EXPECT_EQ(split("東,\"京,都\"", 4, SplitMode::QuotedUnquote),
              expected({"東", "京,都", "", ""}));
    // A trail byte equal to the separator is no separator, in a quoted field or out of one;
    // a separator of two characters.
    EXPECT_EQ(split("ソ\\\"a\\b\"\\c", 3, SplitMode::QuotedKeepQuotes, "\\"),
              expected({"ソ", "\"a\\b\"", "c"}));
    EXPECT_EQ(split("a<>\"b<>c\"<>d", 3, SplitMode::QuotedUnquote, "<>"),
              expected({"a", "b<>c", "d"}));
}

TEST(TextHelpers, SplitFieldsAtSeparator) {
    // Only fieldCount minus one separators split the text, so the last field takes the rest: c,d.
    EXPECT_EQ(split("a,b,c,d", 3, SplitMode::AtSeparator), expected({"a", "b", "c,d"}));
    EXPECT_EQ(split("a,b", 4, SplitMode::AtSeparator), expected({"a", "b", "", ""}));
    EXPECT_EQ(split("a<>b<>", 3, SplitMode::AtSeparator, "<>"), expected({"a", "b", ""}));
    EXPECT_EQ(split("abc", 2, SplitMode::AtSeparator), expected({"abc", ""}));
    // An empty separator never splits, so the whole text stays in the first field and the second
    // is emptied.
    EXPECT_EQ(split("a,b", 2, SplitMode::AtSeparator, ""), expected({"a,b", ""}));
    // A trail byte equal to the separator is no separator.
    EXPECT_EQ(split("ソ\\x", 3, SplitMode::AtSeparator, "\\"), expected({"ソ", "x", ""}));
}

TEST(TextHelpers, SplitFieldsAtBytePositionNeverSplitsACharacter) {
    // 31 single bytes, then a double-byte character at bytes 32 and 33: 40 bytes in all.
    const std::string head(31, 'x');
    // Cutting at byte 32 would split 東. The first field therefore ends before it and is padded
    // with one space to the full 32 bytes.
    const auto fields = split(head + "東abcdefg", 2, SplitMode::AtBytePosition, ",", 32);
    EXPECT_EQ(fields, expected({head + " ", "東abcdefg"}));
    EXPECT_EQ(fields[0].size(), 32u);

    EXPECT_EQ(split("abcdef", 2, SplitMode::AtBytePosition, ",", 3), expected({"abc", "def"}));
    // 東京 is four bytes, so position 4 falls exactly between characters.
    EXPECT_EQ(split("東京都", 2, SplitMode::AtBytePosition, ",", 4), expected({"東京", "都"}));
    EXPECT_EQ(split("abc", 3, SplitMode::AtBytePosition, ",", 3), expected({"abc", "", ""}));
    // Position 0 leaves the first field empty and puts the whole text in the second.
    EXPECT_EQ(split("abc", 2, SplitMode::AtBytePosition, ",", 0), expected({"", "abc"}));
}

TEST(TextHelpers, CountOccurrencesIsDoubleByteSafeAndOverlapping) {
    // Matches may overlap: aaaa holds aa at offsets 0, 1 and 2, which gives 3. The backslash that
    // is ソ's trail byte is not counted, so only the real backslash is. An empty needle or an empty
    // text gives 0.
    EXPECT_EQ(CountOccurrences(ascii("aaaa"), ascii("aa")), 3u);
    EXPECT_EQ(CountOccurrences(sj("東京東京"), sj("京")), 2u);
    EXPECT_EQ(CountOccurrences(sj("ソ\\"), ascii("\\")), 1u);
    EXPECT_EQ(CountOccurrences(ascii("abc"), AnsiString()), 0u);
    EXPECT_EQ(CountOccurrences(AnsiString(), ascii("a")), 0u);
}

TEST(TextHelpers, PrefectureTablesHoldTheFortySevenInCodeOrder) {
    const auto& names = PrefectureNames();
    const auto& kana = PrefectureKana();
    EXPECT_EQ(names[0], sj("北海道"));
    EXPECT_EQ(names[12], sj("東京都"));
    EXPECT_EQ(names[26], sj("大阪府"));
    EXPECT_EQ(names[46], sj("沖縄県"));
    EXPECT_EQ(kana[0], sj("ﾎﾂｶｲﾄﾞｳ"));
    EXPECT_EQ(kana[12], sj("ﾄｳｷﾖｳﾄ"));
    EXPECT_EQ(kana[46], sj("ｵｷﾅﾜｹﾝ"));
    // Building a set from each table checks that all PrefectureCount entries are distinct, with no
    // name and no kana reading repeated.
    EXPECT_EQ(std::set<AnsiString>(names.begin(), names.end()).size(), PrefectureCount);
    EXPECT_EQ(std::set<AnsiString>(kana.begin(), kana.end()).size(), PrefectureCount);
    // Half-width katakana are single bytes in CP932.
    EXPECT_EQ(kana[12].size(), 6u);
}

TEST(TextHelpers, SplitPrefecture) {
    struct Case {
        bool kana;
        const char* address;
        bool found;
        const char* prefecture;
        const char* rest;
    } const cases[] = {
        {false, "東京都港区芝1-2-3", true, "東京都", "港区芝1-2-3"},
        {false, "京都府京都市", true, "京都府", "京都市"},
        {false, "北海道", true, "北海道", ""},
        {false, "横浜市中区", false, "", "横浜市中区"},
        {false, "", false, "", ""},
        {true, "ﾄｳｷﾖｳﾄﾐﾅﾄｸ", true, "ﾄｳｷﾖｳﾄ", "ﾐﾅﾄｸ"},
        {true, "ﾖｺﾊﾏｼ", false, "", "ﾖｺﾊﾏｼ"},
    };
    for (const auto& [kana, address, found, prefecture, rest] : cases) {
        // The outputs start as stale and empty, so each case shows that both are always written.
        // On a miss, the prefecture is empty and the rest is the whole address.
        AnsiString outPrefecture = ascii("stale");
        AnsiString outRest;
        const bool result = kana ? SplitPrefectureKana(sj(address), outPrefecture, outRest)
                                 : SplitPrefecture(sj(address), outPrefecture, outRest);
        EXPECT_EQ(result, found) << address;
        EXPECT_EQ(outPrefecture, sj(prefecture)) << address;
        EXPECT_EQ(outRest, sj(rest)) << address;
    }
}

TEST(TextHelpers, ValidateIndividualAndCorporateNumbers) {
    using enum PersonalNumberKind;
    struct Case {
        const char* text;
        PersonalNumberKind kind;
        int result;
    } const cases[] = {
        {"123456789018", IndividualNumber, PersonalNumberCheck::Valid},
        {" 123456789018\t", IndividualNumber, PersonalNumberCheck::Valid},
        {"123456789010", IndividualNumber, PersonalNumberCheck::WrongCheckDigit},
        {"12345678901", IndividualNumber, PersonalNumberCheck::WrongLength},
        {"", IndividualNumber, PersonalNumberCheck::WrongLength},
        {"1234-5678-9018", IndividualNumber, PersonalNumberCheck::NotDigits},
        {"１２３４５６７８９０１８", IndividualNumber, PersonalNumberCheck::NotDigits},
        {"1234 56789018", IndividualNumber, PersonalNumberCheck::NotDigits},
        // Remainders 0 and 1 both give the check digit 0.
        {"000000000000", IndividualNumber, PersonalNumberCheck::Valid},
        {"000000000060", IndividualNumber, PersonalNumberCheck::Valid},
        {"9234567890123", CorporateNumber, PersonalNumberCheck::Valid},
        {"1234567890123", CorporateNumber, PersonalNumberCheck::WrongCheckDigit},
        {"123456789018", CorporateNumber, PersonalNumberCheck::WrongLength},
        {"9000000000000", CorporateNumber, PersonalNumberCheck::Valid},
    };
    for (const auto& [text, kind, result] : cases)
        EXPECT_EQ(ValidateIndividualNumber(sj(text), kind), result) << text;
}

TEST(TextHelpers, TruncateMbcsDropsAHalfCharacter) {
    // The text is 23 bytes: 21 x followed by the two bytes of 東. A limit of 22 would keep only 東's
    // lead byte, so that byte is dropped and 21 bytes remain. In the same way, あいう at 5 bytes
    // keeps あい.
    const AnsiString text = ascii(std::string(21, 'x')) + sj("東");
    ASSERT_EQ(text.size(), 23u);
    EXPECT_EQ(TruncateMbcs(text, 22).size(), 21u);
    EXPECT_EQ(TruncateMbcs(text, 21).size(), 21u);
    EXPECT_EQ(TruncateMbcs(text, 23), text);
    EXPECT_EQ(TruncateMbcs(sj("あいう"), 5), sj("あい"));
    EXPECT_EQ(TruncateMbcs(sj("あいう"), 0), AnsiString());
}

TEST(TextHelpers, TruncateToSecondsDropsTheMilliseconds) {
    // 2024-02-29 is a valid leap day. Only the 678 ms are removed, a value already on a whole
    // second is unchanged, and 0.0 stays 0.0.
    const TDateTime withMilliseconds = *encodeDateTime({2024, 2, 29, 13, 45, 30, 678});
    EXPECT_EQ(TruncateToSeconds(withMilliseconds), *encodeDateTime({2024, 2, 29, 13, 45, 30, 0}));
    const TDateTime whole = *encodeDateTime({2001, 1, 1, 0, 0, 1, 0});
    EXPECT_EQ(TruncateToSeconds(whole), whole);
    EXPECT_EQ(TruncateToSeconds(0.0), 0.0);
}
