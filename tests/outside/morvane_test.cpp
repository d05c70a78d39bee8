/*
 * Checks the address dictionary library as the program loads it at run time. SetUp loads the DLL
 * from the program folder and resolves the six exported lookups, and it fails the test when any of
 * them is missing. Every lookup is given a dictionary folder: either the sample the build wrote,
 * or a folder of the test's own holding Morvane.dic and inject.tsv. The tests check the return
 * codes, the list capacity limits, that dictionaries are kept while the library stays loaded, that
 * injected codes answer at once, how over-long names are cut, and that concurrent callers all get
 * full answers.
 */
#include "outside/include/morvane.h"

#include "base/cp932_codec.h"
#include "platform/dynamic_library.h"
#include "tests/support/test_environment.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

template <std::size_t N> QString text(const char (&field)[N]) {
    // strnlen stops at the first zero byte or at N, so a field filled to its last byte is read
    // without going past the array; the CP932 bytes are then converted to a QString.
    return toWide(AnsiString::fromBytes(field, strnlen(field, N)));
}

// The stand-in as the program loads it, from the program folder, reading the dictionary the
// build wrote or one of the test's own.
class Morvane : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(library.load(QString::fromStdString(programFolder() + "Morvane.dll")))
            << library.errorString().toStdString();
        tdfkn = library.resolveFunction<decltype(&MORVANETdfkn)>("MORVANETdfkn");
        tdfknPart = library.resolveFunction<decltype(&MORVANETdfknPart)>("MORVANETdfknPart");
        cityAll = library.resolveFunction<decltype(&MORVANECityAll)>("MORVANECityAll");
        ohazaAll = library.resolveFunction<decltype(&MORVANEOhazaAll)>("MORVANEOhazaAll");
        ohazaChome =
            library.resolveFunction<decltype(&MORVANEOhazaAll_Chome)>("MORVANEOhazaAll_Chome");
        azaAll = library.resolveFunction<decltype(&MORVANEAzaAll)>("MORVANEAzaAll");
        // All pointers are checked once they are resolved; a fatal failure in SetUp skips the test
        // body, so no test ever calls through a null pointer.
        for (const void* entry : {(void*)tdfkn, (void*)tdfknPart, (void*)cityAll, (void*)ohazaAll,
                                  (void*)ohazaChome, (void*)azaAll})
            ASSERT_NE(entry, nullptr);
    }

    // A folder of the test's own holding the given dictionary text and injections.
    std::string folderWith(const std::string& name, const std::string& dictionary,
                           const std::string& injections = {}) const {
        // The folder ends in a slash, the same form as sample.
        const std::string folder = testRootFolder() + "/" + name + "/";
        std::filesystem::create_directories(folder);
        // An empty dictionary text leaves Morvane.dic unwritten, which is how the missing case is
        // made. inject.tsv is always truncated, so empty text means no injections even when a
        // folder is reused.
        if (!dictionary.empty())
            std::ofstream(folder + "Morvane.dic") << dictionary;
        std::ofstream(folder + "inject.tsv", std::ios::trunc) << injections;
        return folder;
    }

    const std::string sample = programFolder() + "Dic/";
    DynamicLibrary library;
    decltype(&MORVANETdfkn) tdfkn = nullptr;
    decltype(&MORVANETdfknPart) tdfknPart = nullptr;
    decltype(&MORVANECityAll) cityAll = nullptr;
    decltype(&MORVANEOhazaAll) ohazaAll = nullptr;
    decltype(&MORVANEOhazaAll_Chome) ohazaChome = nullptr;
    decltype(&MORVANEAzaAll) azaAll = nullptr;
};

TEST_F(Morvane, AreasListTheirPrefecturesAndLeaveTheRestZeroed) {
    struct Case {
        std::int32_t area;
        std::vector<QString> names;
    };
    const std::vector<Case> cases = {
        {1, {"茨城県", "栃木県", "群馬県", "埼玉県", "千葉県", "東京都", "神奈川県"}},
        {0, {"北海道", "青森県", "岩手県", "宮城県", "秋田県", "山形県", "福島県"}},
    };
    for (const Case& c : cases) {
        // The array is zero-initialised, and text reads an all-zero field as "", so any slot past
        // the area's seven names must compare empty.
        std::array<TKanaPrefItem, MorvaneAreaPrefectures> list{};
        ASSERT_EQ(tdfknPart(c.area, list.data(), sample.c_str()), 0);
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(text(list[i].Name), i < c.names.size() ? c.names[i] : QString()) << i;
    }
}

