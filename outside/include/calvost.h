#pragma once

// The interface of the maker's station library Calvost.dll: the stations nearest to a point,
// the stations by name or reading, and the railway lines of a station. Every entry takes the
// station data folder (ending with "/") as its last argument. A list entry is called twice:
// first without a buffer for the count, then with a buffer of that many records, of which it
// fills at most that many and gives back in the count how many it filled.

#include "outside/include/dictionary_api.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// One station; texts CP932, NUL-terminated within their field. Positions in 1/256 second of
// arc; a record whose Latitude is 0 is an empty slot.
struct TStationInfo {
    std::int32_t Latitude;
    std::int32_t Longitude;
    char KickCode[6]; // the station's code for the route program
    char StNameKj[54];
    char StNameKn[32];      // half-width kana reading
    std::int32_t Distance;  // metres from the searched point
    std::int32_t Direction; // 1 north ... 8 north-west, clockwise
    std::int32_t Through;   // the station's serial number, key of its lines
};

struct TStationLineName {
    char Name[54];
};

#pragma pack(pop)

static_assert(sizeof(TStationInfo) == 112);
static_assert(offsetof(TStationInfo, KickCode) == 8);
static_assert(offsetof(TStationInfo, StNameKj) == 14);
static_assert(offsetof(TStationInfo, StNameKn) == 68);
static_assert(offsetof(TStationInfo, Distance) == 100);
static_assert(offsetof(TStationInfo, Direction) == 104);
static_assert(offsetof(TStationInfo, Through) == 108);
static_assert(sizeof(TStationLineName) == 54);

namespace CalvostResult {
constexpr std::int32_t Found = 0;
constexpr std::int32_t NotFound = 8; // no station within 10 km, no match, no line
} // namespace CalvostResult

// The slots StationSearchFromPoint fills: three stations at most, the fourth stays empty.
inline constexpr std::size_t NearStationSlots = 4;

extern "C" {
DICTIONARY_API std::int32_t StationSearchFromPoint(std::int32_t latitude, std::int32_t longitude,
                                                   TStationInfo* stations, const char* folder);
DICTIONARY_API std::int32_t StationListEx(const char* key, std::int32_t* count,
                                          TStationInfo* stations, const char* folder);
DICTIONARY_API std::int32_t LineList(std::int32_t through, std::int32_t* count,
                                     TStationLineName* names, const char* folder);
}
