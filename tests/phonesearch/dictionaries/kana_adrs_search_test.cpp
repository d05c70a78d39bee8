/*
 * Tests TKanaAdrsSearch, which loads the Morvane library from a program folder and walks the
 * address hierarchy of a dictionary folder: SearchPrefectures fills a prefecture list for an area,
 * SearchCities fills the cities of one prefecture code, and SearchOazas fills the oazas of a
 * five-digit city code, with their chome rows on request. Each search empties the lists below it,
 * and the Get methods read from the last filled list. The search's own argument and index checks
 * raise EKanaAdrsSearchError. Failures inside the library raise EMorvaneError, carrying the entry
 * name and its result code. The failure tests force those codes through the inject.tsv of a copied
 * dictionary folder.
 */
#include "phonesearch/dictionaries/kana_adrs_search.h"

#include "base/cp932_codec.h"
#include "tests/phonesearch/dictionaries/dictionary_test_support.h"
#include "tests/support/test_environment.h"

#include <QCoreApplication>
#include <QStringList>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The copy's inject.tsv makes each named library entry answer the code after its tab. For example,
// "MORVANECityAll\t3" turns SearchCities into a call error reading "RC = 3".
QString morvaneCopy(const std::string& injections = {}) {
    return dictionaryCopy("Morvane.dic", injections);
}

// What a call raised: the class and its message.
struct Raised {
    // True for EMorvaneError, raised at the library level; false for EKanaAdrsSearchError, raised
    // by the search's own checks.
    bool libraryLevel = false;
    QString message;
};

// Only the two error classes are caught, so any other exception leaves the call and fails the
// test. An empty optional means the call returned normally.
template <typename Call> std::optional<Raised> raisedBy(Call call) {
    try {
        call();
    } catch (const EMorvaneError& error) {
        return Raised{true, error.message()};
    } catch (const EKanaAdrsSearchError& error) {
        return Raised{false, error.message()};
    }
    return std::nullopt;
}

class KanaAdrsSearch : public testing::Test {
protected:
    // Each test gets a fresh search that loads the library from the program folder and reads the
    // program's sample dictionary.
    TKanaAdrsSearch search{programDir(), programDir() + "Dic/"};
};

TEST_F(KanaAdrsSearch, AllPrefecturesComeInJisOrderWithTheirCityCounts) {
    // Area 99 asks for every prefecture. Codes run 1 to 47 in index order, so index 12 holds code
    // 13.
    ASSERT_EQ(search.SearchPrefectures(99), 0);
    ASSERT_EQ(search.PrefectureCount(), 47);
    for (int i = 0; i < 47; ++i)
        EXPECT_EQ(search.GetPrefecture(i).Code, i + 1);
    EXPECT_EQ(text(search.GetPrefecture(0).Name), "北海道");
    EXPECT_EQ(text(search.GetPrefecture(12).Name), "東京都");
    EXPECT_EQ(text(search.GetPrefecture(46).Name), "沖縄県");
    EXPECT_EQ(search.GetPrefecture(12).CityCount, 4);
}

TEST_F(KanaAdrsSearch, TokyoGivesItsCitiesWithCodesAndKanaInitials) {
    // The second argument is the list's capacity. Four matches the CityCount of 4 that the
    // prefecture list gives for code 13.
    ASSERT_EQ(search.SearchCities(13, 4), 0);
    struct Expected {
        const char* code;
        const char* name;
        const char* kana;
    };
    // Kana holds only the first half-width kana of each reading.
    const std::vector<Expected> expected = {{"13101", "千代田区", "ﾁ"},
                                            {"13104", "新宿区", "ｼ"},
                                            {"13201", "八王子市", "ﾊ"},
                                            {"13203", "武蔵野市", "ﾑ"}};
    ASSERT_EQ(search.CityCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const TKanaCityItem& city = search.GetCity(i);
        EXPECT_EQ(text(city.Code), expected[i].code);
        EXPECT_EQ(text(city.Name), expected[i].name);
        EXPECT_EQ(text(city.Kana), expected[i].kana);
    }
}

TEST_F(KanaAdrsSearch, CityListKeepsItsCapacityWithUnfilledItemsZeroed) {
    // A capacity above the four sample cities still counts as 6. The two unfilled slots read as
    // zeroed items: empty names and an OazaCount of 0.
    ASSERT_EQ(search.SearchCities(13, 6), 0);
    ASSERT_EQ(search.CityCount(), 6);
    EXPECT_EQ(text(search.GetCity(3).Code), "13203");
    EXPECT_EQ(text(search.GetCity(5).Name), "");
    EXPECT_EQ(search.GetCity(5).OazaCount, 0);
}

