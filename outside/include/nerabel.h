#pragma once

// The interface of the maker's address conversion library Nerabel.dll: one address written
// before a municipal merger goes in, the address as it reads after the merger comes out,
// split into prefecture, city and the rest.

#include "outside/include/dictionary_api.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct TNerabelInput {
    char Address[186];    // at most 184 bytes of text
    char DataFolder[256]; // the library's data, ending with "/"
};

struct TNerabelOutput {
    char Address[186]; // the converted full address
    char Prefecture[10];
    char City[26];
    char Rest[152];
};

#pragma pack(pop)

static_assert(sizeof(TNerabelInput) == 442);
static_assert(offsetof(TNerabelInput, DataFolder) == 186);
static_assert(sizeof(TNerabelOutput) == 374);
static_assert(offsetof(TNerabelOutput, Prefecture) == 186);
static_assert(offsetof(TNerabelOutput, City) == 196);
static_assert(offsetof(TNerabelOutput, Rest) == 222);

// The most address bytes the library takes.
inline constexpr std::size_t NerabelAddressBytes = 184;

extern "C" {
// The low byte of the answer is non-zero when the address was converted and the output filled.
// The caller sets *resultCode to 0 and does not read it afterwards.
DICTIONARY_API std::int32_t CvtAdrs(const TNerabelInput* input, TNerabelOutput* output,
                                    std::int32_t* resultCode);
}
