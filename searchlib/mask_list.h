#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// The telephone numbers the library must never return, kept in the dictionary folder's mask
// list as big-endian 32-bit numbers without their leading 0. The list is read once when it is
// opened and then asked from memory, which answers as a scan of the file would.
namespace quarni {

class MaskList {
public:
    // Reads the list of the folder (which ends with a separator); without the file, or when
    // it cannot be read, no number is masked. A trailing part shorter than 4 bytes is ignored;
    // a read error keeps the numbers before it.
    void Open(std::string_view folder);
    void Close();

    // Whether the number (hyphens anywhere, only its first 14 characters read) is on the list.
    bool Contains(std::string_view number) const;
    // The same question for a number as the masters store it (its digits after the leading 0):
    // the answer Contains gives for "0" followed by its decimal digits.
    bool ContainsStoredNumber(std::uint32_t number) const;
    // The question for one number and the list of one folder, without keeping the list open.
    static bool ContainsInFolder(std::string_view number, std::string_view folder);

    // The value a number text stands for: 9 or 10 digits beginning with 0 once its hyphens are
    // removed; false for anything else (such a number is never masked).
    static bool ParseNumber(std::string_view number, std::uint32_t* value);

private:
    // A bit per hash of the listed numbers: the scans ask for every listing, and nearly all of
    // them are answered by one bit without a search.
    static constexpr std::size_t FilterBits = 1 << 16;
    static std::size_t FilterBit(std::uint32_t number);
    bool MayContain(std::uint32_t number) const;

    std::vector<std::uint32_t> numbers_; // ascending
    std::array<std::uint64_t, FilterBits / 64> filter_{};
};

} // namespace quarni
