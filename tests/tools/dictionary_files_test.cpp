/*
 * Checks the dictionary files built from the sample data set: the hyphenation table and its dated
 * update table, the masked-number list, and the files the region writer puts on disc.
 * hyphenationLength reads the table as written, so the case table checks the bytes themselves. The
 * last test ties the sample's listings, municipalities and table together.
 */
#include "tools/phonebook/dictionary_files.h"

#include "tests/tools/phonebook_reading.h"
#include "tools/phonebook/region_writer.h"

#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace phonebook;

namespace {

// The area-code length that the hyphenation table gives a number, looked up as the table's
// reader does: an equal prefix wins, else the last entry below the number's first five digits.
int hyphenationLength(const Bytes& table, const std::string& number) {
    // Number texts keep their leading 0, so digits 1 to 5 form the prefix: "0422123456" looks for
    // 42212.
    const int wanted = std::stoi(number.substr(1, 5));
    int length = 0;
    for (std::size_t at = 0; at + 3 <= table.size(); at += 3) {
        // An entry is three bytes: the length in the first byte's top nibble, then five BCD digits
        // in the remaining nibbles.
        const int prefix = (table[at] & 15) * 10000 + (table[at + 1] >> 4) * 1000 +
                           (table[at + 1] & 15) * 100 + (table[at + 2] >> 4) * 10 +
                           (table[at + 2] & 15);
        if (prefix > wanted)
            break;
        length = table[at] >> 4;
    }
    return length;
}

} // namespace

TEST(DictionaryFiles, HyphenationTableFollowsTheLongestPrefix) {
    const Bytes table = buildHyphenationTable(sampleDataSet());
    // Only whole three-byte entries are allowed. A stray byte would shift every later prefix.
    ASSERT_EQ(table.size() % 3, 0u);
    struct Case {
        const char* number;
        int length;
    };
    const Case cases[] = {
        {"0312345678", 2}, {"0399999999", 2}, {"0421234567", 3}, {"0422123456", 4},
        {"0423123456", 3}, {"0466123456", 4}, {"0467123456", 0}, {"0471234567", 3},
        {"0499212345", 5}, {"0499412345", 0}, // 4994 is dated: the update table's
        {"0412345678", 0}, {"0512345678", 0}, {"0112345678", 3}, {"0999999999", 0},
        {"0981234567", 3},
    };
    // The numbers sit on both sides of range edges. For example, 0422 gives 4 between 042 and
    // 0423, which give 3. Numbers outside every range, such as 0512345678, give 0.
    for (const Case& c : cases)
        EXPECT_EQ(hyphenationLength(table, c.number), c.length) << c.number;
    // Ascending, with no two neighbours giving the same length.
    for (std::size_t at = 3; at + 3 <= table.size(); at += 3)
        EXPECT_NE(table[at] >> 4, table[at - 3] >> 4) << at;
}

TEST(DictionaryFiles, DatedPrefixesGoToTheUpdateTable) {
    // 4994 with length 5 from 2011-07-01: L 5 and digit 4, digits 9 9, digit 4 and the end
    // mark 15, year 2011 - 1997 = 14 with month 7, day 1.
    const Bytes expected = {0x54, 0x99, 0x4F, 0xE7, 0x01};
    // The whole update table must be this single five-byte entry.
    EXPECT_EQ(buildHyphenationUpdates(sampleDataSet()), expected);
}

TEST(DictionaryFiles, MaskListHoldsEachMaskedNumberOnce) {
    DataSet set = sampleDataSet();
    // A masked copy of the first listing, then a copy of that copy: two masked listings with one
    // number.
    set.listings.push_back(set.listings.front());
    set.listings.back().masked = true;
    set.listings.push_back(set.listings.back()); // the same number twice
    const Bytes list = buildMaskList(set);
    ASSERT_EQ(list.size() % 4, 0u);
    std::size_t expected = 0;
    for (const Listing& listing : set.listings)
        expected += listing.masked ? 1 : 0;
    // The shared number is listed once, so the list has one entry fewer than there are masked
    // listings.
    EXPECT_EQ(list.size() / 4, expected - 1);
    const std::uint32_t first = set.listings.front().number;
    bool found = false;
    for (std::size_t at = 0; at < list.size(); at += 4)
        found |= (std::uint32_t(list[at]) << 24 | list[at + 1] << 16 | list[at + 2] << 8 |
                  list[at + 3]) == first;
    EXPECT_TRUE(found);
}

TEST(RegionWriter, WritesEveryFileOfARegionAndTheDictionary) {
    const DataSet set = sampleDataSet();
    // The sample has listings only in regions 1, 2, 3, 5 and 7.
    EXPECT_EQ(regionsWithListings(set), (std::vector<int>{1, 2, 3, 5, 7}));
    const std::filesystem::path folder = testRootFolder() + "/Dt03";
    std::filesystem::create_directories(folder);
    const std::vector<WrittenFile> files = writeRegion(set, 3, folder);
    const std::vector<std::string> names = {"dba17ai1",  "dba17ai2",  "dba17ai3",  "dba17am",
                                            "dba17afi1", "dba17afi2", "dba17afi3", "dba17afm",
                                            "dba17ti1",  "dba17ti2",  "dba17tm"};
    // The eleven files come back in this order, and each reported byte count matches the file on
    // disc.
    ASSERT_EQ(files.size(), names.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i].name, names[i]);
        EXPECT_EQ(std::filesystem::file_size(folder / names[i]), files[i].bytes);
    }
    const std::vector<WrittenFile> dictionary = writeDictionary(set, testRootFolder());
    for (const char* name : {"Dbpupmsk", "DBHYP", "DBHYPADD", "dbmtad.dat"})
        EXPECT_TRUE(std::filesystem::exists(testRootFolder() + "/" + name)) << name;
}

TEST(RegionWriter, RefusesListingsTheFormatCannotHold) {
    DataSet set = sampleDataSet();
    Listing& listing = set.listings.front();
    // 100 bytes of 0x88 read as 50 double-byte characters. Writing the listing's own region must
    // throw instead of cutting the name.
    listing.name = std::string(100, '\x88'); // 50 double-byte characters
    const std::filesystem::path folder = testRootFolder() + "/Dt01";
    std::filesystem::create_directories(folder);
    EXPECT_THROW(writeRegion(set, set.regionOf(listing), folder), std::runtime_error);
}

// Each number must start with its municipality's area code. The table must give that code's
// length, counting the leading 0: area code 03 gives 2, as 0312345678 does above.
TEST(SampleData, EveryListingNumberHyphenatesWithItsMunicipalityAreaCode) {
    const DataSet set = sampleDataSet();
    const Bytes table = buildHyphenationTable(set);
    for (const Listing& listing : set.listings) {
        const std::string number = numberText(listing.number);
        const Municipality* city = set.municipality(listing.addressCode.substr(0, 5));
        ASSERT_NE(city, nullptr) << number;
        EXPECT_TRUE(number.starts_with(city->areaCode)) << number;
        EXPECT_EQ(hyphenationLength(table, number), static_cast<int>(city->areaCode.size()))
            << number;
    }
}
