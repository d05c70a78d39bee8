/*
 * Turns a list of listings into a master file and its index files. The listings are sorted,
 * encoded as variable-length records and packed into blocks by MasterBlockWriter, and each block's
 * first key feeds buildLevelIndex. The area form sorts by address and stores each record's address
 * text as a difference from the previous record in the same block, restarting with the full text
 * at each block. The number form sorts by number and keeps every listing of one number in one
 * block.
 */
#include "tools/phonebook/master_sets.h"

#include "searchlib/data_file.h"
#include "tools/phonebook/listing_rules.h"
#include "tools/phonebook/master_block_writer.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <tuple>

namespace phonebook {

namespace {

// The area and fax sets use three index levels of 128 eight-byte entries; the number set uses two
// levels of 1024 four-byte entries.
constexpr std::size_t AreaIndexFanout = 128;
constexpr std::size_t AreaIndexEntrySize = 8;
constexpr int AreaIndexLevels = 3;
constexpr std::size_t TelIndexFanout = 1024;
constexpr std::size_t TelIndexEntrySize = 4;
constexpr int TelIndexLevels = 2;
// Written in place of the shared and remaining counts when a record's text equals the previous
// one.
constexpr std::uint8_t WholeTextRepeated = 255;

// The numbers of a house number ("１－２－３" gives 1, 2, 3), so that the listings of one address
// code run in the order of their house numbers, as the search expects when it skips to one.
std::array<int, 3> houseNumberKey(const std::string& address) {
    std::array<int, 3> parts{};
    std::size_t part = 0;
    // Steps one two-byte character at a time: digits build the current part, the dash moves to the
    // next part, and any other character ends the scan. A text that starts with anything else
    // gives {0, 0, 0}.
    for (std::size_t i = 0; i + 1 < address.size() && part < parts.size(); i += 2) {
        const auto lead = static_cast<unsigned char>(address[i]);
        const auto trail = static_cast<unsigned char>(address[i + 1]);
        if (lead == 0x82 && trail >= 0x4F && trail <= 0x58)
            parts[part] = std::min(parts[part] * 10 + (trail - 0x4F), 99999);
        else if (lead == 0x81 && trail == 0x7C) // "－"
            ++part;
        else
            break;
    }
    return parts;
}

Bytes areaIndexKey(const std::string& code) {
    Bytes key;
    // The first five characters of the code as a 16-bit big-endian number, followed by the six
    // characters after them.
    appendBigEndian16(key, static_cast<std::uint16_t>(std::stoi(code.substr(0, 5))));
    appendText(key, code.substr(5, 6));
    return key;
}

std::size_t commonCharacters(const std::string& a, const std::string& b) {
    std::size_t characters = 0;
    // Counts the whole two-byte characters that are equal at the start of both texts; e.g. texts
    // whose first three characters match and whose fourth differs give 3.
    while (2 * characters + 1 < a.size() && 2 * characters + 1 < b.size() &&
           a.compare(2 * characters, 2, b, 2 * characters, 2) == 0)
        ++characters;
    return characters;
}

std::uint8_t subNumberAndKind(const Listing& listing) {
    // The sub-number goes in the high four bits and the kind in the low four; e.g. sub-number 2
    // and kind 15 give 0x2F.
    return static_cast<std::uint8_t>(listing.subNumber << 4 | listing.kind);
}

MasterSet finishSet(MasterBlockWriter& writer, std::size_t entrySize, std::size_t fanout,
                    int levels) {
    MasterSet result;
    // The index is built from the block keys before takeScrambledFile moves the data out. blocks
    // is at least 1, matching the single zero block of an empty set.
    result.indexFiles = buildLevelIndex(writer.blockKeys(), entrySize, fanout, levels);
    result.blocks = std::max<std::size_t>(1, writer.blockCount());
    result.master = writer.takeScrambledFile();
    return result;
}

} // namespace

Bytes encodeAreaRecord(const Listing& listing, const std::string& text,
                       const std::string& previousText) {
    Bytes record;
    // Division in the top two bits, number in the low thirty.
    appendBigEndian32(record, static_cast<std::uint32_t>(listing.division) << 30 | listing.number);
    appendPackedAddressCode(record, listing.addressCode);
    record.push_back(subNumberAndKind(listing));
    appendBcdMonth(record, listing.listed);
    // E.g. a five-character text that shares its first three characters with the previous text
    // gives the bytes 3 and 2, then its last two characters; an identical text costs one byte.
    if (text == previousText) {
        record.push_back(WholeTextRepeated);
    } else {
        const std::size_t shared = commonCharacters(text, previousText);
        record.push_back(static_cast<std::uint8_t>(shared));
        record.push_back(static_cast<std::uint8_t>(text.size() / 2 - shared));
        appendText(record, std::string_view(text).substr(2 * shared));
    }
    // The name length is stored in characters, so a 98-byte name is stored as 49.
    record.push_back(static_cast<std::uint8_t>(listing.name.size() / 2));
    appendText(record, listing.name);
    return record;
}

Bytes encodeNumberRecord(const Listing& listing) {
    Bytes record;
    appendPackedAddressCode(record, listing.addressCode);
    record.push_back(0);
    appendBigEndian32(record, listing.number);
    record.push_back(subNumberAndKind(listing));
    // Division in the top two bits, address length in characters in the low six; an 80-byte
    // address is 40 characters, which fits.
    record.push_back(static_cast<std::uint8_t>(listing.division << 6 | listing.address.size() / 2));
    appendBcdMonth(record, listing.listed);
    record.push_back(static_cast<std::uint8_t>(listing.name.size() / 2));
    // The reading length is in bytes, unlike the name and address lengths, which are in
    // characters.
    record.push_back(static_cast<std::uint8_t>(listing.reading.size()));
    appendText(record, listing.address);
    appendText(record, listing.name);
    appendText(record, listing.reading);
    return record;
}

MasterSet buildAreaSet(const DataSet& set, const std::vector<const Listing*>& listings) {
    struct Entry {
        const Listing* listing;
        std::string text;
        std::array<int, 3> houseNumber;
    };
    std::vector<Entry> entries;
    entries.reserve(listings.size());
    for (const Listing* listing : listings)
        entries.push_back(
            {listing, areaAddressText(set, *listing), houseNumberKey(listing->address)});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const Listing& x = *a.listing;
        const Listing& y = *b.listing;
        return std::tie(x.addressCode, a.houseNumber, x.address, x.reading, x.number, x.subNumber) <
               std::tie(y.addressCode, b.houseNumber, y.address, y.reading, y.number, y.subNumber);
    });

    MasterBlockWriter writer(quarni::AreaBlockSize);
    std::string previousText;
    for (const Entry& entry : entries) {
        Bytes record = encodeAreaRecord(*entry.listing, entry.text, previousText);
        // When the record, encoded against the previous text, does not fit, a block keyed by the
        // address code is opened. The record is then re-encoded against an empty text, so each
        // block starts with a full text. A record too big even for an empty block makes append
        // throw.
        if (!writer.hasRoomFor(record.size())) {
            writer.startBlock(areaIndexKey(entry.listing->addressCode));
            record = encodeAreaRecord(*entry.listing, entry.text, {});
        }
        writer.append(record);
        previousText = entry.text;
    }
    return finishSet(writer, AreaIndexEntrySize, AreaIndexFanout, AreaIndexLevels);
}

