#pragma once

#include <QString>
#include <cstdint>

// What the route-server route window decides, without its widgets.

// A station chosen in the candidate dialog: the search text, the row chosen and the station.
struct TNorikaeStation {
    QString Name;
    std::int32_t Index = 0;
    QString Station;
};

// A position in milliseconds of arc.
struct TNorikaePoint {
    std::int32_t Latitude = 0;
    std::int32_t Longitude = 0;
};

class TNorikaeMainRules {
public:
    // Stations asked of the detector, and the most taken from its answer.
    static constexpr std::int32_t NearNodeCount = 3;
    static constexpr std::int32_t SearchRadiusMetres = 10'000;
    // Bytes of a station name kept and shown.
    static constexpr std::size_t NodeNameBytes = 33;
    // Most candidates listed.
    static constexpr std::int32_t MaxCandidates = 10'000;

    // The direction from one position to the other: 1 north, 2 north-east ... 8 north-west,
    // clockwise; 0 for the same position. The differences are signed: a station west or south
    // of the entry lies west or south.
    static std::int32_t CompassSector(const TNorikaePoint& From, const TNorikaePoint& To);
    // Metres between the positions, one millisecond of arc counting 1/32.4 m on both axes,
    // rounded half away from zero.
    static std::int32_t NodeDistance(const TNorikaePoint& From, const TNorikaePoint& To);

    // [NORIKAE START STATION]: the home station, texts trimmed.
    static TNorikaeStation LoadHomeStation();
    static void SaveHomeStation(const TNorikaeStation& Home);
};
