#include "searchlib/address_master_reader.h"

#include "searchlib/huffman_codec.h"
#include "searchlib/record_text.h"
#include "tests/support/test_environment.h"
#include "tools/phonebook/data_set.h"
#include "tools/phonebook/dictionary_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace quarni;
using phonebook::Bytes;

namespace {

constexpr std::size_t HeaderSize = 24;
constexpr std::size_t PrefectureEntrySize = 22;
constexpr std::size_t CityRecordSize = 18;

std::uint32_t le32(const Bytes& bytes, std::size_t at) {
    return bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 |
           std::uint32_t(bytes.at(at + 3)) << 24;
}

void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t sectionStart(const Bytes& master, int section) {
    return le32(master, 4 * static_cast<std::size_t>(section));
}

std::size_t prefectureEntry(int prefecture) {
    return HeaderSize + PrefectureEntrySize * static_cast<std::size_t>(prefecture - 1);
}

// Where the city records of a prefecture lie in the file.
std::pair<std::size_t, std::size_t> cityGroup(const Bytes& master, int prefecture) {
    const std::size_t first =
        sectionStart(master, 0) + le32(master, prefectureEntry(prefecture) + 18);
    const std::size_t end =
        prefecture == 47
            ? sectionStart(master, 1)
            : sectionStart(master, 0) + le32(master, prefectureEntry(prefecture + 1) + 18);
    return {first, end};
}

std::size_t cityRecord(const Bytes& master, const std::string& cityCode) {
    const auto [first, end] = cityGroup(master, std::stoi(cityCode.substr(0, 2)));
    for (std::size_t at = first; at < end; at += CityRecordSize) {
        if ((master[at] | master[at + 1] << 8) == std::stoi(cityCode.substr(2)))
            return at;
    }
    throw std::runtime_error("no city record " + cityCode);
}

std::size_t townBlock(const Bytes& master, const std::string& cityCode) {
    return sectionStart(master, 3) + le32(master, cityRecord(master, cityCode) + 14);
}

// The file with one section replaced and the sections after it moved.
Bytes withSection(const Bytes& master, int section, const Bytes& content) {
    const std::size_t start = sectionStart(master, section);
    const std::size_t end = section == 5 ? master.size() : sectionStart(master, section + 1);
    Bytes result(master.begin(), master.begin() + static_cast<std::ptrdiff_t>(start));
    result.insert(result.end(), content.begin(), content.end());
    result.insert(result.end(), master.begin() + static_cast<std::ptrdiff_t>(end), master.end());
    const auto shift = static_cast<std::uint32_t>(content.size() - (end - start));
    for (int later = section + 1; later < 6; ++later)
        put32(result, 4 * static_cast<std::size_t>(later), sectionStart(master, later) + shift);
    return result;
}

std::string textOf(const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
}

class AddressMaster : public ::testing::Test {
protected:
    void SetUp() override {
        set_ = phonebook::readDataSet(ZELMOT_SAMPLE_DIR);
        master_ = phonebook::buildAddressMaster(set_);
        folder_ = testRootFolder() + "/Dic";
        std::filesystem::create_directories(folder_);
        write(master_);
    }

    void write(const Bytes& bytes) const {
        phonebook::writeWholeFile(folder_ + "/dbmtad.dat", bytes);
    }

    // The reader's code for the code over the file as it is now.
    std::int32_t read(const std::string& code, TAddressMasterRecord* record) const {
        const std::unique_ptr<std::FILE, decltype(&std::fclose)> stream(
            std::fopen((folder_ + "/dbmtad.dat").c_str(), "rb"), &std::fclose);
        return ReadAddressMaster(code, record, stream.get());
    }

    std::int32_t read(const std::string& code) const {
        TAddressMasterRecord record{};
        return read(code, &record);
    }

    // Every town of the sample over damaged bytes: never a wrong record, only the codes of a
    // look-up that failed. Returns the codes seen.
    std::set<std::int32_t> readAllTowns(const Bytes& damaged) const {
        write(damaged);
        std::set<std::int32_t> codes;
        for (const phonebook::Town& town : set_.towns) {
            TAddressMasterRecord record{};
            const std::int32_t code = read(town.code, &record);
            codes.insert(code);
            if (code == AddressFound) {
                EXPECT_EQ(textOf(record.PostalCode, 8), town.postalCode) << town.code;
            }
        }
        return codes;
    }

