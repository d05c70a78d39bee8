/*
 * Holds the ten kana rows of the station dialog and the character codes each row covers. It runs a
 * row's search by handing each code in turn, as a one-byte key, to a lister supplied by the caller
 * that appends the matches.
 */
#include "links/routes/expert_select_station_rules.h"

namespace {

// These are inclusive ranges, one per row in KanaRows order; a row covers from one code to five.
constexpr std::array<TExpertSelectStationRules::CodeRange, TExpertSelectStationRules::KanaRowCount>
    Ranges = {{{177, 181},
               {182, 186},
               {187, 191},
               {192, 196},
               {197, 201},
               {202, 206},
               {207, 211},
               {212, 214},
               {215, 219},
               {220, 220}}};

} // namespace

const std::array<const char*, TExpertSelectStationRules::KanaRowCount>
    TExpertSelectStationRules::KanaRows = {"あ行", "か行", "さ行", "た行", "な行",
                                           "は行", "ま行", "や行", "ら行", "わ行"};

TExpertSelectStationRules::CodeRange TExpertSelectStationRules::KanaCodes(int Row) {
    return Ranges[static_cast<std::size_t>(Row >= 0 && Row < KanaRowCount ? Row : 0)];
}

std::int32_t TExpertSelectStationRules::KanaSearch(int Row, const StationLister& List,
                                                   std::vector<TStationInfo>& Found) {
    const CodeRange range = KanaCodes(Row);
    std::int32_t result = CalvostResult::NotFound;
    // Every row has first <= last, so the lister runs at least once and its result replaces the
    // NotFound start value.
    for (int code = range.first; code <= range.last; ++code) {
        const AnsiString key = AnsiString::fromBytes(std::string(1, static_cast<char>(code)));
        result = List(key, Found);
        if (result != CalvostResult::Found && result != CalvostResult::NotFound)
            break;
    }
    return result;
}
