#pragma once

#include "base/ansi_string.h"

#include <vector>

// An address unit the user chose in the search window's area lists: a prefecture (level 2, two
// digits), a municipality (level 5) or an oaza (level 8). One search condition is built per unit.
struct ChosenUnit {
    AnsiString Code;
    int Level = 0;

    friend bool operator==(const ChosenUnit&, const ChosenUnit&) = default;
};

using ChosenUnits = std::vector<ChosenUnit>;

// The unit of a code; its level is the code's length.
inline ChosenUnit unitOf(const AnsiString& code) {
    return ChosenUnit{code, static_cast<int>(code.size())};
}

inline bool isUnitLevel(int level) {
    return level == 2 || level == 5 || level == 8;
}
