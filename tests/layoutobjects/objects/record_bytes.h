#pragma once

#include "tests/support/hex_bytes.h"

#include <string>
#include <string_view>

// Record bytes as tests write them by hand, in the form of hexBytes (two hex digits a byte,
// separated by spaces), back to the bytes.
inline std::string fromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); ++i) {
        if (hex[i] == ' ')
            continue;
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
        ++i;
    }
    return bytes;
}