TEST_F(Morvane, ListsStopAtTheCapacityGiven) {
    std::array<TKanaCityItem, 3> cities{};
    // The array holds three cities but the capacity passed is 2, so the third must stay zero: the
    // library writes no further than the count given.
    ASSERT_EQ(cityAll(13, cities.data(), 2, sample.c_str()), 0);
    EXPECT_EQ(text(cities[1].Code), "13104");
    EXPECT_EQ(text(cities[2].Code), "");
    EXPECT_EQ(cities[0].OazaCount, 10); // four oaza and six chome

    std::array<TKanaOazaItem, 3> oazas{};
    ASSERT_EQ(ohazaChome("13101", oazas.data(), 2, sample.c_str()), 0);
    EXPECT_EQ(text(oazas[1].Name), "丸の内一丁目");
    EXPECT_EQ(text(oazas[2].Name), "");
    // With capacity 1, only the first oaza is filled; its LowerCount is read from that slot.
    ASSERT_EQ(ohazaAll("13101", oazas.data(), 1, sample.c_str()), 0);
    EXPECT_EQ(oazas[0].LowerCount, 2);
}

TEST_F(Morvane, AnswersFourForInvalidInputAndEightForNothingFound) {
    std::array<TKanaPrefItem, MorvaneAreaPrefectures> prefectures{};
    std::array<TKanaCityItem, 2> cities{};
    std::array<TKanaOazaItem, 2> oazas{};
    const char* dic = sample.c_str();
    // Areas 6 and -1 are invalid (4). cityAll(5) is well formed but has no match (8). A null list
    // is invalid unless the capacity is 0, which answers 0. A negative capacity is invalid, and so
    // is a null folder. City codes must be exactly five digits, so "1310" and "13101x" both give
    // 4.
    EXPECT_EQ(tdfknPart(6, prefectures.data(), dic), 4);
    EXPECT_EQ(tdfknPart(-1, prefectures.data(), dic), 4);
    EXPECT_EQ(tdfkn(nullptr, dic), 4);
    EXPECT_EQ(cityAll(0, cities.data(), 2, dic), 4);
    EXPECT_EQ(cityAll(13, nullptr, 2, dic), 4);
    EXPECT_EQ(cityAll(13, cities.data(), -1, dic), 4);
    EXPECT_EQ(cityAll(13, nullptr, 0, dic), 0);
    EXPECT_EQ(cityAll(13, cities.data(), 2, nullptr), 4);
    EXPECT_EQ(ohazaAll("1310", oazas.data(), 2, dic), 4);
    EXPECT_EQ(ohazaAll("13101x", oazas.data(), 2, dic), 4);
    EXPECT_EQ(ohazaAll(nullptr, oazas.data(), 2, dic), 4);
    EXPECT_EQ(cityAll(5, cities.data(), 2, dic), 8);
    EXPECT_EQ(ohazaChome("99999", oazas.data(), 2, dic), 8);
    EXPECT_EQ(azaAll("13101001", oazas.data(), 2, dic), 8);
}

TEST_F(Morvane, AMissingOrDamagedDictionaryIsAFailureCode) {
    std::array<TKanaCityItem, 2> cities{};
    const std::string missing = folderWith("missing", "");
    // A folder with no Morvane.dic answers 6, and a dictionary whose city code has four digits
    // answers 52.
    EXPECT_EQ(cityAll(13, cities.data(), 2, missing.c_str()), 6);
    const std::string damaged = folderWith("damaged", "C\t1310\t千代田区\tﾁﾖﾀﾞｸ\n");
    EXPECT_EQ(cityAll(13, cities.data(), 2, damaged.c_str()), 52);
    // A failed read is not kept: a repaired dictionary is read at the next call.
    std::ofstream(damaged + "Morvane.dic", std::ios::trunc) << "C\t13101\t千代田区\tﾁﾖﾀﾞｸ\n";
    ASSERT_EQ(cityAll(13, cities.data(), 2, damaged.c_str()), 0);
    EXPECT_EQ(text(cities[0].Name), "千代田区");
}

