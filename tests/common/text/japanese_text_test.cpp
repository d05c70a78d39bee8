#include "base/cp932_codec.h"
#include "common/text/japanese_text.h"

#include "tests/support/sample_text.h"
#include <gtest/gtest.h>

namespace {

struct WidthCase {
    const char* full;
    const char* half;
};

// Pairs of the width table that must convert exactly both ways.
constexpr WidthCase WidthTableCases[] = {
    {"ＡＢＣ１２３", "ABC123"},
    {"ａｚ！＃＄％＆（）＊＋，－．／：；＜＝＞？＠［］＾＿｀｛｜｝",
     "az!#$%&()*+,-./:;<=>?@[]^_`{|}"},
    {"＼～＂＇", "\\~\"'"},
    {"山田　太郎", "山田 太郎"},
    {"アイウヲンァィゥェォャュョッ", "ｱｲｳｦﾝｧｨｩｪｫｬｭｮｯ"},
    {"。「」、・ー゛゜", "｡｢｣､･ｰﾞﾟ"},
    {"ガギグゲゴザジズゼゾダヂヅデドバビブベボ", "ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞ"},
    {"パピプペポヴ", "ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟｳﾞ"},
    {"データベース（株）", "ﾃﾞｰﾀﾍﾞｰｽ(株)"},
};

} // namespace

TEST(JapaneseText, WidthTableConvertsBothWays) {
    for (const auto& [full, half] : WidthTableCases) {
        EXPECT_EQ(ToFullWidth(ansi(half)), ansi(full)) << half;
        EXPECT_EQ(ToFullWidthW(wide(half)), wide(full)) << half;
        EXPECT_EQ(ToHalfWidth(ansi(full)), ansi(half)) << full;
    }
}

// Every single-byte character of CP932 that has a full-width form widens to one double-byte
// character and narrows back to itself, so no pair of the table is lost in CP932.
TEST(JapaneseText, EverySingleByteCharacterRoundTripsThroughFullWidth) {
    for (int byte = 0x20; byte <= 0xDF; ++byte) {
        if (byte > 0x7E && byte < 0xA1)
            continue;
        const AnsiString half = AnsiString::fromBytes(std::string(1, static_cast<char>(byte)));
        const AnsiString full = ToFullWidth(half);
        ASSERT_EQ(full.size(), 2u) << std::hex << byte;
        EXPECT_TRUE(isCp932LeadByte(full.byteAt(0))) << std::hex << byte;
        EXPECT_EQ(ToHalfWidth(full), half) << std::hex << byte;
    }
}

TEST(JapaneseText, VoicedMarksComposeOnlyWhereAVoicedKanaExists) {
    const WidthCase cases[] = {
        {"ア゛", "ｱﾞ"},  // ア has no voiced form
        {"゛カ", "ﾞｶ"},  // a mark before its kana stays a mark
        {"ガ゛", "ｶﾞﾞ"}, // one mark composes, the second stays
        {"カ゜", "ｶﾟ"},  // カ has no semi-voiced form
    };
    for (const auto& [full, half] : cases) {
        EXPECT_EQ(ToFullWidthW(wide(half)), wide(full)) << half;
        EXPECT_EQ(ToFullWidth(ansi(half)), ansi(full)) << half;
    }
}

TEST(JapaneseText, CharactersOutsideTheWidthTableKeepTheirWidth) {
    const char* const unchanged[] = {"たなか", "東京都", "￥", "”’", "ヵヶ", "①", "―"};
    for (const char* text : unchanged) {
        EXPECT_EQ(ToHalfWidth(ansi(text)), ansi(text)) << text;
        EXPECT_EQ(ToFullWidth(ansi(text)), ansi(text)) << text;
        EXPECT_EQ(ToFullWidthW(wide(text)), wide(text)) << text;
    }
    EXPECT_EQ(ToFullWidthW(wide("😀a")), wide("😀ａ"));
}

TEST(JapaneseText, BytesOutsideCp932PassThroughUntouched) {
    // 0x80, 0xA0 and 0xFD are no CP932 characters; 0x85 0x40 is an unassigned double-byte code;
    // a lead byte at the very end has lost its trail byte.
    const AnsiString text = AnsiString::fromBytes("a\x80\xA0\xFD\x85\x40\xB1\x82");
    EXPECT_EQ(ToFullWidth(text), ansi("ａ") + AnsiString::fromBytes("\x80\xA0\xFD\x85\x40") +
                                     ansi("ア") + AnsiString::fromBytes("\x82"));
    EXPECT_EQ(ToHalfWidth(text), text);
    EXPECT_EQ(ToHalfWidth(AnsiString::fromBytes("\x82\x60\x85\x40")),
              AnsiString::fromBytes("A\x85\x40"));
}