    phonebook::DataSet set_;
    Bytes master_;
    std::string folder_;
};

} // namespace

TEST_F(AddressMaster, EveryTownOfTheSampleIsFound) {
    ASSERT_GT(set_.towns.size(), 30u);
    for (const phonebook::Town& town : set_.towns) {
        SCOPED_TRACE(town.code);
        TAddressMasterRecord record;
        std::memset(&record, 'x', sizeof record);
        ASSERT_TRUE(LookupAddressMaster(town.code, &record, folder_));
        const phonebook::Prefecture& prefecture =
            *set_.prefecture(std::stoi(town.code.substr(0, 2)));
        const phonebook::Municipality& city = *set_.municipality(town.code.substr(0, 5));
        EXPECT_EQ(record.Latitude, town.latitude);
        EXPECT_EQ(record.Longitude, town.longitude);
        EXPECT_EQ(textOf(record.PostalCode, 8), town.postalCode);
        EXPECT_EQ(textOf(record.PrefectureKana, 10), prefecture.kana);
        EXPECT_EQ(textOf(record.PrefectureName, 10), prefecture.name);
        EXPECT_EQ(textOf(record.CityKana, 26), city.kana);
        EXPECT_EQ(textOf(record.CityName, 26), city.name);
        EXPECT_EQ(textOf(record.TownKana, 38), town.townKana);
        EXPECT_EQ(textOf(record.TownName, 38), town.town);
        EXPECT_EQ(textOf(record.AzaKana, 34), town.azaKana);
        EXPECT_EQ(textOf(record.AzaName, 38), town.aza);
    }
}

TEST_F(AddressMaster, LastCityOfAPrefectureAndPrefecture47AreFound) {
    // 武蔵野市 is the last city record of Tokyo's group: its block runs to the end of the town
    // blocks, and only its length word tells where its own towns end.
    const auto [first, end] = cityGroup(master_, 13);
    ASSERT_EQ(cityRecord(master_, "13203"), end - CityRecordSize);
    ASSERT_LT(first, end - CityRecordSize);
    for (const char* code : {"13203001001", "13203002001", "47201001001", "47201002000"}) {
        TAddressMasterRecord record{};
        EXPECT_EQ(read(code, &record), AddressFound) << code;
        EXPECT_EQ(textOf(record.PostalCode, 8), set_.town(code)->postalCode);
    }
    EXPECT_EQ(read("13203009001"), AddressNotFound);
    EXPECT_EQ(read("47201003000"), AddressNotFound);
}

TEST_F(AddressMaster, FolderWithOrWithoutSeparatorOpensTheSameFile) {
    TAddressMasterRecord record{};
    EXPECT_TRUE(LookupAddressMaster("13101001001", &record, folder_ + "/"));
    EXPECT_TRUE(LookupAddressMaster("13101001001", &record, folder_));
    EXPECT_FALSE(LookupAddressMaster("13101001001", &record, ""));
    EXPECT_FALSE(LookupAddressMaster("13101001001", &record, testRootFolder()));
}

TEST_F(AddressMaster, ReadsFromTheStreamsPosition) {
    Bytes embedded(100 + master_.size(), 0xA5);
    std::copy(master_.begin(), master_.end(), embedded.begin() + 100);
    write(embedded);
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> stream(
        std::fopen((folder_ + "/dbmtad.dat").c_str(), "rb"), &std::fclose);
    ASSERT_EQ(std::fseek(stream.get(), 100, SEEK_SET), 0);
    TAddressMasterRecord record{};
    EXPECT_EQ(ReadAddressMaster("28100002000", &record, stream.get()), AddressFound);
    EXPECT_EQ(textOf(record.PostalCode, 8), set_.town("28100002000")->postalCode);
}

