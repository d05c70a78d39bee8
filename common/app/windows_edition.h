#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// What the about box knows of a Windows system: its version record and, where the system
// offers the product-information function, the product type it reports.
struct WindowsVersionInfo {
    enum Platform : std::uint32_t { Win32s = 0, Windows9x = 1, WindowsNT = 2 };

    std::uint32_t platformId = WindowsNT;
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
    std::optional<std::uint32_t> productType; // absent: no product-information function
};

// The edition ("Pro", "Home Premium", ...) for NT systems from version 6.0 on; the empty text
// for any other system, version or product type.
QString GetWindowsEditionName(const WindowsVersionInfo& version);
