#pragma once

// The interface of the maker's address master library Pernide.dll: an 11-character address
// code in, the address master record of the search library's layout out.

#include "outside/include/dictionary_api.h"

#include "quarni17.h"

#include <cstdint>

static_assert(sizeof(TAddressMasterRecord) == 236);

extern "C" {
DICTIONARY_API std::int32_t PRNDAdrs(const char* addressCode, TAddressMasterRecord* record,
                                     const char* dataFolder);
}
