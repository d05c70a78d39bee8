// Stand-in of the maker's station library Calvost.dll. Its data "Calvost.dic" in the station
// data folder holds the sample's invented stations (write_dictionary.cmake), one line each:
// "<serial>\t<code>\t<name>\t<reading>\t<latitude>\t<longitude>\t<lines>", positions in
// degrees, lines separated by "|". A key finds every station whose reading or name begins
// with it, in file order. Answers: 0 found, 8 none, 4 a missing argument, 6 and 52 a data file
// that is missing or damaged. An entry named in "inject.tsv" answers the code there.

#include "outside/include/calvost.h"

#include "base/cp932_codec.h"
#include "outside/standin/stand_in_support.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

// Stations farther than this many metres from the point are left out; one exactly 10 km away is
// still kept, since only a larger distance is skipped.
constexpr double SearchRadiusMetres = 10'000.0;
// Metres per second of arc of latitude; offsetMetres applies it to longitude as well, shortened by
// the cosine.
constexpr double MetresPerSecondOfArc = 30.87;
// Positions are held in 1/256 seconds of arc: 3600 seconds per degree times 256, so one degree is
// 921600 units.
constexpr double UnitsPerDegree = 3600.0 * 256.0;
// StationSearchFromPoint copies at most this many nearest stations, so its output array needs room
// for three.
constexpr std::size_t MostNearStations = 3;

// One dictionary entry: the fields the functions return, plus the station's line names, which only
// LineList reads.
struct Station {
    TStationInfo info{};
    std::vector<AnsiString> lines;
};

using Stations = std::vector<Station>;

// Rounds to the nearest unit: "35.5" gives 35.5 × 921600 = 32716800. Text that strtod cannot read
// gives 0.
std::int32_t toStationUnits(const std::string& degrees) {
    return static_cast<std::int32_t>(
        std::lround(std::strtod(degrees.c_str(), nullptr) * UnitsPerDegree));
}

std::vector<AnsiString> splitLines(const std::string& text) {
    std::vector<AnsiString> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // find returns npos after the last bar; min turns that into the end of the text, so the
        // last piece is still taken.
        const std::size_t bar = std::min(text.find('|', start), text.size());
        // Empty pieces are skipped, so "A||B|" gives just A and B.
        if (bar > start)
            lines.push_back(ansiFromUtf8(text.substr(start, bar - start)));
        start = bar + 1;
    }
    return lines;
}

std::int32_t readStations(const std::string& folder, Stations& stations) {
    return standin::readDictionaryLines(folder + "Calvost.dic", [&](const auto& fields) {
        // The lines field is optional; any other field count returns false and the entry is not
        // added.
        if (fields.size() != 7 && fields.size() != 6)
            return false;
        Station station;
        station.info.Through =
            static_cast<std::int32_t>(std::strtol(fields[0].c_str(), nullptr, 10));
        standin::putField(station.info.KickCode, AnsiString::fromAscii(fields[1]));
        standin::putField(station.info.StNameKj, ansiFromUtf8(fields[2]));
        standin::putField(station.info.StNameKn, ansiFromUtf8(fields[3]));
        station.info.Latitude = toStationUnits(fields[4]);
        station.info.Longitude = toStationUnits(fields[5]);
        if (fields.size() == 7)
            station.lines = splitLines(fields[6]);
        // An entry whose latitude converts to 0 is likewise not added.
        if (station.info.Latitude == 0)
            return false;
        stations.push_back(std::move(station));
        return true;
    });
}

std::int32_t stationsOf(const char* folder, std::shared_ptr<const Stations>& stations) {
    return standin::dictionaryOf<Stations>(folder, stations, readStations);
}

// Metres east and north from the point to the station, the longitude shortened by the
// latitude's cosine.
std::pair<double, double> offsetMetres(std::int32_t latitude, std::int32_t longitude,
                                       const TStationInfo& to) {
    // The point's latitude in radians, used to shorten east-west distances.
    const double radians = latitude / UnitsPerDegree * std::numbers::pi / 180.0;
    const double east =
        (to.Longitude - longitude) / 256.0 * MetresPerSecondOfArc * std::cos(radians);
    // Example: a latitude difference of 9216 units is 36 seconds of arc, so 36 × 30.87 = 1111.32
    // metres north.
    const double north = (to.Latitude - latitude) / 256.0 * MetresPerSecondOfArc;
    return {east, north};
}

