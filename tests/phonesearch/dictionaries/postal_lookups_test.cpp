/*
 * Tests two dictionary lookups driven through loaded libraries: TPosSearch looks up a postal code
 * and TAdrsSearch looks up address text. A probe on each library reports open handles, call counts
 * and the last input. A Search fills the city (or Jis) list. SearchTowns(index, offices) then
 * fills the town list, or towns plus offices, for one city, and GetResult turns one entry into a
 * TDicAddressResult. Library and input failures raise exceptions whose messages messageOf
 * captures, while some outcomes come back as plain return codes such as 4 and 8.
 */
#include "phonesearch/dictionaries/adrs_search.h"
#include "phonesearch/dictionaries/pos_search.h"

#include "tests/phonesearch/dictionaries/dictionary_test_support.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(PosSearch, CodeWithOrWithoutHyphenSearchesAlikeAndIsWrittenBack) {
    TPosSearch search(programDir(), dictionaryDir());
    for (const char* code : {"100-0005", "1000005"}) {
        // The buffer holds exactly the eight-character hyphenated code plus its terminator;
        // prefilling it with seven 'x' shows whether Search wrote every character, including the
        // hyphen.
        char formatted[9] = "xxxxxxx";
        ASSERT_EQ(search.Search(AnsiString::fromAscii(code), formatted), 0) << code;
        EXPECT_STREQ(formatted, "100-0005");
        ASSERT_EQ(search.CityCount(), 1);
        EXPECT_EQ(text(search.GetCity(0).JisCode), "13101");
        EXPECT_EQ(text(search.GetCity(0).Name), QStringLiteral("東京都千代田区"));
        EXPECT_EQ(search.GetCity(0).TownCount, 2);
    }
}

TEST(PosSearch, AnswersAndFailures) {
    TPosSearch search(programDir(), dictionaryDir());
    // Input made only of the postal mark and a long-vowel dash counts as empty, so Search raises
    // instead of returning a code.
    EXPECT_EQ(messageOf<EPosSearchError>([&] { search.Search(ansi("〒ー")); }),
              QStringLiteral("検索郵便番号が未入力です"));
    // These outcomes are return values, not exceptions: 4 for the two-digit "12" and 8 for a
    // seven-digit code the sample data lacks.
    EXPECT_EQ(search.Search(AnsiString::fromAscii("12")), 4);
    EXPECT_EQ(search.Search(AnsiString::fromAscii("9999999")), 8);
    // After a search that found nothing, each getter raises its own "no result" message even for
    // index 0.
    EXPECT_EQ(messageOf<EPosSearchError>([&] { search.GetCity(0); }),
              QStringLiteral("市区郡町村検索の結果がありません"));
    EXPECT_EQ(messageOf<EPosSearchError>([&] { search.GetTown(0); }),
              QStringLiteral("町大字検索の結果がありません"));
    EXPECT_EQ(messageOf<EPosSearchError>([&] { search.GetOffice(0); }),
              QStringLiteral("大口事業所検索の結果がありません"));
}

// Whatever each Search returns, exactly one handle is open afterwards, so the previous look-up is
// closed before the next opens. Building a second object opens nothing, so a probe attached after
// it sees zero handles once the first object is gone.
TEST(PosSearch, ASecondSearchClosesTheLookUpBeforeAndDestroyClosesTheLast) {
    {
        TPosSearch search(programDir(), dictionaryDir());
        const StandInProbe probe("Quendor.dll", "Quendor");
        for (const char* code : {"1000005", "12", "9999999", "1010051"}) {
            search.Search(AnsiString::fromAscii(code));
            EXPECT_EQ(probe.openHandles(), 1) << code;
            // The probe sees the code exactly as passed, so the hyphen-free text reaches the
            // library unchanged.
            EXPECT_EQ(probe.lastInput(), code);
        }
    }
    TPosSearch other(programDir(), dictionaryDir());
    const StandInProbe probe("Quendor.dll", "Quendor");
    EXPECT_EQ(probe.openHandles(), 0);
}

