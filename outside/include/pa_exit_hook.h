#pragma once

#include <cstdint>

// The exit-message hook library of ProAtlas W/SV, "PAExtMsg.dll": while the hook is active the
// program tells its caller when it closes.
extern "C" {
// Non-zero when the hook is active.
using BeginExitMsgHookFunction = std::int32_t (*)();
using EndExitMsgHookFunction = void (*)();
}
