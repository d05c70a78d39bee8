#pragma once

// The interface of the maker's area-code library Sapphel.dll: the cities a telephone number's
// leading digits serve, and the towns of one of them, page by page.

#include "outside/include/dictionary_api.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct TKykbnCityItem {
    char JisCode[6];
    char Name[40]; // prefecture and city in one text
    char Reserved[2];
    std::int32_t TownCount;
};

struct TKykbnTownItem {
    char Kana[2]; // initial of the reading, blank when none
    char PostalCode[8];
    char AddressCode[12]; // 5-digit JIS code followed by the town code
    char Name[74];
};

#pragma pack(pop)

static_assert(sizeof(TKykbnCityItem) == 52);
static_assert(offsetof(TKykbnCityItem, Name) == 6);
static_assert(offsetof(TKykbnCityItem, TownCount) == 48);
static_assert(sizeof(TKykbnTownItem) == 96);
static_assert(offsetof(TKykbnTownItem, PostalCode) == 2);
static_assert(offsetof(TKykbnTownItem, AddressCode) == 10);
static_assert(offsetof(TKykbnTownItem, Name) == 22);

// Cities of one prefix and towns of one page.
constexpr int SapphelCityPage = 20;
constexpr int SapphelTownPage = 20;

// The status of a town page.
namespace SapphelStatus {
constexpr std::int32_t LastPage = 0;
constexpr std::int32_t MorePages = 1;
constexpr std::int32_t NoTowns = 8;
} // namespace SapphelStatus

extern "C" {
// 0 found, 4 not a valid number, 8 no such prefix; cityCount receives the number of cities.
DICTIONARY_API std::int32_t SPHLPrefix(const char* digits, char* buffer14, std::int16_t* cityCount,
                                       const char* dataFolder);
DICTIONARY_API std::int32_t SPHLCity2(const char* digits, TKykbnCityItem* list20,
                                      const char* dataFolder);
// Answers the town handle; status receives a SapphelStatus.
DICTIONARY_API std::int32_t SPHLTown2First(const char* digits, const TKykbnCityItem* city,
                                           TKykbnTownItem* page20, std::int32_t* status,
                                           const char* dataFolder);
// Answers the status of the next page.
DICTIONARY_API std::int32_t SPHLTown2Next(std::int32_t handle, TKykbnTownItem* page20);
// Answers the status of the page before; bound by the program, never called.
DICTIONARY_API std::int32_t SPHLTown2Prev(std::int32_t handle, TKykbnTownItem* page20);
DICTIONARY_API std::int32_t SPHLTown2Close(std::int32_t handle);
}
