#pragma once

#include <QString>
#include <cstdint>

class QUrl;

// The outside map programs and the web map, in the order of the map-program setting.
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
} // namespace MapPrograms

// The outside route programs, in the order of the route-program setting.
namespace RoutePrograms {
constexpr int Expert = 0;  // 駅すぱあと
constexpr int Norikae = 1; // 乗換案内
} // namespace RoutePrograms

// A map request: where to open the map and what to search there.
struct TMapLocation {
    std::int32_t Kind = 0;      // 0 coordinates first, 1 telephone number or address first
    std::int32_t Latitude = 0;  // milliseconds of arc, Tokyo datum; 0 = none
    std::int32_t Longitude = 0; // milliseconds of arc
    QString Phone;              // digits only
    QString Address;
    std::int32_t UseExitHook = 0;
    std::int32_t MapClass = 0;
    std::int32_t Zoom = 0;
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0; // the caller's window
};

// The outside map and route programs of this machine. None of the desktop programs exists for
// this system's platform, so the default host finds none; tests and demonstrations install a
// host whose programs stand in for them.
class MapProgramHost {
public:
    virtual ~MapProgramHost() = default;
    // The map program (0..9) is installed.
    virtual bool mapProgramInstalled(int MapProgram) = 0;
    // The route program is installed.
    virtual bool routeProgramInstalled(int RouteProgram) = 0;
    // Starts an installed map program that runs on its own (3, 4, 9) on the request; false
    // when it did not start.
    virtual bool startMapProgram(int MapProgram, const TMapLocation& Location) = 0;
};

MapProgramHost& mapProgramHost();
// Installs a host (nullptr restores the default one). Returns the previous one.
MapProgramHost* setMapProgramHost(MapProgramHost* host);

// The map programs whose views hand the final map position back to their caller.
bool MapProgramBringsPositionBack(int MapProgram);

// The map programs with a view of their own: installed or not.
bool FindAtlasMate();
bool FindProAtlas2002();
bool FindProAtlasW();
bool FindMapFan();
bool FindMapFanNet();
bool FindMapFanPlanner();
bool FindMapple();

// The map programs that run on their own, and the web map: false when the program is not
// installed (the web map: when the desktop did not take its address).
bool OpenEmapZ(const TMapLocation& Location);
bool OpenItsMoNavi(const TMapLocation& Location);
bool OpenGrandMap(const TMapLocation& Location);
bool OpenGoogleMaps(const TMapLocation& Location);

// The web map searching the request's address (its telephone number when it has no address).
QUrl WebMapUrl(const TMapLocation& Location);
