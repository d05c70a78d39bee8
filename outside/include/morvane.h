#pragma once

// The interface of the maker's kana area library Morvane.dll: prefectures, cities and oaza
// (large town districts) with their codes and the kana initials of their readings.

#include "outside/include/dictionary_api.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct TKanaPrefItem {
    std::int16_t Code; // 1-47, JIS order
    char Reserved[2];
    char Name[10];
    std::uint16_t CityCount; // the capacity to pass to MORVANECityAll
};

struct TKanaCityItem {
    char Code[6];            // five digits, NUL-terminated
    char Kana[2];            // initial of the reading, one half-width katakana letter
    char Name[40];           // for wards: city and ward
    std::uint16_t OazaCount; // the capacity to pass to MORVANEOhazaAll(_Chome)
};

struct TKanaOazaItem {
    char Code[12]; // at most 8 characters, NUL-terminated
    char Kana[2];
    char Name[40];
    std::uint16_t LowerCount; // entries one level down
};

#pragma pack(pop)

static_assert(sizeof(TKanaPrefItem) == 16);
static_assert(offsetof(TKanaPrefItem, Code) == 0);
static_assert(offsetof(TKanaPrefItem, Name) == 4);
static_assert(offsetof(TKanaPrefItem, CityCount) == 14);
static_assert(sizeof(TKanaCityItem) == 50);
static_assert(offsetof(TKanaCityItem, Code) == 0);
static_assert(offsetof(TKanaCityItem, Kana) == 6);
static_assert(offsetof(TKanaCityItem, Name) == 8);
static_assert(offsetof(TKanaCityItem, OazaCount) == 48);
static_assert(sizeof(TKanaOazaItem) == 56);
static_assert(offsetof(TKanaOazaItem, Code) == 0);
static_assert(offsetof(TKanaOazaItem, Kana) == 12);
static_assert(offsetof(TKanaOazaItem, Name) == 14);
static_assert(offsetof(TKanaOazaItem, LowerCount) == 54);

// The sizes of the fixed lists the prefecture entries fill.
constexpr int MorvaneAllPrefectures = 47;
constexpr int MorvaneAreaPrefectures = 10;

// Every entry answers 0, or 8 when nothing is found; anything else is a failure.
extern "C" {
// All 47 prefectures into list[47].
DICTIONARY_API std::int32_t MORVANETdfkn(TKanaPrefItem* list, const char* dataFolder);
// The prefectures of one area (0-5) into list[10]; unused items stay zeroed.
DICTIONARY_API std::int32_t MORVANETdfknPart(std::int32_t area, TKanaPrefItem* list,
                                             const char* dataFolder);
DICTIONARY_API std::int32_t MORVANECityAll(std::int32_t prefectureCode, TKanaCityItem* list,
                                           std::int32_t capacity, const char* dataFolder);
// The oaza of a five-digit city code; the _Chome form lists each oaza's chome after it.
DICTIONARY_API std::int32_t MORVANEOhazaAll(const char* cityCode, TKanaOazaItem* list,
                                            std::int32_t capacity, const char* dataFolder);
DICTIONARY_API std::int32_t MORVANEOhazaAll_Chome(const char* cityCode, TKanaOazaItem* list,
                                                  std::int32_t capacity, const char* dataFolder);
// The aza of an eight-digit oaza code (56-byte items); bound by the program, never called.
DICTIONARY_API std::int32_t MORVANEAzaAll(const char* oazaCode, TKanaOazaItem* list,
                                          std::int32_t capacity, const char* dataFolder);
}
