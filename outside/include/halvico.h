#pragma once

// The interface of the maker's address parsing library Halvico.dll: a free-text address in,
// the recognised prefecture, city and town with their codes out.

#include "outside/include/dictionary_api.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct TAddressParseAnswer {
    char JisCode[6];
    char PostalCode[10]; // 7 digits, or 5 for old codes
    char PrefectureKana[10];
    char PrefectureName[10];
    char CityKana[26];
    char CityName[26];
    char TownKana[102]; // oaza, aza and chome
    char TownName[102];
    char TownCode[7];
    char Reserved[3];
};

#pragma pack(pop)

static_assert(sizeof(TAddressParseAnswer) == 302);
static_assert(offsetof(TAddressParseAnswer, PostalCode) == 6);
static_assert(offsetof(TAddressParseAnswer, PrefectureKana) == 16);
static_assert(offsetof(TAddressParseAnswer, PrefectureName) == 26);
static_assert(offsetof(TAddressParseAnswer, CityKana) == 36);
static_assert(offsetof(TAddressParseAnswer, CityName) == 62);
static_assert(offsetof(TAddressParseAnswer, TownKana) == 88);
static_assert(offsetof(TAddressParseAnswer, TownName) == 190);
static_assert(offsetof(TAddressParseAnswer, TownCode) == 292);

namespace HalvicoResult {
// The one code of this library besides 0, 4 and 8: the text fits more than one address.
// Callers take it, like 4 and 8, as no result.
constexpr std::int32_t Ambiguous = 1;
} // namespace HalvicoResult

extern "C" {
DICTIONARY_API std::int32_t HLVCAdrs(const char* text, TAddressParseAnswer* answer,
                                     const char* dataFolder);
}