TEST(JapaneseText, CompanyTypeTables) {
    EXPECT_EQ(CompanyTypeNames()[0], wide("株式会社"));
    EXPECT_EQ(CompanyTypeNames()[8], wide("学校法人"));
    const auto& spellings = CompanyTypeAbbreviations();
    const char* const expected[] = {"（株）", "（株", "株）", "(株)", "(株", "株)"};
    for (std::size_t form = 0; form < 6; ++form)
        EXPECT_EQ(spellings[form], wide(expected[form]));
    EXPECT_EQ(spellings[19], wide("（名"));
    EXPECT_EQ(spellings[53], wide("学)"));
}

TEST(JapaneseText, ExpandCompanyTypes) {
    const WidthCase cases[] = {
        // {expanded, abbreviated}
        {"株式会社山田商店", "（株）山田商店"},
        {"山田商店有限会社", "山田商店(有"},
        {"学校法人", "(学)"},
        {"財団法人山田社団法人", "（財山田社）"},
        {"合資会社合名会社相互会社宗教法人", "(資)名)（相宗）"},
        {"山田商店", "山田商店"},
        // A doubled bracket keeps one; the expansion is never matched again.
        {"（株式会社", "（（株"},
        {"（株式会社", "（（株）"},
        {"(株式会社", "((株)"},
        {"(株式会社）", "(（株））"},
    };
    for (const auto& [expanded, abbreviated] : cases)
        EXPECT_EQ(ExpandCompanyTypes(wide(abbreviated)), wide(expanded)) << abbreviated;

    const auto& spellings = CompanyTypeAbbreviations();
    for (std::size_t k = 0; k < spellings.size(); ++k)
        EXPECT_EQ(ExpandCompanyTypes(spellings[k]), CompanyTypeNames()[k / 6]) << k;
}

TEST(JapaneseText, AbbreviateCompanyTypes) {
    EXPECT_EQ(AbbreviateCompanyTypes(wide("株式会社山田"), true), wide("（株）山田"));
    EXPECT_EQ(AbbreviateCompanyTypes(wide("株式会社山田"), false), wide("(株)山田"));
    EXPECT_EQ(AbbreviateCompanyTypes(wide("学校法人山田学園有限会社"), false),
              wide("(学)山田学園(有)"));
    for (const QString& name : CompanyTypeNames()) {
        EXPECT_EQ(ExpandCompanyTypes(AbbreviateCompanyTypes(name, true)), name);
        EXPECT_EQ(ExpandCompanyTypes(AbbreviateCompanyTypes(name, false)), name);
    }
}

TEST(JapaneseText, StripPrefectureNames) {
    EXPECT_EQ(PrefectureNamesW()[0], wide("北海道"));
    EXPECT_EQ(PrefectureNamesW()[46], wide("沖縄県"));
    const WidthCase cases[] = {
        // {stripped, text}
        {"港区", "東京都港区"},
        {"京都市", "京都府京都市"},
        {"札幌市那覇市", "北海道札幌市沖縄県那覇市"},
        {"", "鹿児島県"},
        // Names that join where one was removed are removed by the same and the later names,
        // never by the earlier ones.
        {"", "東京東京都都"},
        {"", "大阪東京都府"},
        {"東京都港区", "東京大阪府都港区"},
        {"京都", "京都"},
    };
    for (const auto& [stripped, text] : cases)
        EXPECT_EQ(StripPrefectureNames(wide(text)), wide(stripped)) << text;
}

TEST(JapaneseText, DigitsToKanjiNumerals) {
    EXPECT_EQ(DigitsToKanjiNumerals(wide("１０２")), wide("一〇二"));
    EXPECT_EQ(DigitsToKanjiNumerals(wide("３４５６７８９番地102")), wide("三四五六七八九番地102"));
}

TEST(JapaneseText, ReplaceDashes) {
    EXPECT_EQ(ReplaceDashes(wide("1－2―3‐4-5"), DashReplacement::LongVowelMark),
              wide("1ー2ー3ー4-5"));
    EXPECT_EQ(ReplaceDashes(wide("1－2―3‐4-5"), DashReplacement::Particle), wide("1の2の3の4-5"));
}
