#pragma once

#include "searchlib/data_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The tables of the address master dbmtad.dat. Each reads its slice of one section through the
// file wrapper, never outside that section or the file, and allocates no more than the slice.
namespace quarni {

class HuffmanCodec;

enum AddressMasterCode : std::int32_t {
    AddressFound = 0,
    AddressBadCode = 4,
    AddressNotFound = 8,
    AddressOutOfMemory = 41,
    AddressReadFailure = 53,
};

// The part of the file a table reads: the prefecture table between the header and section 0,
// or one of the six sections the header points at.
enum MasterSection : int {
    PrefectureSection = -1,
    CitySection = 0,
    CityNameSection = 1,
    CodeTreeSection = 2,
    TownBlockSection = 3,
    TownNameSection = 4,
    AzaNameSection = 5,
};

// Base of the tables: the header (read on first need), section bounds, slice loading and the
// bisection of fixed-size records.
class MasterTable {
public:
    MasterTable(DataFile* file, MasterSection section, std::size_t recordSize);
    virtual ~MasterTable() = default;
    MasterTable(const MasterTable&) = delete;
    MasterTable& operator=(const MasterTable&) = delete;

    // Loads length bytes from offset within the section, cut at the section's and the file's
    // end; 53 when that leaves nothing, 41 when there is no memory for it.
    std::int32_t Load(std::int64_t offset, std::int64_t length);
    // Works on the loaded slice; the base knows nothing to find in it.
    virtual std::int32_t Parse();

protected:
    // Negative when the record lies before what is looked for, 0 when it is it, positive after.
    virtual int Compare(std::span<const std::uint8_t> record) const;
    // The index of the record equal to what is looked for among the whole records.
    std::int32_t Bisect(std::span<const std::uint8_t> records, std::size_t* index) const;
    std::span<const std::uint8_t> Record(std::span<const std::uint8_t> records,
                                         std::size_t index) const;
    std::size_t RecordCount(std::span<const std::uint8_t> records) const {
        return records.size() / recordSize_;
    }

    // Start and size of a section, from the header; false when the header cannot be read.
    bool SectionBounds(MasterSection section, std::int64_t* start, std::int64_t* size);
    // 0 when the header cannot be read.
    std::int64_t SectionSize(MasterSection section);

    std::span<const std::uint8_t> Slice() const { return slice_; }
    DataFile* File() const { return file_; }
    std::size_t RecordBytes() const { return recordSize_; }

private:
    bool ReadHeader();

    DataFile* file_;
    MasterSection section_;
    std::size_t recordSize_;
    std::array<std::int32_t, 6> header_{};
    bool headerRead_ = false;
    std::vector<std::uint8_t> slice_;
};

// One prefecture's entry: its kana, its name and where its group of city records lies.
class PrefectureTable : public MasterTable {
public:
    explicit PrefectureTable(DataFile* file) : MasterTable(file, PrefectureSection, EntrySize) {}

    std::int32_t Read(int prefecture);

    const std::string& Kana() const { return kana_; }
    const std::string& Name() const { return name_; }
    std::int64_t GroupBegin() const { return groupBegin_; }
    std::int64_t GroupLength() const { return groupLength_; }

    static constexpr std::size_t EntrySize = 22;
    static constexpr int Count = 47;

private:
    std::string kana_;
    std::string name_;
    std::int64_t groupBegin_ = 0;
    std::int64_t groupLength_ = 0;
};

// The city records of one prefecture, ascending by city code.
class CityTable : public MasterTable {
public:
    explicit CityTable(DataFile* file) : MasterTable(file, CitySection, RecordSize) {}

    // Loads the group and finds the city in it.
    std::int32_t Find(std::int64_t groupBegin, std::int64_t groupLength, int cityCode);
    std::int32_t Parse() override;

    std::int64_t NameOffset() const { return nameOffset_; }
    std::int64_t TownBlockBegin() const { return townBlockBegin_; }
    std::int64_t TownBlockLength() const { return townBlockLength_; }

    static constexpr std::size_t RecordSize = 18;

private:
    int Compare(std::span<const std::uint8_t> record) const override;

    int cityCode_ = 0;
    std::int64_t nameOffset_ = 0;
    std::int64_t townBlockBegin_ = 0;
    std::int64_t townBlockLength_ = 0;
};

// The code tree of the town blocks: all of section 2.
class CodeSection : public MasterTable {
public:
    explicit CodeSection(DataFile* file) : MasterTable(file, CodeTreeSection, 1) {}

    std::int32_t ReadTree(HuffmanCodec* codec);
};

// One city's town records, decoded from its block, ascending by their six key characters.
class TownTable : public MasterTable {
public:
    explicit TownTable(DataFile* file) : MasterTable(file, TownBlockSection, RecordSize) {}

    // Loads and decodes the block and finds the town in it.
    std::int32_t Find(std::int64_t blockBegin, std::int64_t blockLength, std::string_view key);
    std::int32_t Parse() override;

    const std::string& PostalCode() const { return postalCode_; }
    std::int32_t Latitude() const { return latitude_; }
    std::int32_t Longitude() const { return longitude_; }
    std::int64_t TownNameOffset() const { return townNameOffset_; }
    std::int64_t AzaNameOffset() const { return azaNameOffset_; }

    static constexpr std::size_t RecordSize = 49;
    static constexpr std::size_t KeyLength = 6;
    // Far beyond the towns of any city; a length word above it is damage, not data.
    static constexpr std::uint32_t MaxDecodedLength = 4u << 20;

private:
    int Compare(std::span<const std::uint8_t> record) const override;

    std::string key_;
    std::vector<std::uint8_t> towns_;
    std::string postalCode_;
    std::int32_t latitude_ = 0;
    std::int32_t longitude_ = 0;
    std::int64_t townNameOffset_ = 0;
    std::int64_t azaNameOffset_ = 0;
};

// One name record: kana length, name length, kana, name.
class NameTable : public MasterTable {
public:
    // City names are read as 50 bytes, town and aza names as 74.
    NameTable(DataFile* file, MasterSection section)
        : MasterTable(file, section, section == CityNameSection ? 50 : 74) {}

    std::int32_t Read(std::int64_t offset);
    std::int32_t Parse() override;

    const std::string& Kana() const { return kana_; }
    const std::string& Name() const { return name_; }

private:
    std::string kana_;
    std::string name_;
};

} // namespace quarni
