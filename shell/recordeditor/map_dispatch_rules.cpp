/*
 * Holds the fixed messages and choices used by the map and route buttons. The missing-program text
 * is delegated to MissingMapProgramMessage.
 */
#include "shell/recordeditor/map_dispatch_rules.h"

#include "common/text/text_helpers.h"
#include "links/maps/map_dispatch.h"
#include "links/maps/map_programs.h"

#include <array>

const QString TMapDispatchRules::TakePositionQuestion =
    QStringLiteral("地図で指定した座標の緯度経度を保存してもよろしいですか？  ");
const QString TMapDispatchRules::PhoneNeededMessage =
    QStringLiteral("電話番号を入力してください  ");

QString TMapDispatchRules::MissingProgramMessage(int MapProgram) {
    return MissingMapProgramMessage(MapProgram);
}

// Only these four programs return true; every other program number returns false.
bool TMapDispatchRules::AsksBeforeTaking(int MapProgram) {
    return MapProgram == MapPrograms::AtlasMate || MapProgram == MapPrograms::ProAtlas2002 ||
           MapProgram == MapPrograms::ProAtlasW || MapProgram == MapPrograms::MapFan;
}

std::pair<std::int64_t, std::int64_t> TMapDispatchRules::ExpertStartPoint(std::int32_t Latitude,
                                                                          std::int32_t Longitude) {
    // If either coordinate is zero, the result is (0, 0).
    if (Latitude == 0 || Longitude == 0)
        return {0, 0};
    // Widening to 64 bits before multiplying by 256 keeps the product from overflowing. For
    // example, 123456 becomes 31604736, divided by 1000 gives 31604.736, which rounds to 31605.
    const auto convert = [](std::int32_t value) {
        return RoundHalfAway(static_cast<long double>(static_cast<std::int64_t>(value) * 256) /
                             1000);
    };
    return {convert(Latitude), convert(Longitude)};
}