TEST_F(KanaAdrsSearch, OazasOfACityHaveEightDigitCodes) {
    ASSERT_EQ(search.SearchOazas(AnsiString::fromAscii("13101"), 4, false), 0);
    // Each oaza code is the five-digit city code followed by three digits, so 13101 gives 13101001
    // to 13101004.
    const std::vector<std::pair<QString, QString>> expected = {{"13101001", "丸の内"},
                                                               {"13101002", "大手町"},
                                                               {"13101003", "永田町"},
                                                               {"13101004", "神田神保町"}};
    ASSERT_EQ(search.OazaCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(text(search.GetOaza(i).Code), expected[i].first);
        EXPECT_EQ(text(search.GetOaza(i).Name), expected[i].second);
    }
    EXPECT_EQ(text(search.GetOaza(0).Kana), "ﾏ");
}

TEST_F(KanaAdrsSearch, ChomeListFollowsEachOazaWithItsChomeWithinTheCitysCount) {
    ASSERT_EQ(search.SearchCities(13, 4), 0);
    // The capacity is the city's own OazaCount rather than a fixed number. With chome on, the list
    // holds ten rows, each oaza followed by its chome.
    const std::uint16_t capacity = search.GetCity(0).OazaCount;
    ASSERT_EQ(search.SearchOazas(AnsiString::fromAscii("13101"), capacity, true), 0);
    QStringList names;
    for (int i = 0; i < search.OazaCount(); ++i)
        names << text(search.GetOaza(i).Name);
    EXPECT_EQ(names, QStringList({"丸の内", "丸の内一丁目", "丸の内二丁目", "大手町",
                                  "大手町一丁目", "永田町", "永田町一丁目", "神田神保町",
                                  "神田神保町一丁目", "神田神保町二丁目"}));
    // A chome row carries the code of the oaza above it.
    EXPECT_EQ(text(search.GetOaza(1).Code), "13101001");
}

TEST_F(KanaAdrsSearch, EachSearchEmptiesTheListsBelowIt) {
    ASSERT_EQ(search.SearchPrefectures(99), 0);
    ASSERT_EQ(search.SearchCities(13, 4), 0);
    ASSERT_EQ(search.SearchOazas(AnsiString::fromAscii("13101"), 4, false), 0);

    // A new city search empties the oaza list but leaves the prefecture list. A new oaza search
    // leaves the city list, and a prefecture search empties both lower lists.
    ASSERT_EQ(search.SearchCities(14, 1), 0);
    EXPECT_EQ(search.OazaCount(), 0);
    EXPECT_EQ(search.PrefectureCount(), 47);
    ASSERT_EQ(search.SearchOazas(AnsiString::fromAscii("14205"), 2, false), 0);
    EXPECT_EQ(search.CityCount(), 1);

    ASSERT_EQ(search.SearchPrefectures(1), 0);
    EXPECT_EQ(search.CityCount(), 0);
    EXPECT_EQ(search.OazaCount(), 0);
}

TEST_F(KanaAdrsSearch, AnAreaListIsCutAfterItsLastNamedPrefecture) {
    // Area 1 gives seven prefectures, from 茨城県 to 神奈川県. The list is counted only up to its last
    // named prefecture.
    ASSERT_EQ(search.SearchPrefectures(1), 0); // 関東
    ASSERT_EQ(search.PrefectureCount(), 7);
    EXPECT_EQ(text(search.GetPrefecture(0).Name), "茨城県");
    EXPECT_EQ(text(search.GetPrefecture(6).Name), "神奈川県");
    EXPECT_EQ(TKanaAdrsSearch::AreaNames[1], "関東");
}

