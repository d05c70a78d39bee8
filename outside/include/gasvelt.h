#pragma once

// The interface of the maker's postal-code and reading library Gasvelt.dll: for an address,
// its municipality code, the readings of its parts and its postal code. Eight entries are
// bound; the address conversion calls only YAdrsTo.

#include "outside/include/dictionary_api.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct TGasveltInput {
    char Reserved[194];
    char Address[186];
    char DataFolder[256]; // the library's data, ending with "/"
};

struct TGasveltOutput {
    char JisCode[6];
    char Unused[188];
    char PrefectureKana[10];
    char CityKana[26];
    char RestKana[152];
    char PostalCode[8];
};

#pragma pack(pop)

static_assert(sizeof(TGasveltInput) == 636);
static_assert(offsetof(TGasveltInput, Address) == 194);
static_assert(offsetof(TGasveltInput, DataFolder) == 380);
static_assert(sizeof(TGasveltOutput) == 390);
static_assert(offsetof(TGasveltOutput, PrefectureKana) == 194);
static_assert(offsetof(TGasveltOutput, CityKana) == 204);
static_assert(offsetof(TGasveltOutput, RestKana) == 230);
static_assert(offsetof(TGasveltOutput, PostalCode) == 382);

extern "C" {
// Every entry takes an input record, an output record and a result code the caller sets to 0;
// the low byte of the answer is non-zero when the output was filled.
DICTIONARY_API std::int32_t YAdrsTo(const TGasveltInput* input, TGasveltOutput* output,
                                    std::int32_t* resultCode);
DICTIONARY_API std::int32_t YZipTo(const TGasveltInput* input, TGasveltOutput* output,
                                   std::int32_t* resultCode);
DICTIONARY_API std::int32_t YJis2To(const TGasveltInput* input, TGasveltOutput* output,
                                    std::int32_t* resultCode);
DICTIONARY_API std::int32_t YJis5To(const TGasveltInput* input, TGasveltOutput* output,
                                    std::int32_t* resultCode);
DICTIONARY_API std::int32_t YJgZipTo(const TGasveltInput* input, TGasveltOutput* output,
                                     std::int32_t* resultCode);
DICTIONARY_API std::int32_t YJgNameTo(const TGasveltInput* input, TGasveltOutput* output,
                                      std::int32_t* resultCode);
DICTIONARY_API std::int32_t YJgJis5To(const TGasveltInput* input, TGasveltOutput* output,
                                      std::int32_t* resultCode);
DICTIONARY_API std::int32_t YJgZipToEx(const TGasveltInput* input, TGasveltOutput* output,
                                       std::int32_t* resultCode);
}