TEST(PosSearch, TownAndOfficeModesRebuildTheListsAndTheSameAskMakesNoCall) {
    TPosSearch search(programDir(), dictionaryDir());
    const StandInProbe probe("Quendor.dll", "Quendor");
    // A three-digit prefix is accepted and here matches one city with two offices.
    ASSERT_EQ(search.Search(AnsiString::fromAscii("100")), 0);
    ASSERT_EQ(search.CityCount(), 1);
    EXPECT_EQ(search.GetCity(0).OfficeCount, 2);

    ASSERT_EQ(search.SearchTowns(0, false), 0);
    EXPECT_EQ(search.TownCount(), 4);
    EXPECT_EQ(search.OfficeCount(), 0);
    // The call count is taken after the first town search so the repeated identical request can be
    // shown to reach the library zero times.
    const std::int32_t calls = probe.calls();
    EXPECT_EQ(search.SearchTowns(0, false), 0);
    EXPECT_EQ(probe.calls(), calls);

    // Switching the same city to office mode rebuilds both lists from the library: 4 towns become
    // 2 towns plus 2 offices.
    ASSERT_EQ(search.SearchTowns(0, true), 0);
    ASSERT_EQ(search.TownCount(), 2);
    ASSERT_EQ(search.OfficeCount(), 2);
    EXPECT_EQ(text(search.GetTown(1).PostalCode), "1008902");
    EXPECT_EQ(text(search.GetOffice(1).Name), QStringLiteral("見本通信株式会社"));
    EXPECT_GT(probe.calls(), calls);
}

TEST(PosSearch, ResultsOfTownsOfficesAndTheCityAlone) {
    TPosSearch search(programDir(), dictionaryDir());
    ASSERT_EQ(search.Search(AnsiString::fromAscii("1008901")), 0);
    ASSERT_EQ(search.SearchTowns(0, true), 0);
    // The index picks an entry of the list the last SearchTowns filled, here the office list. The
    // address texts come back as ANSI bytes and are converted for comparison.
    const TDicAddressResult& office = search.GetResult(0, true);
    EXPECT_STREQ(office.PostalCode, "100-8901");
    EXPECT_EQ(toWide(AnsiString::fromBytes(office.PrefectureName)), QStringLiteral("東京都"));
    EXPECT_EQ(toWide(AnsiString::fromBytes(office.CityName)), QStringLiteral("千代田区"));
    EXPECT_EQ(toWide(AnsiString::fromBytes(office.TownName)), QStringLiteral("丸の内一丁目"));
    EXPECT_EQ(toWide(AnsiString::fromBytes(office.OfficeName)),
              QStringLiteral("架空中央商事株式会社"));
    EXPECT_EQ(toWide(AnsiString::fromBytes(office.OfficeKana)), QStringLiteral("ｶｸｳﾁﾕｳｵｳｼﾖｳｼﾞ"));
    EXPECT_STREQ(office.JisCode, "13101");
    EXPECT_STREQ(office.TownCode, "001001");

    // Index -1 gives the city alone: prefecture and city texts and the JIS code are filled, while
    // postal code, town, office and town code stay empty and latitude stays 0.
    const TDicAddressResult& city = search.GetResult(-1, false);
    EXPECT_STREQ(city.PostalCode, "");
    EXPECT_EQ(toWide(AnsiString::fromBytes(city.PrefectureKana)), QStringLiteral("ﾄｳｷﾖｳﾄ"));
    EXPECT_EQ(toWide(AnsiString::fromBytes(city.CityKana)), QStringLiteral("ﾁﾖﾀﾞｸ"));
    EXPECT_STREQ(city.JisCode, "13101");
    EXPECT_STREQ(city.TownName, "");
    EXPECT_STREQ(city.OfficeName, "");
    EXPECT_STREQ(city.TownCode, "");
    EXPECT_EQ(city.Latitude, 0);
}

