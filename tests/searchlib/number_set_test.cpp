/*
 * Tests the lookup in a number index page and the parser for blocks of number records. pageOf
 * packs big-endian 32-bit entries into a page and leaves the rest zero. listing builds one fixed
 * listing for phonebook::encodeNumberRecord to serialise, and blockOf pads the encoded records to
 * TelBlockSize. outcomes drives NumberBlockParser::Next until it stops returning Record, so each
 * test can read the whole sequence of outcomes for a block.
 */
#include "searchlib/number_set.h"

#include "tools/phonebook/file_bytes.h"
#include "tools/phonebook/master_sets.h"

#include "base/cp932_codec.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace quarni;

namespace {

// Entries after the given ones stay zero; the lookup counts them as unused, so they come after the
// last entry in use.
NumberIndexPage pageOf(const std::vector<std::uint32_t>& entries) {
    phonebook::Bytes bytes;
    for (std::uint32_t entry : entries)
        phonebook::appendBigEndian32(bytes, entry);
    NumberIndexPage page{};
    std::copy(bytes.begin(), bytes.end(), page.begin());
    return page;
}

// Every field is fixed, so two listings differ only in number and sub-number, and the parse test
// can check each field against these values.
phonebook::Listing listing(std::uint32_t number, int subNumber = 0) {
    phonebook::Listing listing;
    listing.number = number;
    listing.subNumber = subNumber;
    listing.kind = 15;
    listing.division = 2;
    listing.name = ansiFromUtf8("山田太郎").bytes();
    listing.reading = ansiFromUtf8("ﾔﾏﾀﾞ ﾀﾛｳ").bytes();
    listing.addressCode = "13101001001";
    listing.address = ansiFromUtf8("１－２").bytes();
    listing.listed = "201504";
    return listing;
}

// A block of exactly the format's size holding the records, the rest zero: any read past its
// end is a read past the buffer, which the sanitizers report.
std::vector<std::uint8_t> blockOf(const std::vector<phonebook::Bytes>& records) {
    std::vector<std::uint8_t> block;
    for (const phonebook::Bytes& record : records)
        block.insert(block.end(), record.begin(), record.end());
    // resize also truncates, so the records given must fit within TelBlockSize.
    block.resize(TelBlockSize, 0);
    return block;
}

using Outcome = NumberBlockParser::Outcome;

// The outcome that ends the loop is kept as the last element. The size cap bounds the loop even if
// the parser kept answering Record.
std::vector<Outcome> outcomes(const std::vector<std::uint8_t>& block) {
    NumberBlockParser parser(block);
    std::vector<Outcome> seen;
    NumberRecord record;
    do
        seen.push_back(parser.Next(&record));
    while (seen.back() == Outcome::Record && seen.size() <= TelBlockSize);
    return seen;
}

} // namespace

// The lookup returns the index of the last entry not above the number, and 0 when the number is
// below every entry.
TEST(NumberIndex, FindsTheLastEntryNotAboveTheNumber) {
    const NumberIndexPage page = pageOf({100, 200, 300, 400});
    struct Case {
        std::uint32_t number;
        std::size_t entry;
    };
    const Case cases[] = {
        {50, 0}, // below every entry: entry 0
        {100, 0}, {150, 0},         {200, 1}, {399, 2},
        {400, 3}, {999'999'999, 3}, // above every entry: the last one in use, empty entries come
                                    // after
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindNumberIndexEntry(page, c.number), c.entry) << c.number;
}

// Entries run 1000, 1010, 1020 and so on. Both an entry's own value and that value plus 9 must
// land on it, at the first and last indices and at 511 and 512.
TEST(NumberIndex, ReachesBothEndsOfAFullPage) {
    std::vector<std::uint32_t> entries;
    for (std::uint32_t i = 0; i < NumberIndexFanout; ++i)
        entries.push_back(1000 + 10 * i);
    const NumberIndexPage page = pageOf(entries);
    for (std::size_t entry : {std::size_t(0), std::size_t(1), std::size_t(511), std::size_t(512),
                              NumberIndexFanout - 2, NumberIndexFanout - 1}) {
        const std::uint32_t first = entries[entry];
        EXPECT_EQ(FindNumberIndexEntry(page, first), entry) << first;
        EXPECT_EQ(FindNumberIndexEntry(page, first + 9), entry) << first + 9;
    }
    // The comparison is unsigned: an entry with the top bit set sorts after the others.
    const NumberIndexPage high = pageOf({100, 0x80000000u});
    EXPECT_EQ(FindNumberIndexEntry(high, 0x80000001u), 1u);
    EXPECT_EQ(FindNumberIndexEntry(high, 0x7FFFFFFFu), 0u);
}

