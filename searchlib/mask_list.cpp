/*
 * Keeps the masked numbers in memory as a sorted vector with a 65,536-bit hash filter in front of
 * it. Open reads the file and rebuilds both, and Close empties them. Contains and
 * ContainsStoredNumber check the filter bit before binary-searching the vector, while
 * ContainsInFolder reads the file afresh and scans it.
 */
#include "searchlib/mask_list.h"

#include "searchlib/data_file.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace quarni {

namespace {

// Hyphens count toward this limit, since ParseNumber counts characters read, not digits kept.
constexpr std::size_t NumberTextLimit = 14;
// "0" and 8 or 9 more digits.
constexpr std::uint32_t SmallestMaskable = 10'000'000;
constexpr std::uint32_t LargestMaskable = 999'999'999;

// Each whole 4-byte group becomes one number, and the first short read ends the loop, whether it
// comes from the end of the file or an error.
std::vector<std::uint32_t> readNumbers(std::string_view folder) {
    std::vector<std::uint32_t> numbers;
    const UniqueFile file = OpenInFolder(folder, files::MaskList);
    if (!file)
        return numbers;
    std::array<std::uint8_t, 4> bytes{};
    while (std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size())
        numbers.push_back(ReadBigEndian32(bytes.data()));
    return numbers;
}

} // namespace

std::size_t MaskList::FilterBit(std::uint32_t number) {
    // The product wraps modulo 2^32, so the shifted result is always below FilterBits.
    return (number * 2654435761u) >> 16; // Knuth's multiplicative hash, top 16 bits
}

bool MaskList::MayContain(std::uint32_t number) const {
    const std::size_t bit = FilterBit(number);
    return (filter_[bit / 64] >> (bit % 64)) & 1;
}

void MaskList::Open(std::string_view folder) {
    numbers_ = readNumbers(folder);
    // The binary searches rely on this sort, not on the file's order.
    std::sort(numbers_.begin(), numbers_.end());
    filter_.fill(0);
    for (std::uint32_t number : numbers_)
        filter_[FilterBit(number) / 64] |= std::uint64_t(1) << (FilterBit(number) % 64);
}

void MaskList::Close() {
    numbers_.clear();
    filter_.fill(0);
}

bool MaskList::ParseNumber(std::string_view number, std::uint32_t* value) {
    std::array<char, NumberTextLimit> digits{};
    std::size_t length = 0;
    for (std::size_t i = 0; i < number.size() && i < NumberTextLimit && number[i] != '\0'; ++i) {
        if (number[i] == '-')
            continue;
        if (number[i] < '0' || number[i] > '9')
            return false;
        digits[length++] = number[i];
    }
    // Ten digits beginning with 0 stay below 1,000,000,000, so the value fits in 32 bits.
    if ((length != 9 && length != 10) || digits[0] != '0')
        return false;
    std::uint32_t parsed = 0;
    for (std::size_t i = 0; i < length; ++i)
        parsed = parsed * 10 + static_cast<std::uint32_t>(digits[i] - '0');
    *value = parsed;
    return true;
}

bool MaskList::Contains(std::string_view number) const {
    std::uint32_t value = 0;
    return ParseNumber(number, &value) && MayContain(value) &&
           std::binary_search(numbers_.begin(), numbers_.end(), value);
}

bool MaskList::ContainsStoredNumber(std::uint32_t number) const {
    // The range keeps this equal to Contains: 12,345,678 becomes "012345678" with nine digits,
    // while 1,234,567 becomes "01234567" with eight, which ParseNumber rejects.
    return MayContain(number) && number >= SmallestMaskable && number <= LargestMaskable &&
           std::binary_search(numbers_.begin(), numbers_.end(), number);
}

bool MaskList::ContainsInFolder(std::string_view number, std::string_view folder) {
    std::uint32_t value = 0;
    if (!ParseNumber(number, &value))
        return false;
    const std::vector<std::uint32_t> numbers = readNumbers(folder);
    // The freshly read list is unsorted, so it is scanned linearly.
    return std::find(numbers.begin(), numbers.end(), value) != numbers.end();
}

} // namespace quarni