// Released, the library goes with the dictionaries it kept, as the maker's does: loaded again,
// it reads the folder's dictionary anew.
TEST_F(Morvane, AReleasedLibraryForgetsTheDictionariesItKept) {
    std::array<TKanaCityItem, 2> cities{};
    const std::string folder = folderWith("replaced", "C\t13101\t千代田区\tﾁﾖﾀﾞｸ\n");
    ASSERT_EQ(cityAll(13, cities.data(), 2, folder.c_str()), 0);
    std::ofstream(folder + "Morvane.dic", std::ios::trunc) << "C\t1310\t千代田区\tﾁﾖﾀﾞｸ\n";
    // The first good read is kept, so the damaged rewrite is not seen while the library stays
    // loaded.
    EXPECT_EQ(cityAll(13, cities.data(), 2, folder.c_str()), 0) << "kept while loaded";

    library.unload();
    ASSERT_TRUE(library.load(QString::fromStdString(programFolder() + "Morvane.dll")));
    // The old pointer belonged to the unloaded image, so the function is resolved again before the
    // call that rereads the folder's file.
    cityAll = library.resolveFunction<decltype(&MORVANECityAll)>("MORVANECityAll");
    ASSERT_NE(cityAll, nullptr);
    EXPECT_EQ(cityAll(13, cities.data(), 2, folder.c_str()), 52) << "still the kept dictionary";
}

TEST_F(Morvane, InjectedCodesAnswerWithoutFillingAnything) {
    // Each inject.tsv line names a function and the code it answers. CityAll gives 3 even for the
    // invalid area 0, leaving cities zeroed; OhazaAll gives 0 with nothing filled.
    const std::string folder = folderWith("inject", "C\t13101\t千代田区\tﾁﾖﾀﾞｸ\n",
                                          "MORVANECityAll\t3\nMORVANEOhazaAll\t0\n");
    std::array<TKanaCityItem, 2> cities{};
    EXPECT_EQ(cityAll(13, cities.data(), 2, folder.c_str()), 3);
    EXPECT_EQ(cityAll(0, cities.data(), 2, folder.c_str()), 3);
    EXPECT_EQ(text(cities[0].Code), "");
    std::array<TKanaOazaItem, 2> oazas{};
    EXPECT_EQ(ohazaAll("13101", oazas.data(), 2, folder.c_str()), 0);
    EXPECT_EQ(text(oazas[0].Code), "");
    // OhazaAll_Chome is not injected, so it reads the dictionary, which holds no oaza for 13101,
    // and answers 8.
    EXPECT_EQ(ohazaChome("13101", oazas.data(), 2, folder.c_str()), 8);
}

TEST_F(Morvane, NamesTooLongForTheirFieldsAreCutOnACharacterBoundary) {
    // Twenty-one kanji are 42 bytes; the 40-byte name keeps twenty.
    const std::string name = "一二三四五六七八九十一二三四五六七八九十百";
    const std::string folder = folderWith("long", "C\t13101\t" + name + "\tﾁ\n");
    std::array<TKanaCityItem, 1> cities{};
    // Cutting at a byte limit would split the twenty-first kanji's two bytes; the expected name
    // shows the whole kanji is dropped instead.
    ASSERT_EQ(cityAll(13, cities.data(), 1, folder.c_str()), 0);
    EXPECT_EQ(text(cities[0].Name), "一二三四五六七八九十一二三四五六七八九十");
}

TEST_F(Morvane, ManyThreadsMayAskAtOnce) {
    std::vector<std::thread> threads;
    std::vector<int> answers(8, -1);
    for (std::size_t t = 0; t < answers.size(); ++t) {
        threads.emplace_back([&, t] {
            std::array<TKanaPrefItem, MorvaneAllPrefectures> list{};
            int named = 0;
            for (int round = 0; round < 20; ++round) {
                // A round counts only if the call succeeds and the forty-seventh entry carries
                // code 47, so a failed or garbled answer in any thread leaves its count below 20.
                if (tdfkn(list.data(), sample.c_str()) == 0 && list[46].Code == 47)
                    ++named;
            }
            // Each thread writes only its own slot, and all threads are joined before the slots
            // are read.
            answers[t] = named;
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (const int answer : answers)
        EXPECT_EQ(answer, 20);
}

} // namespace