MasterSet buildNumberSet(const std::vector<const Listing*>& listings) {
    std::vector<const Listing*> sorted = listings;
    // Ascending numbers; the listings of one number from the highest sub-number down to 0.
    std::sort(sorted.begin(), sorted.end(), [](const Listing* a, const Listing* b) {
        // Swapping the sub-numbers between the two tuples gives ascending numbers but descending
        // sub-numbers within a number.
        return std::tie(a->number, b->subNumber) < std::tie(b->number, a->subNumber);
    });

    MasterBlockWriter writer(quarni::TelBlockSize);
    for (auto group = sorted.begin(); group != sorted.end();) {
        // end is the first listing with a different number, so group to end holds every listing of
        // this number.
        const auto end = std::find_if(group, sorted.end(), [&](const Listing* listing) {
            return listing->number != (*group)->number;
        });
        Bytes records;
        for (auto listing = group; listing != end; ++listing) {
            const Bytes record = encodeNumberRecord(**listing);
            records.insert(records.end(), record.begin(), record.end());
        }
        // All records of one number go into one block together. A new block's key is the group's
        // number as 32-bit big-endian, matching the four-byte index entries.
        if (!writer.hasRoomFor(records.size())) {
            Bytes key;
            appendBigEndian32(key, (*group)->number);
            writer.startBlock(std::move(key));
        }
        writer.append(records);
        group = end;
    }
    return finishSet(writer, TelIndexEntrySize, TelIndexFanout, TelIndexLevels);
}

} // namespace phonebook
