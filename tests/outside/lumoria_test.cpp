#include "outside/lumoria/customer_barcode.h"
#include "outside/lumoria/postal_code_towns.h"

#include "base/cp932_codec.h"
#include "tests/support/test_environment.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace customer_barcode;

std::string cp932(const char* utf8) {
    return ansiFromUtf8(utf8).bytes();
}

TEST(CustomerBarcode, AddressNumberJoinsTheDigitRuns) {
    const struct {
        const char* address;
        std::vector<int> number;
    } cases[] = {
        {"１－２－３", {1, Hyphen, 2, Hyphen, 3}},
        {"見本町12番地3号", {1, 2, Hyphen, 3}},
        {"見本町", {}},
        // At most 13 characters, cut whatever stands at the 13th: a hyphen stays.
        {"1丁目234番5678号901", {1, Hyphen, 2, 3, 4, Hyphen, 5, 6, 7, 8, Hyphen, 9, 0}},
        {"1234567890123-4", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3}},
        {"123456789012-4", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, Hyphen}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddressNumber(cp932(c.address)), c.number) << c.address;
}

// The postal service's own examples of its extraction rules, and addresses as the phone book
// holds them (kanji chome, full-width numbers, building floors).
TEST(CustomerBarcode, AddressNumberFollowsThePostalRules) {
    const struct {
        const char* address;
        const char* number;
    } cases[] = {
        {"千葉市稲毛区緑町3丁目30-8 郵便ビル403号", "3-30-8-403"},
        {"秋田県大仙市堀見内 南田茂木 添60-1", "60-1"},
        {"東京都台東区台東5-6-3 ABCビル10F", "5-6-3-10"},
        {"北海道札幌市東区北六条東4丁目 郵便センター6号館", "4-6"},
        {"北海道札幌市東区北六条東8丁目 郵便センター10号館", "8-10"},
        {"山梨県韮崎市龍岡町下條南割 韮崎400", "400"},
        {"千葉県鎌ケ谷市右京塚 東3丁目-20-5 郵便・A&bコーポB604号", "3-20-5B604"},
        {"東京都青梅市河辺町十一丁目六番地一号 郵便タワー601", "11-6-1-601"},
        {"岩手県宮古市大字津軽石第二十一地割大淵川", "21"},
        {"大阪府堺市堺区中田出井町四丁目六番十九号", "4-6-19"},
        {"北海道帯広市稲田町南七線 西28", "7-28"},
        {"北海道上川郡東神楽町十四号北1", "14-1"},
        {"東京都千代田区丸の内二丁目22－10", "2-22-10"},
        {"見本市本町二丁目6－19－2", "2-6-19-2"},
        {"見本市新町6-7-15", "6-7-15"},
        // As the barcode object hands them over: every character full width.
        {"台東５－６－３　ＡＢＣビル１０Ｆ", "5-6-3-10"},
        {"見本町百一番地　第二ビル３Ｆ", "101-3"},
        {"見本町二〇一号の２", "201-2"},
        {"見本町千二百三十四番地", "1234"},
        {"四日市見本町", ""},
        // A single letter stands with no hyphen on either side, whatever stood around it, at the
        // start, the end or beside another letter; a name of two letters or more is no letter of
        // the number and leaves one hyphen.
        {"福井県福井市新田塚3丁目5-2 グリーンハイツB棟203号室", "3-5-2B203"},
        {"見本町5－2　B－203", "5-2B203"},
        {"見本町B棟203号室", "B203"},
        {"見本町1丁目2-3 コーポ4号棟A", "1-2-3-4A"},
        {"見本町5－2　A棟　B203", "5-2AB203"},
        {"見本町5B604", "5B604"},
        {"見本町5－2　AB棟203", "5-2-203"},
        {"見本町三丁目五番　C棟二〇三号", "3-5C203"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddressNumberText(cp932(c.address)), c.number) << c.address;
}

TEST(CustomerBarcode, LettersTakeAControlCodeAndADigit) {
    constexpr int CC1 = 11;
    constexpr int CC2 = 12;
    constexpr int CC3 = 13;
    EXPECT_EQ(AddressNumber(cp932("東3丁目-20-5 郵便・A&bコーポB604号")),
              (std::vector<int>{3, Hyphen, 2, 0, Hyphen, 5, CC1, 1, 6, 0, 4}));
    EXPECT_EQ(AddressNumber(cp932("1-K棟-Z")), (std::vector<int>{1, CC2, 0, CC3, 5}));
    // A letter's hyphens taken out leave room for more of the number before the cut at 13.
    EXPECT_EQ(AddressNumber(cp932("見本町1234-5678 ハイツA棟901")),
              (std::vector<int>{1, 2, 3, 4, Hyphen, 5, 6, 7, 8, CC1, 0, 9, 0}));
    // A letter cut in half at the 13th character keeps its control code there.
    EXPECT_EQ(AddressNumber(cp932("123456789012A")),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, CC1}));
}

