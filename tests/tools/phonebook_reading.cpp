/*
 * Independently decodes the phonebook writer's area and number master files and their index levels
 * so tests can check them against the sample data set. Each master is cut into fixed-size blocks
 * that are descrambled one by one and walked record by record until a zero byte or the block's
 * end. Every record keeps the number of the block it came from. The index lookups descend one
 * level at a time, the entry chosen on each level selecting the page on the next, and return a
 * block number that can be compared with those `block` fields.
 */
#include "tests/tools/phonebook_reading.h"

#include "searchlib/block_scrambler.h"
#include "tools/phonebook/region_writer.h"

#include <algorithm>
#include <cstring>

using namespace phonebook;

namespace {

// Both masters are read only as whole blocks of these sizes; the loop bounds divide and round
// down, so a trailing partial block is never read.
constexpr std::size_t AreaBlock = 2048;
constexpr std::size_t NumberBlock = 4096;

// Most significant byte first; the first byte is widened to 32 bits before its shift so that bit
// 31 survives.
std::uint32_t bigEndian32(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

// Six decimal digits from three packed bytes, high nibble before low; 0x12 0x34 0x56 gives
// "123456".
std::string bcdMonth(const std::uint8_t* bytes) {
    std::string text;
    for (int i = 0; i < 3; ++i) {
        text += static_cast<char>('0' + (bytes[i] >> 4));
        text += static_cast<char>('0' + (bytes[i] & 0x0F));
    }
    return text;
}

std::string textAt(const std::uint8_t* bytes, std::size_t length) {
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

// Copies block `block` of `size` bytes and descrambles only the copy, so `master` stays as written
// and each block is descrambled on its own.
std::vector<std::uint8_t> clearBlock(const Bytes& master, std::size_t block, std::size_t size) {
    std::vector<std::uint8_t> clear(master.begin() + long(block * size),
                                    master.begin() + long((block + 1) * size));
    quarni::DescrambleBlock(clear.data(), clear.size());
    return clear;
}

} // namespace

DataSet sampleDataSet() {
    return readDataSet(ZELMOT_SAMPLE_DIR);
}

// The pointers point into set.listings, so they stay usable only while `set` lives and its
// listings vector is left unchanged.
std::vector<const Listing*> listingsOfRegion(const DataSet& set, int region) {
    std::vector<const Listing*> listings;
    for (const Listing& listing : set.listings) {
        if (set.regionOf(listing) == region)
            listings.push_back(&listing);
    }
    return listings;
}

std::string unpackAddressCode(const std::uint8_t* b) {
    auto nibble = [](int value) { return static_cast<char>('0' + value); };
    std::string code;
    code += nibble(b[0] >> 4);
    code += nibble(b[0] & 15);
    code += nibble(b[1] >> 4);
    code += nibble(b[1] & 15);
    code += nibble(b[2] >> 4);
    // The sixth character takes its low four bits from b[2] and two more from bits 2 and 3 of
    // b[5], so it spans 64 characters from '0'; values above 9 come out as the characters after
    // '9', 10 as ':'.
    code += nibble((b[2] & 15) + 16 * ((b[5] >> 2) & 3));
    code += nibble(b[3] >> 4);
    code += nibble(b[3] & 15);
    code += nibble(b[4] >> 4);
    code += nibble(b[4] & 15);
    code += nibble(b[5] >> 4);
    return code;
}

std::vector<AreaRecord> readAreaMaster(const Bytes& master) {
    std::vector<AreaRecord> records;
    for (std::size_t block = 0; block < master.size() / AreaBlock; ++block) {
        const auto clear = clearBlock(master, block, AreaBlock);
        // `previous` starts empty in every block, so a block's first record cannot borrow text
        // from the block before it.
        std::string previous;
        for (std::size_t at = 0; at < AreaBlock && clear[at] != 0;) {
            const std::uint8_t* r = clear.data() + at;
            AreaRecord record;
            record.block = block;
            record.division = r[0] >> 6;
            // Division is the top two bits of byte 0 and number the other 30 bits of the same four
            // bytes.
            record.number = bigEndian32(r) & 0x3FFFFFFF;
            record.code = unpackAddressCode(r + 4);
            record.subNumber = r[10] >> 4;
            record.kind = r[10] & 15;
            record.listed = bcdMonth(r + 11);
            std::size_t nameAt = 16;
            // Text is stored against the previous record's text: 255 in byte 14 repeats it whole
            // and moves the name length up to byte 15; otherwise the first 2*r[14] bytes are kept
            // and 2*r[15] new bytes follow from byte 16. With previous "ABCDEF", r[14]=1 and
            // r[15]=2 give "AB" plus four new bytes, and the name length sits at byte 20.
            if (r[14] == 255) {
                record.text = previous;
                nameAt = 15;
            } else {
                record.text = previous.substr(0, 2 * r[14]) + textAt(r + 16, 2 * r[15]);
                nameAt = 16 + 2 * r[15];
            }
            record.name = textAt(r + nameAt + 1, 2 * r[nameAt]);
            // The record ends right after its name, whose length byte counts two-byte units.
            at += nameAt + 1 + 2 * r[nameAt];
            previous = record.text;
            records.push_back(record);
        }
    }
    return records;
}

std::size_t lookUpAreaIndex(const std::vector<Bytes>& levels, const std::string& code) {
    // Entries compare as the decimal text of their first two bytes and six characters; the
    // result of a level is the last entry strictly below the code (0 when none is).
    std::size_t page = 0;
    for (const Bytes& level : levels) {
        std::size_t found = 0;
        for (std::size_t entry = 0; entry < 128; ++entry) {
            // Each level is read in pages of 128 entries of 8 bytes.
            const std::uint8_t* e = level.data() + (page * 128 + entry) * 8;
            if (e[0] == 0)
                break;
            char key[12];
            std::snprintf(key, sizeof key, "%05u", unsigned(e[0] << 8 | e[1]));
            if (std::string(key) + textAt(e + 2, 6) < code)
                found = entry;
        }
        // The entry found becomes the page on the next level; with two levels, entry 3 on the
        // first and then entry 5 in page 3 return 3*128+5 = 389.
        page = page * 128 + found;
    }
    return page;
}

std::vector<NumberRecord> readNumberMaster(const Bytes& master) {
    std::vector<NumberRecord> records;
    for (std::size_t block = 0; block < master.size() / NumberBlock; ++block) {
        const auto clear = clearBlock(master, block, NumberBlock);
        for (std::size_t at = 0; at < NumberBlock && clear[at] != 0;) {
            const std::uint8_t* r = clear.data() + at;
            NumberRecord record;
            record.block = block;
            record.code = unpackAddressCode(r);
            // The number follows the six-byte address code and one further byte, at bytes 7 to 10.
            record.number = bigEndian32(r + 7);
            record.subNumber = r[11] >> 4;
            record.kind = r[11] & 15;
            record.division = r[12] >> 6;
            // Bits 6 and 7 of r[12] are the division and bits 0 to 5 half the address length, so
            // 0x45 gives division 1 and a 10-byte address; the reading's length byte counts single
            // bytes.
            const std::size_t addressLength = 2 * (r[12] & 63);
            record.listed = bcdMonth(r + 13);
            const std::size_t nameLength = 2 * r[16];
            const std::size_t readingLength = r[17];
            record.address = textAt(r + 18, addressLength);
            record.name = textAt(r + 18 + addressLength, nameLength);
            record.reading = textAt(r + 18 + addressLength + nameLength, readingLength);
            // Fixed 18-byte head plus the three texts; the next record starts directly after it.
            at += 18 + addressLength + nameLength + readingLength;
            records.push_back(record);
        }
    }
    return records;
}

std::size_t lookUpNumberIndex(const std::vector<Bytes>& levels, std::uint32_t number) {
    // The last entry less than or equal to the number; an empty entry counts as the largest.
    std::size_t page = 0;
    for (const Bytes& level : levels) {
        std::size_t found = 0;
        for (std::size_t entry = 0; entry < 1024; ++entry) {
            // Pages hold 1024 four-byte entries, and unlike the area index the scan goes through
            // zero entries instead of stopping; with entries 100, 200, 0 and number 250, entry 1
            // is found.
            const std::uint32_t value = bigEndian32(level.data() + (page * 1024 + entry) * 4);
            if (value != 0 && value <= number)
                found = entry;
        }
        page = page * 1024 + found;
    }
    return page;
}