TEST_F(AddressMaster, MalformedAndUnknownCodes) {
    const std::pair<std::string, std::int32_t> cases[] = {
        {"1310100100", AddressBadCode},
        {"131010010011", AddressBadCode},
        {"1310100100-", AddressBadCode},
        {"13101 01001", AddressBadCode},
        {std::string("1310100100\x82", 11), AddressBadCode},
        {"", AddressBadCode},
        {"00101001001", AddressNotFound},
        {"48101001001", AddressNotFound},
        {"99101001001", AddressNotFound},
        {"AB101001001", AddressNotFound},
        {"13102001001", AddressNotFound}, // no such city
        {"13101009001", AddressNotFound}, // no such town
        {"1310100100A", AddressNotFound},
        // A prefecture without cities has an empty group, which reads nothing.
        {"01101001001", AddressReadFailure},
    };
    for (const auto& [code, expected] : cases) {
        TAddressMasterRecord record{};
        EXPECT_EQ(read(code, &record), expected) << code;
        EXPECT_EQ(record.PostalCode[0], '\0') << code;
        EXPECT_FALSE(LookupAddressMaster(code, &record, folder_)) << code;
    }
}

TEST_F(AddressMaster, TruncatedFileFailsWithoutWrongAnswers) {
    std::set<std::size_t> lengths = {0, 1, HeaderSize - 1, HeaderSize, master_.size() - 1};
    for (int section = 0; section < 6; ++section) {
        const std::size_t start = sectionStart(master_, section);
        lengths.insert({start - 1, start, start + 1, start + 2});
    }
    for (std::size_t length = 0; length < master_.size(); length += 97)
        lengths.insert(length);
    for (const std::size_t length : lengths) {
        SCOPED_TRACE(length);
        const std::set<std::int32_t> codes = readAllTowns(
            Bytes(master_.begin(), master_.begin() + static_cast<std::ptrdiff_t>(length)));
        EXPECT_FALSE(codes.contains(AddressBadCode));
        EXPECT_FALSE(codes.contains(AddressOutOfMemory));
    }
    // Without its aza names no town can be read to its end.
    EXPECT_EQ(readAllTowns(Bytes(master_.begin(), master_.begin() + sectionStart(master_, 5))),
              std::set<std::int32_t>{AddressReadFailure});
}

TEST_F(AddressMaster, WrongSectionOffsetsAreReadFailures) {
    const std::uint32_t hostile[] = {0,
                                     1,
                                     23,
                                     0x7FFFFFFF,
                                     0x80000000,
                                     0xFFFFFFFF,
                                     static_cast<std::uint32_t>(master_.size() + 1000)};
    for (int section = 0; section < 6; ++section) {
        for (const std::uint32_t offset : hostile) {
            SCOPED_TRACE(std::to_string(section) + " at " + std::to_string(offset));
            Bytes damaged = master_;
            put32(damaged, 4 * static_cast<std::size_t>(section), offset);
            const std::set<std::int32_t> codes = readAllTowns(damaged);
            EXPECT_TRUE(codes.contains(AddressReadFailure) || codes.contains(AddressNotFound));
            EXPECT_FALSE(codes.contains(AddressOutOfMemory));
        }
    }
}

TEST_F(AddressMaster, DamagedRecordOffsetsAndLengthsAreReadFailures) {
    const std::size_t city = cityRecord(master_, "13101");
    struct Damage {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    };
    const Damage damages[] = {
        {"group begin far out", prefectureEntry(13) + 18, 0x7FFFFFF0},
        {"group begin negative", prefectureEntry(13) + 18, 0xFFFFFFF0},
        {"group ends before it begins", prefectureEntry(14) + 18, 0},
        {"city name past its section", city + 10, sectionStart(master_, 2)},
        {"city name negative", city + 10, 0x80000000},
        {"town block far out", city + 14, 0x7FFFFFF0},
        {"town block negative", city + 14, 0xFFFFFFFF},
        {"town block ends before it begins", city + CityRecordSize + 14, 0},
    };
    for (const Damage& damage : damages) {
        Bytes damaged = master_;
        put32(damaged, damage.at, damage.value);
        write(damaged);
        EXPECT_EQ(read("13101001001"), AddressReadFailure) << damage.what;
    }
}

