/*
 * Tests address parsing through TContinualAdrsSearch and the coordinate-library helpers. Parse
 * returns 0 on a match and fills the record that GetAddressRecord hands out. A plain request
 * carries zero coordinates, while GetAddressRecord(true) refines the record through Pernide.dll,
 * which is loaded on first use and counted by references. Halvico.dll failures are thrown as
 * EHalvicoErro; a Pernide.dll failure is shown once as a message box. The free functions build the
 * 11-character address code and turn master positions into milliseconds.
 */
#include "phonesearch/dictionaries/continual_adrs_search.h"
#include "phonesearch/dictionaries/coordinate_library.h"

#include "tests/phonesearch/dictionaries/dictionary_test_support.h"
#include "tests/support/scripted_seams.h"

#include <QString>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// The sample's 丸の内一丁目 in the address master: 35.6812° and 139.7671° in milliseconds.
constexpr std::int32_t MarunouchiLatitude = 128452320;
// The latitude above is what CoordinateMilliseconds gives for the master value 32883794, as a
// later case checks.
constexpr std::int32_t MarunouchiLongitude = 503161559;

// Both texts, the second padded with ASCII and full-width spaces, must give the same record. The
// unrefined record keeps zero coordinates.
TEST(ContinualAdrsSearch, ParsesTheSampleAddress) {
    TContinualAdrsSearch search(programDir(), dictionaryDir());
    for (const char* address : {"東京都千代田区丸の内一丁目", " 東京都　千代田区 丸の内一丁目 "}) {
        ASSERT_EQ(search.Parse(ansi(address)), 0) << address;
        const TParsedAddress& record = search.GetAddressRecord(false);
        EXPECT_STREQ(record.JisCode, "13101");
        EXPECT_STREQ(record.TownCode, "001001");
        EXPECT_STREQ(record.PostalCode, "100-0005");
        EXPECT_EQ(text(record.PrefectureName), QStringLiteral("東京都"));
        EXPECT_EQ(text(record.PrefectureKana), QStringLiteral("ﾄｳｷﾖｳﾄ"));
        EXPECT_EQ(text(record.CityName), QStringLiteral("千代田区"));
        EXPECT_EQ(text(record.TownName), QStringLiteral("丸の内一丁目"));
        EXPECT_EQ(record.Latitude, 0);
        EXPECT_EQ(record.Longitude, 0);
    }
    // AddressText keeps the last text with its ends trimmed and its inner spaces untouched.
    EXPECT_EQ(search.AddressText(), ansi("東京都　千代田区 丸の内一丁目"));
}

TEST(ContinualAdrsSearch, NoResultLeavesNoRecord) {
    // Two cities of one name make a text without the prefecture fit both.
    const QString fixture =
        postalFixture("P\t13\t東京都\tﾄｳｷﾖｳﾄ\n"
                      "P\t27\t大阪府\tｵｵｻｶﾌ\n"
                      "C\t13102\t中央区\tﾁﾕｳｵｳｸ\t03\n"
                      "C\t27128\t中央区\tﾁﾕｳｵｳｸ\t06\n"
                      "T\t13102001000\t1040061\t銀座\tｷﾞﾝｻﾞ\t\t\t35.67\t139.76\n");
    TContinualAdrsSearch search(programDir(), fixture);
    const struct {
        const char* text;
        std::int32_t result;
    } cases[] = {
        {"架空県どこか市", 8},
        {"東京都中央区存在しない町", 4},
        {"中央区銀座", 1},
    };
    // Each case first parses a good text so that a record exists, then checks that the failing
    // parse returns its own nonzero result and clears that record.
    for (const auto& c : cases) {
        ASSERT_EQ(search.Parse(ansi("東京都中央区銀座")), 0);
        EXPECT_EQ(search.Parse(ansi(c.text)), c.result) << c.text;
        EXPECT_STREQ(search.GetAddressRecord(false).JisCode, "") << c.text;
    }
    ASSERT_EQ(search.Parse(ansi("東京都中央区銀座")), 0);
    // A text of blanks alone raises an exception instead of returning a code, and it still clears
    // the record left by the good parse.
    EXPECT_EQ(messageOf<EContinualAdrsSearchError>([&] { search.Parse(ansi("  \t ")); }),
              QStringLiteral("検索住所が未入力です"));
    EXPECT_STREQ(search.GetAddressRecord(false).JisCode, "");
}