TEST(PosSearch, OfficeCodeTest) {
    // IsLargeOfficeCode accepts the hyphenated office code, rejects a town code and an empty code,
    // and returns false instead of raising when the program folder lacks the library.
    EXPECT_TRUE(
        IsLargeOfficeCode(programDir(), dictionaryDir(), AnsiString::fromAscii("100-8901")));
    EXPECT_FALSE(
        IsLargeOfficeCode(programDir(), dictionaryDir(), AnsiString::fromAscii("1000005")));
    EXPECT_FALSE(IsLargeOfficeCode(programDir(), dictionaryDir(), AnsiString::fromAscii("")));
    EXPECT_FALSE(IsLargeOfficeCode(QString::fromStdString(testRootFolder()), dictionaryDir(),
                                   AnsiString::fromAscii("1008901")));
}

TEST(PostalLookUps, MissingLibrariesGiveTheLoadMessage) {
    const QString empty = QString::fromStdString(testRootFolder());
    // Loading happens in the constructor, so a folder without the libraries makes construction
    // itself raise the load message naming the library.
    EXPECT_EQ(messageOf<EQuendorError>([&] { TPosSearch search(empty, dictionaryDir()); }),
              QStringLiteral("Quendor.dll LoadLibrary Error\r\nDLLのロードに失敗しました"));
    EXPECT_EQ(messageOf<ETiraboError>([&] { TAdrsSearch search(empty, dictionaryDir()); }),
              QStringLiteral("Tirabo.dll LoadLibrary Error\r\nDLLのロードに失敗しました"));
}

TEST(AdrsSearch, HalfWidthTextReachesTheLibraryInFullWidth) {
    TAdrsSearch search(programDir(), dictionaryDir());
    const StandInProbe probe("Tirabo.dll", "Tirabo");
    // Surrounding spaces are dropped and half-width kana reach the library as full-width kana.
    search.Search(ansi(" ﾁﾖﾀﾞｸﾏﾙﾉｳﾁ "));
    EXPECT_EQ(toWide(AnsiString::fromBytes(probe.lastInput())),
              QStringLiteral("チヨダクマルノウチ"));
}

TEST(AdrsSearch, LongTextIsCutTo254BytesWithoutSplittingACharacter) {
    TAdrsSearch search(programDir(), dictionaryDir());
    const StandInProbe probe("Tirabo.dll", "Tirabo");
    // 300 single-byte characters are cut to 254 bytes.
    search.Search(AnsiString::fromAscii(std::string(300, 'A')));
    EXPECT_EQ(probe.lastInput().size(), 254u);
    QString longText;
    for (int i = 0; i < 150; ++i)
        longText += QStringLiteral("丸");
    search.Search(toAnsi(longText));
    // 150 two-byte characters make 300 bytes; 127 whole characters fill the 254 bytes, so the
    // probe sees exactly the first 127.
    EXPECT_EQ(toWide(AnsiString::fromBytes(probe.lastInput())), longText.left(127));
}

TEST(AdrsSearch, AnswersAndFailures) {
    TAdrsSearch search(programDir(), dictionaryDir());
    // Spaces and a tab alone count as empty input and raise.
    EXPECT_EQ(messageOf<EAdrsSearchError>([&] { search.Search(ansi("  \t ")); }),
              QStringLiteral("検索住所が未入力です"));
    // Text with no match returns 8 without raising; the getters, GetJis instead of GetCity here,
    // then raise their "no result" messages.
    EXPECT_EQ(search.Search(ansi("存在しない町")), 8);
    EXPECT_EQ(messageOf<EAdrsSearchError>([&] { search.GetJis(0); }),
              QStringLiteral("市区郡町村検索の結果がありません"));
    EXPECT_EQ(messageOf<EAdrsSearchError>([&] { search.GetTown(0); }),
              QStringLiteral("町大字検索の結果がありません"));
    EXPECT_EQ(messageOf<EAdrsSearchError>([&] { search.GetOffice(0); }),
              QStringLiteral("大口事業所検索の結果がありません"));
}

