#pragma once

#include "searchlib/data_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The files of a region's number set: two index levels of ascending numbers that lead to one
// master block, and the master of scrambled blocks holding the listings of each number together.
// Everything read from them is bounded by the page, the block and the field it is meant for;
// what does not fit is reported as damage.
namespace quarni {

inline constexpr std::size_t NumberIndexPageSize = 4096;
inline constexpr std::size_t NumberIndexFanout = NumberIndexPageSize / 4;

using NumberIndexPage = std::array<std::uint8_t, NumberIndexPageSize>;

// The entry of an index page for the number: the last entry that is less than or equal to it
// (entry 0 when none is). An empty entry (0) counts as the largest value, after every number.
std::size_t FindNumberIndexEntry(const NumberIndexPage& page, std::uint32_t number);

// Limits of the master format: the texts fit their listing fields with a NUL, and a number has
// at most as many listings as the number search has slots.
inline constexpr std::size_t MaxNumberAddressBytes = 81;
inline constexpr std::size_t MaxNumberNameBytes = 119;
inline constexpr std::size_t MaxNumberReadingBytes = 61;
inline constexpr std::int32_t MaxListingsPerNumber = 8;

// One listing record of a number master block. The texts point into the block.
struct NumberRecord {
    AddressCodeText code{};
    std::uint32_t number = 0; // the digits after the leading 0
    std::int32_t subNumber = 0;
    std::int32_t kind = 0; // 15 individual, 1..14 business with a legal form, 0 other business
    std::int32_t division = 0;
    std::array<char, 6> listed{}; // YYYYMM
    std::string_view address;     // the part after the aza
    std::string_view name;
    std::string_view reading;

    std::string_view codeText() const { return {code.data(), code.size()}; }
};

// The records of one descrambled block in order.
class NumberBlockParser {
public:
    enum class Outcome { Record, EndOfBlock, Damaged };

    explicit NumberBlockParser(std::span<const std::uint8_t> block) : block_(block) {}

    // EndOfBlock at the block's end or a record whose first byte is 0. Damaged: a record runs
    // past the block, holds a text too long for its field or a sub-number beyond the slots.
    Outcome Next(NumberRecord* record);

private:
    std::span<const std::uint8_t> block_;
    std::size_t offset_ = 0;
};

} // namespace quarni