TEST(ContinualAdrsSearch, AnyTextReachesTheLibraryWhole) {
    TContinualAdrsSearch search(programDir(), dictionaryDir());
    const StandInProbe probe("Halvico.dll", "Halvico");
    // A long text (house numbers after the town are passed over) and one that ends in half a
    // double-byte character.
    const std::string longText =
        ansi("東京都千代田区丸の内一丁目").bytes() + std::string(4000, '1');
    // The probe records what reaches Halvico.dll. The whole 4000-digit tail must arrive, so the
    // text is neither cut to a buffer size nor stopped at the trailing lone byte.
    EXPECT_EQ(search.Parse(AnsiString::fromBytes(longText)), 0);
    EXPECT_EQ(probe.lastInput(), longText);
    const std::string split = ansi("東京都千代田区丸の内一丁目").bytes() + "\x82";
    EXPECT_EQ(search.Parse(AnsiString::fromBytes(split)), 0);
    EXPECT_EQ(probe.lastInput(), split);
    EXPECT_STREQ(search.GetAddressRecord(false).TownCode, "001001");
}

TEST(ContinualAdrsSearch, LibraryFailures) {
    // The copied Postal.dic makes the HLVCAdrs call return 5, and that value appears as RC = 5 in
    // the thrown message.
    TContinualAdrsSearch injected(programDir(), dictionaryCopy("Postal.dic", "HLVCAdrs\t5\n"));
    EXPECT_EQ(messageOf<EHalvicoErro>([&] { injected.Parse(ansi("東京都千代田区")); }),
              QStringLiteral("HLVCAdrs (Halvico.dll) Call Error\r\nRC = 5"));
    // Both load failures are thrown from the constructor: an empty Halvico.dll cannot be loaded,
    // and one taken from Sapphel.dll loads but has no HLVCAdrs entry.
    EXPECT_EQ(messageOf<EHalvicoErro>([&] {
                  TContinualAdrsSearch search(libraryFolderWith("Halvico.dll", ""),
                                              dictionaryDir());
              }),
              QStringLiteral("Halvico.dll LoadLibrary Error\r\nDLLのロードに失敗しました"));
    EXPECT_EQ(messageOf<EHalvicoErro>([&] {
                  TContinualAdrsSearch search(libraryFolderWith("Halvico.dll", "Sapphel.dll"),
                                              dictionaryDir());
              }),
              QStringLiteral("HLVCAdrs (Halvico.dll) GetProcAddress Error\r\n"
                             "関数の割り当てに失敗しました"));
}

TEST(ContinualAdrsSearch, RefinedRecordIsKeptAndAPlainOneRebuiltOnce) {
    TContinualAdrsSearch search(programDir(), dictionaryDir());
    ASSERT_EQ(search.Parse(ansi("東京都千代田区丸の内一丁目")), 0);
    const TParsedAddress& refined = search.GetAddressRecord(true);
    // The library is loaded by the first refinement.
    const StandInProbe pernide("Pernide.dll", "Pernide");
    // The count is taken after the first refinement, so every later check is relative to it.
    const std::int32_t calls = pernide.calls();
    // Pernide is queried with the 11-character code built from JIS 13101 and town 001001.
    EXPECT_EQ(pernide.lastInput(), "13101001001");
    EXPECT_EQ(refined.Latitude, MarunouchiLatitude);
    EXPECT_EQ(refined.Longitude, MarunouchiLongitude);
    EXPECT_EQ(text(refined.TownKana), QStringLiteral("ﾏﾙﾉｳﾁ1ﾁﾖｳﾒ"));
    EXPECT_EQ(text(refined.TownName), QStringLiteral("丸の内一丁目"));
    EXPECT_STREQ(refined.PostalCode, "100-0005");
    // A plain request after the refined one gets the refined record without a call.
    EXPECT_EQ(search.GetAddressRecord(false).Latitude, MarunouchiLatitude);
    EXPECT_EQ(pernide.calls(), calls);

    // Parsing again drops the refined record. The next plain request has zero coordinates and
    // makes no call, the first refined request makes exactly one call, and the second refined
    // request reuses that result.
    ASSERT_EQ(search.Parse(ansi("東京都千代田区丸の内一丁目")), 0);
    EXPECT_EQ(search.GetAddressRecord(false).Latitude, 0);
    EXPECT_EQ(pernide.calls(), calls);
    EXPECT_EQ(search.GetAddressRecord(true).Latitude, MarunouchiLatitude);
    EXPECT_EQ(search.GetAddressRecord(true).Longitude, MarunouchiLongitude);
    EXPECT_EQ(pernide.calls(), calls + 1);
    // Several refinements still hold a single library reference.
    EXPECT_EQ(CoordinateLibraryReferences(), 1);
}

