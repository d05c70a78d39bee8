/*
 * Works out the direction and distance between positions in milliseconds of arc, and keeps the
 * route-server home station in the settings file. CompassSector and NodeDistance take coordinate
 * differences in 64 bits before converting them to double, so subtracting two int32 values cannot
 * overflow. The home station's texts go between QString and the file's ANSI text through toWide
 * and toAnsi.
 */
#include "links/routes/norikae_main_rules.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "platform/ini_file.h"

#include <cmath>
#include <numbers>

namespace {

constexpr char HomeSection[] = "NORIKAE START STATION";
// Metres per millisecond of arc, 1/32.4.
constexpr double MetresPerMillisecond = 0.03086419753;

QString readText(const IniFile& ini, const char* key) {
    return toWide(ini.ReadString(HomeSection, key, {}).trimmed());
}

} // namespace

std::int32_t TNorikaeMainRules::CompassSector(const TNorikaePoint& From, const TNorikaePoint& To) {
    const auto dx = static_cast<double>(static_cast<std::int64_t>(To.Longitude) - From.Longitude);
    const auto dy = static_cast<double>(static_cast<std::int64_t>(To.Latitude) - From.Latitude);
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d == 0)
        return 0;
    const double degrees = 180.0 / std::numbers::pi;
    // acos gives the angle from north, 0 to 180 degrees, without telling east from west, so the
    // sign from asin of dx decides the side. For example, dx=1, dy=1 gives 45 degrees east, sector
    // 2; dx=-1 gives 8; due east gives 90, sector 3; due south gives 180, sector 5.
    const double bearing = std::acos(dy / d) * degrees;
    const bool east = std::asin(dx / d) * degrees > 0;
    if (bearing <= 22.5)
        return 1;
    if (bearing <= 67.5)
        return east ? 2 : 8;
    if (bearing <= 112.5)
        return east ? 3 : 7;
    if (bearing <= 157.5)
        return east ? 4 : 6;
    return 5;
}

std::int32_t TNorikaeMainRules::NodeDistance(const TNorikaePoint& From, const TNorikaePoint& To) {
    const double north =
        std::abs(static_cast<double>(static_cast<std::int64_t>(To.Latitude) - From.Latitude)) *
        MetresPerMillisecond;
    const double east =
        std::abs(static_cast<double>(static_cast<std::int64_t>(To.Longitude) - From.Longitude)) *
        MetresPerMillisecond;
    // For example, 3240 milliseconds north and 0 east gives 3240 × 1/32.4 = 100 m.
    return static_cast<std::int32_t>(std::lround(std::sqrt(north * north + east * east)));
}

TNorikaeStation TNorikaeMainRules::LoadHomeStation() {
    const IniFile ini(programSettingsFile());
    return {readText(ini, "Name"), ini.ReadInteger(HomeSection, "Index", 0),
            readText(ini, "Station")};
}

void TNorikaeMainRules::SaveHomeStation(const TNorikaeStation& Home) {
    IniFile ini(programSettingsFile());
    ini.WriteString(HomeSection, "Name", toAnsi(Home.Name.trimmed()));
    ini.WriteInteger(HomeSection, "Index", Home.Index);
    ini.WriteString(HomeSection, "Station", toAnsi(Home.Station.trimmed()));
}
