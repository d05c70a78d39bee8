#pragma once

// The interface of the maker's address look-up library Tirabo.dll: the municipalities that
// match a written address, and their towns or large-volume offices. Every call takes the
// search text again; nothing stays open between calls.

#include "outside/include/dictionary_api.h"
#include "outside/include/quendor.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct TAdrsJisItem {
    char JisCode[6];
    char PrefectureKana[10];
    char PrefectureName[10];
    char CityKana[26];
    char CityName[26];
    char Reserved[2];
};

struct TAdrsTownItem {
    char PostalCode[10];
    char Kana[102]; // first byte: the kana initial
    char Name[102];
    char TownCode[7];
    char Reserved[3];
};

#pragma pack(pop)

static_assert(sizeof(TAdrsJisItem) == 80);
static_assert(offsetof(TAdrsJisItem, PrefectureKana) == 6);
static_assert(offsetof(TAdrsJisItem, PrefectureName) == 16);
static_assert(offsetof(TAdrsJisItem, CityKana) == 26);
static_assert(offsetof(TAdrsJisItem, CityName) == 52);
static_assert(sizeof(TAdrsTownItem) == 224);
static_assert(offsetof(TAdrsTownItem, Kana) == 10);
static_assert(offsetof(TAdrsTownItem, Name) == 112);
static_assert(offsetof(TAdrsTownItem, TownCode) == 214);

// The counts answer 0 found, 4 text not valid or 8 nothing matches; the lists 0.
extern "C" {
DICTIONARY_API std::int32_t TIRABOJisCount(const char* text, std::int32_t* count,
                                           const char* dataFolder);
DICTIONARY_API std::int32_t TIRABOJisList(const char* text, TAdrsJisItem* list, std::int32_t count,
                                          const char* dataFolder);
DICTIONARY_API std::int32_t TIRABOTownCount(const char* text, const TAdrsJisItem* municipality,
                                            std::int32_t* count, const char* dataFolder);
DICTIONARY_API std::int32_t TIRABOTownList(const char* text, const TAdrsJisItem* municipality,
                                           TAdrsTownItem* list, std::int32_t count,
                                           const char* dataFolder);
DICTIONARY_API std::int32_t TIRABOLargeCount(const char* text, const TAdrsJisItem* municipality,
                                             std::int32_t* count, const char* dataFolder);
DICTIONARY_API std::int32_t TIRABOLargeList(const char* text, const TAdrsJisItem* municipality,
                                            TAdrsTownItem* towns, TLargeOfficeItem* offices,
                                            std::int32_t count, const char* dataFolder);
}
