#pragma once

// What the interface headers of the maker's dictionary libraries share: the export mark of the
// stand-ins and the result codes every entry may answer. Each library's header pins its packed
// records with assertions, so the program and the stand-in agree on every byte.
//
// Records are packed exactly as they travel: texts CP932, blank or NUL padded within their
// fixed arrays, integers little-endian. Folders go in as NUL-terminated paths ending with "/".

#include <cstdint>

#if defined(DICTIONARY_STAND_IN)
#define DICTIONARY_API __attribute__((visibility("default")))
#else
#define DICTIONARY_API
#endif

namespace DictionaryResult {
constexpr std::int32_t Found = 0;
constexpr std::int32_t NotValid = 4; // the input is not valid
constexpr std::int32_t NotFound = 8;
} // namespace DictionaryResult
