#pragma once

#include "common/bindings/hyphen_library.h"

#include <QString>

// One reference of the hyphenation library for a scope, released also on failure.
class HyphenLibraryHold {
public:
    HyphenLibraryHold(const QString& folder, const QString& dicFolder) {
        LoadHyphenLibrary(folder, dicFolder);
    }
    ~HyphenLibraryHold() { FreeHyphenLibrary(); }
    HyphenLibraryHold(const HyphenLibraryHold&) = delete;
    HyphenLibraryHold& operator=(const HyphenLibraryHold&) = delete;
};
