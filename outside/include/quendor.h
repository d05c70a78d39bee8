#pragma once

// The interface of the maker's postal-code library Quendor.dll: one look-up opened by a postal
// code, then the cities, towns and large-volume offices of that code by the look-up's handle.

#include "outside/include/dictionary_api.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct TPosCityItem {
    char JisCode[6];
    char Kana[40]; // prefecture and city in one text
    char Name[40];
    std::int16_t TownCount;
    std::int16_t OfficeCount; // large-volume offices
};

struct TPosTownItem {
    char PostalCode[8];
    char Kana[102]; // first byte: the kana initial
    char Name[102];
    char TownCode[7];
    char Reserved[3];
};

// A large-volume office (a business with a postal code of its own).
struct TLargeOfficeItem {
    char Kana[62];
    char Name[62];
};

#pragma pack(pop)

static_assert(sizeof(TPosCityItem) == 90);
static_assert(offsetof(TPosCityItem, Kana) == 6);
static_assert(offsetof(TPosCityItem, Name) == 46);
static_assert(offsetof(TPosCityItem, TownCount) == 86);
static_assert(offsetof(TPosCityItem, OfficeCount) == 88);
static_assert(sizeof(TPosTownItem) == 222);
static_assert(offsetof(TPosTownItem, Kana) == 8);
static_assert(offsetof(TPosTownItem, Name) == 110);
static_assert(offsetof(TPosTownItem, TownCode) == 212);
static_assert(sizeof(TLargeOfficeItem) == 124);
static_assert(offsetof(TLargeOfficeItem, Name) == 62);

extern "C" {
// Opens a look-up and answers its handle; status receives 0 found, 4 not a valid code or
// 8 not found, cityCount the number of cities.
DICTIONARY_API std::int32_t QUENDORFirst(const char* code, std::int32_t* cityCount,
                                         std::int16_t* status, const char* dataFolder);
DICTIONARY_API std::int32_t QUENDORCityList(std::int32_t handle, TPosCityItem* list,
                                            std::int32_t first, std::int32_t count);
DICTIONARY_API std::int32_t QUENDORTownList(std::int32_t handle, const TPosCityItem* city,
                                            TPosTownItem* list, std::int32_t first,
                                            std::int32_t count);
DICTIONARY_API std::int32_t QUENDORLgTownList(std::int32_t handle, const TPosCityItem* city,
                                              TPosTownItem* towns, TLargeOfficeItem* offices,
                                              std::int32_t first, std::int32_t count);
DICTIONARY_API std::int32_t QUENDORClose(std::int32_t handle);
// The town of one postal code; bound by the program, never called.
DICTIONARY_API std::int32_t QUENDORPost(const char* code, TPosTownItem* town,
                                        const char* dataFolder);
}
