/*
 * Builds the address master from the sample data set and reads it back with a reader written here.
 * lookUp follows the layout step by step: six section offsets, the fixed prefecture table, the
 * prefecture's run of city records, the city's Huffman-coded block of town texts, and the name
 * records those texts point to. The HuffmanCodec tests cover the coder that the town blocks rely
 * on.
 */
#include "tools/phonebook/dictionary_files.h"

#include "searchlib/huffman_codec.h"
#include "tests/tools/phonebook_reading.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace phonebook;

namespace {

// Reads a little-endian word at `at`. The top byte is widened to 32 bits before its shift of 24.
std::uint32_t littleEndian32(const Bytes& bytes, std::size_t at) {
    return bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 |
           std::uint32_t(bytes.at(at + 3)) << 24;
}

struct Names {
    std::string kana;
    std::string name;
};

// A name record is a kana length byte, a name length byte, then the kana and the name back to
// back. With lengths 4 and 6, the kana is bytes at+2 to at+5 and the name is at+6 to at+11.
Names nameRecord(const Bytes& file, std::size_t at) {
    const std::size_t kana = file.at(at);
    const std::size_t name = file.at(at + 1);
    const char* text = reinterpret_cast<const char*>(file.data() + at + 2);
    return {std::string(text, kana), std::string(text + kana, name)};
}

struct TownEntry {
    Names prefecture;
    Names city;
    Names town;
    Names aza;
    std::string postalCode;
    long latitude = 0;
    long longitude = 0;
};

// Looks a code up the way the address master is meant to be read: prefecture entry, the
// prefecture's city group, the city's coded town block, then the name records.
bool lookUp(const Bytes& file, const std::string& code, TownEntry* entry) {
    // The first 24 bytes are six section offsets. Section 0 holds city records, 1 city names, 2
    // the tree, 3 the coded town blocks, 4 town names and 5 aza names.
    std::uint32_t sections[6];
    for (int i = 0; i < 6; ++i)
        sections[i] = littleEndian32(file, 4 * std::size_t(i));
    const int prefecture = std::stoi(code.substr(0, 2));
    // Entries follow the header at 22 bytes each, from prefecture 1. So prefecture 13 of
    // "13101001001" starts at 24 + 22 × 12 = 288.
    const std::size_t at = 24 + 22 * std::size_t(prefecture - 1);
    // An entry holds the kana and name lengths, the kana from byte 2, the name from byte 10, and
    // at byte 18 the offset of its cities in section 0.
    entry->prefecture = {std::string(reinterpret_cast<const char*>(&file[at + 2]), file[at]),
                         std::string(reinterpret_cast<const char*>(&file[at + 10]), file[at + 1])};
    const std::uint32_t begin = littleEndian32(file, at + 18);
    // A prefecture's cities end where the next prefecture's begin. Prefecture 47 has no next
    // entry, so its cities run to the end of section 0.
    const std::uint32_t end =
        prefecture == 47 ? sections[1] - sections[0] : littleEndian32(file, at + 22 + 18);
    // City records are 18 bytes: the little-endian city number ("101" of the code), the name
    // record's offset in section 1 at byte 10, and the block's offset in section 3 at byte 14.
    for (std::uint32_t city = begin; city < end; city += 18) {
        const std::size_t record = sections[0] + city;
        if ((file[record] | file[record + 1] << 8) != std::stoi(code.substr(2, 3)))
            continue;
        entry->city = nameRecord(file, sections[1] + littleEndian32(file, record + 10));
        const std::uint32_t blockBegin = littleEndian32(file, record + 14);
        const std::uint32_t blockEnd =
            city + 18 < end ? littleEndian32(file, record + 18 + 14) : sections[4] - sections[3];
        quarni::HuffmanCodec codec;
        if (!codec.ReadTree(std::span(file).subspan(sections[2], sections[3] - sections[2])))
            return false;
        std::vector<std::uint8_t> towns;
        if (codec.Decode(std::span(file).subspan(sections[3] + blockBegin, blockEnd - blockBegin),
                         &towns) != quarni::HuffmanCodec::Decoded)
            return false;
        // Decoded towns are fixed 49-byte texts: six digits of town code, seven of postal code,
        // ten each of latitude and longitude, then seven-digit offsets into sections 4 and 5. A
        // tail shorter than 49 bytes is ignored.
        for (std::size_t t = 0; t + 49 <= towns.size(); t += 49) {
            const std::string text(reinterpret_cast<const char*>(&towns[t]), 49);
            if (text.substr(0, 6) != code.substr(5, 6))
                continue;
            entry->postalCode = text.substr(6, 7);
            entry->latitude = std::stol(text.substr(13, 10));
            entry->longitude = std::stol(text.substr(23, 10));
            entry->town = nameRecord(file, sections[4] + std::stoul(text.substr(33, 7)));
            entry->aza = nameRecord(file, sections[5] + std::stoul(text.substr(40, 7)));
            return true;
        }
    }
    return false;
}

} // namespace

