/*
 * Tests TKykbnSearch, which looks up the cities served by the leading digits of a phone number
 * through the Sapphel library. It then fetches the towns of one chosen city and builds a result
 * record for that city or one of its towns. Search drops hyphens, fills at most MaxCities cities
 * and refuses empty input. SearchTowns reads towns in pages and skips asking again for the city it
 * already holds. GetResult merges the city, the town and, when asked, kana and coordinates. The
 * search's own refusals raise EKykbnSearchError, and library failures raise ESapphelError.
 */
#include "phonesearch/dictionaries/kykbn_search.h"

#include "tests/phonesearch/dictionaries/dictionary_test_support.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>

namespace {

// A postal dictionary with one city of 45 towns, one without towns and, for the 20-slot city
// list, 23 more cities, all on area code 03.
QString pagingFixture(const std::string& injections = {}) {
    // Each T line's address code is 13900, the town number in three digits and 000, so town 45
    // gets 13900045000.
    std::string lines = "P\t13\t東京都\tﾄｳｷﾖｳﾄ\nA\t3\t2\n"
                        "C\t13900\t架空市\tｶｸｳｼ\t03\nC\t13901\t無町村\tﾑﾁﾖｳｿﾝ\t03\n";
    for (int i = 1; i <= 45; ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "T\t13900%03d000\t1990%03d\t町%d\tﾏﾁ\t\t\t35\t139\n", i, i,
                      i);
        lines += line;
    }
    // The 23 extra cities take codes 13910 to 13932. With the first two, that makes 25 cities,
    // more than MaxCities.
    for (int i = 0; i < 23; ++i)
        lines += "C\t139" + std::to_string(10 + i) + "\t市" + std::to_string(i) + "\tｼ\t03\n";
    return postalFixture(lines, injections);
}

TEST(KykbnSearch, NumbersWithAndWithoutHyphensSearchAlike) {
    TKykbnSearch search(programDir(), dictionaryDir());
    for (const char* number : {"03-3211", "033211"}) {
        // The buffer is prefilled with x so that the test shows Search writes the hyphenated
        // number into it.
        char hyphenated[14] = "xxxxxxxxxxxxx";
        ASSERT_EQ(search.Search(AnsiString::fromAscii(number), hyphenated), 0) << number;
        EXPECT_STREQ(hyphenated, "03-3211");
        // Number keeps only the digits, whichever form was given.
        EXPECT_EQ(search.Number(), AnsiString::fromAscii("033211"));
        ASSERT_EQ(search.CityCount(), 2);
        EXPECT_EQ(text(search.GetCity(0).JisCode), "13101");
        EXPECT_EQ(text(search.GetCity(0).Name), QStringLiteral("東京都千代田区"));
        EXPECT_EQ(text(search.GetCity(1).Name), QStringLiteral("東京都新宿区"));
    }
}

TEST(KykbnSearch, RefusedAndUnknownNumbersKeepTheLists) {
    TKykbnSearch search(programDir(), dictionaryDir());
    // "---" holds no digit, so it counts as an unentered number.
    EXPECT_EQ(messageOf<EKykbnSearchError>([&] { search.Search(AnsiString::fromAscii("---")); }),
              QStringLiteral("検索電話番号が未入力です"));
    EXPECT_EQ(messageOf<EKykbnSearchError>([&] { search.GetCity(0); }),
              QStringLiteral("市区郡町村検索の結果がありません"));
    ASSERT_EQ(search.Search(AnsiString::fromAscii("0422-55")), 0);
    ASSERT_EQ(search.CityCount(), 1);
    ASSERT_EQ(search.SearchTowns(0), 0);
    const int towns = search.TownCount();
    EXPECT_GT(towns, 0);
    // A number without a leading 0 answers 4, and the unknown 0100 answers 8. Neither answer
    // touches the city and town lists of the earlier search.
    for (const char* number : {"3211-0000", "0100-000"}) {
        const std::int32_t expected = number[0] == '0' ? 8 : 4;
        EXPECT_EQ(search.Search(AnsiString::fromAscii(number)), expected) << number;
        EXPECT_EQ(search.CityCount(), 1);
        EXPECT_EQ(text(search.GetCity(0).Name), QStringLiteral("東京都武蔵野市"));
        EXPECT_EQ(search.TownCount(), towns);
    }
}

TEST(KykbnSearch, TownsComeInPagesAndTheSameCityIsNotAskedAgain) {
    TKykbnSearch search(programDir(), pagingFixture());
    const StandInProbe probe("Sapphel.dll", "Sapphel");
    ASSERT_EQ(search.Search(AnsiString::fromAscii("0312345678")), 0);
    EXPECT_EQ(search.CityCount(), TKykbnSearch::MaxCities);
    // The count is taken after Search, so only the town calls are measured.
    const std::int32_t calls = probe.calls();
    ASSERT_EQ(search.SearchTowns(0), 0);
    // First, two more pages and the close.
    EXPECT_EQ(probe.calls(), calls + 4);
    // The close leaves no lookup handle open.
    EXPECT_EQ(probe.openHandles(), 0);
    ASSERT_EQ(search.TownCount(), 45);
    EXPECT_EQ(text(search.GetTown(19).Name), QStringLiteral("町20"));
    EXPECT_EQ(text(search.GetTown(20).Name), QStringLiteral("町21"));
    EXPECT_EQ(text(search.GetTown(44).Name), QStringLiteral("町45"));
    EXPECT_EQ(text(search.GetTown(44).AddressCode), "13900045000");
    EXPECT_EQ(search.SearchTowns(0), 0);
    EXPECT_EQ(probe.calls(), calls + 4);

    // A city without towns answers 8 without a call and empties the list.
    EXPECT_EQ(search.GetCity(1).TownCount, 0);
    // A city whose TownCount is 0 answers 8 without any library call and empties the town list.
    EXPECT_EQ(search.SearchTowns(1), 8);
    EXPECT_EQ(probe.calls(), calls + 4);
    EXPECT_EQ(search.TownCount(), 0);
    EXPECT_EQ(messageOf<EKykbnSearchError>([&] { search.GetTown(0); }),
              QStringLiteral("町大字検索の結果がありません"));
}