TEST_F(KanaAdrsSearch, ArgumentsOutsideTheirRangesAreRefused) {
    struct Case {
        std::function<void()> call;
        const char* refusal; // nullptr: accepted
    };
    // The accepted ranges are areas 0 to 5 or 99, prefecture codes 1 to 47, and city codes of
    // exactly five characters. Each refusal comes from the search itself, never from the library.
    const char* const area = "検索地域が範囲外です";
    const char* const prefecture = "検索都道府県が範囲外です";
    const char* const cityCode = "検索住所コードの桁数が違います";
    const auto oazas = [this](const char* code) {
        return [this, code] { search.SearchOazas(AnsiString::fromAscii(code), 4, true); };
    };
    std::vector<Case> cases = {
        {[this] { search.SearchPrefectures(6); }, area},
        {[this] { search.SearchPrefectures(98); }, area},
        {[this] { search.SearchPrefectures(99); }, nullptr},
        {[this] { search.SearchCities(0, 4); }, prefecture},
        {[this] { search.SearchCities(48, 4); }, prefecture},
        {[this] { search.SearchCities(1, 4); }, nullptr},
        {[this] { search.SearchCities(47, 4); }, nullptr},
        {oazas("1310"), cityCode},
        {oazas("131010"), cityCode},
        {oazas(""), cityCode},
        {oazas("13101"), nullptr},
    };
    // Every area from 0 to 5 is accepted.
    for (unsigned a = 0; a <= 5; ++a)
        cases.push_back({[this, a] { search.SearchPrefectures(a); }, nullptr});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto raised = raisedBy(cases[i].call);
        if (!cases[i].refusal) {
            // Gtest streams this message only when the expectation fails, so raised is
            // dereferenced only when it holds a value.
            EXPECT_FALSE(raised) << "case " << i << ": " << raised->message.toStdString();
            continue;
        }
        ASSERT_TRUE(raised) << "case " << i;
        EXPECT_FALSE(raised->libraryLevel) << "case " << i;
        EXPECT_EQ(raised->message, QString::fromUtf8(cases[i].refusal)) << "case " << i;
    }
}

TEST_F(KanaAdrsSearch, EmptyListsAndIndexesOutsideAListRaise) {
    // Before any search, each Get raises its own list's "no result" message.
    EXPECT_EQ(raisedBy([this] { search.GetPrefecture(0); })->message,
              "都道府県検索の結果がありません");
    // A capacity of 0 still answers 0, but it leaves the city list empty, so GetCity raises.
    ASSERT_EQ(search.SearchCities(13, 0), 0);
    EXPECT_EQ(search.CityCount(), 0);
    EXPECT_EQ(raisedBy([this] { search.GetCity(0); })->message, "市区郡町村検索の結果がありません");
    EXPECT_EQ(raisedBy([this] { search.GetOaza(0); })->message, "大字検索の結果がありません");

    ASSERT_EQ(search.SearchCities(13, 4), 0);
    // With four cities, 4, 5 and -1 all lie outside the list. The search raises its index message
    // for each rather than the library.
    for (const int index : {4, 5, -1}) {
        const auto raised = raisedBy([this, index] { search.GetCity(index); });
        ASSERT_TRUE(raised) << index;
        EXPECT_FALSE(raised->libraryLevel);
        EXPECT_EQ(raised->message, "検索結果の項目番号が範囲外です");
    }
}

TEST_F(KanaAdrsSearch, NothingFoundIsAnsweredWithEight) {
    // An answer of 8 means nothing was found. The city list still reports its capacity of 3.
    ASSERT_EQ(search.SearchCities(5, 3), 8); // no municipality of 秋田県 in the sample
    EXPECT_EQ(search.CityCount(), 3);
    EXPECT_EQ(search.SearchOazas(AnsiString::fromAscii("99999"), 3, true), 8);
}

TEST(KanaAdrsSearchFailure, NoLibraryRaisesTheLoadMessage) {
    const auto raised = raisedBy([] {
        // The test root folder holds no Morvane.dll, so the constructor itself raises the
        // library-level load message.
        TKanaAdrsSearch search(QString::fromStdString(testRootFolder()), programDir() + "Dic/");
    });
    ASSERT_TRUE(raised);
    EXPECT_TRUE(raised->libraryLevel);
    EXPECT_EQ(raised->message, "Morvane.dll LoadLibrary Error\r\nDLLのロードに失敗しました");
}