TEST_F(AddressMaster, TownBlockLengthWordIsBounded) {
    const std::size_t block = townBlock(master_, "13101");
    for (const std::uint32_t length : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x10000000u, 100000u}) {
        Bytes damaged = master_;
        put32(damaged, block, length);
        write(damaged);
        EXPECT_EQ(read("13101001001"), AddressReadFailure) << length;
    }
    Bytes empty = master_;
    put32(empty, block, 0);
    write(empty);
    EXPECT_EQ(read("13101001001"), AddressNotFound);
}

TEST_F(AddressMaster, NameLengthsPastTheirSectionAreReadFailures) {
    // The last aza record ends the file; the last town record ends section 4.
    const phonebook::Town& town = set_.towns.back();
    ASSERT_EQ(read(town.code), AddressFound);
    for (int section : {4, 5}) {
        Bytes damaged = master_;
        const std::size_t sectionEnd = section == 5 ? master_.size() : sectionStart(master_, 5);
        // Find the record that ends the section: lengths n and m with 2 + n + m to its end.
        std::size_t at = sectionStart(master_, section);
        while (at + 2 + damaged[at] + damaged[at + 1] < sectionEnd)
            at += 2 + damaged[at] + damaged[at + 1];
        ASSERT_EQ(at + 2 + damaged[at] + damaged[at + 1], sectionEnd);
        damaged[at + 1] += 1;
        const std::set<std::int32_t> codes = readAllTowns(damaged);
        EXPECT_TRUE(codes.contains(AddressReadFailure)) << section;
        EXPECT_TRUE(codes.contains(AddressFound)) << section;
    }
}

TEST_F(AddressMaster, HostileCodeTrees) {
    // Inner nodes only: after 255 of them every further node is leaf 0, each right subtree
    // too. The tree can be read, but its codes decode to zero bytes, which match no town.
    EXPECT_EQ(readAllTowns(withSection(master_, 2, Bytes(96, 0xFF))),
              std::set<std::int32_t>{AddressNotFound});
    // Bits that run out inside the tree.
    EXPECT_EQ(readAllTowns(withSection(master_, 2, Bytes(8, 0xFF))),
              std::set<std::int32_t>{AddressReadFailure});
    const Bytes tree(master_.begin() + sectionStart(master_, 2),
                     master_.begin() + sectionStart(master_, 3));
    EXPECT_EQ(readAllTowns(withSection(master_, 2, Bytes(tree.begin(), tree.begin() + 3))),
              std::set<std::int32_t>{AddressReadFailure});
    // A single leaf decodes every byte without reading a bit: the blocks decode to runs of '1',
    // which are no towns of the sample.
    EXPECT_EQ(readAllTowns(withSection(master_, 2, Bytes{0x18, 0x80})),
              std::set<std::int32_t>{AddressNotFound});
}

TEST_F(AddressMaster, TreeWithTooManyInnerNodesStillDecodes) {
    // Root, left leaf '1' (0 00110001), then a right spine of inner nodes: beyond number 510
    // every node is leaf 0 without subtrees. A block of zero bits then decodes to '1's.
    Bytes tree = {0x8C, 0x7F};
    tree.resize(80, 0xFF);
    Bytes master = withSection(master_, 2, tree);
    const std::size_t block = townBlock(master, "13101");
    put32(master, block, 49);
    std::fill_n(master.begin() + static_cast<std::ptrdiff_t>(block + 4), 7, 0);
    write(master);
    // The town 111111 is found; its name offsets 1111111 lie past every name section.
    EXPECT_EQ(read("13101111111"), AddressReadFailure);
    EXPECT_EQ(read("13101111112"), AddressNotFound);
}

TEST_F(AddressMaster, SingleLeafTreeFindsTheTownItSpells) {
    // One town record of 49 '1' bytes: key 111111, postal code 1111111, position 1111111111,
    // name offsets 1111111 (past any name section, so the names cannot be read).
    Bytes master = withSection(master_, 2, Bytes{0x18, 0x80});
    const std::size_t block = townBlock(master, "13101");
    put32(master, block, 49);
    write(master);
    EXPECT_EQ(read("13101111111"), AddressReadFailure);
    EXPECT_EQ(read("13101111112"), AddressNotFound);
    // A length word beyond any city's towns is not taken at its word.
    put32(master, block, TownTable::MaxDecodedLength + 1);
    write(master);
    EXPECT_EQ(read("13101111111"), AddressReadFailure);
}
