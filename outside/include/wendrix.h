#pragma once

// The interface of the maker's name dictionary library Wendrix.dll: the kanji forms of a
// surname (Sei) or given name (Mei) by its reading.

#include "outside/include/dictionary_api.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct TNameDicCandidate {
    char Reading[12];
    char Name[12]; // the kanji form
};

#pragma pack(pop)

static_assert(sizeof(TNameDicCandidate) == 24);
static_assert(offsetof(TNameDicCandidate, Name) == 12);

// reserved is always 0 from the program.
extern "C" {
DICTIONARY_API std::int32_t WNDXSeiCount(const char* reading, std::int32_t reserved,
                                         std::int32_t* count, const char* dicFolder);
DICTIONARY_API std::int32_t WNDXMeiCount(const char* reading, std::int32_t reserved,
                                         std::int32_t* count, const char* dicFolder);
DICTIONARY_API std::int32_t WNDXSeiList(const char* reading, std::int32_t reserved,
                                        TNameDicCandidate* items, std::int32_t count,
                                        const char* dicFolder);
DICTIONARY_API std::int32_t WNDXMeiList(const char* reading, std::int32_t reserved,
                                        TNameDicCandidate* items, std::int32_t count,
                                        const char* dicFolder);
}
