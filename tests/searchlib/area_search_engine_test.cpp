/*
 * Unit tests for the engine's static helpers and for the mask list, called directly rather than
 * through the built library. House numbers go from CP932 text to three zero-padded five-digit
 * parts. Prefecture names are written by JIS code into a caller's buffer. FindIndexEntry is
 * checked over index pages built by hand. MaskList is checked against a mask file written into the
 * test's temporary folder. Both mask-list tests use the same folder, and each rewrites the file
 * before opening it.
 */
#include "searchlib/area_search_engine.h"

#include "tests/searchlib/area_search_fixture.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace quarni;

// The table records what the engine produces, including edge cases. Full-width digits and hyphens
// read like ASCII. An empty text gives three zero parts. A first part of more than five digits
// becomes 99999 and leaves the rest zero, while an over-long second part leaves all three zero. An
// empty middle part stays 00000. Text after 番地 or a leading non-digit ends the reading.
TEST(HouseNumber, NormalizedToThreeFiveDigitParts) {
    struct Case {
        const char* text; // UTF-8
        const char* expected;
    };
    const Case cases[] = {
        {"1-2-3", "00001,00002,00003"},
        {"１－２－３", "00001,00002,00003"},
        {"12番地", "00012,00000,00000"},
        {"", "00000,00000,00000"},
        {"123456", "99999,00000,00000"},
        {"123456-1", "99999,00000,00000"},
        {"1-123456", "00000,00000,00000"},
        {"12345-67890-1", "12345,67890,00001"},
        {"1-2-3-4", "00001,00002,00003"},
        {"1-2-3-456789", "00001,00002,00003"}, // a fourth part is not looked at
        {"1--3", "00001,00000,00003"},
        {"5番地の2", "00005,00000,00000"},
        {"Ａ1", "00000,00000,00000"},
    };
    for (const Case& test : cases) {
        // Each UTF-8 case is converted to CP932 first because the engine takes CP932 bytes. The
        // key is then compared as its characters.
        const HouseNumberKey key = AreaSearchEngine::NormalizeHouseNumber(cp932(test.text));
        // Streaming the case text into the failure message names which row failed.
        EXPECT_EQ(std::string(key.begin(), key.end()), test.expected) << test.text;
    }
}

TEST(PrefectureNames, ByJisCode) {
    // The buffer starts zeroed, so the six bytes of the first call are followed by a NUL and can
    // be read as a C string.
    char name[10] = {};
    // The return value is the number of bytes written, two per CP932 character: 北海道 gives 6 and
    // 神奈川県 gives 8.
    EXPECT_EQ(AreaSearchEngine::PrefectureName(1, name), 6u);
    EXPECT_EQ(std::string(name), cp932("北海道"));
    EXPECT_EQ(AreaSearchEngine::PrefectureName(14, name), 8u);
    EXPECT_EQ(std::string(name, 8), cp932("神奈川県"));
    EXPECT_EQ(AreaSearchEngine::PrefectureName(47, name), 6u);
    // The read uses exactly the returned length, because bytes 6 and 7 still hold the tail of 神奈川県
    // from the previous call.
    EXPECT_EQ(std::string(name, 6), cp932("沖縄県"));
    // Codes the data never holds write nothing.
    for (int code : {0, 48, -1, 99})
        EXPECT_EQ(AreaSearchEngine::PrefectureName(code, name), 0u) << code;
}

// FindIndexEntry returns the last entry whose key is strictly less than the search key, or 0 when
// none is. A key equal to entry 2 (13104001001) therefore gives 1, and a key just above it gives
// 2.
TEST(AreaIndex, LastEntryStrictlyBeforeTheKey) {
    // Entries 0..4 hold 13101001001, 13101001001, 13104001001, 13201000000, 13203001001; the
    // rest are empty.
    AreaIndexPage page{};
    const char* keys[] = {"13101001001", "13101001001", "13104001001", "13201000000",
                          "13203001001"};
    // Each 11-character key fills an 8-byte entry. The first five digits are stored as a
    // big-endian 16-bit value, for example 13101 becomes 0x33 0x2D, and the remaining six
    // characters follow as text.
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const std::string key = keys[i];
        const unsigned value = static_cast<unsigned>(std::stoi(key.substr(0, 5)));
        page[8 * i] = static_cast<std::uint8_t>(value >> 8);
        page[8 * i + 1] = static_cast<std::uint8_t>(value & 0xFF);
        std::copy(key.begin() + 5, key.end(), page.begin() + static_cast<long>(8 * i + 2));
    }
    struct Case {
        const char* key;
        std::size_t entry;
    };
    const Case cases[] = {
        {"00000000000", 0}, {"13101001001", 0}, // equal keys that begin before are not missed
        {"13101001002", 1}, {"13104001001", 1}, {"13104001002", 2}, {"13201000000", 2},
        {"13202000000", 3}, {"13203001001", 3}, {"47000000000", 4}, // after the last key, before
                                                                    // the empty entries
    };
    // Entries past the fifth stay all zero, so the 47000000000 case shows that empty trailing
    // entries are not chosen.
    for (const Case& test : cases)
        EXPECT_EQ(FindIndexEntry(page, test.key), test.entry) << test.key;

    // A full page: the last entry is found too.
    AreaIndexPage full{};
    // Every entry of the full page has a distinct value, 10000 + i, followed by six '0'
    // characters, so entry 64 holds key 10064000000.
    for (std::size_t i = 0; i < AreaIndexFanout; ++i) {
        const unsigned value = 10000 + static_cast<unsigned>(i);
        full[8 * i] = static_cast<std::uint8_t>(value >> 8);
        full[8 * i + 1] = static_cast<std::uint8_t>(value & 0xFF);
        std::fill_n(full.begin() + static_cast<long>(8 * i + 2), 6, '0');
    }
    EXPECT_EQ(FindIndexEntry(full, "99999000000"), AreaIndexFanout - 1);
    // The key equals entry 64, so the strictly-before rule gives 63. Adding one to the key gives
    // 64.
    EXPECT_EQ(FindIndexEntry(full, "10064000000"), 63u);
    EXPECT_EQ(FindIndexEntry(full, "10064000001"), 64u);
}