// 1 north, 2 north-east ... 8 north-west: eight sectors of 45 degrees around the bearing.
std::int32_t direction(double east, double north) {
    // atan2(east, north) gives the bearing clockwise from north, from -180 to 180 degrees; the
    // next step maps it to 0 to 360.
    double bearing = std::atan2(east, north) * 180.0 / std::numbers::pi;
    if (bearing < 0)
        bearing += 360.0;
    // Adding 22.5 centres each sector on its direction: bearing 45 gives 67.5 / 45 = 1, so 2,
    // north-east; bearing 350 gives fmod(372.5, 360) = 12.5, so 1, north.
    return static_cast<std::int32_t>(std::fmod(bearing + 22.5, 360.0) / 45.0) + 1;
}

bool beginsWith(const char* field, const char* key) {
    // An empty key matches any field, which is why StationListEx matches nothing when the key is
    // empty.
    return std::strncmp(field, key, std::strlen(key)) == 0;
}

std::size_t capacityOf(const std::int32_t* count) {
    // A negative capacity counts as none.
    return static_cast<std::size_t>(std::max(*count, 0));
}

} // namespace

DICTIONARY_API std::int32_t StationSearchFromPoint(std::int32_t latitude, std::int32_t longitude,
                                                   TStationInfo* stations, const char* folder) {
    if (!stations || !folder)
        return DictionaryResult::NotValid;
    // An injected answer is returned before the data is loaded, so it applies even when the data
    // file is missing.
    if (const auto injected = standin::injectedResult(folder, "StationSearchFromPoint"))
        return *injected;
    std::shared_ptr<const Stations> all;
    if (const std::int32_t result = stationsOf(folder, all); result != 0)
        return result;
    std::vector<TStationInfo> near;
    for (const Station& station : *all) {
        const auto [east, north] = offsetMetres(latitude, longitude, station.info);
        const double metres = std::hypot(east, north);
        if (metres > SearchRadiusMetres)
            continue;
        // Each copy gets Distance in whole metres and Direction from 1 to 8.
        TStationInfo found = station.info;
        found.Distance = static_cast<std::int32_t>(std::lround(metres));
        found.Direction = direction(east, north);
        near.push_back(found);
    }
    // A stable sort keeps file order among stations at the same rounded distance.
    std::stable_sort(near.begin(), near.end(), [](const TStationInfo& a, const TStationInfo& b) {
        return a.Distance < b.Distance;
    });
    near.resize(std::min(near.size(), MostNearStations));
    // The caller's array must hold up to three entries; only as many as were found are written.
    std::copy(near.begin(), near.end(), stations);
    return near.empty() ? CalvostResult::NotFound : CalvostResult::Found;
}

DICTIONARY_API std::int32_t StationListEx(const char* key, std::int32_t* count,
                                          TStationInfo* stations, const char* folder) {
    if (!key || !count || !folder)
        return DictionaryResult::NotValid;
    if (const auto injected = standin::injectedResult(folder, "StationListEx"))
        return *injected;
    std::shared_ptr<const Stations> all;
    if (const std::int32_t result = stationsOf(folder, all); result != 0)
        return result;
    std::vector<const TStationInfo*> found;
    // The reading is tested first, then the name; a station matching both is listed once.
    for (const Station& station : *all)
        if (*key &&
            (beginsWith(station.info.StNameKn, key) || beginsWith(station.info.StNameKj, key)))
            found.push_back(&station.info);
    if (found.empty())
        return CalvostResult::NotFound;
    // With no output array only the number of matches is reported; with one, *count is read as its
    // capacity and then set to the number copied, e.g. five matches and a capacity of 3 give three
    // copies and *count 3.
    if (stations) {
        found.resize(std::min(found.size(), capacityOf(count)));
        for (std::size_t i = 0; i < found.size(); ++i)
            stations[i] = *found[i];
    }
    *count = static_cast<std::int32_t>(found.size());
    return CalvostResult::Found;
}

DICTIONARY_API std::int32_t LineList(std::int32_t through, std::int32_t* count,
                                     TStationLineName* names, const char* folder) {
    if (!count || !folder)
        return DictionaryResult::NotValid;
    if (const auto injected = standin::injectedResult(folder, "LineList"))
        return *injected;
    std::shared_ptr<const Stations> all;
    if (const std::int32_t result = stationsOf(folder, all); result != 0)
        return result;
    // The first entry in file order with this serial is used.
    const auto station = std::find_if(all->begin(), all->end(), [&](const Station& candidate) {
        return candidate.info.Through == through;
    });
    // A station with no lines answers not found, just as an unknown serial does.
    if (station == all->end() || station->lines.empty())
        return CalvostResult::NotFound;
    std::size_t filled = station->lines.size();
    if (names) {
        filled = std::min(filled, capacityOf(count));
        for (std::size_t i = 0; i < filled; ++i) {
            // Each entry is reset to zero before its name is put in.
            names[i] = TStationLineName{};
            standin::putField(names[i].Name, station->lines[i]);
        }
    }
    *count = static_cast<std::int32_t>(filled);
    return CalvostResult::Found;
}
