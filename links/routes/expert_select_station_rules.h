#pragma once

#include "base/ansi_string.h"

#include "outside/include/calvost.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// What the station dialog of the station-library route search decides: the kana rows and the
// search through every character of a row.
class TExpertSelectStationRules {
public:
    static constexpr int KanaRowCount = 10;
    // "あ行" to "わ行", the entries of the kana choice list.
    static const std::array<const char*, KanaRowCount> KanaRows;

    struct CodeRange {
        unsigned char first;
        unsigned char last;
    };
    // The half-width katakana codes a row searches (a row outside the list counts as あ行).
    static CodeRange KanaCodes(int Row);

    // The stations of a key, appended; the library's result.
    using StationLister =
        std::function<std::int32_t(const AnsiString& Key, std::vector<TStationInfo>& Found)>;

    // Runs the lister with each character of the row: a character without stations (8) goes
    // on with the next, any other failure ends the search. The result of the last call.
    static std::int32_t KanaSearch(int Row, const StationLister& List,
                                   std::vector<TStationInfo>& Found);
};
