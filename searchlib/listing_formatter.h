#pragma once

#include "quarni17.h"

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// How both engines dress a listing for the caller: the hyphenated number, the address
// master's names and readings, the legal-form abbreviation of a business name.
namespace quarni {

// A day of the calendar, compared year, then month, then day.
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    auto operator<=>(const CalendarDate&) const = default;
};

// Today in UTC, the day against which the dated hyphenation entries are weighed.
CalendarDate UtcToday();

enum HyphenationCode : std::int32_t {
    Hyphenated = 0,
    // Not 5, 6, 9, 10 or 11 digits, or the table's answer does not hold the number's digits.
    NotHyphenated = 1,
    HyphenationTableMissing = 6,
    HyphenationTableUnopenable = 51,
    HyphenationTableUnreadable = 52,
};

// A hyphenated number has at most 13 characters; a NUL always follows.
using HyphenatedNumber = std::array<char, 14>;

// Hyphenates a number by its fixed shape or by the two tables, the dated one first (its
// entries apply from their date on, weighed against today). Hyphens in the number are
// ignored; only its first 14 characters are read. The result is empty unless the code is 0.
// Keeps no state outside the call, so any number of threads may hyphenate at once.
std::int32_t SplitPhoneNumber(std::string_view number, HyphenatedNumber* result,
                              std::string_view tablePath, std::string_view updatesPath,
                              CalendarDate today);

// The seven legal-form abbreviations in CP932, "（株）" to "（社）": legal forms 1..7 of the
// area search, and kinds 1..14 of a listing in pairs (odd before the name, even after it).
inline constexpr std::array<std::string_view, 7> LegalFormAbbreviations = {
    "\x81\x69\x8a\x94\x81\x6a", // （株）
    "\x81\x69\x97\x4c\x81\x6a", // （有）
    "\x81\x69\x8e\x91\x81\x6a", // （資）
    "\x81\x69\x96\xbc\x81\x6a", // （名）
    "\x81\x69\x91\x8a\x81\x6a", // （相）
    "\x81\x69\x8d\xe0\x81\x6a", // （財）
    "\x81\x69\x8e\xd0\x81\x6a", // （社）
};

class ListingFormatter {
public:
    // The number hyphenated by the tables of the dictionary folder (which ends with a
    // separator) into the destination, or the digits unchanged when it cannot be hyphenated.
    // The destination is zeroed first and keeps a NUL at its end. Returns the hyphenation code.
    std::int32_t HyphenateNumber(std::string_view digits, std::span<char> destination,
                                 std::string_view dictionaryFolder,
                                 CalendarDate today = UtcToday());

    // Copies the address master's postal code, names, readings and position of the address
    // code into the listing; leaves the listing alone when the code is not found.
    void FillAddress(std::string_view addressCode, TListingDetail* listing,
                     std::string_view dictionaryFolder) const;

    // Puts the abbreviation of kinds 1..14 before or after the name; other kinds leave it as it
    // is. A name too long for both is cut, never the abbreviation, and never inside a character.
    static void ApplyCompanyType(std::int32_t kind, char (&name)[120]);

    std::int32_t LastHyphenationCode() const { return lastCode_; }

private:
    std::int32_t lastCode_ = Hyphenated;
};

} // namespace quarni