TEST(AdrsSearch, TownsOfficesAndModeSwitches) {
    TAdrsSearch search(programDir(), dictionaryDir());
    const StandInProbe probe("Tirabo.dll", "Tirabo");
    ASSERT_EQ(search.Search(ansi("千代田区丸の内")), 0);
    ASSERT_EQ(search.JisCount(), 1);
    EXPECT_EQ(text(search.GetJis(0).CityName), QStringLiteral("千代田区"));

    ASSERT_EQ(search.SearchTowns(0, false), 0);
    EXPECT_EQ(search.TownCount(), 2);
    const std::int32_t calls = probe.calls();
    // The repeated request in the same mode for the same city makes no library call.
    EXPECT_EQ(search.SearchTowns(0, false), 0);
    EXPECT_EQ(probe.calls(), calls);

    ASSERT_EQ(search.SearchTowns(0, true), 0);
    EXPECT_EQ(probe.calls(), calls + 2); // the office count entry, then its list
    ASSERT_EQ(search.OfficeCount(), 1);
    // In office mode with an unrefined result, index 0 still gives the office with its hyphenated
    // postal code and the prefecture filled.
    const TDicAddressResult& result = search.GetResult(0, false);
    EXPECT_STREQ(result.PostalCode, "100-8901");
    EXPECT_EQ(toWide(AnsiString::fromBytes(result.OfficeName)),
              QStringLiteral("架空中央商事株式会社"));
    EXPECT_EQ(toWide(AnsiString::fromBytes(result.PrefectureName)), QStringLiteral("東京都"));
}

TEST(AdrsSearch, CountZeroStillCallsTheList) {
    TAdrsSearch search(programDir(), dictionaryDir());
    const StandInProbe probe("Tirabo.dll", "Tirabo");
    ASSERT_EQ(search.Search(ansi("千代田区永田町")), 0);
    // 永田町 has no large-volume office: the count answers 0 with a count of 0.
    const std::int32_t calls = probe.calls();
    // In office mode a city without offices leaves both lists empty, yet the list entry is still
    // called after the count.
    EXPECT_EQ(search.SearchTowns(0, true), 0);
    EXPECT_EQ(probe.calls(), calls + 2);
    EXPECT_EQ(search.TownCount(), 0);
    EXPECT_EQ(search.OfficeCount(), 0);
}

// The sample's 丸の内一丁目 in the address master, in milliseconds of arc.
constexpr std::int32_t PostalMarunouchiLatitude = 128452320;
constexpr std::int32_t PostalMarunouchiLongitude = 503161559;

// The boolean argument asks for refinement: false leaves latitude 0, true takes the position, and
// for towns the town texts, from the address master.
TEST(PostalLookUps, RefinementReplacesTownTextsAndGivesOfficesOnlyThePosition) {
    TPosSearch pos(programDir(), dictionaryDir());
    ASSERT_EQ(pos.Search(AnsiString::fromAscii("1000005")), 0);
    ASSERT_EQ(pos.SearchTowns(0, false), 0);
    EXPECT_EQ(pos.GetResult(0, false).Latitude, 0);
    const TDicAddressResult& town = pos.GetResult(0, true);
    EXPECT_EQ(text(town.TownKana), QStringLiteral("ﾏﾙﾉｳﾁ1ﾁﾖｳﾒ"));
    EXPECT_EQ(text(town.TownName), QStringLiteral("丸の内一丁目"));
    EXPECT_STREQ(town.PostalCode, "100-0005");
    EXPECT_EQ(town.Latitude, PostalMarunouchiLatitude);
    EXPECT_EQ(town.Longitude, PostalMarunouchiLongitude);

    // An office found by code gets the same position as its town when refined, while keeping its
    // own name and hyphenated code.
    ASSERT_EQ(pos.Search(AnsiString::fromAscii("1008901")), 0);
    ASSERT_EQ(pos.SearchTowns(0, true), 0);
    const TDicAddressResult& office = pos.GetResult(0, true);
    EXPECT_STREQ(office.PostalCode, "100-8901");
    EXPECT_EQ(text(office.TownKana), QStringLiteral("ﾏﾙﾉｳﾁ1ﾁﾖｳﾒ"));
    EXPECT_EQ(text(office.OfficeName), QStringLiteral("架空中央商事株式会社"));
    EXPECT_EQ(office.Latitude, PostalMarunouchiLatitude);

    // The address lookup refines in the same way: the office gets the longitude, town index 1
    // refined gets a positive latitude, and unrefined it stays 0.
    TAdrsSearch adrs(programDir(), dictionaryDir());
    ASSERT_EQ(adrs.Search(ansi("千代田区丸の内")), 0);
    ASSERT_EQ(adrs.SearchTowns(0, true), 0);
    const TDicAddressResult& adrsOffice = adrs.GetResult(0, true);
    EXPECT_STREQ(adrsOffice.PostalCode, "100-8901");
    EXPECT_EQ(text(adrsOffice.OfficeName), QStringLiteral("架空中央商事株式会社"));
    EXPECT_EQ(adrsOffice.Longitude, PostalMarunouchiLongitude);
    ASSERT_EQ(adrs.SearchTowns(0, false), 0);
    const TDicAddressResult& adrsTown = adrs.GetResult(1, true);
    EXPECT_EQ(text(adrsTown.TownName), QStringLiteral("丸の内二丁目"));
    EXPECT_GT(adrsTown.Latitude, 0);
    EXPECT_EQ(adrs.GetResult(1, false).Latitude, 0);
}

