#pragma once

#include "base/ansi_string.h"

#include <QString>
#include <optional>
#include <string_view>

// The machine-wide values of the registry key SOFTWARE\QWX\Zelmot\21.5 under the local
// machine. On this system they live in an ini-format file that only the administrator tool
// writes: the first folder of XDG_CONFIG_DIRS (default /etc/xdg) + "QWX/Zelmot/21.5.ini",
// section [SOFTWARE\QWX\Zelmot\21.5]. The program only reads it.
namespace MachineRegistry {

inline constexpr std::string_view KeyName = "SOFTWARE\\QWX\\Zelmot\\21.5";

// The file that stands for the key.
QString filePath();

// The value, or nothing when the file, the key or the value is missing or unreadable.
std::optional<AnsiString> readValue(std::string_view valueName);

} // namespace MachineRegistry
