#pragma once

#include "quarni17.h"
#include "searchlib/data_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The files of an area set (and of the fax set, which has the same form): three index levels
// that lead from an address code to a master block, and the master file of scrambled blocks
// of front-coded listing records. Everything read from them is bounded by the page, the block
// and the field it is meant for; what does not fit is reported as damage.
namespace quarni {

// The four files of an area set and the codes that report each of them unreadable.
struct AreaFileSet {
    const char* index1;
    const char* index2;
    const char* index3;
    const char* master;
    std::int32_t index1Code;
    std::int32_t index2Code;
    std::int32_t index3Code;
    std::int32_t masterCode;
};

inline constexpr AreaFileSet AreaFiles{files::AreaIndex1,          files::AreaIndex2,
                                       files::AreaIndex3,          files::AreaMaster,
                                       QuarniAreaIndex1Unreadable, QuarniAreaIndex2Unreadable,
                                       QuarniAreaIndex3Unreadable, QuarniAreaMasterUnreadable};
inline constexpr AreaFileSet FaxFiles{files::FaxIndex1,          files::FaxIndex2,
                                      files::FaxIndex3,          files::FaxMaster,
                                      QuarniFaxIndex1Unreadable, QuarniFaxIndex2Unreadable,
                                      QuarniFaxIndex3Unreadable, QuarniFaxMasterUnreadable};

inline constexpr std::size_t AreaIndexPageSize = 1024;
inline constexpr std::size_t AreaIndexEntrySize = 8;
inline constexpr std::size_t AreaIndexFanout = AreaIndexPageSize / AreaIndexEntrySize;

using AreaIndexPage = std::array<std::uint8_t, AreaIndexPageSize>;

// The entry of an index page for the 11-character key: the last entry whose key is strictly
// less than it (entry 0 when none is), so that a run of equal keys that begins on the page
// before is not missed. An empty entry (first byte 0) sorts after every key.
std::size_t FindIndexEntry(const AreaIndexPage& page, std::string_view key);

// Walks the three levels of the set in the region folder for the 11-character key. Returns 0
// and the first master block to read, or the code of the level whose page is missing or short.
std::int32_t LookUpAreaIndex(const AreaFileSet& files, std::string_view regionFolder,
                             std::string_view key, std::int32_t* block);

// Limits of the master format: a name fits the 99 bytes that leave room for a legal-form
// abbreviation, the prefecture name and the address text together the 106-byte item field.
inline constexpr std::size_t MaxListingNameBytes = 99;
inline constexpr std::size_t MaxListingAddressBytes = 105;

// One listing record of a master block as the scans see it. The texts point into the block and
// into the parser, and stay valid until the parser reads the next record.
struct AreaRecord {
    std::uint32_t number = 0; // the 30-bit number: the digits after the leading 0
    std::int32_t division = 0;
    std::int32_t subNumber = 0;
    std::int32_t kind = 0; // 15 individual, 1..14 business with a legal form, 0 other business
    AddressCodeText code{};
    std::array<char, 6> listed{}; // YYYYMM
    std::string_view prefectureName;
    std::string_view text; // the address text after the prefecture name
    std::string_view name; // as stored

    std::string_view codeText() const { return {code.data(), code.size()}; }
    bool IsListing(std::uint32_t wantedNumber, std::int32_t wantedSubNumber) const {
        return number == wantedNumber && subNumber == wantedSubNumber;
    }
};

// The name of prefecture 1..47 (JIS X 0401 order) in CP932; empty for any other code, which the
// data never holds.
std::string_view PrefectureNameOf(int code);

// The records of one descrambled block in order, each address text rebuilt from the one before.
class AreaBlockParser {
public:
    enum class Outcome { Record, EndOfBlock, Damaged };

    // Without keepText the records leave their address text empty (a count never reads it),
    // though it is still checked as it is read.
    explicit AreaBlockParser(std::span<const std::uint8_t> block, bool keepText = true)
        : block_(block), keepText_(keepText) {}

    // Damaged: a record runs past the block, shares more text than the one before it had, or
    // holds a name or an address too long for the format.
    Outcome Next(AreaRecord* record);

    // Whether a record after the one read last is the same listing. A listing is stored once, so
    // a second record of it is damage; the rest of the block is read on a copy, and where it is
    // damaged the look stops there.
    bool RestHoldsListing(std::uint32_t number, std::int32_t subNumber) const;

private:
    std::span<const std::uint8_t> block_;
    bool keepText_;
    std::size_t offset_ = 0;
    std::array<char, MaxListingAddressBytes> text_{};
    std::size_t textLength_ = 0;
};

// The master file of an area set, read a whole block at a time.
class AreaMasterFile {
public:
    enum class BlockRead { Whole, EndOfFile, Failed };
    using Block = std::array<std::uint8_t, AreaBlockSize>;

    bool Open(std::string_view regionFolder, const char* name);

    // Reads and descrambles one block. EndOfFile: the file ends where the block would begin;
    // Failed: a block number before the file, a block cut short by the end of the file (a
    // truncated file) or a read error.
    BlockRead Read(std::int32_t blockNumber, Block* block);

private:
    UniqueFile file_;
    std::int64_t position_ = -1;
};

} // namespace quarni