TEST(AddressMaster, EveryTownOfTheSampleReadsBack) {
    const DataSet set = sampleDataSet();
    const Bytes file = buildAddressMaster(set);
    for (const Town& town : set.towns) {
        TownEntry entry;
        ASSERT_TRUE(lookUp(file, town.code, &entry)) << town.code;
        const Prefecture& prefecture = *set.prefecture(std::stoi(town.code.substr(0, 2)));
        const Municipality& city = *set.municipality(town.code.substr(0, 5));
        EXPECT_EQ(entry.prefecture.name, prefecture.name);
        EXPECT_EQ(entry.prefecture.kana, prefecture.kana);
        EXPECT_EQ(entry.city.name, city.name);
        EXPECT_EQ(entry.city.kana, city.kana);
        EXPECT_EQ(entry.town.name, town.town);
        EXPECT_EQ(entry.town.kana, town.townKana);
        EXPECT_EQ(entry.aza.name, town.aza);
        EXPECT_EQ(entry.aza.kana, town.azaKana);
        EXPECT_EQ(entry.postalCode, town.postalCode);
        EXPECT_EQ(entry.latitude, town.latitude);
        EXPECT_EQ(entry.longitude, town.longitude);
    }
    // Tokyo's 丸の内一丁目 at 35.6812 degrees: 35.6812 x 3600 x 256 = 32883793.92.
    TownEntry marunouchi;
    ASSERT_TRUE(lookUp(file, "13101001001", &marunouchi));
    // Expecting 32883794 for 32883793.92 shows the value is rounded, not cut.
    EXPECT_EQ(marunouchi.latitude, 32883794);
    // Town 009001 is not a town of the sample, so the whole block is scanned and the lookup
    // reports false.
    EXPECT_FALSE(lookUp(file, "13101009001", &marunouchi));
}

TEST(HuffmanCodec, CodedBlocksDecodeToTheirBytes) {
    std::mt19937 random(5);
    std::vector<std::uint8_t> data(5000);
    for (auto& byte : data)
        byte = static_cast<std::uint8_t>('0' + random() % 10 + (random() % 7 == 0 ? 30 : 0));
    quarni::HuffmanCodec writer;
    writer.BuildTree(data);
    const Bytes tree = writer.TreeBytes();
    const Bytes block = writer.Encode(data);
    EXPECT_LT(block.size(), data.size());

    quarni::HuffmanCodec reader;
    ASSERT_TRUE(reader.ReadTree(tree));
    std::vector<std::uint8_t> decoded;
    ASSERT_EQ(reader.Decode(block, &decoded), quarni::HuffmanCodec::Decoded);
    EXPECT_EQ(decoded, data);
    // A block cut short fails instead of reading past its end.
    EXPECT_EQ(reader.Decode(std::span(block).first(block.size() / 2), &decoded),
              quarni::HuffmanCodec::ReadFailure);
    EXPECT_FALSE(reader.ReadTree(std::span(tree).first(2)));
}

TEST(HuffmanCodec, SingleLeafTreeDecodesWithoutBits) {
    const std::vector<std::uint8_t> data(7, 'A');
    quarni::HuffmanCodec writer;
    writer.BuildTree(data);
    // A leaf bit, then 'A' = 0x41: 0 01000001 and seven zero bits to complete the byte.
    EXPECT_EQ(writer.TreeBytes(), (Bytes{0x20, 0x80}));
    const Bytes block = writer.Encode(data);
    // The block is only the symbol count, 7 in four little-endian bytes. With one leaf, each
    // symbol takes no bits.
    EXPECT_EQ(block, (Bytes{7, 0, 0, 0}));
    quarni::HuffmanCodec reader;
    ASSERT_TRUE(reader.ReadTree(writer.TreeBytes()));
    std::vector<std::uint8_t> decoded;
    ASSERT_EQ(reader.Decode(block, &decoded), quarni::HuffmanCodec::Decoded);
    EXPECT_EQ(decoded, data);
}
