#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Record bytes as tests write them by hand: two hex digits a byte, separated by spaces.
inline std::string hexBytes(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) {
        char part[4];
        std::snprintf(part, sizeof part, "%02X ", static_cast<unsigned char>(byte));
        text += part;
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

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
