#pragma once

// The outside route programs, in the order of the route-program setting.
namespace RoutePrograms {
constexpr int Expert = 0;  // 駅すぱあと
constexpr int Norikae = 1; // 乗換案内
} // namespace RoutePrograms

// The outside route programs of this machine. None exists for this system's platform, so the
// default host finds none; tests and demonstrations install a host whose programs stand in for
// them.
class RouteProgramHost {
public:
    virtual ~RouteProgramHost() = default;
    // The route program is installed.
    virtual bool routeProgramInstalled(int RouteProgram) = 0;
};

RouteProgramHost& routeProgramHost();
// Installs a host (nullptr restores the default one). Returns the previous one.
RouteProgramHost* setRouteProgramHost(RouteProgramHost* host);