TEST(KykbnSearch, AFailureBetweenPagesClosesTheLookUp) {
    // The injection makes the second page fail. The error closes the lookup handle, and the first
    // page's 20 towns stay in the list.
    TKykbnSearch search(programDir(), pagingFixture("SPHLTown2Next\t5\n"));
    const StandInProbe probe("Sapphel.dll", "Sapphel");
    ASSERT_EQ(search.Search(AnsiString::fromAscii("0312345678")), 0);
    EXPECT_EQ(messageOf<ESapphelError>([&] { search.SearchTowns(0); }),
              QStringLiteral("SPHLTown2Next (Sapphel.dll) Call Error\r\nRC = 5"));
    EXPECT_EQ(probe.openHandles(), 0);
    EXPECT_EQ(search.TownCount(), 20);
}

TEST(KykbnSearch, ResultsOfTheCityAndOfATown) {
    TKykbnSearch search(programDir(), dictionaryDir());
    ASSERT_EQ(search.Search(AnsiString::fromAscii("0332111234")), 0);
    ASSERT_EQ(search.SearchTowns(0), 0);

    // Index -1 asks for the city itself, so every town field stays empty or zero.
    const TKykbnResult& city = search.GetResult(-1, true);
    EXPECT_STREQ(city.Number, "03-3211-1234");
    EXPECT_EQ(text(city.PrefectureName), QStringLiteral("東京都"));
    EXPECT_EQ(text(city.CityName), QStringLiteral("千代田区"));
    EXPECT_STREQ(city.JisCode, "13101");
    EXPECT_STREQ(city.PostalCode, "");
    EXPECT_STREQ(city.TownName, "");
    EXPECT_STREQ(city.TownCode, "");
    EXPECT_STREQ(city.PrefectureKana, "");
    EXPECT_EQ(city.Latitude, 0);

    // Without the second flag, a town's record has no kana and no coordinates. With it, both are
    // filled in.
    const TKykbnResult& plain = search.GetResult(0, false);
    EXPECT_STREQ(plain.PostalCode, "100-0005");
    EXPECT_EQ(text(plain.TownName), QStringLiteral("丸の内一丁目"));
    EXPECT_STREQ(plain.TownCode, "001001");
    EXPECT_STREQ(plain.PrefectureKana, "");
    EXPECT_STREQ(plain.CityKana, "");
    EXPECT_STREQ(plain.TownKana, "");
    EXPECT_EQ(plain.Longitude, 0);

    const TKykbnResult& refined = search.GetResult(0, true);
    EXPECT_EQ(text(refined.PrefectureKana), QStringLiteral("ﾄｳｷﾖｳﾄ"));
    EXPECT_EQ(text(refined.CityKana), QStringLiteral("ﾁﾖﾀﾞｸ"));
    EXPECT_EQ(text(refined.TownKana), QStringLiteral("ﾏﾙﾉｳﾁ1ﾁﾖｳﾒ"));
    EXPECT_EQ(refined.Latitude, 128452320);
    EXPECT_EQ(refined.Longitude, 503161559);
}

TEST(KykbnSearch, LibraryFailures) {
    // The tests cover three failures: an injected SPHLPrefix code during Search, no library in the
    // folder, and a different library under Sapphel's name that lacks SPHLPrefix.
    TKykbnSearch injected(programDir(), dictionaryCopy("Postal.dic", "SPHLPrefix\t9\n"));
    EXPECT_EQ(messageOf<ESapphelError>([&] { injected.Search(AnsiString::fromAscii("03")); }),
              QStringLiteral("SPHLPrefix (Sapphel.dll) Call Error\r\nRC = 9"));
    EXPECT_EQ(messageOf<ESapphelError>([&] {
                  TKykbnSearch search(libraryFolderWith("Sapphel.dll", ""), dictionaryDir());
              }),
              QStringLiteral("Sapphel.dll LoadLibrary Error\r\nDLLのロードに失敗しました"));
    EXPECT_EQ(messageOf<ESapphelError>([&] {
                  TKykbnSearch search(libraryFolderWith("Sapphel.dll", "Halvico.dll"),
                                      dictionaryDir());
              }),
              QStringLiteral("SPHLPrefix (Sapphel.dll) GetProcAddress Error\r\n"
                             "関数の割り当てに失敗しました"));
}

} // namespace
