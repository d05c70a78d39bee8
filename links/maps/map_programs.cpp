/*
 * Answers questions about the map links by program number: which search a request leads to, which
 * links hand a position back, and which links this machine can use, with their display names in
 * the order of the setting.
 */
#include "links/maps/map_programs.h"

#include "common/app/program_state.h"
#include "links/maps/command_line_maps.h"
#include "links/maps/map_detection.h"

bool SearchesByCoordinates(const TMapSearchParams& Request) {
    // Kind 0 with neither coordinates nor an address still counts as a coordinate search, while
    // Kind 1 needs coordinates and an empty address.
    if (Request.Kind == 0)
        return Request.HasCoordinates() || Request.Address.isEmpty();
    return Request.Address.isEmpty() && Request.HasCoordinates();
}

bool MapProgramBringsPositionBack(int MapProgram) {
    switch (MapProgram) {
    case MapPrograms::AtlasMate:
    case MapPrograms::ProAtlas2002:
    case MapPrograms::ProAtlasW:
    case MapPrograms::MapFan:
    case MapPrograms::Mapple:
        return true;
    default:
        return false;
    }
}

std::array<bool, MapPrograms::Count> PresentMapPrograms() {
    const TMapSearchParams none;
    // The values must follow the MapPrograms numbering; three links count as present when they can
    // build a command for an empty request.
    return {FindAtlasMate(),
            FindProAtlas2002(),
            FindProAtlasW(),
            EmapZCommand(none).has_value(),
            ItsMoNaviCommand(none).has_value(),
            FindMapFan(),
            FindMapFanNet(),
            FindMapFanPlanner(),
            FindMapple(),
            GrandMapCommand(none).has_value(),
            true};
}

QStringList PresentMapProgramNames() {
    const std::array<bool, MapPrograms::Count> present = PresentMapPrograms();
    QStringList names;
    for (std::size_t program = 0; program < present.size(); ++program) {
        if (present[program])
            names.append(QString::fromUtf8(MapProgramNames[program]));
    }
    return names;
}
