#pragma once

#include "common/text/area_code_numbers.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// What a telephone number of Japan is, told by its digits alone: how many digits a number that
// begins as it does has, in today's numbering and in the old one the numbering conversion knows,
// and which digits dial abroad. The editors refuse what these rules make no number of Japan, and
// the import reads written values by them, so that every number an editor saves comes back
// through the export and the import as it was saved (or converted from the old numbering).
//
// A domestic number beginning with 0 has its full length by its first digits: eleven digits for
// 020, 050, 060, 070, 080 and 090 (0800 among them), ten for the others; the old numbers the
// conversion brings to today's numbering have their own (the nine-digit 06 numbers of Osaka, the
// ten-digit mobile and PHS numbers, 010 among them). A number without its area code (a local or
// a short number) has no more than eight digits. A carrier's number (00, two digits not
// beginning with 0 and the carrier's own digits, "0077-7-111") has no more than a number of
// Japan; more digits after 00 are a call abroad.
//
// A number dialled abroad begins with the international prefix 010 (a carrier's code may stand
// before it: 001-010, 0033-010, 0041-010, 0046-010, 0061-010, 009130-010), with KDDI's 001
// before the country code, with 00 where the digits are more than any number of Japan has, or
// with the country code alone: more than ten digits that do not begin with 0, longer than any
// number of Japan without its 0, or 81 and a whole number of Japan without its 0 ("81 6 123
// 4567"). The ten digits beginning 010 are an old mobile number, never a call abroad.

inline constexpr std::string_view JapanCode = "81";
inline constexpr std::string_view InternationalPrefix = "010";
inline constexpr std::string_view CarrierNumberPrefix = "00";

// Carriers' codes written before the international prefix.
inline constexpr std::array<std::string_view, 6> CarrierCodes = {"001",  "0033", "0041",
                                                                 "0046", "0061", "009130"};

// The most digits a number of Japan has with its 0, and the most that stand before it when it
// is dialled abroad: a carrier's code, the international prefix and 81.
inline constexpr std::size_t LongestDomesticDigits = 11;
inline constexpr std::size_t LongestDialledPrefixDigits =
    std::ranges::max(CarrierCodes, {}, &std::string_view::size).size() +
    InternationalPrefix.size() + JapanCode.size();

// A number within its area: the local exchange and the subscriber's four digits.
inline constexpr std::size_t SubscriberDigits = 4;
inline constexpr std::size_t LongestLocalDigits = SubscriberDigits + 4;

// The length of a number of today's numbering by its first digits, for a domestic number
// beginning with 0 and another digit. The international prefix 010 begins none.
std::optional<std::size_t> todaysNumberLength(std::string_view number);

// An old number the numbering conversion brings to today's numbering, whole: the conversion
// rewrites only numbers of their full length.
bool isOldNumber(std::string_view number);

// A number of Japan beginning with 0 of its full length, in today's numbering or the old one.
bool isWholeNumberOfJapan(std::string_view number);

// Where the country code begins in the digits of a number written without "+", when the
// digits dial abroad.
std::optional<std::size_t> countryCodeStart(std::string_view digits);

// The most digits a domestic number that begins as this one does can have, in either numbering.
std::size_t mostDigitsOfNumber(std::string_view number);

// The first digits that tell how many digits a number beginning with 0 has at most ("03",
// "090", "010"); empty for a number without its area code.
std::string_view lengthPrefixOf(std::string_view number);

// Whether the digits, dialled in Japan as they stand, are a number of Japan: no more digits than
// a number beginning with them has, and no call abroad. Fewer digits are a number given in part,
// which dials no one else.
enum class DomesticNumberCheck { Valid, TooLong, DialledAbroad };
DomesticNumberCheck checkDomesticNumber(std::string_view digits);
