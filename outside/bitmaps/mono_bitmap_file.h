#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A two-colour picture as the stand-ins write it: one byte per pixel, 0 light and 1 dark, rows
// from the top.
struct MonoPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    MonoPicture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}
    std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The bytes of a 1-bit Windows bitmap file of the picture: palette index 0 white (light), 1
// black (dark), rows bottom-up padded to 4 bytes, Resolution in dots per inch.
std::string MonoBitmapFile(const MonoPicture& picture, int Resolution);

// Writes the file; false when it cannot be written.
bool WriteMonoBitmapFile(const std::string& path, const MonoPicture& picture, int Resolution);