// The numbers come from the part after the town's name (町域): a numeral of the town's name is
// none, whether the postal dictionary names the town or the numeral is followed by more of a
// place name.
TEST(CustomerBarcode, AddressNumberIsTakenAfterTheTownsName) {
    const struct {
        const char* address;
        std::vector<std::string> towns; // as the dictionary names them; none: not known
        const char* number;
    } cases[] = {
        {"東京都千代田区一番町10", {}, "10"},
        {"東京都千代田区一番町10", {"一番町"}, "10"},
        {"東京都千代田区五番町十二番地三号", {}, "12-3"},
        {"東京都中央区八丁堀三丁目5番1号", {}, "3-5-1"},
        {"東京都中央区八丁堀三丁目5番1号", {"八丁堀"}, "3-5-1"},
        {"東京都港区麻布十番一丁目2番3号", {}, "1-2-3"},
        {"東京都港区麻布十番１丁目2番3号", {}, "1-2-3"},
        {"東京都港区麻布十番一丁目2番3号", {"麻布十番"}, "1-2-3"},
        {"愛知県名古屋市中区三の丸三丁目1番2号", {}, "3-1-2"},
        {"愛知県名古屋市中区三の丸三丁目1番2号", {"三の丸"}, "3-1-2"},
        {"見本県見本市一ノ瀬二丁目3", {}, "2-3"},
        // A name the words alone cannot tell: only the dictionary knows the town.
        {"宮城県見本市六丁の目西町1－2", {}, "6-1-2"},
        {"宮城県見本市六丁の目西町1－2", {"六丁の目西町"}, "1-2"},
        // The first town the address holds; of two beginning there the longer.
        {"見本市本町通三丁目4", {"本町", "本町通"}, "3-4"},
        // A town the address does not hold leaves the whole address to the words.
        {"東京都千代田区丸の内二丁目22－10", {"大手町"}, "2-22-10"},
        // A numbered word still counts where no name goes on after it.
        {"見本町三丁5番", {}, "3-5"},
        {"見本町十番 郵便ビル", {}, "10"},
        {"見本町二番三号", {}, "2-3"},
        {"見本町五の2", {}, "5-2"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> towns;
        for (const std::string& town : c.towns)
            towns.push_back(cp932(town.c_str()));
        EXPECT_EQ(AddressNumberText(cp932(c.address), towns), c.number) << c.address;
    }
}

// The rules' own examples of the cut at the 20th character of the code: a hyphen there stays,
// and so does the control code of a letter whose digit would be the 21st.
TEST(CustomerBarcode, CodeIsCutAtTheTwentiethCharacterAsTheRulesShow) {
    constexpr int CC1 = 11;
    const struct {
        const char* postalCode;
        const char* address;
        std::vector<int> data;
    } cases[] = {
        {"064-0804",
         "北海道札幌市中央区南四条西29丁目1524－23　第2郵便ハウス501",
         {0, 6, 4, 0, 8, 0, 4, 2, 9, Hyphen, 1, 5, 2, 4, Hyphen, 2, 3, Hyphen, 2, Hyphen}},
        {"910-0067",
         "福井県福井市新田塚3丁目80－25　J1ビル2－B",
         {9, 1, 0, 0, 0, 6, 7, 3, Hyphen, 8, 0, Hyphen, 2, 5, CC1, 9, 1, Hyphen, 2, CC1}},
    };
    for (const auto& c : cases) {
        auto characters = EncodeCharacters(c.postalCode, cp932(c.address));
        ASSERT_TRUE(characters) << c.address;
        ASSERT_EQ(characters->size(), 21u);
        characters->pop_back(); // the check character
        EXPECT_EQ(*characters, c.data) << c.address;
    }
}

// A business's own postal code (大口事業所個別番号) stands for its address: the code takes no
// address number, CC4 fills all 13 characters.
TEST(CustomerBarcode, BusinessCodeTakesNoAddressNumber) {
    const std::string address = cp932("東京都千代田区丸の内一丁目1－1　見本ビル5F");
    PostalCodeTowns business;
    business.businessCode = true;
    const auto characters = EncodeCharacters("100-8994", address, business);
    ASSERT_TRUE(characters);
    EXPECT_EQ(std::vector<int>(characters->begin(), characters->begin() + 20),
              (std::vector<int>{1,      0,      0,      8,      9,      9,      4,
                                Filler, Filler, Filler, Filler, Filler, Filler, Filler,
                                Filler, Filler, Filler, Filler, Filler, Filler}));
    const auto town = EncodeCharacters("100-0005", address, {});
    ASSERT_TRUE(town);
    EXPECT_EQ((*town)[7], 1) << "a town's code takes the address number";
}

// The postal dictionary the postal-code stand-ins read: a town's code names its towns, a code
// only a large-volume office holds is a business's own.
TEST(CustomerBarcode, PostalDictionaryTellsTheTownsAndTheBusinessCodes) {
    const std::filesystem::path folder = testRootFolder() + "/postal-dic";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Postal.dic")
        << "P\t13\t東京都\tﾄｳｷｮｳﾄ\n"
           "P\t04\t宮城県\tﾐﾔｷﾞｹﾝ\n"
           "C\t13101\t千代田区\tﾁﾖﾀﾞｸ\t03\n"
           "C\t04104\t仙台市若林区\tｾﾝﾀﾞｲｼﾜｶﾊﾞﾔｼｸ\t022\n"
           "T\t13101001001\t1000005\t丸の内\tﾏﾙﾉｳﾁ\t一丁目\t1ﾁｮｳﾒ\t35.68\t139.76\n"
           "T\t13101001002\t1000005\t丸の内\tﾏﾙﾉｳﾁ\t二丁目\t2ﾁｮｳﾒ\t35.68\t139.76\n"
           "T\t04104001000\t9840000\t六丁の目西町\tﾛｸﾁｮｳﾉﾒﾆｼﾏﾁ\t\t\t38.24\t140.92\n"
           "O\t13101001001\t1008994\t丸の内一丁目\tﾏﾙﾉｳﾁ1ﾁｮｳﾒ\t見本商事株式会社\tﾐﾎﾝｼｮｳｼﾞ\n";
    const std::string dicFolder = folder.string() + "/";

    const PostalCodeTowns town = PostalCodeTownsOf(dicFolder.c_str(), "100-0005");
    EXPECT_EQ(town.names, (std::vector<std::string>{cp932("丸の内")}));
    EXPECT_FALSE(town.businessCode);
    EXPECT_EQ(PostalCodeTownsOf(dicFolder.c_str(), "9840000").names,
              (std::vector<std::string>{cp932("六丁の目西町")}));
    const PostalCodeTowns business = PostalCodeTownsOf(dicFolder.c_str(), "1008994");
    EXPECT_TRUE(business.names.empty());
    EXPECT_TRUE(business.businessCode);
    for (const char* unknown : {"1000001", "", "100"}) {
        const PostalCodeTowns nothing = PostalCodeTownsOf(dicFolder.c_str(), unknown);
        EXPECT_TRUE(nothing.names.empty() && !nothing.businessCode) << unknown;
    }
    const std::string missing = testRootFolder() + "/no-dic/";
    EXPECT_FALSE(PostalCodeTownsOf(missing.c_str(), "1008994").businessCode);
    EXPECT_FALSE(PostalCodeTownsOf(nullptr, "1008994").businessCode);
}

// 1+2+...+7 = 28, "1-2-3" = 26, eight fillers CC4 = 112: 166 = 8 x 19 + 14, so the check
// value is 19 - 14 = 5.
TEST(CustomerBarcode, CheckValueMakesTheSumAMultipleOf19) {
    const auto characters = EncodeCharacters("1234567", cp932("１－２－３"));
    ASSERT_TRUE(characters);
    ASSERT_EQ(characters->size(), 21u);
    EXPECT_EQ(characters->back(), 5);
    EXPECT_EQ((*characters)[12], Filler);
    EXPECT_EQ(CheckValue({19 - 1, 1}), 0);
    EXPECT_EQ(CheckValue({1}), 18);

    const std::vector<Bar> bars = Bars(*characters);
    EXPECT_EQ(bars.size(), 67u);
    EXPECT_EQ(BarCount, 67);
    EXPECT_EQ(bars[0], Bar::Long);
    EXPECT_EQ(bars[1], Bar::Descender);
    // "1" is long, long, timing.
    EXPECT_EQ(bars[2], Bar::Long);
    EXPECT_EQ(bars[4], Bar::Timing);
    EXPECT_EQ(bars[65], Bar::Descender);
    EXPECT_EQ(bars[66], Bar::Long);
}

TEST(CustomerBarcode, PostalCodeMustHaveSevenDigits) {
    EXPECT_TRUE(EncodeCharacters("123-4567", ""));
    EXPECT_FALSE(EncodeCharacters("123456", ""));
    EXPECT_FALSE(EncodeCharacters("12345678", ""));
    EXPECT_FALSE(EncodeCharacters("12345a7", ""));
    EXPECT_FALSE(EncodeCharacters("", ""));
}

} // namespace