// Records come back in block order, not sorted by sub-number. The zero bytes after them give
// EndOfBlock, and later calls keep giving it.
TEST(NumberBlock, ParsesRecordsInOrderUntilAZeroByte) {
    const phonebook::Listing one = listing(312345678, 1);
    const phonebook::Listing zero = listing(312345678, 0);
    const std::vector<std::uint8_t> block =
        blockOf({phonebook::encodeNumberRecord(one), phonebook::encodeNumberRecord(zero)});
    NumberBlockParser parser(block);
    NumberRecord record;
    ASSERT_EQ(parser.Next(&record), Outcome::Record);
    EXPECT_EQ(record.number, 312345678u);
    EXPECT_EQ(record.subNumber, 1);
    EXPECT_EQ(record.kind, 15);
    EXPECT_EQ(record.division, 2);
    EXPECT_EQ(record.codeText(), "13101001001");
    EXPECT_EQ(std::string(record.listed.data(), record.listed.size()), "201504");
    EXPECT_EQ(record.address, one.address);
    EXPECT_EQ(record.name, one.name);
    EXPECT_EQ(record.reading, one.reading);
    ASSERT_EQ(parser.Next(&record), Outcome::Record);
    EXPECT_EQ(record.subNumber, 0);
    EXPECT_EQ(parser.Next(&record), Outcome::EndOfBlock);
    EXPECT_EQ(parser.Next(&record), Outcome::EndOfBlock);
}

// Records at the format's limits parse; one byte or one slot beyond is damage, whatever room the
// block has left.
TEST(NumberBlock, ReportsFieldsBeyondTheirLimitsAsDamage) {
    struct Case {
        const char* what;
        std::function<void(phonebook::Bytes&)> change;
        Outcome outcome;
    };
    // Byte 12 holds the address length in two-byte units (40 gives 80 bytes) and byte 16 the name
    // length in two-byte units (59 gives 118). Byte 17 holds the reading length in bytes, and the
    // high nibble of byte 11 holds the sub-number (0x7F gives 7).
    const Case cases[] = {
        {"as written", [](phonebook::Bytes&) {}, Outcome::Record},
        {"address of 80 bytes", [](phonebook::Bytes& r) { r[12] = 40; }, Outcome::Record},
        {"address of 82 bytes", [](phonebook::Bytes& r) { r[12] = 41; }, Outcome::Damaged},
        {"address of 126 bytes", [](phonebook::Bytes& r) { r[12] = 0xFF; }, Outcome::Damaged},
        {"name of 118 bytes", [](phonebook::Bytes& r) { r[16] = 59; }, Outcome::Record},
        {"name of 120 bytes", [](phonebook::Bytes& r) { r[16] = 60; }, Outcome::Damaged},
        {"name of 510 bytes", [](phonebook::Bytes& r) { r[16] = 255; }, Outcome::Damaged},
        {"reading of 61 bytes", [](phonebook::Bytes& r) { r[17] = 61; }, Outcome::Record},
        {"reading of 62 bytes", [](phonebook::Bytes& r) { r[17] = 62; }, Outcome::Damaged},
        {"sub-number 7", [](phonebook::Bytes& r) { r[11] = 0x7F; }, Outcome::Record},
        {"sub-number 8", [](phonebook::Bytes& r) { r[11] = 0x8F; }, Outcome::Damaged},
        {"sub-number 15", [](phonebook::Bytes& r) { r[11] = 0xF0; }, Outcome::Damaged},
    };
    for (const Case& c : cases) {
        phonebook::Bytes record = phonebook::encodeNumberRecord(listing(312345678));
        c.change(record);
        EXPECT_EQ(outcomes(blockOf({record})).front(), c.outcome) << c.what;
    }
}

TEST(NumberBlock, ReportsARecordRunningPastTheBlockAsDamage) {
    const phonebook::Bytes filler = phonebook::encodeNumberRecord(listing(100000000));
    const phonebook::Bytes last = phonebook::encodeNumberRecord(listing(312345678));
    // The last record starts with its whole header or only part of it left in the block.
    for (std::size_t room : {last.size() - 1, std::size_t(18), std::size_t(17), std::size_t(1)}) {
        std::vector<phonebook::Bytes> records;
        std::size_t used = 0;
        // Fillers are added while at least two fillers plus room remain, so the padding record
        // then takes at least one filler's length and less than two.
        while (TelBlockSize - used - room >= 2 * filler.size()) {
            records.push_back(filler);
            used += filler.size();
        }
        // One filler cut to size so that exactly room bytes remain for the last record.
        phonebook::Bytes padding = phonebook::encodeNumberRecord(listing(100000001));
        const std::size_t paddingSize = TelBlockSize - used - room;
        ASSERT_GE(paddingSize, padding.size()) << room;
        // Byte 17 is the reading length. Raising it by the extra bytes, which are filled with
        // 0x41, makes the padding record end exactly room bytes before the block's end.
        padding[17] = static_cast<std::uint8_t>(padding[17] + paddingSize - padding.size());
        padding.resize(paddingSize, 0x41);
        records.push_back(padding);
        records.push_back(phonebook::Bytes(last.begin(), last.begin() + long(room)));

        std::vector<std::uint8_t> block = blockOf(records);
        ASSERT_EQ(block.size(), TelBlockSize);
        const std::vector<Outcome> seen = outcomes(block);
        // Every record before it parses.
        ASSERT_EQ(seen.size(), records.size()) << room;
        EXPECT_EQ(seen.back(), Outcome::Damaged) << room;
    }
}
