#pragma once

// The interface of AtlasMate's libraries: the map window and the conversions between positions
// and mesh positions ("Atm95.dll"), the look-up by telephone number ("DTMap32.dll") and the mark
// writer ("MarkDll.dll"). Records are little-endian and packed.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// A position on the map's mesh; all five fields zero stands for no position.
struct TAtlasMesh {
    std::uint16_t Mesh;
    std::uint8_t Sub1;
    std::uint8_t Sub2;
    std::int32_t Coord1;
    std::int32_t Coord2;
};

// Longitude degrees, minutes, seconds, milliseconds, then the same of the latitude.
struct TAtlasBearings {
    std::uint16_t LonDeg, LonMin, LonSec, LonMsec;
    std::uint16_t LatDeg, LatMin, LatSec, LatMsec;
};

// The map window's request; the library writes the final map's mesh position back.
struct TAtlasWindowRequest {
    TAtlasMesh Mesh;
    std::uint16_t Ten;  // 10
    std::uint16_t Zero; // 0
};

constexpr std::size_t AtlasPhoneAnswerSize = 124;
constexpr std::size_t AtlasMarkRecordSize = 532;
constexpr std::size_t AtlasMarkLabelSize = 512;

// One mark of a mark file: 1, 0, the mesh position, the label (CP932, NUL-terminated), 0, 1.
struct TAtlasMarkRecord {
    std::uint16_t One;
    std::uint16_t Zero;
    TAtlasMesh Mesh;
    char Label[AtlasMarkLabelSize];
    std::uint16_t Tail0;
    std::uint16_t Tail1;
};

#pragma pack(pop)

static_assert(sizeof(TAtlasMesh) == 12);
static_assert(sizeof(TAtlasBearings) == 16);
static_assert(sizeof(TAtlasWindowRequest) == 16);
static_assert(sizeof(TAtlasMarkRecord) == AtlasMarkRecordSize);
static_assert(offsetof(TAtlasMarkRecord, Label) == 16);
static_assert(offsetof(TAtlasMarkRecord, Tail0) == 528);

extern "C" {
using AtlasCreateWindow2Function = std::int32_t (*)(void* parent, std::int32_t style,
                                                    TAtlasWindowRequest* request,
                                                    std::int32_t mode);
using AtlasMeshToBearingsFunction = std::int32_t (*)(const TAtlasMesh* mesh,
                                                     TAtlasBearings* bearings, std::int32_t mode);
using AtlasBearingsToMeshFunction = std::int32_t (*)(TAtlasMesh* mesh,
                                                     const TAtlasBearings* bearings,
                                                     std::int32_t mode);
// 0 found, 1 approximate, 3 wrong disc, 4 number wrong, 8 no data, others errors.
using DTMapAdrsFunction = std::int32_t (*)(const char* phone, char* answer, const char* dataFolder);
// 0 when the mark was written.
using AtlasSaveMarkFileFunction = std::int16_t (*)(const char* fileName, std::int32_t kind,
                                                   const TAtlasMarkRecord* record,
                                                   std::int32_t count, std::int32_t mode);
}
