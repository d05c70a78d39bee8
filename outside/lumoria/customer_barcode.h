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

// What the postal data tells of a postal code: the names of its towns (町域) in CP932, after
// which an address's number begins, and whether the code is a business's own, whose barcode
// carries no address number.
struct PostalCodeTowns {
    std::vector<std::string> names;
    bool businessCode = false;
};

// The address number of an address in CP932 as the postal service's rules extract it: from the
// part after the town's name (the first of Towns the address holds, else where no numeral of a
// place name stands before it), the numbers of chome, block, lot and room (kanji numerals before
// 丁目, 番地, 番, 号, の and the like read as digits), single letters, and one hyphen for whatever
// stands between two numbers (none beside a letter); in ASCII, e.g. "2-22-10" for
// 丸の内二丁目22－10 and "5-2B203" for 5-2 グリーンハイツB棟203号室.
std::string AddressNumberText(std::string_view address, const std::vector<std::string>& towns = {});

// That number as character values, a letter as a control code and a digit, cut at 13
// characters: a hyphen or the control code of a letter cut in half stays at the end.
std::vector<int> AddressNumber(std::string_view address,
                               const std::vector<std::string>& towns = {});

// The 20 data characters and the check character: the postal code, the address number and CC4
// up to 20 characters; a business's own code takes no address number. Nothing for a postal code
// that is not 7 digits.
std::optional<std::vector<int>> EncodeCharacters(std::string_view postalCode,
                                                 std::string_view address,
                                                 const PostalCodeTowns& towns = {});

// The check value that makes the sum of all values a multiple of 19.
int CheckValue(const std::vector<int>& data);

// The bars of the whole code, start and stop included.
std::vector<Bar> Bars(const std::vector<int>& characters);

} // namespace customer_barcode
