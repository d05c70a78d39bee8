/*
 * Sends map requests to a replaceable host of installed map programs, or to a web map address.
 * mapProgramHost returns the installed host, or a default that reports no program installed and
 * starts none; setMapProgramHost swaps it. The Find functions only ask whether a program is
 * installed, and the Open functions start a program that runs on its own only when the host
 * reports it installed. The web map builds a search address and hands it to the desktop launcher.
 */
#include "links/map_programs.h"

#include "common/app/launcher.h"

#include <QUrl>

namespace {

class NoMapPrograms : public MapProgramHost {
public:
    bool mapProgramInstalled(int) override { return false; }
    bool routeProgramInstalled(int) override { return false; }
    bool startMapProgram(int, const TMapLocation&) override { return false; }
};

// Never deleted here: the caller keeps an installed host alive while it is installed; nullptr
// selects the default.
MapProgramHost* installedHost = nullptr;

bool openInstalled(int program, const TMapLocation& location) {
    MapProgramHost& host = mapProgramHost();
    // && stops early, so startMapProgram is never called for a program the host reports missing.
    return host.mapProgramInstalled(program) && host.startMapProgram(program, location);
}

} // namespace

MapProgramHost& mapProgramHost() {
    // The default lives for the whole program, so the reference returned stays usable.
    static NoMapPrograms none;
    return installedHost ? *installedHost : none;
}

MapProgramHost* setMapProgramHost(MapProgramHost* host) {
    MapProgramHost* previous = installedHost;
    installedHost = host;
    return previous;
}

// True for five of the map programs; every other number, unknown ones included, gives false.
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

bool FindAtlasMate() {
    return mapProgramHost().mapProgramInstalled(MapPrograms::AtlasMate);
}
bool FindProAtlas2002() {
    return mapProgramHost().mapProgramInstalled(MapPrograms::ProAtlas2002);
}
bool FindProAtlasW() {
    return mapProgramHost().mapProgramInstalled(MapPrograms::ProAtlasW);
}
bool FindMapFan() {
    return mapProgramHost().mapProgramInstalled(MapPrograms::MapFan);
}
bool FindMapFanNet() {
    return mapProgramHost().mapProgramInstalled(MapPrograms::MapFanNet);
}
bool FindMapFanPlanner() {
    return mapProgramHost().mapProgramInstalled(MapPrograms::MapFanPlanner);
}
bool FindMapple() {
    return mapProgramHost().mapProgramInstalled(MapPrograms::Mapple);
}

bool OpenEmapZ(const TMapLocation& Location) {
    return openInstalled(MapPrograms::EmapZ, Location);
}
bool OpenItsMoNavi(const TMapLocation& Location) {
    return openInstalled(MapPrograms::ItsMoNavi, Location);
}
bool OpenGrandMap(const TMapLocation& Location) {
    return openInstalled(MapPrograms::GrandMap, Location);
}

QUrl WebMapUrl(const TMapLocation& Location) {
    // The searched text is percent-encoded whole, so nothing in an address can add a
    // parameter or change where the URL leads.
    const QString searched = Location.Address.isEmpty() ? Location.Phone : Location.Address;
    QUrl url(QStringLiteral("https://www.google.com/maps/search/"));
    // Example: an address "a&b" gives the query "api=1&query=a%26b", so the & stays part of the
    // search. With neither address nor telephone number the search is empty.
    url.setQuery(QStringLiteral("api=1&query=") +
                 QString::fromLatin1(QUrl::toPercentEncoding(searched)));
    return url;
}

bool OpenGoogleMaps(const TMapLocation& Location) {
    return launcher().openWithDesktop(WebMapUrl(Location));
}