TEST(KanaAdrsSearchFailure, AMissingEntryRaisesItsNameAndLeavesNothingLoaded) {
    // This folder holds a library that lacks MORVANEOhazaAll_Chome. Construction fails on that
    // entry's name.
    const QString variant = QStringLiteral(MORVANE_WITHOUT_CHOME_FOLDER);
    const auto raised = raisedBy([&] { TKanaAdrsSearch search(variant, programDir() + "Dic/"); });
    ASSERT_TRUE(raised);
    EXPECT_TRUE(raised->libraryLevel);
    EXPECT_EQ(raised->message, "MORVANEOhazaAll_Chome (Morvane.dll) GetProcAddress Error\r\n"
                               "関数の割り当てに失敗しました");
    const std::string path = std::string(MORVANE_WITHOUT_CHOME_FOLDER) + "Morvane.dll";
    // The failed constructor must leave the library unloaded. Here RTLD_NOLOAD finds no loaded
    // copy of it.
    EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST(KanaAdrsSearchFailure, AResultNoCallAcceptsRaisesTheCallMessageAndKeepsTheZeroedList) {
    // Three entries are injected to fail. The oaza search without chome uses MORVANEOhazaAll,
    // which is not injected, so the last call succeeds.
    TKanaAdrsSearch search(programDir(), morvaneCopy("MORVANECityAll\t3\n"
                                                     "MORVANETdfknPart\t4\n"
                                                     "MORVANEOhazaAll_Chome\t1\n"));
    auto raised = raisedBy([&] { search.SearchCities(13, 4); });
    ASSERT_TRUE(raised);
    EXPECT_TRUE(raised->libraryLevel);
    EXPECT_EQ(raised->message, "MORVANECityAll (Morvane.dll) Call Error\r\nRC = 3");
    // After the failed call, the city list keeps its capacity of 4, with zeroed items.
    EXPECT_EQ(search.CityCount(), 4);
    EXPECT_EQ(text(search.GetCity(0).Code), "");

    raised = raisedBy([&] { search.SearchPrefectures(2); });
    EXPECT_EQ(raised->message, "MORVANETdfknPart (Morvane.dll) Call Error\r\nRC = 4");
    raised = raisedBy([&] { search.SearchOazas(AnsiString::fromAscii("13101"), 4, true); });
    EXPECT_EQ(raised->message, "MORVANEOhazaAll_Chome (Morvane.dll) Call Error\r\nRC = 1");
    EXPECT_EQ(search.SearchOazas(AnsiString::fromAscii("13101"), 4, false), 0);
}

TEST(KanaAdrsSearchFailure, ACityCodeOfTheWrongLengthNeverReachesTheLibrary) {
    // Both oaza entries would fail if called. A library-level error can therefore only appear if a
    // wrong-length code reached them, and none does.
    TKanaAdrsSearch search(programDir(), morvaneCopy("MORVANEOhazaAll\t3\n"
                                                     "MORVANEOhazaAll_Chome\t3\n"));
    for (const char* code : {"1310", "131010"}) {
        const auto raised =
            raisedBy([&] { search.SearchOazas(AnsiString::fromAscii(code), 4, false); });
        ASSERT_TRUE(raised);
        EXPECT_FALSE(raised->libraryLevel) << code;
    }
}

TEST(KanaAdrsSearchFailure, AnAreaListWithoutAnyNameKeepsItsTenItems) {
    // With this injection, the area-0 list has no named prefecture to cut after, so all ten items
    // stay counted.
    TKanaAdrsSearch search(programDir(), morvaneCopy("MORVANETdfknPart\t0\n"));
    ASSERT_EQ(search.SearchPrefectures(0), 0);
    EXPECT_EQ(search.PrefectureCount(), 10);
}

TEST(KanaAdrsSearchInstances, EachInstanceKeepsItsOwnLibraryAndFolders) {
    // The data folder is given without its trailing slash, and dataFolder adds one. Destroying the
    // first instance must not unload the library that the second still uses.
    auto first = std::make_unique<TKanaAdrsSearch>(programDir(), programDir() + "Dic");
    TKanaAdrsSearch second(programDir(), programDir() + "Dic/");
    EXPECT_EQ(first->dataFolder(), programDir() + "Dic/");
    first.reset();
    ASSERT_EQ(second.SearchCities(13, 4), 0);
    EXPECT_EQ(text(second.GetCity(1).Name), "新宿区");
}

TEST(DictionaryFolder, AnEmptyFolderIsTheProgramsOwnAndEveryFolderEndsWithASlash) {
    // An empty folder becomes the application's folder. A slash is appended only when the folder
    // lacks one.
    const QString program = QCoreApplication::applicationDirPath() + "/";
    const std::vector<std::pair<QString, QString>> cases = {
        {"", program}, {"/opt/zelmot", "/opt/zelmot/"}, {"/opt/zelmot/", "/opt/zelmot/"}};
    for (const auto& [given, kept] : cases)
        EXPECT_EQ(dictionaryFolder(given), kept) << given.toStdString();
}

} // namespace
