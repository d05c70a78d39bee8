/*
 * Serializes a DataSet into the address master. The file starts with a header of six little-endian
 * section offsets and one fixed 22-byte entry per prefecture. After that come the city records,
 * city names, a Huffman tree, Huffman-coded town blocks, town names and aza names. Each prefecture
 * entry points into the city records, and each 18-byte city record points into the city names and
 * the town blocks. Each 49-byte town record holds decimal offsets into the two town-name sections.
 * NameSection objects remove duplicate names while records are built, and city records get their
 * block offsets only after the shared tree exists.
 */
#include "tools/phonebook/dictionary_files.h"

#include "searchlib/huffman_codec.h"
#include "tools/phonebook/listing_rules.h"

#include <cstdio>
#include <map>
#include <stdexcept>
#include <utility>

namespace phonebook {

namespace {

// The header holds one 32-bit offset per entry of sections below, six of them, so 6 × 4 = 24
// bytes.
constexpr std::size_t HeaderSize = 24;
constexpr std::size_t PrefectureTextSize = 8;
// A 2-byte code plus four 32-bit values gives 2 + 4 × 4 = 18, and the town block's begin sits at
// byte 14.
constexpr std::size_t CityRecordSize = 18;
// Town records write name offsets as seven decimal digits, so no offset may pass 9999999.
constexpr std::uint32_t MaxNameOffset = 9999999;

// Name records (kana length, name length, kana, name), each written once.
class NameSection {
public:
    // Returns the byte offset at which the record for this pair starts. A pair seen before returns
    // its first offset, so, for example, one town name shared by two municipalities is stored
    // once.
    std::uint32_t offsetOf(const std::string& kana, const std::string& name) {
        const auto [found, added] = offsets_.try_emplace({kana, name}, bytes_.size());
        if (added) {
            bytes_.push_back(static_cast<std::uint8_t>(kana.size()));
            bytes_.push_back(static_cast<std::uint8_t>(name.size()));
            appendText(bytes_, kana);
            appendText(bytes_, name);
        }
        if (found->second > MaxNameOffset)
            throw std::runtime_error("the address master's name section is too large");
        return found->second;
    }
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
    std::map<std::pair<std::string, std::string>, std::uint32_t> offsets_;
};

// Zero-padded decimal of at least width characters, e.g. decimal(42, 7) gives "0000042".
std::string decimal(long value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*ld", width, value);
    return text;
}

// The town records of one municipality: 49 bytes each, ascending by their six-character key,
// with no zero byte anywhere (the last two bytes, which no reader looks at, are CR LF).
Bytes townRecords(const DataSet& set, const Municipality& municipality, NameSection& townNames,
                  NameSection& azaNames) {
    Bytes records;
    for (const Town& town : set.towns) {
        if (!town.code.starts_with(municipality.code))
            continue;
        // Characters 6 to 11 of the town code; the first five are the municipality code just
        // matched. 6 + 7 postal digits + 10 + 10 + 7 + 7 + 2 gives the 49 bytes.
        appendText(records, town.code.substr(5, 6));
        appendText(records, town.postalCode);
        // degreesField keeps coordinates below 180 degrees, which is below 165888000 units, so ten
        // digits suffice.
        appendText(records, decimal(town.latitude, 10));
        appendText(records, decimal(town.longitude, 10));
        appendText(records, decimal(townNames.offsetOf(town.townKana, town.town), 7));
        appendText(records, decimal(azaNames.offsetOf(town.azaKana, town.aza), 7));
        appendText(records, "\r\n");
    }
    return records;
}

// 22 bytes: two length bytes, the kana and the name each zero-padded to 8 bytes, and the offset of
// the prefecture's first city record within the city-record section.
void appendPrefectureEntry(Bytes& bytes, const Prefecture& prefecture, std::uint32_t begin) {
    bytes.push_back(static_cast<std::uint8_t>(prefecture.kana.size()));
    bytes.push_back(static_cast<std::uint8_t>(prefecture.name.size()));
    for (const std::string* text : {&prefecture.kana, &prefecture.name}) {
        appendText(bytes, *text);
        bytes.insert(bytes.end(), PrefectureTextSize - text->size(), 0);
    }
    appendLittleEndian32(bytes, begin);
}

} // namespace

Bytes buildAddressMaster(const DataSet& set) {
    if (set.prefectures.size() != 47)
        throw std::runtime_error("the address master needs all 47 prefectures");
    Bytes prefectureTable;
    Bytes cityRecords;
    NameSection cityNames;
    NameSection townNames;
    NameSection azaNames;
    std::vector<Bytes> townData; // per city record, in the order of the records

    // Municipalities are sorted by code, so each prefecture's group is ascending.
    for (const Prefecture& prefecture : set.prefectures) {
        // A prefecture with no municipality gets the same begin as the prefecture after it.
        appendPrefectureEntry(prefectureTable, prefecture,
                              static_cast<std::uint32_t>(cityRecords.size()));
        for (const Municipality& municipality : set.municipalities) {
            // The first two code digits name the prefecture, and the remaining three become the
            // 16-bit city code.
            if (std::stoi(municipality.code.substr(0, 2)) != prefecture.code)
                continue;
            appendLittleEndian16(
                cityRecords, static_cast<std::uint16_t>(std::stoi(municipality.code.substr(2))));
            appendLittleEndian32(cityRecords, 0); // two values no reader uses
            appendLittleEndian32(cityRecords, 0);
            appendLittleEndian32(cityRecords,
                                 cityNames.offsetOf(municipality.kana, municipality.name));
            appendLittleEndian32(cityRecords, 0); // the town block's begin, set below
            // townData stays index-aligned with the city records, which the patch loop below
            // relies on.
            townData.push_back(townRecords(set, municipality, townNames, azaNames));
        }
    }

    Bytes allTownData;
    for (const Bytes& data : townData)
        allTownData.insert(allTownData.end(), data.begin(), data.end());
    // One tree is built from every town record so all blocks share it. Each city is then encoded
    // on its own, so its block starts at an offset its city record can hold.
    quarni::HuffmanCodec codec;
    codec.BuildTree(allTownData);
    const Bytes tree = codec.TreeBytes();
    Bytes townBlocks;
    for (std::size_t city = 0; city < townData.size(); ++city) {
        // Patches byte 14 of city record number city with the block's offset from the start of the
        // town-block section.
        putLittleEndian32(cityRecords, city * CityRecordSize + 14,
                          static_cast<std::uint32_t>(townBlocks.size()));
        const Bytes block = codec.Encode(townData[city]);
        townBlocks.insert(townBlocks.end(), block.begin(), block.end());
    }

    const std::vector<const Bytes*> sections = {
        &cityRecords, &cityNames.bytes(), &tree,
        &townBlocks,  &townNames.bytes(), &azaNames.bytes()};
    Bytes file;
    // Offsets are absolute file positions. With 47 entries of 22 bytes the city records start at
    // 24 + 1034 = 1058, and each later section starts where the previous one ends.
    std::uint32_t offset = static_cast<std::uint32_t>(HeaderSize + prefectureTable.size());
    for (const Bytes* section : sections) {
        appendLittleEndian32(file, offset);
        offset += static_cast<std::uint32_t>(section->size());
    }
    file.insert(file.end(), prefectureTable.begin(), prefectureTable.end());
    for (const Bytes* section : sections)
        file.insert(file.end(), section->begin(), section->end());
    return file;
}

} // namespace phonebook
