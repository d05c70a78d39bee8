/*
 * Checks the area and number master sets, each a scrambled master of fixed-size blocks plus index
 * files. The first test compares one record with bytes worked out by hand. Others read the sample
 * back, and one uses a synthetic region large enough to span many blocks. OneListing is the
 * smallest data set a record needs. readAreaMaster and readNumberMaster give the records with the
 * block each came from. lookUpAreaIndex and lookUpNumberIndex give the block an index walk
 * reaches, and the tests compare the two.
 */
#include "tools/phonebook/master_sets.h"

#include "searchlib/block_scrambler.h"
#include "tests/tools/phonebook_reading.h"
#include "tools/phonebook/listing_rules.h"
#include "tools/phonebook/synthetic_region.h"

#include "base/cp932_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

using namespace phonebook;

namespace {

// One listing: 0312345678, an individual, 山田太郎 at 千代田区丸の内一丁目１, listed April 2015.
struct OneListing {
    // The set holds only municipality 13101 with area code 03 and one town, which is enough to
    // resolve the listing's address code.
    DataSet set;
    Listing listing;

    OneListing() {
        set.municipalities.push_back(
            {"13101", ansiFromUtf8("千代田区").bytes(), ansiFromUtf8("ﾁﾖﾀﾞｸ").bytes(), "03"});
        Town town;
        town.code = "13101001001";
        town.town = ansiFromUtf8("丸の内").bytes();
        town.aza = ansiFromUtf8("一丁目").bytes();
        set.towns.push_back(town);
        // The number is stored without its leading 0: 0312345678 becomes 312345678.
        listing.number = 312345678;
        listing.kind = 15;
        listing.name = ansiFromUtf8("山田太郎").bytes();
        listing.reading = ansiFromUtf8("ﾔﾏﾀﾞ ﾀﾛｳ").bytes();
        listing.addressCode = "13101001001";
        listing.address = ansiFromUtf8("１").bytes();
        // Year and month as six digits; the record holds them as BCD 20 15 04.
        listing.listed = "201504";
    }
};

// Worked out by hand from the record layout: the number word 312345678 = 0x129E044E, the
// packed code 13 10 10 01 00 10, sub-number 0 and kind 15, the BCD month 20 15 04, P = 0,
// N = 11 and the 22 bytes of 千代田区丸の内一丁目１, M = 4 and the 8 bytes of 山田太郎.
const std::vector<std::uint8_t> ClearAreaRecord = {
    0x12, 0x9E, 0x04, 0x4E, 0x13, 0x10, 0x10, 0x01, 0x00, 0x10, 0x0F, 0x20, 0x15, 0x04, 0x00, 0x0B,
    0x90, 0xE7, 0x91, 0xE3, 0x93, 0x63, 0x8B, 0xE6, 0x8A, 0xDB, 0x82, 0xCC, 0x93, 0xE0, 0x88, 0xEA,
    0x92, 0x9A, 0x96, 0xDA, 0x82, 0x50, 0x04, 0x8E, 0x52, 0x93, 0x63, 0x91, 0xBE, 0x98, 0x59};
// The same bytes exclusive-or'ed with the keystream words 0x1F13221A, 0x6FA14A7F, ...
const std::vector<std::uint8_t> ScrambledAreaRecord = {
    0x08, 0xBC, 0x17, 0x51, 0x6C, 0x5A, 0xB1, 0x6E, 0x78, 0x74, 0x5C, 0x2D, 0x40, 0x72, 0x66, 0x56,
    0x36, 0x78, 0x51, 0xD3, 0xA8, 0x1D, 0xE2, 0xFB, 0xAE, 0xFC, 0xB6, 0xE5, 0x22, 0xE3, 0x29, 0xDD,
    0xE0, 0xB8, 0x81, 0xF0, 0xB5, 0x9C, 0x16, 0xE9, 0x42, 0xFE, 0x3D, 0xED, 0xF3, 0xB9, 0xE6};
// The number master record of the same listing: code, a zero byte, the number, sub-number and
// kind 0x0F, division 0 with C = 1, the month, D = 4, E = 9, then １, 山田太郎 and ﾔﾏﾀﾞ ﾀﾛｳ;
// scrambled.
const std::vector<std::uint8_t> ScrambledNumberRecord = {
    0x09, 0x32, 0x03, 0x1E, 0x7F, 0x5A, 0xA1, 0x7D, 0xE6, 0x60, 0x1D, 0x02,
    0x54, 0x56, 0x73, 0x59, 0xA2, 0x97, 0x42, 0x60, 0xB5, 0x2C, 0xFA, 0x7E,
    0xB5, 0x99, 0xAC, 0x70, 0x65, 0xCC, 0x61, 0xE9, 0x52, 0xE2, 0xCC, 0x99};

// Checks the size first, so std::equal never reads past a master shorter than the record.
bool startsWith(const Bytes& bytes, const std::vector<std::uint8_t>& prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

} // namespace

TEST(MasterSets, OneListingMatchesHandWrittenScrambledRecords) {
    const OneListing one;
    // One listing fills a single 2048-byte block.
    const MasterSet area = buildAreaSet(one.set, {&one.listing});
    ASSERT_EQ(area.master.size(), 2048u);
    EXPECT_TRUE(startsWith(area.master, ScrambledAreaRecord));
    // Descrambled, the block is the record followed by zeros.
    Bytes clear = area.master;
    quarni::DescrambleBlock(clear.data(), clear.size());
    EXPECT_TRUE(startsWith(clear, ClearAreaRecord));
    // Every byte after the 47-byte record must be zero.
    EXPECT_TRUE(std::all_of(clear.begin() + long(ClearAreaRecord.size()), clear.end(),
                            [](std::uint8_t b) { return b == 0; }));
    // The index's first entry holds the block's first code: 13101 = 0x332D, then 001001.
    const Bytes firstEntry = {0x33, 0x2D, '0', '0', '1', '0', '0', '1'};
    // Each index level is one 1024-byte block. With a single master block, each level starts with
    // that block's first code.
    for (const Bytes& level : area.indexFiles) {
        ASSERT_EQ(level.size(), 1024u);
        EXPECT_TRUE(std::equal(firstEntry.begin(), firstEntry.end(), level.begin()));
    }

    // The number master's blocks are 4096 bytes, and one listing fills one.
    const MasterSet numbers = buildNumberSet({&one.listing});
    ASSERT_EQ(numbers.master.size(), 4096u);
    EXPECT_TRUE(startsWith(numbers.master, ScrambledNumberRecord));
    // Number index entries begin with the number as a big-endian word, the same 0x129E044E as in
    // the area record.
    const Bytes numberEntry = {0x12, 0x9E, 0x04, 0x4E};
    for (const Bytes& level : numbers.indexFiles)
        EXPECT_TRUE(std::equal(numberEntry.begin(), numberEntry.end(), level.begin()));
}

TEST(MasterSets, RepeatedAndSharedAddressTextsAreFrontCoded) {
    OneListing one;
    Listing second = one.listing; // the same address text
    second.number = 312345679;
    Listing third = one.listing; // shares 千代田区丸の内一丁目 only
    third.number = 312345680;
    third.address = ansiFromUtf8("２").bytes();
    // The first text is the record's own and the second the one before it. Equal texts give P =
    // 255 and no text at all, so byte 15 is already the name length M = 4.
    const Bytes repeated = encodeAreaRecord(second, "AABB", "AABB");
    EXPECT_EQ(repeated[14], 255);
    EXPECT_EQ(repeated[15], 4); // straight to the name's length
    // "AABBCC" after "AABBDD" shares two two-byte characters (P = 2) and adds one (N = 1), whose
    // bytes start at 16. Lengths count characters, just as N = 11 stands for 22 bytes in the
    // hand-written record.
    const Bytes shared = encodeAreaRecord(third, "AABBCC", "AABBDD");
    EXPECT_EQ(shared[14], 2);
    EXPECT_EQ(shared[15], 1);
    EXPECT_EQ(shared[16], 'C');

    // Given out of order, the records come back with both １ texts before the ２, each front-coded
    // text restored in full.
    const MasterSet area = buildAreaSet(one.set, {&third, &second, &one.listing});
    const std::vector<AreaRecord> records = readAreaMaster(area.master);
    ASSERT_EQ(records.size(), 3u);
    const std::string base = ansiFromUtf8("千代田区丸の内一丁目").bytes();
    EXPECT_EQ(records[0].text, base + ansiFromUtf8("１").bytes());
    EXPECT_EQ(records[1].text, records[0].text);
    EXPECT_EQ(records[2].text, base + ansiFromUtf8("２").bytes());
}

TEST(MasterSets, SampleRegionReadsBackInAddressOrder) {
    const DataSet set = sampleDataSet();
    const auto listings = listingsOfRegion(set, 3);
    const MasterSet area = buildAreaSet(set, listings);
    const std::vector<AreaRecord> records = readAreaMaster(area.master);
    ASSERT_EQ(records.size(), listings.size());
    EXPECT_EQ(area.blocks, area.master.size() / 2048);

    // The key is number and sub-number, which tells apart listings of one number. at() below
    // throws if a record matches no listing, which fails the test.
    std::map<std::pair<std::uint32_t, int>, const Listing*> byNumber;
    for (const Listing* listing : listings)
        byNumber[{listing->number, listing->subNumber}] = listing;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const AreaRecord& record = records[i];
        const Listing* listing = byNumber.at({record.number, record.subNumber});
        EXPECT_EQ(record.code, listing->addressCode);
        EXPECT_EQ(record.division, listing->division);
        EXPECT_EQ(record.kind, listing->kind);
        EXPECT_EQ(record.listed, listing->listed);
        EXPECT_EQ(record.name, listing->name);
        EXPECT_EQ(record.text, areaAddressText(set, *listing));
        if (i > 0) {
            EXPECT_LE(records[i - 1].code, record.code);
        }
    }
    // Every code's first listing lies at or after the block its index walk leads to.
    for (const AreaRecord& record : records) {
        // Records are sorted by code, so the earliest record whose code is at least this one is
        // the code's first listing.
        const auto first = std::find_if(records.begin(), records.end(),
                                        [&](const AreaRecord& r) { return r.code >= record.code; });
        // The index walk may land on an earlier block but never past the block of the code's first
        // listing, so scanning forward from it reaches every listing.
        EXPECT_LE(lookUpAreaIndex(area.indexFiles, record.code), first->block) << record.code;
    }
}

