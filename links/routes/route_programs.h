#pragma once

// The outside route programs, in the order of the route-program setting.
namespace RoutePrograms {
constexpr int Expert = 0;  // 駅すぱあと
constexpr int Norikae = 1; // 乗換案内
} // namespace RoutePrograms