namespace {

// The file goes to folder + "Dbpupmsk", so the folder must end with a separator. Truncating the
// file lets each test replace what an earlier test wrote.
void writeMaskFile(const std::string& folder, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(folder);
    std::ofstream file(folder + "Dbpupmsk", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

} // namespace

TEST(MaskList, AnswersFromTheListOfTheFolder) {
    const std::string folder = testRootFolder() + "/mask/";
    // 312345678 (0x129E044E), 12345678 (0x00BC614E) and three bytes that make no value.
    writeMaskFile(folder, {0x12, 0x9E, 0x04, 0x4E, 0x00, 0xBC, 0x61, 0x4E, 0x01, 0x02, 0x03});
    MaskList list;
    // Open reads the list of the given folder once. Contains then answers from that list until
    // Close.
    list.Open(folder);
    struct Case {
        const char* number;
        bool masked;
    };
    // As the cases expect, hyphens between digits are skipped, and a text matches only when its
    // digits equal a stored number after the leading 0. Extra trailing digits, a different last
    // digit or a letter do not match.
    const Case cases[] = {
        {"0312345678", true},
        {"03-1234-5678", true},
        {"0-3-1-2-3-4-5-6-7-8", false}, // only 14 characters are read
        {"312345678", false},
        {"012345678", true},
        {"01234567", false},
        {"03123456789", false},
        {"0312345679", false},
        {"0312345678999999", false},
        {"031234567x", false},
    };
    // The static lookup reads the folder on each call. It must agree with the list opened once.
    for (const Case& test : cases) {
        EXPECT_EQ(list.Contains(test.number), test.masked) << test.number;
        EXPECT_EQ(MaskList::ContainsInFolder(test.number, folder), test.masked) << test.number;
    }
    // ContainsStoredNumber takes the number as held in the file, without a leading 0.
    EXPECT_TRUE(list.ContainsStoredNumber(312345678));
    EXPECT_TRUE(list.ContainsStoredNumber(12345678));
    list.Close();
    // After Close the list holds nothing, so a number that matched before now answers false.
    EXPECT_FALSE(list.Contains("0312345678"));

    // Without a list nothing is masked.
    MaskList none;
    // A folder with no mask file opens without error, and every lookup answers false.
    none.Open(testRootFolder() + "/nowhere/");
    EXPECT_FALSE(none.Contains("0312345678"));
    EXPECT_FALSE(MaskList::ContainsInFolder("0312345678", testRootFolder() + "/nowhere/"));
}

// A stored number is masked exactly when its "0" + digits text is.
TEST(MaskList, StoredNumbersAnswerAsTheirText) {
    // Rewrites the shared mask file with numbers of seven to ten digits, so the text form has
    // lengths from 8 to 11.
    const std::string folder = testRootFolder() + "/mask/";
    // 1234567 (7 digits), 99999999 (8), 123456789 (9) and 1012345678 (10).
    writeMaskFile(folder, {0x00, 0x12, 0xD6, 0x87, 0x05, 0xF5, 0xE0, 0xFF, 0x07, 0x5B, 0xCD, 0x15,
                           0x3C, 0x57, 0x2B, 0x4E});
    MaskList list;
    list.Open(folder);
    // The value 5 is not in the file, so the loop checks agreement on a miss as well as on hits.
    for (std::uint32_t number : {1234567u, 99999999u, 123456789u, 1012345678u, 5u})
        EXPECT_EQ(list.ContainsStoredNumber(number), list.Contains("0" + std::to_string(number)))
            << number;
}
