/*
 * Holds one optional pointer to an installed route-program host; lookups fall back to a static
 * host that reports every program as missing.
 */
#include "links/route_programs.h"

#include <utility>

namespace {

class NoRoutePrograms : public RouteProgramHost {
public:
    bool routeProgramInstalled(int) override { return false; }
};

RouteProgramHost* installedHost = nullptr;

} // namespace

RouteProgramHost& routeProgramHost() {
    static NoRoutePrograms none;
    return installedHost ? *installedHost : none;
}

RouteProgramHost* setRouteProgramHost(RouteProgramHost* host) {
    return std::exchange(installedHost, host);
}