// Without 丁目 the town code ends in 000, and refinement happens at that town, giving the same
// latitude as 丸の内一丁目.
TEST(ContinualAdrsSearch, TownWithoutAzaIsRefinedAtItsTown) {
    TContinualAdrsSearch search(programDir(), dictionaryDir());
    ASSERT_EQ(search.Parse(ansi("東京都千代田区丸の内")), 0);
    EXPECT_STREQ(search.GetAddressRecord(false).TownCode, "001000");
    const TParsedAddress& refined = search.GetAddressRecord(true);
    EXPECT_EQ(text(refined.TownName), QStringLiteral("丸の内"));
    EXPECT_EQ(refined.Latitude, MarunouchiLatitude);
}

// The 5-character JIS code is joined to the town code. An empty town is padded with zeros, a
// 7-character town is cut to 6, and all-empty input gives eleven zeros.
TEST(CoordinateLibrary, AddressCodes) {
    const struct {
        const char* jis;
        const char* town;
        const char* code;
    } cases[] = {
        {"13101", "001001", "13101001001"},
        {"13101", "", "13101000000"},
        {"13101", "0010019", "13101001001"},
        {"", "", "00000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            CoordinateAddressCode(AnsiString::fromAscii(c.jis), AnsiString::fromAscii(c.town)),
            AnsiString::fromAscii(c.code))
            << c.jis << " " << c.town;
}

// Milliseconds are master × 1000 / 256, rounded half away from zero, for example 48 → 187.5 → 188
// and 32883794 → 128452320.3 → 128452320. Results past the int32 range saturate at its maximum.
TEST(CoordinateLibrary, PositionsRoundHalfAwayFromZero) {
    const struct {
        std::uint32_t master;
        std::int32_t milliseconds;
    } cases[] = {
        {0, 0},
        {16, 63},  // 62.5
        {48, 188}, // 187.5
        {1, 4},    // 3.90625
        {256, 1000},
        {32883794, MarunouchiLatitude},
        {0x80000000u, std::numeric_limits<std::int32_t>::max()},
        {0xFFFFFFFFu, std::numeric_limits<std::int32_t>::max()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoordinateMilliseconds(c.master), c.milliseconds) << c.master;
}

// Without Pernide.dll the first refined request shows the load message; later ones, of this
// object or another, show nothing and give unrefined records.
TEST(CoordinateLibrary, MissingLibraryIsShownOnceAndRefinesNothing) {
    const QString folder = libraryFolderWith("Halvico.dll", "Halvico.dll");
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Pernide.dll\r\nDLLのロードに失敗しました"));
    {
        // The block scope destroys both objects before the final check that no second box was
        // requested.
        TContinualAdrsSearch first(folder, dictionaryDir());
        ASSERT_EQ(first.Parse(ansi("東京都千代田区丸の内一丁目")), 0);
        // A failed refinement still returns the record with its kana filled in; only the
        // coordinates stay zero.
        const TParsedAddress& record = first.GetAddressRecord(true);
        EXPECT_EQ(record.Latitude, 0);
        EXPECT_EQ(text(record.TownKana), QStringLiteral("ﾏﾙﾉｳﾁ1ﾁﾖｳﾒ"));
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].caption, QStringLiteral("Pernide.dll LoadLibrary Error"));
        ASSERT_EQ(first.Parse(ansi("東京都千代田区丸の内一丁目")), 0);
        EXPECT_EQ(first.GetAddressRecord(true).Latitude, 0);
        // A second object using the same failed library shows no box and still gets its own town
        // code.
        TContinualAdrsSearch second(folder, dictionaryDir());
        ASSERT_EQ(second.Parse(ansi("東京都千代田区丸の内二丁目")), 0);
        EXPECT_EQ(second.GetAddressRecord(true).Longitude, 0);
        EXPECT_STREQ(second.GetAddressRecord(true).TownCode, "001002");
    }
    EXPECT_EQ(boxes.requests().size(), 1u);
    // The failed load keeps its reference for the rest of the run; the next test starts anew.
    while (CoordinateLibraryReferences() > 0)
        FreeCoordinateLibrary();
}

TEST(CoordinateLibrary, MissingEntryIsShownAndTheReferenceDropped) {
    const QString folder = libraryFolderWith("Pernide.dll", "Sapphel.dll");
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("PRNDAdrs\r\n関数の割り当てに失敗しました"));
    // A missing PRNDAdrs entry makes the load return 102 and release the reference it took, and a
    // lookup made without the library returns 103.
    EXPECT_EQ(LoadCoordinateLibrary(folder), 102);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].caption, QStringLiteral("Pernide.dll GetProcAddress Error"));
    EXPECT_EQ(CoordinateLibraryReferences(), 0);
    TAddressMasterRecord record{};
    EXPECT_EQ(CallCoordinateLookup(AnsiString::fromAscii("13101001001"), record, dictionaryDir()),
              103);
}

} // namespace
