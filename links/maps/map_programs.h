#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The map links, in the order of the map-program setting [COOPERATE] Map.
namespace MapPrograms {
constexpr int AtlasMate = 0;
constexpr int ProAtlas2002 = 1;
constexpr int ProAtlasW = 2;
constexpr int EmapZ = 3;
constexpr int ItsMoNavi = 4;
constexpr int MapFan = 5;
constexpr int MapFanNet = 6;
constexpr int MapFanPlanner = 7;
constexpr int Mapple = 8;
constexpr int GrandMap = 9;
constexpr int GoogleMaps = 10;
constexpr int Count = 11;
} // namespace MapPrograms

// The request every map link receives. A caller starts from a cleared record and fills it; the
// links copy what they need and write back only the final position (links that report one).
struct TMapSearchParams {
    std::int32_t Kind = 0;      // 0 coordinates first, 1 phone number or address first
    std::int32_t Latitude = 0;  // milliseconds of arc, Tokyo datum; 0 = no position
    std::int32_t Longitude = 0; // milliseconds of arc, Tokyo datum; 0 = no position
    QString Phone;              // ASCII digits only
    QString Address;            // prefecture and address lines, trimmed, joined
    QString Reserved;           // filled by no caller, read by no link
    std::int32_t UseExitHook = 0;
    std::int32_t MapClass = 0;
    std::int32_t MapZoom = 0;
    std::array<std::int32_t, 4> CallerBounds{}; // left, top, right, bottom of the caller

    // Both coordinates are set: one zero coordinate means no position.
    bool HasCoordinates() const { return Latitude != 0 && Longitude != 0; }
};

// The choice of the links that start a program or a web page with either the coordinates or
// the address: Kind 0 shows the coordinates unless only the address is there, Kind 1 the
// address unless only the coordinates are there.
bool SearchesByCoordinates(const TMapSearchParams& Request);

// The map links whose views hand the final map position back to their caller.
bool MapProgramBringsPositionBack(int MapProgram);

// Which map links this machine can use, by map-program number: the detection of each link
// (the web map is always there). Programs 0 to 9 need outside programs.
std::array<bool, MapPrograms::Count> PresentMapPrograms();
// The display names of the map links this machine can use, in the order of the setting.
QStringList PresentMapProgramNames();
