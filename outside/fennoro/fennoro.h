#pragma once

#include <cstdint>

// Stand-in of the maker's phone-number hyphenation library Fennoro.dll: the one entry
// GetHyphen, hyphenating by the Japanese numbering plan. Area codes come from the dictionary
// "Fennoro.dic" in the dictionary folder, a text file of one entry per line:
//
//     <prefix> <area-code length> <since>
//
// prefix: one to five digits of a number after its leading 0; area-code length: 2 to 6, counting
// the leading 0; since: the first day (YYYYMMDD, UTC) on which the entry applies, or 0 for
// always. Dated entries are tried first, in file order; otherwise the longest prefix decides.
// Lines starting with "#" are comments. The dictionary read is kept for the next calls, shared by
// every calling thread under a lock, and read again when another folder is given or the time
// given has moved on to another second: any number of threads may call the entry at once, and a
// changed dictionary is used from the next second on.

// The Win32 SYSTEMTIME: eight 16-bit values, 16 bytes.
struct FennoroSystemTime {
    std::uint16_t wYear;
    std::uint16_t wMonth;
    std::uint16_t wDayOfWeek;
    std::uint16_t wDay;
    std::uint16_t wHour;
    std::uint16_t wMinute;
    std::uint16_t wSecond;
    std::uint16_t wMilliseconds;
};
static_assert(sizeof(FennoroSystemTime) == 16);

namespace FennoroResult {
constexpr std::int32_t Hyphenated = 0;
constexpr std::int32_t NotANumber = 1;     // not 6, 10 or 11 digits (hyphens aside)
constexpr std::int32_t NoAreaCode = 2;     // no dictionary entry for the number
constexpr std::int32_t BadArgument = 3;    // a null pointer was passed
constexpr std::int32_t NoDictionary = 6;   // the dictionary file is missing or unreadable
constexpr std::int32_t BadDictionary = 52; // a dictionary line is malformed
} // namespace FennoroResult

// number: NUL-terminated digits (hyphens are ignored); output: 14 bytes, receives the hyphenated
// number NUL-terminated (at most 13 characters) on 0 and is left alone otherwise; dicFolder:
// the dictionary folder with its trailing "/"; now: the current UTC time.
extern "C" std::int32_t GetHyphen(const char* number, char* output, const char* dicFolder,
                                  const FennoroSystemTime* now) noexcept;