TEST(PostalLookUps, MissingEntriesGiveTheirNames) {
    // Another library under the name lacks every entry; the first in the binding order shows.
    EXPECT_EQ(messageOf<EQuendorError>([&] {
                  TPosSearch search(libraryFolderWith("Quendor.dll", "Halvico.dll"),
                                    dictionaryDir());
              }),
              QStringLiteral("QUENDORFirst (Quendor.dll) GetProcAddress Error\r\n"
                             "関数の割り当てに失敗しました"));
    EXPECT_EQ(messageOf<ETiraboError>([&] {
                  TAdrsSearch search(libraryFolderWith("Tirabo.dll", "Halvico.dll"),
                                     dictionaryDir());
              }),
              QStringLiteral("TIRABOJisCount (Tirabo.dll) GetProcAddress Error\r\n"
                             "関数の割り当てに失敗しました"));
}

// Each case copies the dictionary with an injected line naming an entry and a code, and that entry
// then answers with the code. A code can be accepted from one entry but raise from another: 4 and
// 8 are plain Search answers above, yet here they raise from QUENDORTownList and QUENDORCityList.
TEST(PostalLookUps, ResultsNoCallAcceptsRaiseTheCallMessage) {
    const struct {
        const char* injection;
        const char* message;
    } posCases[] = {
        {"QUENDORFirst\t5\n", "QUENDORFirst (Quendor.dll) Call Error\r\nRC = 5"},
        {"QUENDORCityList\t8\n", "QUENDORCityList (Quendor.dll) Call Error\r\nRC = 8"},
        {"QUENDORTownList\t4\n", "QUENDORTownList (Quendor.dll) Call Error\r\nRC = 4"},
    };
    for (const auto& c : posCases) {
        // A fresh search over its own dictionary copy per case keeps one injection from reaching
        // the next case.
        TPosSearch search(programDir(), dictionaryCopy("Postal.dic", c.injection));
        EXPECT_EQ(messageOf<EQuendorError>([&] {
                      search.Search(AnsiString::fromAscii("1000005"));
                      search.SearchTowns(0, false);
                  }),
                  QString::fromUtf8(c.message));
    }
    const struct {
        const char* injection;
        const char* message;
    } adrsCases[] = {
        {"TIRABOJisCount\t6\n", "TIRABOJisCount (Tirabo.dll) Call Error\r\nRC = 6"},
        {"TIRABOTownCount\t1\n", "TIRABOTownCount (Tirabo.dll) Call Error\r\nRC = 1"},
        {"TIRABOLargeList\t8\n", "TIRABOLargeList (Tirabo.dll) Call Error\r\nRC = 8"},
    };
    for (const auto& c : adrsCases) {
        TAdrsSearch search(programDir(), dictionaryCopy("Postal.dic", c.injection));
        // The calls go through a search and both town modes so every injected entry is reached;
        // the first raised error ends the lambda and is the message compared.
        EXPECT_EQ(messageOf<ETiraboError>([&] {
                      search.Search(ansi("千代田区丸の内"));
                      search.SearchTowns(0, false);
                      search.SearchTowns(0, true);
                  }),
                  QString::fromUtf8(c.message));
    }
}

} // namespace
