#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The postal service's published 4-state customer barcode: a start code, the 7 digits of the
// postal code, the address number and filler up to 20 characters, a check character and a stop
// code, every character three bars.
namespace customer_barcode {

// Character values: 0-9 the digits, 10 the hyphen, 11-18 the control codes CC1 to CC8.
constexpr int Hyphen = 10;
constexpr int Filler = 14; // CC4
constexpr int DataCharacters = 20;
constexpr int BarCount = 2 + 3 * (DataCharacters + 1) + 2;

enum class Bar { Long = 1, Ascender = 2, Descender = 3, Timing = 4 };

// The address number of an address in CP932 as the postal service's rules extract it: the
// numbers of chome, block, lot and room (kanji numerals before 丁目, 番地, 番, 号, の and the
// like read as digits), single letters, and one hyphen for whatever stands between them; in
// ASCII, e.g. "2-22-10" for 丸の内二丁目22－10.
std::string AddressNumberText(std::string_view address);

// That number as character values, a letter as a control code and a digit, at most 13
// characters and never ending in a hyphen or half a letter.
std::vector<int> AddressNumber(std::string_view address);

// The 20 data characters and the check character; nothing for a postal code that is not
// 7 digits.
std::optional<std::vector<int>> EncodeCharacters(std::string_view postalCode,
                                                 std::string_view address);

// The check value that makes the sum of all values a multiple of 19.
int CheckValue(const std::vector<int>& data);

// The bars of the whole code, start and stop included.
std::vector<Bar> Bars(const std::vector<int>& characters);

} // namespace customer_barcode
