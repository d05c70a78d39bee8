// Stand-in of AtlasMate's libraries, built under each library's file name. The mesh is a
// fixed grid: 40 minutes of latitude by 1 degree of longitude, split into 8 by 8 sub-meshes,
// with the position inside a sub-mesh in milliseconds of arc; Japan's area only. The map
// window is not drawn: it settles where it was asked to open. Built with ATLAS_NO_ENTRIES it
// exports nothing, as a damaged installation would.

#include "outside/include/atlas_mate.h"
#include "outside/include/dictionary_api.h"

#include <cstdio>
#include <cstring>

#ifndef ATLAS_NO_ENTRIES

namespace {

constexpr std::int64_t MeshLatitude = 2'400'000;  // 40 minutes
constexpr std::int64_t MeshLongitude = 3'600'000; // 1 degree
// 300,000 ms, that is 5 minutes of latitude per sub-mesh row.
constexpr std::int64_t SubLatitude = MeshLatitude / 8;
// 450,000 ms, that is 7.5 minutes of longitude per sub-mesh column.
constexpr std::int64_t SubLongitude = MeshLongitude / 8;
constexpr std::int64_t Degree = 3'600'000;

// Latitude 20° up to 46° and longitude 122° up to 154°, upper bounds excluded; a point outside
// gives the all-zero mesh that every entry treats as failure.
bool insideArea(std::int64_t latitude, std::int64_t longitude) {
    return latitude >= 20 * Degree && latitude < 46 * Degree && longitude >= 122 * Degree &&
           longitude < 154 * Degree;
}

// Worked example with the first phone entry: latitude 128,412,005 gives row 53, remainder
// 1,212,005, so Sub1 4 and Coord1 12,005; longitude 503,130,250 gives 139 - 100 = column 39,
// remainder 2,730,250, so Sub2 6 and Coord2 30,250; Mesh is 5339. Inside the area, row runs 30 to
// 68 and column 22 to 53, so Mesh always fits in 16 bits and is never zero.
TAtlasMesh meshOf(std::int64_t latitude, std::int64_t longitude) {
    TAtlasMesh mesh{};
    if (!insideArea(latitude, longitude))
        return mesh;
    const std::int64_t row = latitude / MeshLatitude;
    const std::int64_t column = longitude / MeshLongitude - 100;
    mesh.Mesh = static_cast<std::uint16_t>(row * 100 + column);
    mesh.Sub1 = static_cast<std::uint8_t>((latitude % MeshLatitude) / SubLatitude);
    mesh.Sub2 = static_cast<std::uint8_t>((longitude % MeshLongitude) / SubLongitude);
    mesh.Coord1 = static_cast<std::int32_t>(latitude % SubLatitude);
    mesh.Coord2 = static_cast<std::int32_t>(longitude % SubLongitude);
    return mesh;
}

bool emptyMesh(const TAtlasMesh& mesh) {
    return mesh.Mesh == 0 && mesh.Sub1 == 0 && mesh.Sub2 == 0 && mesh.Coord1 == 0 &&
           mesh.Coord2 == 0;
}

// Minutes and seconds are not range-checked, so 70 minutes simply adds 4,200,000 ms.
std::int64_t bearingValue(std::uint16_t degrees, std::uint16_t minutes, std::uint16_t seconds,
                          std::uint16_t milliseconds) {
    return degrees * Degree + minutes * 60'000 + seconds * 1'000 + milliseconds;
}

// The inverse of bearingValue for a non-negative value: 128,412,005 splits into 35° 40' 12" 5 ms.
void splitBearing(std::int64_t value, std::uint16_t& degrees, std::uint16_t& minutes,
                  std::uint16_t& seconds, std::uint16_t& milliseconds) {
    degrees = static_cast<std::uint16_t>(value / Degree);
    minutes = static_cast<std::uint16_t>(value % Degree / 60'000);
    seconds = static_cast<std::uint16_t>(value % 60'000 / 1'000);
    milliseconds = static_cast<std::uint16_t>(value % 1'000);
}

// code is what DTMapAdrs returns for the number; latitude and longitude are read only when code is
// 0 or 1.
struct PhoneEntry {
    const char* digits;
    std::int32_t code;
    std::int64_t latitude;
    std::int64_t longitude;
};

// Numbers of the synthetic data disc.
constexpr PhoneEntry Phones[] = {
    {"0312345678", 0, 128'412'005, 503'130'250},
    {"0612345678", 1, 124'200'000, 487'800'000},
    {"0111111111", 3, 0, 0},
    {"0999999999", 5, 0, 0},
};

// The number's digits without hyphens or blanks; false for anything else or a wrong length.
bool phoneDigits(const char* phone, char (&digits)[16]) {
    // length + 1 keeps room for the terminator, so at most 15 digits are accepted and at least 9
    // are needed.
    std::size_t length = 0;
    for (const char* p = phone; *p != '\0'; ++p) {
        if (*p == '-' || *p == ' ')
            continue;
        if (*p < '0' || *p > '9' || length + 1 >= sizeof digits)
            return false;
        digits[length++] = *p;
    }
    digits[length] = '\0';
    return length >= 9;
}

} // namespace

extern "C" {

DICTIONARY_API std::int32_t AtlasCreateWindow2(void*, std::int32_t, TAtlasWindowRequest* request,
                                               std::int32_t) {
    // Nothing is shown: a request with a mesh counts as opened (0), a missing request or empty
    // mesh fails (1).
    return request == nullptr || emptyMesh(request->Mesh) ? 1 : 0;
}

DICTIONARY_API std::int32_t AtlasMeshToBearings(const TAtlasMesh* mesh, TAtlasBearings* bearings,
                                                std::int32_t) {
    if (mesh == nullptr || bearings == nullptr || emptyMesh(*mesh))
        return 1;
    // Undoes meshOf: Mesh 5339 gives row 53 and column 39 + 100 = 139.
    const std::int64_t row = mesh->Mesh / 100;
    const std::int64_t column = mesh->Mesh % 100 + 100;
    // Continuing the example, this gives 128,412,005 and 503,130,250 again, that is 35° 40'
    // 12.005" north and 139° 45' 30.250" east.
    const std::int64_t latitude = row * MeshLatitude + mesh->Sub1 * SubLatitude + mesh->Coord1;
    const std::int64_t longitude =
        column * MeshLongitude + mesh->Sub2 * SubLongitude + mesh->Coord2;
    splitBearing(longitude, bearings->LonDeg, bearings->LonMin, bearings->LonSec,
                 bearings->LonMsec);
    splitBearing(latitude, bearings->LatDeg, bearings->LatMin, bearings->LatSec, bearings->LatMsec);
    return 0;
}

DICTIONARY_API std::int32_t AtlasBearingsToMesh(TAtlasMesh* mesh, const TAtlasBearings* bearings,
                                                std::int32_t) {
    if (mesh == nullptr || bearings == nullptr)
        return 1;
    *mesh = meshOf(
        bearingValue(bearings->LatDeg, bearings->LatMin, bearings->LatSec, bearings->LatMsec),
        bearingValue(bearings->LonDeg, bearings->LonMin, bearings->LonSec, bearings->LonMsec));
    // A bearing outside the area yields the empty mesh and answer 1.
    return emptyMesh(*mesh) ? 1 : 0;
}

// Answers 4 for a missing argument or unreadable number, 8 for a number not in the table,
// otherwise the entry's code; answer is written only for codes 0 and 1.
DICTIONARY_API std::int32_t DTMapAdrs(const char* phone, char* answer, const char*) {
    char digits[16];
    if (phone == nullptr || answer == nullptr || !phoneDigits(phone, digits))
        return 4;
    for (const PhoneEntry& entry : Phones) {
        if (std::strcmp(entry.digits, digits) != 0)
            continue;
        if (entry.code == 0 || entry.code == 1) {
            const TAtlasMesh mesh = meshOf(entry.latitude, entry.longitude);
            char text[AtlasPhoneAnswerSize];
            // Mesh, Sub1 and Sub2 in hexadecimal, two blanks, then both coordinates as eight
            // decimal digits: the first entry gives "14DB0406  0001200500030250", 26 characters.
            std::snprintf(text, sizeof text, "%04X%02X%02X  %08d%08d", mesh.Mesh, mesh.Sub1,
                          mesh.Sub2, static_cast<int>(mesh.Coord1), static_cast<int>(mesh.Coord2));
            // Only the characters are copied, with no terminating zero; the caller's buffer beyond
            // them stays as it was.
            std::memcpy(answer, text, std::strlen(text));
        }
        return entry.code;
    }
    return 8;
}

DICTIONARY_API std::int16_t AtlasSaveMarkFile(const char* fileName, std::int32_t,
                                              const TAtlasMarkRecord* record, std::int32_t count,
                                              std::int32_t) {
    // Exactly one record per call is accepted; 1 for bad arguments, 2 when the file cannot be
    // opened, 3 when writing or closing fails.
    if (fileName == nullptr || record == nullptr || count != 1)
        return 1;
    std::FILE* file = std::fopen(fileName, "ab");
    if (file == nullptr)
        return 2;
    // The record's raw bytes are appended, and the file is closed even when the write failed.
    const bool written = std::fwrite(record, sizeof *record, 1, file) == 1;
    const bool closed = std::fclose(file) == 0;
    return written && closed ? 0 : 3;
}

} // extern "C"

#endif
