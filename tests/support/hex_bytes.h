#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Bytes as upper-case hex pairs separated by blanks ("A5 9A 93"), for comparing file bytes with
// bytes computed by hand.
inline std::string hexBytes(std::string_view bytes) {
    std::string text;
    for (unsigned char c : bytes) {
        char part[4];
        std::snprintf(part, sizeof part, "%02X ", c);
        text += part;
    }
    if (!text.empty())
        text.pop_back();
    return text;
}