TEST(MasterSets, ManyBlocksKeepIndexAndNumberGroupsRight) {
    const DataSet sample = sampleDataSet();
    // A synthetic region grown from the sample, big enough for over 100 area blocks and 50 number
    // blocks.
    const DataSet set = generateSyntheticRegion(sample, ZELMOT_SAMPLE_DIR, 3, 6000, 7);
    std::vector<const Listing*> listings;
    for (const Listing& listing : set.listings) {
        ASSERT_EQ(checkListing(set, listing), "");
        listings.push_back(&listing);
    }

    const MasterSet area = buildAreaSet(set, listings);
    ASSERT_GT(area.blocks, 100u);
    const std::vector<AreaRecord> records = readAreaMaster(area.master);
    ASSERT_EQ(records.size(), listings.size());
    for (std::size_t i = 1; i < records.size(); ++i) {
        ASSERT_LE(records[i - 1].code, records[i].code);
        if (records[i].block != records[i - 1].block) {
            // The index walk for a block's first code never lands past that block.
            EXPECT_LE(lookUpAreaIndex(area.indexFiles, records[i].code), records[i].block);
        }
    }

    const MasterSet numbers = buildNumberSet(listings);
    ASSERT_GT(numbers.blocks, 50u);
    const std::vector<NumberRecord> numberRecords = readNumberMaster(numbers.master);
    ASSERT_EQ(numberRecords.size(), listings.size());
    for (std::size_t i = 0; i < numberRecords.size(); ++i) {
        const NumberRecord& record = numberRecords[i];
        // The listings of one number run from the highest sub-number down to 0 in one block.
        if (record.subNumber > 0) {
            ASSERT_LT(i + 1, numberRecords.size());
            EXPECT_EQ(numberRecords[i + 1].number, record.number);
            EXPECT_EQ(numberRecords[i + 1].subNumber, record.subNumber - 1);
            EXPECT_EQ(numberRecords[i + 1].block, record.block);
        }
        // The number index must give exactly the record's block, since a number's group of
        // sub-numbers stays in one block.
        EXPECT_EQ(lookUpNumberIndex(numbers.indexFiles, record.number), record.block);
        if (i > 0) {
            EXPECT_LE(numberRecords[i - 1].number, record.number);
        }
    }
}

TEST(MasterSets, NumberRecordsCarryTheListingTexts) {
    const DataSet set = sampleDataSet();
    const auto listings = listingsOfRegion(set, 2);
    const std::vector<NumberRecord> records = readNumberMaster(buildNumberSet(listings).master);
    ASSERT_EQ(records.size(), listings.size());
    for (const Listing* listing : listings) {
        const auto found = std::find_if(records.begin(), records.end(), [&](const NumberRecord& r) {
            return r.number == listing->number && r.subNumber == listing->subNumber;
        });
        ASSERT_NE(found, records.end());
        // std::tie compares the seven fields as one tuple, so a mismatch reports them all
        // together.
        EXPECT_EQ(std::tie(found->code, found->kind, found->division, found->listed, found->address,
                           found->name, found->reading),
                  std::tie(listing->addressCode, listing->kind, listing->division, listing->listed,
                           listing->address, listing->name, listing->reading));
    }
}
